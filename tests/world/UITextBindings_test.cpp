// Localized texts write into the UI's Text: the looked-up string, the font
// chosen for the language, and the typing effect restarted on new text.
#include "engine/ui/Text.h"
#include "engine/ui/TextTyper.h"
#include "game/services/localization/LocalizedText.h"
#include "game/services/localization/LocalizedTextDisplay.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::UI::Text;

class UITextBindingsTest : public Testing::WorldTest {};

TEST_F(UITextBindingsTest, LocalizedTextFillsTheUiTextAndPicksItsFont) {
  Engine::GameObject* canvas = Testing::MakeCanvas(*world);
  Engine::GameObject* label = Testing::MakeRect(*world, canvas, "Label");
  Text* text = label->AddComponent<Text>();
  label->SetActive(false);
  auto* localized = label->AddComponent<LocalizedText>();
  localized->key = "ui_Revive";  // no localization manager here: the key shows itself
  localized->useFontPerLanguage = true;
  localized->fontOtherLanguages = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0};
  localized->fontEnglishUnknown = localized->fontOtherLanguages;
  label->SetActive(true);
  EXPECT_EQ(text->GetText(), "ui_Revive");
  EXPECT_EQ(text->font, "lang:opentype/noto/NotoSansCJK-Regular.ttc#0");

  // A font file outside the system font folder is refused, the font kept.
  localized->fontOtherLanguages = {"/tmp/evil.ttf", 0};
  localized->fontEnglishUnknown = localized->fontOtherLanguages;
  localized->Refresh();
  EXPECT_EQ(text->font, "lang:opentype/noto/NotoSansCJK-Regular.ttc#0");
  EXPECT_EQ(logs.Count("ui.font_outside_root"), 1);
}

TEST_F(UITextBindingsTest, DisplayRestartsTheTypingEffect) {
  Engine::GameObject* canvas = Testing::MakeCanvas(*world);
  Engine::GameObject* dialog = Testing::MakeRect(*world, canvas, "Dialog");
  Text* text = dialog->AddComponent<Text>();
  auto* typer = dialog->AddComponent<Engine::UI::TextTyper>();
  typer->Complete();
  EXPECT_FALSE(typer->IsTyping());
  dialog->SetActive(false);
  dialog->AddComponent<Brannoch::LocalizedTextDisplay>()->key = "quest_intro";
  dialog->SetActive(true);
  EXPECT_EQ(text->GetText(), "quest_intro");
  EXPECT_TRUE(typer->IsTyping());
  EXPECT_EQ(text->maxVisibleCharacters, 0);
}

}  // namespace

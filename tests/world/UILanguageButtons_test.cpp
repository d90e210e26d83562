// The language row of the settings driven through the event system: a tap on
// a language button switches the language, stores it, relabels every
// localized text (with the language's font) and marks the chosen button.
#include "engine/content/AssetStore.h"
#include "engine/ui/Button.h"
#include "engine/text/Font.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "game/services/localization/LanguageButtonsUI.h"
#include "game/services/localization/LocalizationManager.h"
#include "game/services/localization/LocalizedText.h"
#include "game/services/localization/LocalizedTextDisplay.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::Vec2;
using namespace Engine::UI;

// Builds a localization manager with three language tables and the font table, plus a canvas and
// an event system fed by a scripted pointer. Taps go through real buttons to the language row,
// which changes the manager's language; the tests then look at the stored preference, the label
// texts, their fonts and the button sprites. Preferences live in memory, so a test can both set
// the starting language and read what was saved. Components that read their settings on activation
// are configured while their object is inactive.
class UILanguageButtonsTest : public Testing::WorldTest {
 protected:
  // The stored language is set to 10, English, before the manager wakes up, so the tests start
  // from a known language. The manager's object stays inactive until tables and fonts are filled
  // in, otherwise it would start without them.
  UILanguageButtonsTest() {
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    world->Services().Register<IPreferences>(prefs);
    prefs.values["language"] = 10;
    Engine::GameObject* object = world->CreateGameObject("Localization");
    object->SetActive(false);
    manager = object->AddComponent<LocalizationManager>();
    for (const char* name : {"english", "french", "korean"}) {
      const std::string path = std::string("localization/") + name + ".json";
      manager->tables.emplace_back(path, world->Assets().Load<LocalizationTable>(path));
    }
    manager->fonts = {"ui/fonts.json", world->Assets().Load<Engine::UI::FontTable>("ui/fonts.json")};
    object->SetActive(true);

    Screen::Set({1280, 720});
    canvas = Testing::MakeCanvas(*world);
    world->CreateGameObject("EventSystem")->AddComponent<EventSystem>()->SetInput(&input);
  }
  // The world holds pointers to prefs and input, which are members of this class and die before
  // the base class that owns the world. Resetting it here lets its components shut down while both
  // still exist.
  ~UILanguageButtonsTest() override { world.reset(); }
  Text* MakeLabel(const std::string& name, const std::string& key, Vec2 at) {
    Engine::GameObject* label = Testing::MakeRect(*world, canvas, name, {{0, 0}, {0, 0}, {0, 0}, at, {300, 40}});
    Text* text = label->AddComponent<Text>();
    // Keeps the label from catching taps meant for a button.
    text->raycastTarget = false;
    // LocalizedText is added to an inactive object so that key and font flag are set before it is
    // enabled and looks up its text.
    label->SetActive(false);
    auto* localized = label->AddComponent<LocalizedText>();
    localized->key = key;
    localized->useFontPerLanguage = true;
    label->SetActive(true);
    return text;
  }
  // Same order as MakeLabel, but with the component that feeds typing texts.
  Text* MakeTypingLabel(const std::string& name, const std::string& key, Vec2 at) {
    Engine::GameObject* label = Testing::MakeRect(*world, canvas, name, {{0, 0}, {0, 0}, {0, 0}, at, {300, 40}});
    Text* text = label->AddComponent<Text>();
    label->SetActive(false);
    label->AddComponent<Brannoch::LocalizedTextDisplay>()->key = key;
    label->SetActive(true);
    return text;
  }
  // The position is the lower left corner and the size 80 by 50, so a button at 200, 100 has its
  // centre at 240, 125, where the tests tap. The chosen state uses the same sprite name with
  // "_selected" added. The button hangs under the canvas, not under the row.
  LanguageButtonsUI::LangButton MakeLanguageButton(int32_t language, Vec2 at, const std::string& sprite) {
    Image* bg = Testing::MakeImage(*world, canvas, sprite, {{0, 0}, {0, 0}, {0, 0}, at, {80, 50}});
    auto* button = bg->GetGameObject().AddComponent<Button>();
    button->targetGraphic = bg;
    return {language, button, bg, sprite, sprite + "_selected"};
  }
  // Press and release need a frame each, since a click takes both, and they share one position so
  // that no drag comes of it.
  void Tap(Vec2 at) {
    input.pointers.assign(1, PointerInput{1, at, true, true});
    Step();
    input.pointers.assign(1, PointerInput{1, at, false, true});
    Step();
    input.pointers.clear();
  }

  MemoryPreferences prefs;
  ScriptedUIInput input;
  LocalizationManager* manager = nullptr;
  Engine::GameObject* canvas = nullptr;
};

TEST_F(UILanguageButtonsTest, ATapChangesTheLanguageStoresItAndRelabelsEveryText) {
  Text* play = MakeLabel("Play", "ui_play", {100, 600});
  Text* settings = MakeLabel("Settings", "ui_settings", {100, 500});
  Text* typed = MakeTypingLabel("Typed", "ui_play", {100, 400});
  // The buttons are assigned before the first Step, so the row finds them when it starts.
  auto* row = world->CreateGameObject("Languages")->AddComponent<LanguageButtonsUI>();
  row->buttons = {MakeLanguageButton(10, {100, 100}, "flag_en"), MakeLanguageButton(14, {200, 100}, "flag_fr"),
                  MakeLanguageButton(23, {300, 100}, "flag_ko")};
  Step();
  EXPECT_EQ(play->GetText(), "PLAY");
  EXPECT_EQ(row->buttons[0].bg->sprite, "flag_en_selected");
  EXPECT_EQ(row->buttons[1].bg->sprite, "flag_fr");
  const std::string latinFont = play->font;

  Tap({240, 125});  // French
  EXPECT_EQ(manager->CurrentLanguage(), 14);
  EXPECT_EQ(prefs.values["language"], 14);
  // A lower bound, because the number of saves per tap is not part of what is promised.
  EXPECT_GE(prefs.saves, 1) << "stored at once";
  EXPECT_EQ(play->GetText(), "JOUER");
  // C3 88 is the UTF-8 form of the letter È, written as escapes so the check does not depend on
  // the source encoding.
  EXPECT_EQ(settings->GetText(), "PARAM\xC3\x88TRES");
  EXPECT_EQ(typed->GetText(), "JOUER") << "typing texts follow the language too";
  EXPECT_EQ(row->buttons[0].bg->sprite, "flag_en");
  EXPECT_EQ(row->buttons[1].bg->sprite, "flag_fr_selected");

  Tap({340, 125});  // Korean: its own face of the CJK collection
  EXPECT_EQ(prefs.values["language"], 23);
  EXPECT_EQ(play->GetText(), "\xED\x94\x8C\xEB\xA0\x88\xEC\x9D\xB4");  // 플레이
  EXPECT_NE(play->font, latinFont);
  EXPECT_NE(play->font.find("CJK"), std::string::npos);
  // The number after # in a font name picks the face inside a font collection, here face 1.
  EXPECT_NE(play->font.find("#1"), std::string::npos);
  EXPECT_EQ(settings->font, play->font);
  EXPECT_EQ(row->buttons[2].bg->sprite, "flag_ko_selected");
  EXPECT_EQ(row->buttons[1].bg->sprite, "flag_fr");

  // Level with the buttons but right of the last one, which ends at x = 380.
  Tap({700, 125});  // beside the row: nothing changes
  EXPECT_EQ(manager->CurrentLanguage(), 23);
}

// The button is a child of the canvas and so survives the destruction of the row. If its click
// were still connected, the tap would switch the language to 14 instead of leaving it at 10.
TEST_F(UILanguageButtonsTest, ButtonsOutlivingTheRowNoLongerReachIt) {
  auto* row = world->CreateGameObject("Languages")->AddComponent<LanguageButtonsUI>();
  row->buttons = {MakeLanguageButton(14, {100, 100}, "flag_fr")};
  Step();
  world->Destroy(&row->GetGameObject());
  Step(2);
  Tap({140, 125});  // would call into the destroyed row
  EXPECT_EQ(manager->CurrentLanguage(), 10);
}

TEST_F(UILanguageButtonsTest, EachLanguageDrawsWithItsOwnFace) {
  Text* play = MakeLabel("Play", "ui_play", {100, 600});
  struct Case {
    int32_t language;
    const char* family;
  };
  // Languages without a face of their own (English, French) draw with the
  // label's own font, also after one that has a face.
  const std::string own = play->font;
  // A null family stands for the label's own font. Such languages are placed between those with a
  // face, so a font left over from the previous case would be noticed.
  const Case cases[] = {{10, nullptr},           {22, "Noto Sans CJK JP"}, {14, nullptr},
                        {23, "Noto Sans CJK KR"}, {40, "Noto Sans CJK SC"}, {10, nullptr},
                        {41, "Noto Sans CJK TC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Writes the preference directly and refreshes the label by hand, past the manager, so
    // languages without a loaded table can be tried too.
    prefs.values["language"] = c.language;  // the font follows the stored language
    play->GetGameObject().GetComponent<LocalizedText>()->Refresh();
    if (c.family == nullptr) {
      EXPECT_EQ(play->font, own);
      continue;
    }
    // The label only holds a font name; the library turns it into the loaded font, whose list of
    // families shows the order in which faces are tried.
    Engine::Font* font = FontLibrary::Instance().TextFont(play->font);
    ASSERT_NE(font, nullptr) << play->font;
    const std::vector<std::string> families = font->FaceFamilies();
    ASSERT_FALSE(families.empty());
    EXPECT_EQ(families.front(), c.family) << "the language's face is tried first";
  }
}

TEST_F(UILanguageButtonsTest, TheAuthoredRowSwitchesLanguagesOnATap) {
  Text* play = MakeLabel("Play", "ui_play", {100, 650});
  Engine::GameObject* original = world->Assets().LoadTemplate("templates/ui/language_buttons.json");
  ASSERT_NE(original, nullptr);
  // Instantiated under the canvas, since the row needs it for layout and for receiving taps.
  Engine::GameObject* rowObject = world->Instantiate(*original, &canvas->GetTransform());
  auto* row = rowObject->GetComponent<LanguageButtonsUI>();
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->buttons.size(), 10u);
  Step();
  for (const LanguageButtonsUI::LangButton& b : row->buttons) {
    SCOPED_TRACE(b.language);
    ASSERT_NE(b.button.Get(), nullptr);
    ASSERT_NE(b.bg.Get(), nullptr);
    EXPECT_EQ(b.bg->sprite, b.language == 10 ? "ui_lang_tab_selected" : "ui_lang_tab");
  }
  // Looked up by language id, so the order of the buttons in the template may change. The pointer
  // goes into the row's own vector, which must not be resized while it is in use.
  const LanguageButtonsUI::LangButton* french = nullptr;
  for (const LanguageButtonsUI::LangButton& b : row->buttons) {
    if (b.language == 14) french = &b;
  }
  ASSERT_NE(french, nullptr);
  // The template decides where the button lies, so the tap position is computed from its bounds.
  const Engine::Rect r = french->button->GetGameObject().GetComponent<RectTransform>()->WorldBounds();
  Tap({r.x + r.width / 2, r.y + r.height / 2});
  EXPECT_EQ(manager->CurrentLanguage(), 14);
  EXPECT_EQ(prefs.values["language"], 14);
  EXPECT_EQ(play->GetText(), "JOUER");
  EXPECT_EQ(french->bg->sprite, "ui_lang_tab_selected");
  EXPECT_EQ(row->buttons[0].bg->sprite, "ui_lang_tab");
}

}  // namespace

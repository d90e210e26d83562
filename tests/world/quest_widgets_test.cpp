// The quest's screen pieces. The dialog stops the game while open (a hold,
// so a pause already in force stays), types its story by characters (a
// letter of several bytes shows whole), shows it all on a tap, accepts once
// and only while open, and a close leaves the quest unaccepted. The arrow
// sits over a target on screen and at the edge, turned toward it, when not.
#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTyper.h"
#include "game/core/TimeScaleHolds.h"
#include "game/quests/QuestDialogWindow.h"
#include "game/quests/QuestScrollUI.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Game::Quests::QuestDialogWindow;
using Game::Quests::QuestScrollUI;

class QuestDialogTest : public Testing::WorldTest {
 protected:
  QuestDialogTest() {
    Engine::GameObject* host = Make("Dialog Host");
    host->SetActive(false);
    Engine::GameObject* panel = Make("Panel");
    panel->GetTransform().SetParent(&host->GetTransform());
    panel->AddComponent<Engine::UI::RectTransform>();
    Engine::GameObject* body = Make("Body");
    body->GetTransform().SetParent(&panel->GetTransform());
    body->AddComponent<Engine::UI::RectTransform>();
    text = body->AddComponent<Engine::UI::Text>();
    typer = body->AddComponent<Engine::UI::TextTyper>();
    typer->playOnEnable = false;
    dialog = host->AddComponent<QuestDialogWindow>();
    dialog->root = panel;
    dialog->bodyText = text;
    dialog->bodyTyper = typer;
    dialog->charDelay = 0.1f;  // ten characters a second
    host->SetActive(true);
    Step();
  }
  ~QuestDialogTest() override { Brannoch::TimeScaleHolds::ReleaseAll(); }

  Engine::UI::Text* text = nullptr;
  Engine::UI::TextTyper* typer = nullptr;
  QuestDialogWindow* dialog = nullptr;
};

TEST_F(QuestDialogTest, ItStopsTheGameTypesByCharactersAndAcceptsOnce) {
  int accepted = 0;
  dialog->OverrideText("Quest", "Ça été déjà vu");  // 14 characters, 18 bytes
  dialog->Show([&] { ++accepted; });
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  StepSeconds(0.55f);
  EXPECT_TRUE(dialog->IsTyping());
  EXPECT_GE(text->maxVisibleCharacters, 4);
  EXPECT_LE(text->maxVisibleCharacters, 6);
  StepSeconds(1.2f);
  EXPECT_FALSE(dialog->IsTyping()) << "14 characters at ten a second, not 18 bytes";
  dialog->OnAcceptButton();
  dialog->OnAcceptButton();
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(dialog->IsOpen());
  Step();
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(QuestDialogTest, ATapShowsAllAndAClosedDialogNeverAccepts) {
  int accepted = 0;
  dialog->OverrideText("Quest", "A long story of a lost village.");
  dialog->Show([&] { ++accepted; });
  Step();
  dialog->SkipToFullText();
  EXPECT_FALSE(dialog->IsTyping());
  EXPECT_EQ(text->maxVisibleCharacters, -1);
  dialog->OnCloseButton();
  dialog->OnAcceptButton();
  EXPECT_EQ(accepted, 0);
}

TEST_F(QuestDialogTest, APauseInForceWhenItOpensOutlivesIt) {
  int other = 0;
  Brannoch::TimeScaleHolds::Take(&other);
  dialog->Show([] {});
  dialog->OnCloseButton();
  Step();
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the other window still holds the game";
  Brannoch::TimeScaleHolds::Release(&other);
  Step();
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST(QuestArrowTest, OverATargetOnScreenAtTheEdgeTowardOneOff) {
  struct Case {
    const char* name;
    Engine::Vec2 viewport;
    Engine::Vec2 expected;  // from the canvas's centre, on a 1000 x 600 canvas with 50 of padding
    float degrees;
  };
  const Case cases[] = {
      {"on screen: over it", {0.75f, 0.5f}, {250.0f, 0.0f}, 0.0f},
      {"on screen near a corner: kept off the edge", {0.99f, 0.01f}, {450.0f, -250.0f}, -29.05f},
      {"far right: at the right edge", {3.0f, 0.5f}, {450.0f, 0.0f}, 0.0f},
      {"far above: at the top edge", {0.5f, 9.0f}, {0.0f, 250.0f}, 90.0f},
      {"down and left: where the way leaves the screen", {-1.0f, -1.0f}, {-416.67f, -250.0f}, -149.04f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float degrees = 0.0f;
    const Engine::Vec2 at = QuestScrollUI::Place(c.viewport, {1000.0f, 600.0f}, 50.0f, degrees);
    EXPECT_NEAR(at.x, c.expected.x, 0.5f);
    EXPECT_NEAR(at.y, c.expected.y, 0.5f);
    EXPECT_NEAR(degrees, c.degrees, 0.1f);
  }
}

}  // namespace

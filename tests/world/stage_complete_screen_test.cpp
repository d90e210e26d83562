// The complete screen from the shipped template: it stops the game, plays
// its fanfare once and focuses its button; the button answers once.
#include "engine/ui/Button.h"
#include "game/ui/results/StageCompleteScreen.h"
#include "tests/fixtures/InRunWindowsKit.h"

namespace {

using Brannoch::UI::StageCompleteScreen;

// Follows one showing of the screen from the stopped clock to the way out. Show stops time at once
// but reports back only when its fade has ended, so both tests settle before they read callbacks
// or press the button.
class StageCompleteScreenTest : public Testing::InRunWindowsTest {};

TEST_F(StageCompleteScreenTest, ItStopsTheGameAndItsButtonLeavesOnce) {
  auto* screen = Place<StageCompleteScreen>("templates/ui/stage_complete_screen.json");
  ASSERT_NE(screen, nullptr);
  int shown = 0;
  screen->Show([&] { ++shown; });
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(shown, 0) << "called when the fade has ended";
  Settle();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(audio.Count(StageCompleteScreen::STAGE_COMPLETE_HASH), 1);
  EXPECT_EQ(Focused(), screen->button.Get());

  screen->button->Press();
  screen->button->Press();
  // A direct call after two presses: all three requests have to come to one click.
  screen->Continue();
  EXPECT_EQ(audio.Clicks(), 1) << "the menu is asked for once";
  EXPECT_EQ(TimeScale(), 1.0f) << "the menu is never reached with the game stopped";
}

TEST_F(StageCompleteScreenTest, HidingTwiceHidesOnce) {
  auto* screen = Place<StageCompleteScreen>("templates/ui/stage_complete_screen.json");
  ASSERT_NE(screen, nullptr);
  screen->Show();
  Settle();
  int hidden = 0;
  screen->Hide([&] { ++hidden; });
  // Adding 10 rather than 1 tells the callbacks apart: 1 is the first alone, 10 the second alone,
  // 11 both.
  screen->Hide([&] { hidden += 10; });
  Settle();
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
  EXPECT_EQ(TimeScale(), 1.0f);
  screen->button->Press();
  EXPECT_EQ(audio.Clicks(), 0) << "a hidden screen's button does nothing";
}

}  // namespace

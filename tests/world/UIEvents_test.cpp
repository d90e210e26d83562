// The event system with scripted input: focus and navigation, submit, pointer
// clicks and drags, canvas groups, scroll lists following the focus.
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::Vec2;
using namespace Engine::UI;
using Testing::RectPlacement;

// The event system reads the scripted input during Step, so a test changes the input, steps a
// frame and then looks at the result. Focus, clicks and drags depend on differences between
// frames, which is why a press and its release are given separate steps. Checks that call
// FindSelectable without stepping must Refresh first to have the rects laid out.
class UIEventsTest : public Testing::WorldTest {
 protected:
  UIEventsTest() {
    Screen::Set({1280, 720});
    canvas = Testing::MakeCanvas(*world);
    events = world->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    // The event system is handed the address of the fixture's own input object, so tests change
    // that object in place and never set it again.
    events->SetInput(&input);
  }
  ~UIEventsTest() override { Screen::Set({1280, 720}); }

  // A button with an image, its bottom-left corner at `at` in pixels.
  Button* MakeButton(const std::string& name, Vec2 at, Vec2 size = {100, 40}, Engine::GameObject* parent = nullptr) {
    Image* image = Testing::MakeImage(*world, parent != nullptr ? parent : canvas, name, {{0, 0}, {0, 0}, {0, 0}, at, size});
    auto* button = image->GetGameObject().AddComponent<Button>();
    // The button tints or swaps the sprite of this graphic, which the tests on looks read back.
    button->targetGraphic = image;
    return button;
  }
  // A click takes two frames, one with the button down and one with it up. The pointer stays at
  // the given point afterwards, so the control there is left hovered.
  void Press(Vec2 at) {
    input.Mouse(at, true);
    Step();
    input.Mouse(at, false);
    Step();
  }
  std::string SelectedName() const {
    Selectable* s = events->Selected();
    return s != nullptr ? s->GetGameObject().Name() : "none";
  }

  ScriptedUIInput input;
  Engine::GameObject* canvas = nullptr;
  EventSystem* events = nullptr;
};

TEST_F(UIEventsTest, AutomaticNavigationPicksTheNeighbourInTheDirection) {
  // A 3 x 3 grid with a wide button below it.
  Button* grid[3][3];
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Row 0 is the top one at y 500 and each further row is 100 lower, since y runs up. The
      // columns start at x 100, 250 and 400.
      grid[row][col] = MakeButton("B" + std::to_string(row) + std::to_string(col), {100.0f + col * 150, 500.0f - row * 100});
    }
  }
  Button* wide = MakeButton("Wide", {100, 150}, {400, 40});
  // No frame has been stepped yet, and the search compares positions on screen, so the layout has
  // to be worked out here.
  UISystem::Instance().Refresh();
  struct Case {
    Selectable* from;
    MoveDirection dir;
    Selectable* expected;
  };
  const Case cases[] = {
      {grid[1][1], MoveDirection::Up, grid[0][1]},    {grid[1][1], MoveDirection::Down, grid[2][1]},
      {grid[1][1], MoveDirection::Left, grid[1][0]},  {grid[1][1], MoveDirection::Right, grid[1][2]},
      {grid[0][0], MoveDirection::Up, nullptr},       {grid[0][0], MoveDirection::Left, nullptr},
      {grid[2][0], MoveDirection::Down, wide},        {grid[2][2], MoveDirection::Down, wide},
      {wide, MoveDirection::Up, grid[2][1]},  // from the wide one's top edge the middle is straight ahead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from->GetGameObject().Name() + " dir " + std::to_string(static_cast<int>(c.dir)));
    EXPECT_EQ(c.from->FindSelectable(c.dir), c.expected);
  }
  // Vertical mode limits the search to up and down, although B11 lies directly to the left.
  grid[1][2]->navigation.mode = NavigationMode::Vertical;
  EXPECT_EQ(grid[1][2]->FindSelectable(MoveDirection::Left), nullptr) << "a vertical control does not move sideways";
  // With B01 out, B00 and B02 are equally far to either side of B11 (centres at x 150 and 450
  // against 300), and this pins the choice to B00.
  grid[0][1]->interactable = false;
  EXPECT_EQ(grid[1][1]->FindSelectable(MoveDirection::Up), grid[0][0]) << "a disabled neighbour is never chosen";
}

TEST_F(UIEventsTest, AutomaticNavigationWalksAListOfMixedWidthRowsInOrder) {
  // Full-width toggle rows and sliders sitting at the right end of theirs:
  // a move down from a slider must land on the next row, not jump to the next slider.
  std::vector<Selectable*> column;
  // Rows are 96 tall and 104 apart. A slider's centre is at x 540 and a row's at 400, so the next
  // slider is straight below but twice as far down as the next row. A search that weighs sideways
  // distance between centres too heavily would skip the row. Plain buttons stand in for the
  // sliders because just the rects matter here.
  for (int i = 0; i < 6; ++i) {
    const float y = 600.0f - i * 104.0f;
    column.push_back(i % 2 == 0 ? MakeButton("Row" + std::to_string(i), {100, y}, {600, 96})
                                : MakeButton("Slider" + std::to_string(i), {400, y + 24}, {280, 48}));
  }
  UISystem::Instance().Refresh();
  // Each neighbouring pair is checked in both directions, so a walk down can be retraced upwards.
  // The last entry has nothing below it and appears only as a target.
  for (size_t i = 0; i + 1 < column.size(); ++i) {
    SCOPED_TRACE(column[i]->GetGameObject().Name());
    EXPECT_EQ(column[i]->FindSelectable(MoveDirection::Down), column[i + 1]);
    EXPECT_EQ(column[i + 1]->FindSelectable(MoveDirection::Up), column[i]);
  }
}

TEST_F(UIEventsTest, ExplicitTargetsWinAndDisabledOnesAreSkipped) {
  Button* a = MakeButton("A", {100, 500});
  Button* b = MakeButton("B", {100, 400});
  Button* c = MakeButton("C", {100, 300});
  Button* far = MakeButton("Far", {900, 100});
  // Far keeps its default mode; it serves as the end of the chain and is never searched from.
  for (Button* btn : {a, b, c}) btn->navigation.mode = NavigationMode::Explicit;
  a->navigation.selectOnDown = b;
  b->navigation.selectOnDown = c;
  c->navigation.selectOnDown = far;  // explicit: not the nearest, the authored one
  UISystem::Instance().Refresh();
  EXPECT_EQ(a->FindSelectable(MoveDirection::Down), b);
  EXPECT_EQ(c->FindSelectable(MoveDirection::Down), far);
  EXPECT_EQ(a->FindSelectable(MoveDirection::Up), nullptr) << "no explicit target means nowhere";
  // The search does not stop at the disabled B: it follows B's own selectOnDown, which leads to C.
  // Once C is inactive as well it goes one further, to Far.
  b->interactable = false;
  EXPECT_EQ(a->FindSelectable(MoveDirection::Down), c) << "skips the disabled one through its own target";
  c->GetGameObject().SetActive(false);
  EXPECT_EQ(a->FindSelectable(MoveDirection::Down), far);
  // A loop of unusable targets ends instead of hanging.
  far->GetGameObject().SetActive(false);
  // C is active again but not interactable, and it now points back to B. From A the chain runs B,
  // C, B and so on without a usable target, so the search needs its own way to stop.
  c->GetGameObject().SetActive(true);
  c->interactable = false;
  c->navigation.selectOnDown = b;
  EXPECT_EQ(a->FindSelectable(MoveDirection::Down), nullptr);
}

TEST_F(UIEventsTest, GamepadUsersAlwaysHaveFocusAndMoveWithRepeat) {
  Button* top = MakeButton("Top", {100, 500});
  MakeButton("Middle", {100, 400});
  MakeButton("Bottom", {100, 300});
  events->firstSelected = top;
  Step();
  EXPECT_EQ(SelectedName(), "none") << "a pointer user starts without focus";
  // Changing the device is enough to give firstSelected the focus on the next frame, with no
  // direction pressed.
  input.device = InputDevice::Gamepad;
  Step();
  EXPECT_EQ(SelectedName(), "Top");
  EXPECT_TRUE(events->FocusVisible());
  EXPECT_EQ(top->CurrentState(), SelectionState::Selected);

  input.navigate = {0, -1};
  Step();
  EXPECT_EQ(SelectedName(), "Middle") << "the first frame of a held direction moves once";
  Step(10);  // 10 frames of 1/60 s: still inside the repeat delay
  EXPECT_EQ(SelectedName(), "Middle");
  // Together with the 10 frames before, the direction has now been held for about 0.62 s. Bottom
  // is the last button, so this shows that at least one repeat came, not how many.
  StepSeconds(0.45f);
  EXPECT_EQ(SelectedName(), "Bottom") << "the held direction repeats after the delay";
  input.navigate = {};
  Step();

  // Back to the mouse: the focus ring goes, the control stays focused underneath.
  input.Mouse({1000, 50}, false);
  Step();
  EXPECT_FALSE(events->FocusVisible());
  EXPECT_EQ(SelectedName(), "Bottom");
  // Top lost the focus to the moves above, so it must not go on looking selected.
  EXPECT_NE(top->CurrentState(), SelectionState::Selected);
}

TEST_F(UIEventsTest, SubmitPressesTheFocusedButtonExactlyOnce) {
  Button* ok = MakeButton("Ok", {100, 500});
  Button* other = MakeButton("Other", {300, 500});
  int okClicks = 0, otherClicks = 0;
  ok->onClick.Add([&] { ++okClicks; });
  other->onClick.Add([&] { ++otherClicks; });
  input.device = InputDevice::Keyboard;
  events->firstSelected = ok;
  Step();
  // The test sets submit once and does not clear it, yet the five further frames must not press
  // again.
  input.submit = true;
  Step();
  Step(5);  // the press is an edge: later frames do not repeat it
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(otherClicks, 0);
  // Ok still has the focus when it is disabled. The same frame has to drop its press and hand the
  // focus on, or keyboard users would be stuck on a control they cannot use.
  ok->interactable = false;
  input.submit = true;
  Step();
  EXPECT_EQ(okClicks, 1) << "a disabled button ignores submit";
  EXPECT_EQ(SelectedName(), "Other") << "and the focus moves to one that can be used";
}

TEST_F(UIEventsTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  Button* a = MakeButton("A", {100, 100});
  Button* b = MakeButton("B", {300, 100});
  int aClicks = 0, bClicks = 0;
  a->onClick.Add([&] { ++aClicks; });
  b->onClick.Add([&] { ++bClicks; });
  Press({150, 120});
  EXPECT_EQ(aClicks, 1);
  // Pressed on A, released on B: neither.
  input.Mouse({150, 120}, true);
  Step();
  // The button is held while the pointer moves from A to B, so the release happens over a control
  // that never got the press.
  input.Mouse({350, 120}, true);
  Step();
  input.Mouse({350, 120}, false);
  Step();
  EXPECT_EQ(aClicks, 1);
  EXPECT_EQ(bClicks, 0);
  // Hover shows highlighted for a pointer user.
  input.Mouse({350, 120}, false);
  Step();
  EXPECT_EQ(b->CurrentState(), SelectionState::Highlighted);
}

TEST_F(UIEventsTest, CanvasGroupInteractableIsInherited) {
  Engine::GameObject* window = Testing::MakeRect(*world, canvas, "Window", Testing::Stretch());
  auto* group = window->AddComponent<CanvasGroup>();
  // Inner has no CanvasGroup of its own, so the state of Window has to pass through it to reach
  // the two controls.
  Engine::GameObject* inner = Testing::MakeRect(*world, window, "Inner", Testing::Stretch());
  Button* button = MakeButton("Deep", {100, 100}, {100, 40}, inner);
  Toggle* toggle = Testing::MakeImage(*world, inner, "Toggle", {{0, 0}, {0, 0}, {0, 0}, {300, 100}, {40, 40}})
                       ->GetGameObject()
                       .AddComponent<Toggle>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  group->interactable = false;
  Step();
  // The button's own interactable flag was never changed, so this result comes from the group
  // alone.
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
  Press({150, 120});
  Press({320, 120});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(toggle->IsOn());
  // No extra step is needed: the presses that follow already see the group as interactable again.
  group->interactable = true;
  Press({150, 120});
  Press({320, 120});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(toggle->IsOn());
}

TEST_F(UIEventsTest, SliderFollowsDragAndKeys) {
  Image* track = Testing::MakeImage(*world, canvas, "Track", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 20}});
  auto* slider = track->GetGameObject().AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  float reported = -1;
  slider->onValueChanged.Add([&](float v) { reported = v; });
  // The track spans x 100 to 300, so 150 is 50 / 200 = 0.25 of the way and 0.25 * 10 = 2.5. The
  // value jumps there on the press itself, before any drag.
  input.Mouse({150, 110}, true);  // a quarter along
  Step();
  EXPECT_NEAR(slider->Value(), 3.0f, 1e-5) << "2.5 rounds to a whole number";
  // 190 / 200 * 10 = 9.5, which rounds up to 10 although the pointer is short of the track's end.
  input.Mouse({290, 110}, true);
  Step();
  input.Mouse({290, 110}, false);
  Step();
  EXPECT_EQ(slider->Value(), 10.0f) << "dragged to the end";
  input.device = InputDevice::Keyboard;
  events->SetSelected(slider);
  // On a focused slider a sideways move changes the value, here by one whole step, from 10 to 9.
  input.navigate = {-1, 0};
  Step();
  input.navigate = {};
  Step();
  EXPECT_EQ(slider->Value(), 9.0f);
  EXPECT_EQ(reported, 9.0f);
  // Comparisons with NaN are false, so clamping by comparison alone could let it through to the
  // slider's position.
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(slider->Value(), 0.0f) << "NaN falls back to the minimum";
}

TEST_F(UIEventsTest, LooksFollowTheStateOnUnscaledTime) {
  Button* button = MakeButton("Button", {100, 100});
  Image* image = button->GetGameObject().GetComponent<Image>();
  button->colors.normalColor = {1, 1, 1, 1};
  button->colors.highlightedColor = {0, 1, 0, 1};
  button->colors.pressedColor = {0, 0, 1, 1};
  button->colors.selectedColor = {1, 1, 0, 1};
  button->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
  // The checks wait 0.2 s after each change, twice this fade, so they see the final colour and not
  // a blend.
  button->colors.fadeDuration = 0.1f;
  Engine::Time::SetTimeScale(0.0f);  // looks animate while the game is stopped
  // The trailing underscore matters: a local type called Step would hide the fixture's Step(), and
  // the calls below would merely create a temporary instead of running a frame. The entries run in
  // order and build on each other, since the release needs the press before it.
  struct Step_ {
    const char* what;
    std::function<void()> act;
    SelectionState state;
    Engine::Color tint;
  };
  const Step_ steps[] = {
      {"hover", [&] { input.Mouse({150, 120}, false); }, SelectionState::Highlighted, {0, 1, 0, 1}},
      {"press", [&] { input.Mouse({150, 120}, true); }, SelectionState::Pressed, {0, 0, 1, 1}},
      {"release and leave", [&] { input.Mouse({900, 600}, false); }, SelectionState::Normal, {1, 1, 1, 1}},
      {"gamepad focus", [&] { input.device = InputDevice::Gamepad; }, SelectionState::Selected, {1, 1, 0, 1}},
      {"disabled", [&] { button->interactable = false; }, SelectionState::Disabled, {0.5f, 0.5f, 0.5f, 0.5f}},
  };
  for (const Step_& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    Step();
    // The state changes within one frame, while the tint needs the fade, so the two are checked at
    // different times.
    EXPECT_EQ(button->CurrentState(), s.state);
    StepSeconds(0.2f);
    EXPECT_NEAR(image->Tint().r, s.tint.r, 1e-4);
    EXPECT_NEAR(image->Tint().g, s.tint.g, 1e-4);
    EXPECT_NEAR(image->Tint().b, s.tint.b, 1e-4);
    EXPECT_NEAR(image->Tint().a, s.tint.a, 1e-4);
  }
  // Sprite swap shows the state's sprite, and the authored one again for normal.
  button->interactable = true;
  button->transition = Transition::SpriteSwap;
  button->spriteState.selectedSprite = "button_selected";
  Step();
  EXPECT_EQ(image->ActiveSprite(), "button_selected");
  input.Mouse({900, 600}, false);  // the pointer again: no focus ring
  Step();
  EXPECT_EQ(image->ActiveSprite(), image->sprite);
  // The time scale is global and would leave later tests with a stopped clock.
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(UIEventsTest, ToggleFlipsShowsItsMarkAndReportsFocus) {
  Image* box = Testing::MakeImage(*world, canvas, "Toggle", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {40, 40}});
  Image* mark = Testing::MakeImage(*world, &box->GetGameObject(), "Mark");
  auto* toggle = box->GetGameObject().AddComponent<Toggle>();
  toggle->graphic = mark;
  // Set before the listeners are added, so the starting state is not among the recorded changes.
  // It also switches the mark off at once, which is checked below without a step.
  toggle->SetIsOn(false, false);
  std::vector<bool> changes;
  int focused = 0, unfocused = 0;
  toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
  toggle->onSelect.Add([&] { ++focused; });
  toggle->onDeselect.Add([&] { ++unfocused; });
  EXPECT_FALSE(mark->IsEnabled());
  Press({120, 120});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(mark->IsEnabled());
  input.device = InputDevice::Keyboard;
  // Nothing sets the focus by hand: the press and the change to the keyboard leave it on the
  // toggle, so submit flips it back. Focus is reported once over both.
  input.submit = true;
  Step();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  toggle->SetIsOn(false);
  EXPECT_EQ(changes.size(), 2u) << "setting the same value says nothing";
  EXPECT_EQ(focused, 1);
  // Clearing the focus reports the loss at once, without waiting for a frame.
  events->SetSelected(nullptr);
  EXPECT_EQ(unfocused, 1);
}

// The content is 20 * 50 = 1000 units tall in a 200 unit viewport, so the scroll offset runs from
// 0 at the top to 800 at the end. Tests drive the list through the focus, the pointer, the wheel
// or the stick and compare ContentY with that range.
class ScrollListTest : public UIEventsTest {
 protected:
  ScrollListTest() {
    // A 300 x 200 viewport at (100, 100) holding twenty 50-unit rows.
    Engine::GameObject* view = Testing::MakeRect(*world, canvas, "View", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200}});
    view->AddComponent<RectMask>();
    list = view->AddComponent<ScrollRect>();
    list->movementType = MovementType::Clamped;
    // Padding would add to the offsets when a focused row is brought into view; at zero they can
    // be worked out from the row heights alone.
    list->focusPadding = 0;
    // Anchored to the viewport's top edge with the pivot at the top, so an offset of 0 shows row 0
    // and a larger y moves the content up to show later rows. The width of 0 is relative to the
    // stretched anchors and means as wide as the viewport.
    Engine::GameObject* contentObject = Testing::MakeRect(*world, view, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
    list->content = contentObject->GetComponent<RectTransform>();
    for (int i = 0; i < 20; ++i) {
      Image* image = Testing::MakeImage(*world, contentObject, "Row" + std::to_string(i),
                                        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -50.0f * i}, {0, 50}});
      auto* button = image->GetGameObject().AddComponent<Button>();
      button->targetGraphic = image;
      rows.push_back(button);
    }
  }
  float ContentY() const { return list->content->AnchoredPosition().y; }

  ScrollRect* list = nullptr;
  std::vector<Button*> rows;
};

TEST_F(ScrollListTest, FocusedRowScrollsIntoView) {
  input.device = InputDevice::Gamepad;
  events->firstSelected = rows[0];
  Step();
  EXPECT_EQ(SelectedName(), "Row0");
  EXPECT_EQ(ContentY(), 0.0f);
  // The direction is let go after each move, so all four are fresh presses and none depends on the
  // repeat delay.
  for (int i = 0; i < 4; ++i) {
    input.navigate = {0, -1};
    Step();
    input.navigate = {};
    Step();
  }
  EXPECT_EQ(SelectedName(), "Row4") << "rows below the viewport are still reachable";
  EXPECT_NEAR(ContentY(), 50.0f, 1e-3) << "row 4 (200..250 down) brought up to the bottom edge";
  Testing::ExpectRectNear(rows[4]->Rect()->WorldBounds(), {100, 100, 300, 50});
  // Straight to the last row, then back to the first.
  events->SetSelected(rows[19]);
  EXPECT_NEAR(ContentY(), 800.0f, 1e-3);
  events->SetSelected(rows[0]);
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3);
}

TEST_F(ScrollListTest, DragScrollsInsteadOfClickingAndWheelStaysInBounds) {
  int clicks = 0;
  rows[1]->onClick.Add([&] { ++clicks; });
  list->inertia = false;  // so the content stays where the finger left it
  // At offset 0 row 1 covers y 200 to 250 on screen, so the press lands on a button that would
  // count a click.
  input.Mouse({200, 220}, true);  // on row 1 (250..300 from the top of 300)
  Step();
  input.Mouse({200, 280}, true);
  Step();
  // The pointer is now above the viewport's top edge at 300, and the drag goes on regardless. It
  // has moved 100 pixels in all and the content follows by the full 100.
  input.Mouse({200, 320}, true);
  Step();
  input.Mouse({200, 320}, false);
  Step();
  EXPECT_EQ(clicks, 0) << "a drag is not a click";
  EXPECT_NEAR(ContentY(), 100.0f, 1e-3);
  input.Mouse({200, 200}, false);  // the wheel scrolls the list under the pointer
  input.wheel = {0, -100};  // far past the end
  Step();
  EXPECT_NEAR(ContentY(), 800.0f, 1e-3) << "clamped at the last row";
  input.wheel = {0, 1};
  Step();
  // Below the viewport's bottom edge at 100, so this second wheel turn must leave the offset one
  // notch short of 800.
  input.Mouse({200, 50}, false);
  input.wheel = {0, 1};
  Step();
  EXPECT_NEAR(ContentY(), 800.0f - list->scrollSensitivity, 1e-3) << "a wheel outside the list does nothing to it";
}

TEST_F(ScrollListTest, RightStickScrollsTheListHoldingTheFocus) {
  input.device = InputDevice::Gamepad;
  events->firstSelected = rows[0];
  events->stickScrollSpeed = 600;
  Step();
  // The pointer is never placed over the list; the stick finds it through the focused row. 600
  // units a second for 0.5 s gives 300, and one frame is worth 10, which the tolerance of 15
  // allows for.
  input.stick = {0, -1};  // down: show what lies below
  StepSeconds(0.5f);
  input.stick = {};
  EXPECT_NEAR(ContentY(), 300.0f, 15.0f);
  input.stick = {0, 1};
  // Two seconds would cover 1200 units, four times the way back, so the list has to stop at the
  // top.
  StepSeconds(2.0f);
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3) << "held inside its bounds";
}

TEST_F(ScrollListTest, FlickGlidesOnAndSlowsDown) {
  input.Mouse({200, 150}, true);
  Step();
  for (int i = 1; i <= 5; ++i) {
    // 20 pixels per frame at 60 frames a second is about 1200 pixels a second, far above the 100
    // asked for after the release.
    input.Mouse({200, 150.0f + 20.0f * i}, true);
    Step();
  }
  input.Mouse({200, 250}, false);
  Step();
  const float released = ContentY();
  EXPECT_GT(list->Velocity().y, 100.0f);
  StepSeconds(0.5f);
  const float later = ContentY();
  EXPECT_GT(later, released + 20.0f) << "keeps moving after the finger left";
  StepSeconds(5.0f);
  // Compared exactly: the speed has to end at zero and not just become very small.
  EXPECT_EQ(list->Velocity().y, 0.0f) << "and comes to rest";
}

TEST_F(ScrollListTest, ElasticOverDragSpringsBackOnUnscaledTime) {
  list->movementType = MovementType::Elastic;
  Engine::Time::SetTimeScale(0.0f);  // a stopped game: the list still moves
  input.Mouse({200, 250}, true);
  Step();
  // The list is already at the top, so pulling down takes the offset below 0. The extra step
  // afterwards holds the pointer still, and the stretch has to remain between 0 and -100.
  input.Mouse({200, 150}, true);  // pull the top down by 100 pixels
  Step();
  Step();
  const float stretched = ContentY();
  EXPECT_LT(stretched, 0.0f);
  EXPECT_GT(stretched, -100.0f) << "past the edge it follows the finger less";
  input.Mouse({200, 150}, false);
  Step();
  // Still at time scale 0, so a spring driven by scaled time would leave the list stretched.
  StepSeconds(1.0f);
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
  Engine::Time::SetTimeScale(1.0f);
}

}  // namespace

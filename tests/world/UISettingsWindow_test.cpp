// The settings window from the shipped content: it loads as a template,
// lays out at phone and desktop sizes, keeps its slider fills on their tracks
// and its language names inside their buttons, and a gamepad player can
// walk its rows down to the back button and press it once.
#include "engine/content/AssetStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/services/easing/EasingManager.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Engine::UI;

// Opens the settings window from its template and checks it as a player would meet it: walked with
// a gamepad and laid out on several screens. Open loads the template, instantiates it and runs one
// frame, after which the tests find parts by object name and compare their world bounds. The
// window is opened once per test and has to follow later changes of screen size. Font resolver and
// default input are global hooks pointing at members of the fixture, so they are set before the
// window opens and cleared when the fixture ends.
class UISettingsWindowTest : public Testing::WorldTest {
 protected:
  // Whatever font name is asked for, the fixed width font answers, so text widths do not depend on
  // installed fonts. The scripted input is set as the default because the tests here never create
  // an event system that they could hand it to.
  UISettingsWindowTest() {
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    Fonts::SetResolver([this](std::string_view) -> IFont* { return &font; });
    EventSystem::SetDefaultInput(&input);
  }
  // Both hooks point to members that are about to die, so they are cleared first.
  ~UISettingsWindowTest() override {
    EventSystem::SetDefaultInput(nullptr);
    Fonts::SetResolver({});
    Screen::Set({1280, 720});
  }
  // Returns null when the template cannot be loaded, which the tests assert on before using the
  // window. An easing manager is made only if none exists yet.
  Engine::GameObject* Open() {
    // The window's timed calls (its first focus) go to the scene's easing manager.
    if (Brannoch::Easing::EasingManager::Instance() == nullptr) Make("Easing")->AddComponent<Brannoch::Easing::EasingManager>();
    Engine::GameObject* original = world->Assets().LoadTemplate("templates/ui/settings_window.json");
    if (original == nullptr) return nullptr;
    Engine::GameObject* window = world->Instantiate(*original);
    Step();
    return window;
  }
  Testing::FixedWidthFont font;
  ScriptedUIInput input;
};

TEST_F(UISettingsWindowTest, GamepadWalksTheListToBackAndPressesItOnce) {
  Screen::Set({1280, 720});
  // The pointer is parked outside the screen, so it hovers over nothing while the gamepad moves
  // the focus.
  input.Mouse({-10, -10}, false);
  Engine::GameObject* window = Open();
  ASSERT_NE(window, nullptr);
  // Comparing two counts allows any number of missing sprites, while a single warning of another
  // kind makes them differ.
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning), logs.Count("render.sprite_missing"))
      << "the template loads cleanly (but for the built sprites a test world lacks)";
  Button* back = window->GetTransform().Find("Safe Area")->Find("Panel")->Find("Back Button")->GetGameObject().GetComponent<Button>();
  ASSERT_NE(back, nullptr);
  int presses = 0;
  back->onClick.Add([&] { ++presses; });

  // The change of device takes a frame to be noticed; after it the first row must hold the focus
  // without any key being pressed.
  input.device = InputDevice::Gamepad;
  Step();
  EventSystem* events = EventSystem::Current();
  ASSERT_NE(events, nullptr);
  ASSERT_NE(events->Selected(), nullptr);
  EXPECT_EQ(events->Selected()->GetGameObject().Name(), "Music");
  // Down through the list: every step focuses something new, and what is
  // focused inside the list comes into view, until the list ends at Back.
  ScrollRect* list = window->GetComponentInChildren<ScrollRect>();
  ASSERT_NE(list, nullptr);
  RectTransform* viewport = list->viewport.Get();
  std::vector<std::string> visited;
  // The limit of 40 steps ends the loop if the focus runs in a circle, and the check after the
  // loop then reports that Back was not reached.
  for (int i = 0; i < 40 && events->Selected() != back; ++i) {
    // The direction is held for one frame and released for the next, so each pass counts as one
    // separate press and not as a held key.
    input.navigate = {0, -1};
    Step();
    input.navigate = {};
    Step();
    Selectable* focused = events->Selected();
    ASSERT_NE(focused, nullptr);
    visited.push_back(focused->GetGameObject().Name());
    if (focused == back) break;
    SCOPED_TRACE(visited.back());
    // Compares the names of the last two stops, so neighbours on the way down must have different
    // names. The first stop has nothing to be compared with.
    ASSERT_TRUE(visited.size() < 2 || visited[visited.size() - 2] != visited.back()) << "a step down went nowhere";
    const Engine::Rect row = focused->Rect()->WorldBounds();
    const Engine::Rect view = viewport->WorldBounds();
    // Vertical edges only, with half a pixel allowed for rounding: the focused row must lie wholly
    // inside the viewport, not just touch it.
    EXPECT_GE(row.y, view.y - 0.5f);
    EXPECT_LE(row.YMax(), view.YMax() + 0.5f);
  }
  EXPECT_EQ(events->Selected(), back) << "below the last row lies the back button";
  EXPECT_TRUE(std::any_of(visited.begin(), visited.end(), [](const std::string& n) { return n == "Français" || n == "English"; }))
      << "the way down passes the language buttons";
  for (const char* expected : {"Slider", "Sound", "Vibration", "Move Up", "Move Down", "Move Left", "Move Right", "Reset Keys Button"}) {
    EXPECT_NE(std::find(visited.begin(), visited.end(), expected), visited.end()) << expected << " was skipped";
  }
  // Submit stays down for all three frames, yet only one click may come of it.
  input.submit = true;
  Step(3);
  EXPECT_EQ(presses, 1);
}

TEST_F(UISettingsWindowTest, SliderFillsStartWhereTheirTrackDoesAndLanguagesStayOnTheScreen) {
  Engine::GameObject* window = Open();
  ASSERT_NE(window, nullptr);
  std::vector<Slider*> sliders;
  window->GetComponentsInChildren(sliders);
  ASSERT_EQ(sliders.size(), 2u);
  for (const Engine::Vec2 screen : {Engine::Vec2{720, 1280}, Engine::Vec2{1280, 720}, Engine::Vec2{2560, 1440}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    Screen::Set(screen);
    for (Slider* slider : sliders) {
      // The value is set again for each screen and the layout refreshed by hand, so the bounds
      // read below belong to the new size. On a track from 100 to 300 the fill must then end at
      // 200.
      slider->SetValue(0.5f, false);
      UISystem::Instance().Refresh();
      const Engine::Rect track = slider->GetTransform().Find("Track")->GetGameObject().GetComponent<RectTransform>()->WorldBounds();
      const Engine::Rect fill = slider->fillRect->WorldBounds();
      EXPECT_NEAR(fill.x, track.x, 0.5f) << "the fill begins at the track's start";
      EXPECT_NEAR(fill.XMax(), track.x + track.width * 0.5f, 0.5f) << "and reaches the value";
    }
    // Every language button inside the panel, every name on one line inside its button.
    const Engine::Rect panel =
        window->GetTransform().Find("Safe Area")->Find("Panel")->GetGameObject().GetComponent<RectTransform>()->WorldBounds();
    std::vector<Button*> buttons;
    Engine::Transform* grid = nullptr;
    // Searches the whole window by name with a stack of its own, so the grid may move within the
    // template without breaking the test.
    std::vector<Engine::Transform*> stack{&window->GetTransform()};
    while (!stack.empty() && grid == nullptr) {
      Engine::Transform* t = stack.back();
      stack.pop_back();
      if (t->GetGameObject().Name() == "Language Buttons") grid = t;
      for (Engine::Transform* c : t->Children()) stack.push_back(c);
    }
    ASSERT_NE(grid, nullptr);
    grid->GetGameObject().GetComponentsInChildren(buttons);
    ASSERT_EQ(buttons.size(), 10u);
    for (Button* b : buttons) {
      SCOPED_TRACE(b->GetGameObject().Name());
      const Engine::Rect r = b->Rect()->WorldBounds();
      EXPECT_GE(r.x, panel.x);
      EXPECT_LE(r.XMax(), panel.XMax());
      Text* label = b->GetGameObject().GetComponentInChildren<Text>();
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->LineCount(), 1);
      // The preferred width is scaled from the nominal to the resolved font size, as a label may
      // shrink its text to fit. A width of 200 at size 40 becomes 150 when drawn at size 30, and
      // that must fit the label's rect.
      EXPECT_LE(label->PreferredWidth() * label->ResolvedFontSize() / label->fontSize,
                label->GetGameObject().GetComponent<RectTransform>()->GetRect().width + 0.5f);
    }
  }
}

TEST_F(UISettingsWindowTest, FitsPortraitPhonesWithANotchAndWideMonitors) {
  struct Case {
    Engine::Vec2 screen;
    Engine::Rect safe;
  };
  // The second case is the phone with a notch: its safe area runs from y = 90 to 2220, which
  // leaves 90 pixels free at the bottom and 120 at the top of the 2340.
  const Case cases[] = {{{720, 1280}, {}}, {{1080, 2340}, {0, 90, 1080, 2130}}, {{2560, 1440}, {}}, {{3440, 1440}, {}}};
  Engine::GameObject* window = Open();
  ASSERT_NE(window, nullptr);
  Engine::Transform* panel = window->GetTransform().Find("Safe Area")->Find("Panel");
  RectTransform* panelRect = panel->GetGameObject().GetComponent<RectTransform>();
  Button* back = panel->Find("Back Button")->GetGameObject().GetComponent<Button>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    Screen::Set(c.screen, c.safe);
    UISystem::Instance().Refresh();
    // Read back from the screen rather than from the case, because most cases give an empty
    // rectangle that holds no usable bounds.
    const Engine::Rect safe = Screen::Get().safeArea;
    const Engine::Rect p = panelRect->WorldBounds();
    EXPECT_GE(p.x, safe.x - 0.5f);
    EXPECT_LE(p.XMax(), safe.XMax() + 0.5f);
    EXPECT_GE(p.y, safe.y - 0.5f);
    EXPECT_LE(p.YMax(), safe.YMax() + 0.5f);
    EXPECT_LT(p.width / c.screen.x, 0.99f) << "margins stay on the sides";
    // The limit of 1100 is in canvas units, so it grows with the scale: at a factor of 2 the panel
    // may be 2200 pixels wide.
    EXPECT_LE(p.width, 1100.0f * window->GetComponent<Canvas>()->ScaleFactor() + 0.5f) << "never wider than its limit";
    const Engine::Rect b = back->Rect()->WorldBounds();
    EXPECT_GE(b.y, safe.y) << "the back button stays reachable above the home bar";
  }
}

}  // namespace

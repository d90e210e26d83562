// The settings window from the shipped content: it loads as a template,
// lays out at phone and desktop sizes, and a gamepad player can walk its
// twenty rows down to the back button and press it once.
#include "engine/content/AssetStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Engine::UI;

class UISettingsWindowTest : public Testing::WorldTest {
 protected:
  UISettingsWindowTest() {
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    Fonts::SetResolver([this](std::string_view) -> IFont* { return &font; });
    EventSystem::SetDefaultInput(&input);
  }
  ~UISettingsWindowTest() override {
    EventSystem::SetDefaultInput(nullptr);
    Fonts::SetResolver({});
    Screen::Set({1280, 720});
  }
  Engine::GameObject* Open() {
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
  input.Mouse({-10, -10}, false);
  Engine::GameObject* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning), 0) << "the template loads cleanly";
  std::vector<Toggle*> toggles;
  std::vector<Slider*> sliders;
  window->GetComponentsInChildren(toggles);
  window->GetComponentsInChildren(sliders);
  EXPECT_EQ(toggles.size() + sliders.size(), 20u);
  Button* back = window->GetComponentInChildren<Button>();
  ASSERT_NE(back, nullptr);
  int presses = 0;
  back->onClick.Add([&] { ++presses; });

  input.device = InputDevice::Gamepad;
  Step();
  EventSystem* events = EventSystem::Current();
  ASSERT_NE(events, nullptr);
  ASSERT_NE(events->Selected(), nullptr);
  EXPECT_EQ(events->Selected()->GetGameObject().Name(), "Row 1 Music");
  // Down through every row: each one is focused in order and comes into view.
  ScrollRect* list = window->GetComponentInChildren<ScrollRect>();
  ASSERT_NE(list, nullptr);
  RectTransform* viewport = list->viewport.Get();
  for (int i = 1; i <= 20; ++i) {
    input.navigate = {0, -1};
    Step();
    input.navigate = {};
    Step();
    Selectable* focused = events->Selected();
    ASSERT_NE(focused, nullptr);
    if (i < 20) {
      SCOPED_TRACE(i);
      const Engine::Rect row = focused->Rect()->WorldBounds();
      const Engine::Rect view = viewport->WorldBounds();
      EXPECT_GE(row.y, view.y - 0.5f);
      EXPECT_LE(row.YMax(), view.YMax() + 0.5f);
    }
  }
  EXPECT_EQ(events->Selected(), back) << "below the last row lies the back button";
  input.submit = true;
  Step(3);
  EXPECT_EQ(presses, 1);
}

TEST_F(UISettingsWindowTest, FitsPortraitPhonesWithANotchAndWideMonitors) {
  struct Case {
    Engine::Vec2 screen;
    Engine::Rect safe;
  };
  const Case cases[] = {{{720, 1280}, {}}, {{1080, 2340}, {0, 90, 1080, 2130}}, {{2560, 1440}, {}}, {{3440, 1440}, {}}};
  Engine::GameObject* window = Open();
  ASSERT_NE(window, nullptr);
  RectTransform* panelRect = window->GetTransform().Find("Safe Area")->Find("Panel")->GetGameObject().GetComponent<RectTransform>();
  Button* back = window->GetComponentInChildren<Button>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    Screen::Set(c.screen, c.safe);
    UISystem::Instance().Refresh();
    const Engine::Rect safe = Screen::Get().safeArea;
    const Engine::Rect p = panelRect->WorldBounds();
    EXPECT_GE(p.x, safe.x - 0.5f);
    EXPECT_LE(p.XMax(), safe.XMax() + 0.5f);
    EXPECT_GE(p.y, safe.y - 0.5f);
    EXPECT_LE(p.YMax(), safe.YMax() + 0.5f);
    EXPECT_LT(p.width / c.screen.x, 0.99f) << "margins stay on the sides";
    EXPECT_LE(p.width, 980.0f * window->GetComponent<Canvas>()->ScaleFactor() + 0.5f) << "never wider than its limit";
    const Engine::Rect b = back->Rect()->WorldBounds();
    EXPECT_GE(b.y, safe.y) << "the back button stays reachable above the home bar";
  }
}

}  // namespace

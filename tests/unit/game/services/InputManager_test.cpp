/*
 * Feeds made-up key, touch and gamepad input to the input manager and checks which device it takes
 * as active, what movement it reports, how key bindings are stored and where the selection arrows
 * sit. An SDL event or a direct edit of the device state goes into the input system, Step runs a
 * frame, and the manager's answer is read, so a device change needs a Step before its check. The
 * settings record belongs to the fixture and not to the world, so a test can replace the world and
 * see what the next start reads back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/content/AssetStore.h"
#include "engine/device/DeviceInfo.h"
#include "engine/input/InputSystem.h"
#include "game/services/input/IMovementSource.h"
#include "game/services/input/InputManager.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::Input::InputManager;
using Brannoch::Input::InputType;
using Brannoch::Input::MemoryInputSettings;

// What one row of the device table can do before its frame. Touch is a whole tap, down and up;
// PadButton flips the button, so using it twice is a press and a release.
enum class Do { Nothing, KeyDown, KeyUp, Touch, PadButton, PadUnplug };

class InputManagerTest : public Testing::WorldTest {
 protected:
  InputManagerTest() {
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    world->Services().Register<Brannoch::Input::IInputSettings>(settings);
  }
  // The world goes before the settings it refers to. The touch override is not tied to a world, so
  // it has to be cleared here or it would carry over into the next test.
  ~InputManagerTest() override {
    world.reset();
    Engine::Device::OverrideUsesTouchInterface(std::nullopt);
  }
  // The asset path is set while the object is inactive, so it is in place when activation starts
  // the manager. There is no Step here: tests read the starting device straight away.
  InputManager* MakeManager(const std::string& asset = "input/input_actions.json") {
    Engine::GameObject* object = Make("Input");
    object->SetActive(false);
    auto* manager = object->AddComponent<InputManager>();
    manager->inputAsset = asset;
    object->SetActive(true);
    return manager;
  }
  void NewWorld() {
    // A plain assignment would build the new world while the old one still exists, hence the reset
    // first.
    world.reset();  // one world at a time
    world = std::make_unique<Engine::World>();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    // The same input system is attached to the new world, so device state carries over: a key
    // still held stays held.
    world->AddSystem(&input);
    world->Services().Register<Brannoch::Input::IInputSettings>(settings);
  }
  // Writes the pad into the device state directly, so no real controller is needed.
  void PlugPad() {
    Engine::GamepadState pad;
    pad.instanceId = 1;
    input.MutableDevices().gamepads.push_back(pad);
  }
  void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    input.HandleEvent(e);
  }
  void Apply(Do what) {
    auto& pads = input.MutableDevices().gamepads;
    switch (what) {
      case Do::Nothing: break;
      case Do::KeyDown: Key(SDL_SCANCODE_W, true); break;
      case Do::KeyUp: Key(SDL_SCANCODE_W, false); break;
      // Both events arrive before the next frame, so a tap shorter than a frame must still count
      // as touch. Finger positions run from 0 to 1, so 0.5 is the middle of the screen.
      case Do::Touch: {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.x = e.tfinger.y = 0.5f;
        input.HandleEvent(e);
        e.type = SDL_FINGERUP;
        input.HandleEvent(e);
        break;
      }
      case Do::PadButton:
        if (!pads.empty()) {
          pads[0].buttons[SDL_CONTROLLER_BUTTON_A] = !pads[0].buttons[SDL_CONTROLLER_BUTTON_A];
          // Set by hand because the button is changed in the state directly and no event passes
          // through to mark it.
          pads[0].changedThisFrame = true;
        }
        break;
      case Do::PadUnplug: pads.clear(); break;
    }
  }

  Engine::InputSystem& input = game->Input();  // the game world's own
  MemoryInputSettings settings;
};

TEST_F(InputManagerTest, ActiveInputFollowsTheDeviceTouchedTable) {
  struct Move {
    Do what;
    // The active input after the frame that follows the action.
    InputType expected;
  };
  struct Case {
    const char* name;
    bool touchDevice;
    bool padAtStart;
    InputType start;
    std::vector<Move> steps;
  };
  const Case cases[] = {
      {"phone: key then touch", true, false, InputType::UIJoystick,
       {{Do::KeyDown, InputType::Keyboard}, {Do::KeyUp, InputType::Keyboard}, {Do::Touch, InputType::UIJoystick}}},
      {"phone: unplugged pad falls back to touch without a touch", true, true, InputType::Gamepad,
       {{Do::Nothing, InputType::Gamepad}, {Do::PadUnplug, InputType::UIJoystick}}},
      {"desktop: a touchscreen never switches", false, false, InputType::Keyboard,
       {{Do::Touch, InputType::Keyboard}, {Do::Touch, InputType::Keyboard}}},
      {"desktop: held key, then a pad button", false, true, InputType::Gamepad,
       {{Do::KeyDown, InputType::Keyboard}, {Do::Nothing, InputType::Keyboard}, {Do::PadButton, InputType::Gamepad}}},
      {"a key released is the keyboard at rest", false, true, InputType::Gamepad,
       {{Do::KeyDown, InputType::Keyboard}, {Do::PadButton, InputType::Gamepad}, {Do::KeyUp, InputType::Gamepad}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    // Drops keys and pads left by the case before, such as the W that the held-key case never
    // releases.
    input.MutableDevices() = {};
    // The override and the pad come before the manager, which picks its starting device when it is
    // activated.
    Engine::Device::OverrideUsesTouchInterface(c.touchDevice);
    if (c.padAtStart) PlugPad();
    settings.activeInput = 4;  // a stale stored value is overwritten
    InputManager* manager = MakeManager();
    ASSERT_EQ(InputManager::instance, manager);
    ASSERT_EQ(Engine::InputSystem::Current(), &input);
    std::vector<std::pair<InputType, InputType>> changes;
    // Added after the manager has started, so its first choice is not among the changes counted.
    manager->onInputChanged.Add([&](InputType from, InputType to) { changes.emplace_back(from, to); });
    EXPECT_EQ(manager->ActiveInput(), c.start);
    EXPECT_EQ(settings.activeInput, static_cast<int32_t>(c.start));
    Step();
    InputType current = c.start;
    int expectedChanges = 0;
    for (const Move& s : c.steps) {
      Apply(s.what);
      Step();
      EXPECT_EQ(manager->ActiveInput(), s.expected) << static_cast<int>(s.what);
      // An event is expected only when the device really differs. In the first case the key press
      // and the touch each switch and the key release does not, so two events are due.
      if (s.expected != current) ++expectedChanges;
      current = s.expected;
    }
    EXPECT_EQ(static_cast<int>(changes.size()), expectedChanges);
    EXPECT_EQ(settings.activeInput, static_cast<int32_t>(current));
  }
  // The steps alone switch to the keyboard three times, to the stick twice and to the pad twice.
  // These are lower limits because a starting choice may log the same text.
  EXPECT_GE(logs.Count("Switching To Keyboard"), 3);
  EXPECT_GE(logs.Count("Switching To UI Joystick"), 2);
  EXPECT_GE(logs.Count("Switching To Gamepad"), 2);
}

TEST_F(InputManagerTest, MovementComesFromTheActionOrTheRegisteredStick) {
  // With a touch interface and no pad the manager starts on the on-screen stick, so the one
  // registered below is enabled at once.
  Engine::Device::OverrideUsesTouchInterface(true);
  InputManager* manager = MakeManager();
  Engine::GameObject* canvas = Testing::MakeCanvas(*world);
  Engine::GameObject* area = Testing::MakeRect(*world, canvas, "Stick", Testing::Stretch());
  auto* background = Testing::AddRect(*Testing::MakeRect(*world, area, "Background"), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {240, 240}});
  auto* stick = area->AddComponent<Brannoch::UI::JoystickBehavior>();
  stick->backgroundRectTransform = background;
  manager->RegisterJoystick(stick);
  EXPECT_TRUE(stick->IsEnabled());
  stick->PointerDown({100, 100});
  // 240 is twice the 120 from the background's middle to its edge, so without the clamp x would be
  // more than 1.
  stick->Drag({100 + 240, 100});  // past the rim: clamped to 1
  Step();
  EXPECT_NEAR(manager->MovementValue().x, 1.0f, 1e-5f);

  Key(SDL_SCANCODE_S, true);  // the keyboard takes over and hides the stick
  Step();
  EXPECT_EQ(manager->ActiveInput(), InputType::Keyboard);
  EXPECT_FALSE(stick->IsEnabled());
  // The first frame makes the switch; movement is checked one frame later, when the keyboard has
  // been in charge from its start.
  Step();
  EXPECT_NEAR(manager->MovementValue().x, 0.0f, 1e-5f);
  EXPECT_NEAR(manager->MovementValue().y, -1.0f, 1e-5f);
}

// The tool's bot walks the hero through this seam; a stand-in never gives
// more than the devices could, and leaving hands the controls back.
TEST_F(InputManagerTest, ARegisteredMovementSourceStandsInForTheDevices) {
  struct Hands final : Brannoch::Input::IMovementSource {
    Engine::Vec2 MovementValue() override { return value; }
    Engine::Vec2 value;
  };
  InputManager* manager = MakeManager();
  Hands hands;
  world->Services().Register<Brannoch::Input::IMovementSource>(hands);
  Key(SDL_SCANCODE_S, true);  // held all along: the devices say down
  struct Case {
    Engine::Vec2 given, expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A vector longer than 1 keeps its direction and is cut to length 1: (3, 4) has length 5 and
  // becomes (0.6, 0.8), while (0.5, 0) stays as it is. One component that is not finite zeroes
  // both.
  const Case cases[] = {
      {{0.5f, 0.0f}, {0.5f, 0.0f}},
      {{0.0f, 0.0f}, {0.0f, 0.0f}},        // standing still beats the held key
      {{3.0f, 4.0f}, {0.6f, 0.8f}},        // cut to full speed
      {{nan, 1.0f}, {0.0f, 0.0f}},         // not finite: no movement
      {{0.0f, std::numeric_limits<float>::infinity()}, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.given.x << "," << c.given.y);
    hands.value = c.given;
    Step();
    EXPECT_NEAR(manager->MovementValue().x, c.expected.x, 1e-5f);
    EXPECT_NEAR(manager->MovementValue().y, c.expected.y, 1e-5f);
  }
  // The source is a local that dies before the fixture's world does, so it must be unregistered
  // here. S is still held, and the keyboard's -1 comes back.
  world->Services().Unregister<Brannoch::Input::IMovementSource>(hands);
  Step();
  EXPECT_NEAR(manager->MovementValue().y, -1.0f, 1e-5f);
  EXPECT_EQ(manager->ActiveInput(), InputType::Keyboard);
}

TEST_F(InputManagerTest, ABrokenInputFileFallsBackToTheBuiltInBindings) {
  // The missing file is reported once, and the manager still ends up with a usable asset in which
  // D means right.
  InputManager* manager = MakeManager("input/no_such_file.json");
  EXPECT_EQ(logs.Count("input.asset_broken"), 1);
  ASSERT_NE(manager->InputAsset(), nullptr);
  Key(SDL_SCANCODE_D, true);
  Step();
  EXPECT_NEAR(manager->MovementValue().x, 1.0f, 1e-5f);
}

TEST_F(InputManagerTest, RebindingIsStoredInTheSaveAndRestoredAtTheNextStart) {
  InputManager* manager = MakeManager();
  ASSERT_TRUE(manager->Rebind("Gameplay/Movement", 3, "right", "key/L"));
  // A part name the binding does not have is refused with false, and the rebind made just before
  // stays stored.
  EXPECT_FALSE(manager->Rebind("Gameplay/Movement", 3, "sideways", "key/L"));
  EXPECT_FALSE(settings.bindingOverrides.empty());
  // Kept to show that reading the bindings back at the next start does not alter the record.
  const std::string stored = settings.bindingOverrides;

  // Next launch: a fresh world and manager read the same record.
  NewWorld();
  InputManager* next = MakeManager();
  Key(SDL_SCANCODE_L, true);
  Step();
  EXPECT_NEAR(next->MovementValue().x, 1.0f, 1e-5f);
  EXPECT_EQ(settings.bindingOverrides, stored);

  // L stays held through the reset, so the zero after the next frame shows that the key has lost
  // its meaning, not that it was released.
  next->ResetBindings();
  EXPECT_TRUE(settings.bindingOverrides.empty());
  Step();
  EXPECT_NEAR(next->MovementValue().x, 0.0f, 1e-5f);
}

TEST_F(InputManagerTest, DamagedSavedBindingsAreDroppedWithAWarning) {
  settings.bindingOverrides = "{not json";
  // The saved text is read on activation, so the warning is there without a frame having run.
  MakeManager();
  EXPECT_EQ(logs.Count("input.bad_overrides"), 1);
  EXPECT_TRUE(settings.bindingOverrides.empty());
}

TEST_F(InputManagerTest, HighlightArrowsAreReleasedOnEveryHighlightAndWithTheirButton) {
  MakeManager();
  auto* highlights = Make("Highlights")->AddComponent<Brannoch::Input::HighlightsParentBehavior>();
  Engine::GameObject* play = Make("Play");
  Engine::GameObject* quit = Make("Quit");
  // Six highlights in all, on two buttons, must get by with one pair of arrows: each call releases
  // the pair before it is used again.
  for (int i = 0; i < 5; ++i) highlights->Highlight(*play);  // the same button again and again
  highlights->Highlight(*quit);
  EXPECT_EQ(highlights->ArrowsMade(), 2);
  EXPECT_EQ(highlights->HighlightedButton(), quit);
  // The arrows hang under the highlights object and not under the button, so they outlive a button
  // that is destroyed.
  EXPECT_EQ(highlights->LeftArrow()->GetTransform().Parent(), &highlights->GetTransform());
  // The right arrow is the same picture mirrored by a negative x scale.
  EXPECT_FLOAT_EQ(highlights->RightArrow()->GetTransform().LocalScale().x, -1.0f);

  quit->SetActive(false);  // hidden with its window
  Step();
  EXPECT_EQ(highlights->HighlightedButton(), nullptr);
  EXPECT_EQ(highlights->LeftArrow(), nullptr);

  highlights->Highlight(*play);
  world->Destroy(play);  // its scene goes
  Step(2);
  EXPECT_EQ(highlights->LeftArrow(), nullptr);
  highlights->Highlight(*quit);
  // Still two after one button was hidden and another destroyed: the pair went back for reuse both
  // times.
  EXPECT_EQ(highlights->ArrowsMade(), 2);
}

TEST_F(InputManagerTest, HighlightArrowsSitAtTheMiddleOfTheButtonsLeftAndRightEdges) {
  MakeManager();
  // A fixed screen size makes the absolute positions below predictable.
  Engine::UI::Screen::Set({1280, 720});
  Engine::GameObject* menu = Testing::MakeCanvas(*world, "Menu");
  // The arrows live on a different canvas from the button, so its place has to be carried over
  // from one hierarchy to the other.
  Engine::GameObject* top = Testing::MakeCanvas(*world, "Arrows", 50);
  Engine::GameObject* parent = Testing::MakeRect(*world, top, "Highlights", Testing::Stretch());
  auto* highlights = parent->AddComponent<Brannoch::Input::HighlightsParentBehavior>();
  // The screen's middle (640, 360) moved by (-100, 50) puts the list's centre at (540, 410). Half
  // of 400 x 300 back from there is its bottom-left corner, (340, 260), and the button's offset of
  // (60, 40) leads to (400, 300).
  Engine::GameObject* list = Testing::MakeRect(*world, menu, "List", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 50}, {400, 300}});
  // A 200 x 60 button whose bottom-left corner is at (400, 300) on screen.
  Engine::UI::RectTransform* button = Testing::AddRect(*Testing::MakeRect(*world, list, "Play"), {{0, 0}, {0, 0}, {0, 0}, {60, 40}, {200, 60}});
  auto expectAt = [](Engine::GameObject* arrow, Engine::Vec2 at) {
    const Engine::Vec3 p = arrow->GetTransform().Position();
    EXPECT_NEAR(p.x, at.x, 0.01f);
    EXPECT_NEAR(p.y, at.y, 0.01f);
  };

  Engine::UI::UISystem::Instance().Refresh();  // the canvases take the screen's size
  highlights->Highlight(button->GetGameObject());
  Engine::GameObject* left = highlights->LeftArrow();
  Engine::GameObject* right = highlights->RightArrow();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetTransform().Parent(), &parent->GetTransform()) << "drawn above the menus";
  auto* leftRect = left->GetComponent<Engine::UI::RectTransform>();
  ASSERT_NE(leftRect, nullptr);
  // The arrows are anchored to opposite sides of their parent, so they need different offsets to
  // land on the right screen positions.
  EXPECT_FLOAT_EQ(leftRect->AnchorMin().x, 0.0f);
  EXPECT_FLOAT_EQ(right->GetComponent<Engine::UI::RectTransform>()->AnchorMin().x, 1.0f);
  Engine::UI::UISystem::Instance().Refresh();
  Step();  // a layout pass under the new parent must not move them
  // The middle of the left edge is x = 400, y = 300 + 60 / 2 = 330; the right edge is 200 further
  // on.
  expectAt(left, {400, 330});
  expectAt(right, {600, 330});

  // The offset goes from y = 40 to 140, so the arrows must rise by 100, from 330 to 430. They are
  // not children of the button, so RefreshHighlight has to place them again.
  button->SetAnchoredPosition({60, 140});  // the list scrolled
  highlights->RefreshHighlight();
  Step();
  expectAt(left, {400, 430});
  expectAt(right, {600, 430});
}

TEST_F(InputManagerTest, TheAuthoredArrowsPointAtTheButtonFromOutside) {
  MakeManager();
  Engine::UI::Screen::Set({1280, 720});
  Engine::GameObject* menu = Testing::MakeCanvas(*world, "Menu");
  Engine::GameObject* top = Testing::MakeCanvas(*world, "Arrows", 50);
  // Inactive until the prefab is set, so the component starts with its template in place.
  top->SetActive(false);
  auto* highlights = top->AddComponent<Brannoch::Input::HighlightsParentBehavior>();
  highlights->buttonSelectionArrowPrefab = world->Assets().LoadTemplate("templates/ui/selection_arrow.json");
  ASSERT_TRUE(highlights->buttonSelectionArrowPrefab);
  top->SetActive(true);
  Engine::UI::RectTransform* button =
      Testing::AddRect(*Testing::MakeRect(*world, menu, "Play"), {{0, 0}, {0, 0}, {0, 0}, {400, 300}, {200, 60}});
  Engine::UI::UISystem::Instance().Refresh();
  highlights->Highlight(button->GetGameObject());
  Engine::UI::UISystem::Instance().Refresh();
  Step();

  auto* leftImage = highlights->LeftArrow()->GetComponent<Engine::UI::Image>();
  ASSERT_NE(leftImage, nullptr);
  EXPECT_EQ(leftImage->sprite, "ui_select_arrow");
  // Bounds are compared here and not positions, because the question is where the drawn arrow
  // ends, with the mirroring included.
  const Engine::Rect left = highlights->LeftArrow()->GetComponent<Engine::UI::RectTransform>()->WorldBounds();
  const Engine::Rect right = highlights->RightArrow()->GetComponent<Engine::UI::RectTransform>()->WorldBounds();
  // The left arrow's right side is at the button's left edge, x = 400, so the arrow lies wholly
  // outside. The right one begins at 400 + 200 = 600.
  EXPECT_NEAR(left.x + left.width, 400.0f, 0.01f) << "the left arrow's tip touches the left edge";
  EXPECT_NEAR(right.x, 600.0f, 0.01f) << "the mirrored one touches the right edge";
  EXPECT_NEAR(left.y + left.height / 2, 330.0f, 0.01f);
  EXPECT_NEAR(right.y + right.height / 2, 330.0f, 0.01f);
}

}  // namespace

/*
 * Feeds made-up SDL events and gamepad state into the input system and checks the values and
 * callbacks that actions give back. Events change the device state as they arrive; OnFrameBegin
 * and OnFrameEnd mark the frame in which actions read it, and the end of the frame drops what was
 * only a tap. Most action tests run on the bindings shipped with the game, so they also fail when
 * that content changes. Other tests read controls straight from the device state, or check
 * rebinding, broken descriptions and mouse scaling.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"

namespace {

using Engine::InputActionAsset;
using Engine::Json;

// The event starts zeroed, so fields not set here, such as the repeat flag, read as for a first
// press.
SDL_Event Key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; on a refusal the
// reader's error is printed and null is returned.
std::shared_ptr<InputActionAsset> ShippedActions() {
  std::ifstream in(std::string(BRANNOCH_CONTENT_DIR) + "/input/input_actions.json");
  std::string error;
  auto asset = InputActionAsset::FromJsonStrict(Json::parse(in), &error);
  EXPECT_TRUE(asset) << error;
  return asset;
}

// Loads the shipped actions anew for each test, so a disabled map or a changed binding does not
// reach the next one. The input system is given a raw pointer, while the fixture's shared pointer
// keeps the actions alive.
class InputActionsTest : public ::testing::Test {
 protected:
  InputActionsTest() : actions(ShippedActions()) {
    actions->Enable();
    input.AddActions(actions.get());
  }
  // One whole frame without events of its own: it reads whatever HandleEvent has changed since the
  // last one.
  void Frame() {
    input.OnFrameBegin();
    input.OnFrameEnd();
  }
  Engine::Vec2 Movement() { return actions->FindAction("Gameplay/Movement")->ReadVector2(); }
  Engine::InputSystem input;
  std::shared_ptr<InputActionAsset> actions;
};

TEST_F(InputActionsTest, KeyCompositesGiveANormalisedVector) {
  struct Case {
    std::vector<SDL_Scancode> held;
    float x, y;
  };
  // Two keys at right angles add up to (1, 1), whose length is the root of 2; scaled to length 1,
  // each part is the root of 0.5, about 0.707.
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {{}, 0, 0},
      {{SDL_SCANCODE_W}, 0, 1},
      {{SDL_SCANCODE_S}, 0, -1},
      {{SDL_SCANCODE_A}, -1, 0},
      {{SDL_SCANCODE_W, SDL_SCANCODE_D}, d, d},
      {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, -d, -d},
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},                   // opposite keys cancel
      {{SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 1},   // three keys: still unit length
  };
  for (const Case& c : cases) {
    for (SDL_Scancode k : c.held) input.HandleEvent(Key(k, true));
    Frame();
    EXPECT_NEAR(Movement().x, c.x, 1e-4f) << c.held.size();
    EXPECT_NEAR(Movement().y, c.y, 1e-4f) << c.held.size();
    // Releases the row's keys and runs a frame, so that the next row starts with nothing held.
    for (SDL_Scancode k : c.held) input.HandleEvent(Key(k, false));
    Frame();
  }
}

// The shipped content binds Escape to both actions, so a single press has to perform each of them
// once.
TEST_F(InputActionsTest, ButtonsPerformOnceAndEscapeDrivesSettingsAndBack) {
  int settings = 0, back = 0;
  actions->FindAction("UI/Settings")->performed.Add([&](Engine::InputAction&) { ++settings; });
  actions->FindAction("UI/Back")->performed.Add([&](Engine::InputAction&) { ++back; });
  input.HandleEvent(Key(SDL_SCANCODE_ESCAPE, true));
  Frame();
  Frame();  // held: no second performance
  input.HandleEvent(Key(SDL_SCANCODE_ESCAPE, false));
  Frame();
  EXPECT_EQ(settings, 1);
  EXPECT_EQ(back, 1);
  actions->FindMap("UI")->Disable();
  // A fresh press after the release above, so it would perform again if the map were still
  // enabled.
  input.HandleEvent(Key(SDL_SCANCODE_ESCAPE, true));
  Frame();
  EXPECT_EQ(settings, 1);  // a disabled map performs nothing
}

// Events arrive between frames; a press and its release may both come before
// the frame that reads them (a quick tap, a slow frame). Each row is what one
// frame's events were; the action must perform exactly once for every press.
TEST_F(InputActionsTest, APressReleasedBeforeTheFrameReadsItStillPerformsOnce) {
  struct Case {
    const char* name;
    // The outer list has one entry per frame and the inner one holds that frame's events in order
    // of arrival. An empty entry is a frame without events, which gives a late or doubled
    // performance a chance to show.
    std::vector<std::vector<std::pair<SDL_Scancode, bool>>> frames;
    int performances;
  };
  const Case cases[] = {
      {"tap within one frame", {{{SDL_SCANCODE_ESCAPE, true}, {SDL_SCANCODE_ESCAPE, false}}, {}, {}}, 1},
      {"two taps, two frames",
       {{{SDL_SCANCODE_ESCAPE, true}, {SDL_SCANCODE_ESCAPE, false}},
        {{SDL_SCANCODE_ESCAPE, true}, {SDL_SCANCODE_ESCAPE, false}},
        {}},
       2},
      {"held over frames", {{{SDL_SCANCODE_ESCAPE, true}}, {}, {}, {{SDL_SCANCODE_ESCAPE, false}}, {}}, 1},
      {"released a frame later", {{{SDL_SCANCODE_ESCAPE, true}}, {{SDL_SCANCODE_ESCAPE, false}}, {}}, 1},
      {"a release alone", {{{SDL_SCANCODE_ESCAPE, false}}, {}}, 0},
  };
  int back = 0;
  actions->FindAction("UI/Back")->performed.Add([&](Engine::InputAction&) { ++back; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler is added once for all rows, so its count starts over in each.
    back = 0;
    for (const auto& events : c.frames) {
      for (const auto& [code, down] : events) input.HandleEvent(Key(code, down));
      Frame();
    }
    EXPECT_EQ(back, c.performances);
    EXPECT_FALSE(actions->FindAction("UI/Back")->IsPressed()) << "a released key stays released";
  }
}

TEST_F(InputActionsTest, AMovementKeyTappedWithinAFrameMovesForThatFrameOnly) {
  input.HandleEvent(Key(SDL_SCANCODE_D, true));
  input.HandleEvent(Key(SDL_SCANCODE_D, false));
  // The frame is opened by hand because the tap counts only until OnFrameEnd; the value has to be
  // read between the two calls.
  input.OnFrameBegin();
  EXPECT_FLOAT_EQ(Movement().x, 1.0f);
  input.OnFrameEnd();
  Frame();
  EXPECT_FLOAT_EQ(Movement().x, 0.0f);
}

TEST(InputSystem, ClicksAndTapsWithinAFrameReadAsPressedForThatFrame) {
  Engine::InputSystem input;
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 40;
  down.button.y = 30;
  // Copies the press, so button and position are the same and only the type differs.
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  input.HandleEvent(down);
  input.HandleEvent(up);
  // ReadControl looks at the device state directly, so no action and no OnFrameBegin is needed:
  // the click reads as pressed until OnFrameEnd, although the button is already up.
  EXPECT_FLOAT_EQ(Engine::ReadControl(input.Devices(), "mouse/left").x, 1.0f);
  EXPECT_TRUE(input.Devices().mouse.seen);
  input.OnFrameEnd();
  EXPECT_FLOAT_EQ(Engine::ReadControl(input.Devices(), "mouse/left").x, 0.0f);

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 5;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  input.HandleEvent(finger);
  finger.type = SDL_FINGERUP;
  input.HandleEvent(finger);
  EXPECT_FLOAT_EQ(Engine::ReadControl(input.Devices(), "touch/press").x, 1.0f) << "the tap touches for this frame";
  input.OnFrameEnd();
  EXPECT_TRUE(input.Devices().touch.fingers.empty()) << "and is gone the next";
  EXPECT_FLOAT_EQ(Engine::ReadControl(input.Devices(), "touch/press").x, 0.0f);
}

TEST_F(InputActionsTest, StickDeadZoneAndStrongestBindingWin) {
  Engine::GamepadState pad;
  pad.instanceId = 7;
  input.MutableDevices().gamepads.push_back(pad);
  // push_back stored a copy, so the axes must be changed in the list and not in the local pad.
  // Adding or removing a gamepad may invalidate this reference.
  auto& axes = input.MutableDevices().gamepads.back().axes;
  struct Case {
    float lx, ly;
    float x, y;
  };
  // The last row shows that the range beyond the dead zone is stretched: a push of 0.525 reads as
  // 0.5, while a full push still reads as 1.
  const Case cases[] = {
      {0.1f, 0.0f, 0.0f, 0.0f},   // inside the dead zone
      {1.0f, 0.0f, 1.0f, 0.0f},
      {0.0f, -1.0f, 0.0f, 1.0f},  // SDL's y grows downward; up is positive here
      {0.0f, 0.525f, 0.0f, -0.5f},
  };
  for (const Case& c : cases) {
    axes[SDL_CONTROLLER_AXIS_LEFTX] = c.lx;
    axes[SDL_CONTROLLER_AXIS_LEFTY] = c.ly;
    Frame();
    EXPECT_NEAR(Movement().x, c.x, 1e-3f) << c.lx << "," << c.ly;
    EXPECT_NEAR(Movement().y, c.y, 1e-3f) << c.lx << "," << c.ly;
  }
  axes[SDL_CONTROLLER_AXIS_LEFTY] = 0.3f;  // a weak stick and a full key: the key wins
  // Key A alone gives (-1, 0). If stick and key were added up and normalised, the stick's share
  // would pull x away from -1.
  input.HandleEvent(Key(SDL_SCANCODE_A, true));
  Frame();
  EXPECT_NEAR(Movement().x, -1.0f, 1e-4f);
}

TEST_F(InputActionsTest, RebindingIsSavedAndRestoredAndBadEntriesAreSkipped) {
  // Indexes count from 0, so this changes the "up" part of the fourth Movement binding, the one
  // that held W. A binding that is not a composite takes an empty part name, as on the next line.
  ASSERT_TRUE(actions->SetBindingOverride("Gameplay/Movement", 3, "up", "key/I"));
  ASSERT_TRUE(actions->SetBindingOverride("UI/Submit", 0, "", "key/F"));
  // An unknown control, an index past the end and an unknown action are each refused and must
  // leave nothing behind in the saved list.
  EXPECT_FALSE(actions->SetBindingOverride("UI/Submit", 0, "", "key/NoSuchKey"));
  EXPECT_FALSE(actions->SetBindingOverride("UI/Submit", 99, "", "key/F"));
  EXPECT_FALSE(actions->SetBindingOverride("UI/Nothing", 0, "", "key/F"));
  const Json saved = actions->SaveBindingOverrides();

  auto fresh = ShippedActions();
  fresh->Enable();
  // Takes the old actions out first, so that only the freshly loaded set is driven by the events
  // below.
  input.RemoveActions(actions.get());
  input.AddActions(fresh.get());
  Json tampered = saved;
  // A negative index and an entry that is no object. Loading skips both and returns 2, the number
  // of overrides applied.
  tampered.push_back({{"action", "UI/Submit"}, {"index", -3}, {"path", "key/G"}});
  tampered.push_back("junk");
  EXPECT_EQ(fresh->LoadBindingOverrides(tampered), 2);
  // Saving again gives the same list, so nothing was lost and no skipped entry got in.
  EXPECT_EQ(fresh->SaveBindingOverrides(), saved);

  input.HandleEvent(Key(SDL_SCANCODE_I, true));
  Frame();
  EXPECT_NEAR(fresh->FindAction("Gameplay/Movement")->ReadVector2().y, 1.0f, 1e-4f);
  input.HandleEvent(Key(SDL_SCANCODE_I, false));
  input.HandleEvent(Key(SDL_SCANCODE_W, true));  // the overridden key no longer moves
  Frame();
  EXPECT_NEAR(fresh->FindAction("Gameplay/Movement")->ReadVector2().y, 0.0f, 1e-4f);
  input.HandleEvent(Key(SDL_SCANCODE_F, true));
  Frame();
  EXPECT_TRUE(fresh->FindAction("UI/Submit")->IsPressed());
  // The fixture's input system outlives this local asset and was given only a raw pointer to it,
  // so the asset has to be taken out before it is destroyed.
  input.RemoveActions(fresh.get());
}

// Each text is valid JSON, so parsing succeeds and the refusal comes from the action reader. It
// has to return null and fill in the error; a fragment may be only the tail of the path, such as
// "/valueType".
TEST(InputActionAsset, BrokenDescriptionsAreNamedWithTheirPlace) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  const Case cases[] = {
      {R"({"kind": "InputActions"})", "maps"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": [{"path": "key/Nope"}]}]}]})",
       "unknown control path"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": [{"composite": "1D"}]}]}]})",
       "unknown composite"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Hold"}]}]})", "unknown action type"},
      // Members of the wrong type once threw out of the reader and ended the game at start.
      {R"({"name": 5, "maps": []})", "/name: expected a string"},
      {R"({"maps": [{"name": 5}]})", "/maps/0: a map needs a \"name\""},
      {R"({"maps": [{"name": "M", "actions": 7}]})", "/maps/0/actions: expected a list"},
      {R"({"maps": [{"name": "M", "actions": [{"name": ["A"]}]}]})", "/maps/0/actions/0/name: expected a string"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": 1}]}]})", "/maps/0/actions/0/type: expected a string"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "valueType": {}}]}]})", "/valueType: expected a string"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": {"path": "pad/dpad"}}]}]})",
       "/maps/0/actions/0/bindings: expected a list"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": [{"path": "pad/dpad", "group": 2}]}]}]})",
       "/bindings/0/group: expected a string"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(InputActionAsset::FromJsonStrict(Json::parse(c.json), &error), nullptr) << c.json;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST(InputSystem, TouchEventsMoveFingersAndMarkTheFrame) {
  Engine::InputSystem input;
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  input.HandleEvent(e);
  EXPECT_TRUE(input.Devices().touch.changedThisFrame);
  EXPECT_EQ(input.LastUsedDevice(), Engine::InputDeviceKind::Touchscreen);
  ASSERT_EQ(input.Devices().touch.fingers.size(), 1u);
  EXPECT_FLOAT_EQ(Engine::ReadControl(input.Devices(), "touch/press").x, 1.0f);
  // Ending the frame clears the changed mark but leaves the finger, which is still down.
  input.OnFrameEnd();
  EXPECT_FALSE(input.Devices().touch.changedThisFrame);
  e.type = SDL_FINGERUP;
  // The finger went down in an earlier frame, so it leaves the list at once; a tap within one
  // frame stays until the frame ends. The touch device itself still exists without fingers.
  input.HandleEvent(e);
  EXPECT_TRUE(input.Devices().touch.fingers.empty());
  EXPECT_TRUE(input.Devices().touch.exists);
}

// A high-DPI window reports the mouse in its own coordinates while the UI
// counts drawable pixels: unscaled, a click lands at half its place.
TEST(InputSystem, MousePositionsAreScaledToDrawablePixels) {
  struct Case {
    Engine::Vec2 point, window, drawable, expected;
  };
  const Case cases[] = {
      {{640, 590}, {1280, 720}, {1280, 720}, {640, 590}},     // the usual window
      {{640, 590}, {1280, 720}, {2560, 1440}, {1280, 1180}},  // twice as many pixels
      {{10, 20}, {0, 0}, {2560, 1440}, {10, 20}},             // a window without a size yet
  };
  // A point is scaled by drawable over window size: 640 * 2560 / 1280 = 1280 and 590 * 1440 / 720
  // = 1180. A window of size 0 would mean dividing by zero, so there the point comes back
  // unchanged.
  for (const Case& c : cases) {
    const Engine::Vec2 p = Engine::WindowToDrawable(c.point, c.window, c.drawable);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
  }
}

}  // namespace

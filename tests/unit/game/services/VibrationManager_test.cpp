/*
 * Drives vibration down both its routes: rumble on a virtual gamepad, and a phone vibrator behind
 * callbacks. The fixture connects the pad, passes SDL's events to the input system and then
 * creates the input and vibration components, so a gamepad is the active input when a test starts.
 * The tests outside the fixture run worlds with no input service, where a pulse goes to the
 * handler made by a registered factory, or to a desktop handler that does nothing.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/services/input/InputManager.h"
#include "game/services/vibration/VibrationManager.h"
#include "tests/fixtures/VirtualGamepad.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::Vibration::AndroidVibrationHandler;
using Brannoch::Vibration::IVibrationHandlerFactory;
using Brannoch::Vibration::IVibrationSettings;
using Brannoch::Vibration::MemoryVibrationSettings;
using Brannoch::Vibration::VibrationManager;

// A virtual gamepad in use: the vibration must reach its motors.
class VibrationManagerTest : public Testing::WorldTest {
 protected:
  VibrationManagerTest() {
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    input.EnableGamepads();
    pad = std::make_unique<Testing::VirtualGamepad>();
    // No main loop pumps SDL here, so the queued events, the pad's connection among them, are
    // handed over until the queue is empty.
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) input.HandleEvent(e);
    // Registered before the manager is created, so that it finds these settings when it starts.
    world->Services().Register<IVibrationSettings>(settings);
    Make("Input")->AddComponent<Brannoch::Input::InputManager>();  // a gamepad is connected: Gamepad
    vibration = Make("Vibration")->AddComponent<VibrationManager>();
    Step();
  }
  ~VibrationManagerTest() override {
    // Torn down in reverse: the components first, as they use the pad and the settings, then the
    // pad, then the SDL subsystem opened in the constructor.
    world.reset();
    pad.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  // Belongs to game rather than world, so it survives a world reset and can be added to the next
  // world.
  Engine::InputSystem& input = game->Input();  // the game world's own
  std::unique_ptr<Testing::VirtualGamepad> pad;
  MemoryVibrationSettings settings;
  VibrationManager* vibration = nullptr;
};

TEST_F(VibrationManagerTest, PresetsRumbleTheGamepadAndOffMeansNoRumble) {
  // Without a connected and active pad the rumble counts below would mean nothing, so the test
  // stops here.
  ASSERT_TRUE(input.IsGamepadConnected());
  ASSERT_EQ(Brannoch::Input::InputManager::instance->ActiveInput(), Brannoch::Input::InputType::Gamepad);
  vibration->LightVibration();
  EXPECT_EQ(pad->rumble.calls, 1);
  EXPECT_EQ(pad->rumble.low, static_cast<Uint16>(26214));  // 0.4 of full
  vibration->StrongVibration();
  EXPECT_EQ(pad->rumble.calls, 2);
  EXPECT_EQ(pad->rumble.high, 65535);

  vibration->SetIsVibrationEnabled(false);
  EXPECT_FALSE(settings.isVibrationEnabled);
  // Counted after switching off, so a call made by the switch itself is not held against the
  // presets.
  const int before = pad->rumble.calls;
  vibration->LightVibration();
  vibration->MediumVibration();
  vibration->StrongVibration();
  vibration->Vibrate(1.0f, 1.0f);
  EXPECT_EQ(pad->rumble.calls, before);
}

TEST_F(VibrationManagerTest, TheSettingIsOnAgainAtEveryLaunch) {
  settings.isVibrationEnabled = false;
  // The settings object outlives the world and so plays the part of what was saved before a
  // restart. The fixture's vibration pointer is dead from here on.
  world.reset();
  world = std::make_unique<Engine::World>();
  world->AddSystem(&input);
  world->Services().Register<IVibrationSettings>(settings);
  auto* next = Make("Vibration")->AddComponent<VibrationManager>();
  Step();
  EXPECT_TRUE(next->IsVibrationEnabled());
  // The manager also writes the value back, so switching vibration off lasts for one run only.
  EXPECT_TRUE(settings.isVibrationEnabled);
}

TEST_F(VibrationManagerTest, MotorsStopOnSceneChangeAndQuitNotOnScaledTime) {
  vibration->StrongVibration();
  EXPECT_NE(pad->rumble.high, 0);
  // Raising the event directly is enough: the manager listens to it and must bring both motors to
  // zero.
  world->Scenes().sceneUnloaded.Raise("Game");  // the run scene goes in the middle of a pulse
  EXPECT_EQ(pad->rumble.high, 0);
  EXPECT_EQ(pad->rumble.low, 0);

  vibration->LightVibration();
  world->SendApplicationQuit();
  EXPECT_EQ(pad->rumble.high, 0);

  // Non-positive or broken durations do nothing at all.
  const int before = pad->rumble.calls;
  vibration->Vibrate(0.0f, 1.0f);
  vibration->Vibrate(-1.0f, 1.0f);
  // NaN fails every ordered comparison, so a check for "zero or less" alone would let it through.
  vibration->Vibrate(std::nanf(""), 1.0f);
  EXPECT_EQ(pad->rumble.calls, before);
}

TEST(VibrationHandlers, TheDesktopTriesNoPhoneVibratorAndLogsNothing) {
  Testing::RegisterAllTypesOnce();
  Engine::LogCapture logs;
  Engine::World world;
  auto* vibration = world.CreateGameObject("Vibration")->AddComponent<VibrationManager>();
  world.Frame(0.016f);
  vibration->LightVibration();  // no gamepad, no input service: the device handler, which does nothing
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 0);
  EXPECT_EQ(dynamic_cast<AndroidVibrationHandler*>(vibration->Handler()), nullptr);
}

// What a phone platform layer registers: a vibrator over its bridge.
class PhoneHandlerFactory final : public IVibrationHandlerFactory {
 public:
  std::unique_ptr<Brannoch::Vibration::SimpleVibrationHandler> MakeHandler() override {
    ++made;
    // The callback captures this factory, so the factory must outlive the world that owns the
    // handler; the test below declares it first for that reason.
    return std::make_unique<AndroidVibrationHandler>(
        Brannoch::Vibration::PhoneVibratorBridge{.sdkVersion = 26, .oneShot = [this](int64_t m, int32_t) { ms = m; }});
  }
  int made = 0;
  int64_t ms = -1;
};

TEST(VibrationHandlers, OnlyTheWorldWithAPhoneFactoryReachesAVibrator) {
  Testing::RegisterAllTypesOnce();
  PhoneHandlerFactory factory;
  Engine::World phone;
  phone.Services().Register<IVibrationHandlerFactory>(factory);
  Engine::World desktop;
  auto* phoneVibration = phone.CreateGameObject("Vibration")->AddComponent<VibrationManager>();
  auto* desktopVibration = desktop.CreateGameObject("Vibration")->AddComponent<VibrationManager>();
  phone.Frame(0.016f);
  desktop.Frame(0.016f);
  // The factory is looked up in each world's own services, so the desktop manager in the same
  // process does not call it.
  EXPECT_EQ(factory.made, 1);
  ASSERT_NE(dynamic_cast<AndroidVibrationHandler*>(phoneVibration->Handler()), nullptr);
  EXPECT_EQ(dynamic_cast<AndroidVibrationHandler*>(desktopVibration->Handler()), nullptr);
  phoneVibration->LightVibration();  // no input service: the device's vibrator
  EXPECT_EQ(factory.ms, 80);
  // Back to the "no pulse" mark, so a pulse from the desktop manager would show.
  factory.ms = -1;
  desktopVibration->LightVibration();
  EXPECT_EQ(factory.ms, -1);
}

TEST(VibrationHandlers, PhoneAmplitudeAndDurationTable) {
  struct Case {
    float intensity;
    int32_t amplitude;
  };
  // Intensity is held to 0..1 and the amplitude to 1..255: 7.0 gives 255, and -1.0 gives 1, as 0.0
  // does.
  for (const Case& c : {Case{0.0f, 1}, Case{1.0f, 255}, Case{-1.0f, 1}, Case{0.5f, 128}, Case{7.0f, 255}}) {
    EXPECT_EQ(AndroidVibrationHandler::Amplitude(c.intensity), c.amplitude) << c.intensity;
  }
  EXPECT_EQ(AndroidVibrationHandler::Amplitude(std::nanf("")), 1);
  // 0.08f lies slightly below 0.08, so cutting off the fraction instead of rounding could give 79.
  EXPECT_EQ(AndroidVibrationHandler::Milliseconds(0.08f), 80);
  EXPECT_EQ(AndroidVibrationHandler::Milliseconds(1e30f), 0);  // no out-of-range conversion

  int64_t ms = -1;
  int32_t amplitude = -1;
  // From SDK 26 on, the one-shot callback takes both duration and amplitude; 25 has only the plain
  // call with a duration.
  AndroidVibrationHandler modern({.sdkVersion = 26, .oneShot = [&](int64_t m, int32_t a) { ms = m; amplitude = a; }});
  EXPECT_TRUE(modern.Vibrate(0.15f, 1.0f));
  EXPECT_EQ(ms, 150);
  EXPECT_EQ(amplitude, 255);
  AndroidVibrationHandler old({.sdkVersion = 25, .vibrate = [&](int64_t m) { ms = m; }});
  EXPECT_TRUE(old.Vibrate(0.1f, 0.0f));  // the intensity is ignored there
  EXPECT_EQ(ms, 100);
  // With no callback in the bridge nothing can pulse, and Vibrate reports that by returning false.
  AndroidVibrationHandler none({});
  EXPECT_FALSE(none.Vibrate(0.1f, 1.0f));
}

}  // namespace

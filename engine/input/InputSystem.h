#pragma once
// Input for the frame: platform events in, device state and action values
// out. Fed by the SDL platform's events (or by tests injecting the same
// events); action sets registered here are evaluated at the start of every
// frame, before any behaviour runs.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/FrameSystem.h"

union SDL_Event;

namespace Engine {

class InputActionAsset;

// Mouse events come in window coordinates; the screen and the UI count
// drawable pixels, more of them on a high-DPI display. Unchanged for a size
// that is not positive.
Vec2 WindowToDrawable(Vec2 point, Vec2 windowSize, Vec2 drawableSize);

class InputSystem final : public FrameSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The input system of the current world, or null (headless runs without
  // input). A system serves the worlds it is added to: it registers itself
  // in their services while attached.
  static InputSystem* Current();
  void OnAttach(World& world) override;
  void OnDetach(World& world) override;

  // Opens SDL's game-controller subsystem and every gamepad already plugged
  // in; later ones arrive as events. False (after a log line) without SDL.
  bool EnableGamepads();

  void HandleEvent(const SDL_Event& event);
  void OnFrameBegin() override;
  void OnFrameEnd() override;

  const InputDevices& Devices() const { return devices_; }
  InputDevices& MutableDevices() { return devices_; }  // tests inject state here
  bool IsGamepadConnected() const { return !devices_.gamepads.empty(); }
  InputDeviceKind LastUsedDevice() const { return devices_.lastUsed; }

  // Rumble on the last used gamepad (else the first): both motors 0..1 for
  // `seconds`; the device stops by itself. False when no gamepad can rumble.
  bool RumbleGamepad(float lowFrequency, float highFrequency, float seconds);
  void StopAllRumble();

  void AddActions(InputActionAsset* asset);  // not owned
  void RemoveActions(InputActionAsset* asset);

  Event<const GamepadState&> onGamepadConnected;
  Event<int32_t> onGamepadDisconnected;

 private:
  void AddGamepad(int deviceIndex);
  void RemoveGamepad(int32_t instanceId);
  InputDevices devices_;
  std::vector<InputActionAsset*> assets_;
  int32_t lastGamepad_ = -1;
  bool gamepadsEnabled_ = false;
  std::vector<World*> worlds_;  // attached to; each detaches it when it dies first
};

}  // namespace Engine

/*
 * Collects SDL events into one InputDevices state and lets the registered action assets read it
 * once a frame. HandleEvent updates held state, press flags, the gamepad list and the last used
 * device; OnFrameBegin evaluates the assets against that state, and OnFrameEnd clears the
 * per-frame flags. Events therefore belong before OnFrameBegin: a press handled between the two
 * calls would lose its flag before an asset saw it. Worlds reach the system through their
 * services, and the destructor detaches from them before closing the gamepads.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/InputActions.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {
// SDL axes run from -32768 to 32767, so dividing the lowest value gives slightly less than -1; the
// max brings it back to exactly -1.
float AxisValue(int16_t raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

// The window's size in its own coordinates (what mouse events use) and in
// drawable pixels (what the screen and the UI use); they differ on high-DPI
// displays. Without a window both are the default screen.
struct WindowSizes {
  Vec2 window{1280.0f, 720.0f};
  Vec2 drawable{1280.0f, 720.0f};
};
WindowSizes SizesOf(Uint32 windowId) {
  WindowSizes sizes;
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  // An event may carry the id of no existing window; the window under the mouse is the next best
  // source of a size.
  if (window == nullptr) window = SDL_GetMouseFocus();
  if (window == nullptr) return sizes;
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  if (w > 0 && h > 0) sizes.window = {static_cast<float>(w), static_cast<float>(h)};
  // If no drawable size is available, the window size stands in, which makes the conversion a
  // scale of 1.
  sizes.drawable = dw > 0 && dh > 0 ? Vec2{static_cast<float>(dw), static_cast<float>(dh)} : sizes.window;
  return sizes;
}

Vec2 MousePixels(Uint32 windowId, Sint32 x, Sint32 y) {
  const WindowSizes sizes = SizesOf(windowId);
  return WindowToDrawable({static_cast<float>(x), static_cast<float>(y)}, sizes.window, sizes.drawable);
}
}  // namespace

// Scales each axis by itself: in a 1280x720 window with a 2560x1440 drawable, (640, 360) becomes
// (1280, 720). An empty window size returns the point unchanged, which avoids a division by zero.
Vec2 WindowToDrawable(Vec2 point, Vec2 windowSize, Vec2 drawableSize) {
  if (windowSize.x <= 0.0f || windowSize.y <= 0.0f) return point;
  return {point.x * drawableSize.x / windowSize.x, point.y * drawableSize.y / windowSize.y};
}

// Held also counts a button tapped and released since the last frame. Axes are compared raw,
// without the stick dead zone, so the threshold alone keeps drift from counting.
bool GamepadState::AnyActuated(float threshold) const {
  for (size_t b = 0; b < buttons.size(); ++b) {
    if (Held(b)) return true;
  }
  for (const float a : axes) {
    if (std::fabs(a) >= threshold) return true;
  }
  return false;
}

// The pointer refers into the gamepads vector, so it is good only until a gamepad is added or
// removed.
GamepadState* InputDevices::FindGamepad(int32_t instanceId) {
  for (GamepadState& pad : gamepads) {
    if (pad.instanceId == instanceId) return &pad;
  }
  return nullptr;
}

void InputDevices::ClearFrameFlags() {
  // Presses are only ever marked by events, which also mark the device changed.
  if (keyboard.changedThisFrame) keyboard.pressedThisFrame.fill(false);
  keyboard.changedThisFrame = false;
  mouse.pressedThisFrame.fill(false);
  mouse.changedThisFrame = false;
  // Wheel events add to scroll, so without this reset one notch would keep scrolling on later
  // frames.
  mouse.scroll = {};
  // A finger that tapped within one frame leaves the list here, after the actions have seen it.
  // Both lifted and pressedThisFrame are set along with changedThisFrame, so an unchanged device
  // has nothing to clear.
  if (touch.changedThisFrame) {
    std::erase_if(touch.fingers, [](const TouchState::Finger& f) { return f.lifted; });
    for (TouchState::Finger& f : touch.fingers) f.pressedThisFrame = false;
  }
  touch.changedThisFrame = false;
  for (GamepadState& pad : gamepads) {
    pad.pressedThisFrame.fill(false);
    pad.changedThisFrame = false;
  }
}

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
  // A world still holding this system must not call it after today.
  while (!worlds_.empty()) {
    World* world = worlds_.back();
    world->RemoveSystem(this);
    // Guarantees that the list shrinks on each pass, so the loop ends even if removing the system
    // has already taken the world out, or has not.
    std::erase(worlds_, world);
  }
  // Rumble has to stop while the controllers are still open, and the controllers have to close
  // before their SDL subsystem shuts down.
  StopAllRumble();
  for (GamepadState& pad : devices_.gamepads) {
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
  }
  if (gamepadsEnabled_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputSystem* InputSystem::Current() {
  const World* world = World::Current();
  return world != nullptr ? world->Services().Get<InputSystem>() : nullptr;
}

// Remembers the world as well as registering the service, because the destructor must later detach
// from each world that still holds the system.
void InputSystem::OnAttach(World& world) {
  world.Services().Register(*this);
  worlds_.push_back(&world);
}

void InputSystem::OnDetach(World& world) {
  world.Services().Unregister(*this);
  std::erase(worlds_, &world);
}

// May be called repeatedly: after a success it returns at once, so the subsystem is started once
// and matches the single quit in the destructor. After a failure the flag stays false, and a later
// call tries again.
bool InputSystem::EnableGamepads() {
  if (gamepadsEnabled_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Write(LogLevel::Warning, "input.no_gamepads", std::string("gamepads are unavailable: ") + SDL_GetError());
    return false;
  }
  gamepadsEnabled_ = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) AddGamepad(i);
  return true;
}

void InputSystem::AddGamepad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (devices_.FindGamepad(id) != nullptr) return;  // the start-up scan and its event
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::Write(LogLevel::Warning, "input.gamepad_open", std::string("a gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  GamepadState pad;
  pad.instanceId = id;
  // The open handle now belongs to this entry; RemoveGamepad or the destructor closes it.
  pad.controller = controller;
  devices_.gamepads.push_back(pad);
  const char* name = SDL_GameControllerName(controller);
  Log::Write(LogLevel::Info, "input.gamepad_connected", std::string("gamepad connected: ") + (name ? name : "unnamed"));
  // Handlers receive a reference into the vector, which a later connect or disconnect can
  // invalidate; the instance id is the thing to keep.
  onGamepadConnected.Raise(devices_.gamepads.back());
}

void InputSystem::RemoveGamepad(int32_t instanceId) {
  auto it = std::find_if(devices_.gamepads.begin(), devices_.gamepads.end(),
                         [&](const GamepadState& p) { return p.instanceId == instanceId; });
  if (it == devices_.gamepads.end()) return;
  // The handle is stored in the entry, so it must be closed before the erase.
  if (it->controller != nullptr) SDL_GameControllerClose(it->controller);
  devices_.gamepads.erase(it);
  // Makes RumbleGamepad fall back to the first gamepad still connected.
  if (lastGamepad_ == instanceId) lastGamepad_ = -1;
  Log::Write(LogLevel::Info, "input.gamepad_disconnected", "gamepad disconnected");
  // Raised after the erase, so handlers see a list without this gamepad and get just its id.
  onGamepadDisconnected.Raise(instanceId);
}

void InputSystem::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int code = event.key.keysym.scancode;
      // Auto-repeat is dropped so that a key held down does not count as pressed again.
      if (code <= 0 || code >= KeyboardState::KEY_COUNT || event.key.repeat != 0) break;
      const bool down = event.type == SDL_KEYDOWN;
      KeyboardState& kb = devices_.keyboard;
      // Acts on real changes only, which keeps downCount equal to the number of true entries in
      // down. A release for a key not known to be down cannot push the count below zero.
      if (kb.down[static_cast<size_t>(code)] != down) {
        kb.down[static_cast<size_t>(code)] = down;
        kb.downCount += down ? 1 : -1;
        if (down) kb.pressedThisFrame[static_cast<size_t>(code)] = true;
      }
      kb.changedThisFrame = true;
      devices_.lastUsed = InputDeviceKind::Keyboard;
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a touch, reported as such below
      devices_.mouse.position = MousePixels(event.motion.windowID, event.motion.x, event.motion.y);
      devices_.mouse.changedThisFrame = true;
      devices_.mouse.seen = true;
      devices_.lastUsed = InputDeviceKind::Mouse;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (event.button.button < devices_.mouse.buttons.size()) {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        devices_.mouse.buttons[event.button.button] = down;
        // The flag outlives the release: a click that goes down and up before the frame leaves
        // buttons false but still reads as held until ClearFrameFlags.
        if (down) devices_.mouse.pressedThisFrame[event.button.button] = true;
      }
      devices_.mouse.position = MousePixels(event.button.windowID, event.button.x, event.button.y);
      devices_.mouse.changedThisFrame = true;
      devices_.mouse.seen = true;
      devices_.lastUsed = InputDeviceKind::Mouse;
      break;
    case SDL_MOUSEWHEEL:
      // Several wheel events can arrive in one frame, so they add up: two notches of 1 read as 2.
      devices_.mouse.scroll.x += static_cast<float>(event.wheel.x);
      devices_.mouse.scroll.y += static_cast<float>(event.wheel.y);
      devices_.mouse.changedThisFrame = true;
      devices_.lastUsed = InputDeviceKind::Mouse;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      TouchState& touch = devices_.touch;
      touch.exists = true;
      touch.changedThisFrame = true;
      devices_.lastUsed = InputDeviceKind::Touchscreen;
      // Fingers arrive normalised 0..1; the drawable's size turns them into pixels.
      const Vec2 size = SizesOf(event.tfinger.windowID).drawable;
      const Vec2 p{event.tfinger.x * size.x, event.tfinger.y * size.y};
      touch.lastPosition = p;
      auto it = std::find_if(touch.fingers.begin(), touch.fingers.end(),
                             [&](const TouchState::Finger& f) { return f.id == event.tfinger.fingerId; });
      if (event.type == SDL_FINGERUP) {
        if (it == touch.fingers.end()) break;
        // A tap that began since the last frame still touches for this one.
        if (it->pressedThisFrame) {
          it->position = p;
          it->lifted = true;
        } else {
          touch.fingers.erase(it);
        }
      } else if (it != touch.fingers.end()) {
        it->position = p;
        // The finger came down again while its old entry was still listed. Clearing lifted stops
        // ClearFrameFlags from erasing a finger that is touching.
        if (event.type == SDL_FINGERDOWN) {
          it->pressedThisFrame = true;
          it->lifted = false;
        }
      } else {
        // Motion for an unlisted finger adds it too, but as already touching, not as a new press.
        touch.fingers.push_back({event.tfinger.fingerId, p, event.type == SDL_FINGERDOWN, false});
      }
      break;
    }
    // SDL sends a device index with the added event but an instance id with the removed one, which
    // is why the two methods take different arguments.
    case SDL_CONTROLLERDEVICEADDED: AddGamepad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: RemoveGamepad(event.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION:
      if (GamepadState* pad = devices_.FindGamepad(event.caxis.which)) {
        if (event.caxis.axis < pad->axes.size()) pad->axes[event.caxis.axis] = AxisValue(event.caxis.value);
        pad->changedThisFrame = true;
        // Stick noise below the dead zone does not make the gamepad "used".
        if (std::fabs(AxisValue(event.caxis.value)) > 0.25f) {
          devices_.lastUsed = InputDeviceKind::Gamepad;
          lastGamepad_ = pad->instanceId;
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (GamepadState* pad = devices_.FindGamepad(event.cbutton.which)) {
        if (event.cbutton.button < pad->buttons.size()) {
          const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
          pad->buttons[event.cbutton.button] = down;
          if (down) pad->pressedThisFrame[event.cbutton.button] = true;
        }
        pad->changedThisFrame = true;
        devices_.lastUsed = InputDeviceKind::Gamepad;
        lastGamepad_ = pad->instanceId;
      }
      break;
    default: break;
  }
}

void InputSystem::OnFrameBegin() {
  for (InputActionAsset* asset : assets_) asset->Evaluate(devices_);
}

void InputSystem::OnFrameEnd() { devices_.ClearFrameFlags(); }

// Rumbles the gamepad used last, or the first one if that is unknown. Returns false when there is
// no gamepad, when it has no SDL controller behind it, or when SDL refuses.
bool InputSystem::RumbleGamepad(float lowFrequency, float highFrequency, float seconds) {
  GamepadState* pad = devices_.FindGamepad(lastGamepad_);
  if (pad == nullptr && !devices_.gamepads.empty()) pad = &devices_.gamepads.front();
  if (pad == nullptr || pad->controller == nullptr) return false;
  // Maps 0..1 onto the 16-bit motor range: 0.5 becomes 32768 after rounding. Values that are not
  // finite count as 0, since clamp would let NaN through to lround.
  auto motor = [](float v) { return static_cast<Uint16>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 65535.0f)); };
  // Limits the duration to between 0 and 10 seconds, so 0.25 gives 250 ms and 30 gives 10000 ms.
  const float ms = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, 10.0f) * 1000.0f;
  return SDL_GameControllerRumble(pad->controller, motor(lowFrequency), motor(highFrequency),
                                  static_cast<Uint32>(ms)) == 0;
}

void InputSystem::StopAllRumble() {
  for (GamepadState& pad : devices_.gamepads) {
    if (pad.controller != nullptr) SDL_GameControllerRumble(pad.controller, 0, 0, 0);
  }
}

// A second add of the same asset is ignored, since it would otherwise be evaluated twice a frame.
// The list holds plain pointers, so an asset must be removed before it is destroyed.
void InputSystem::AddActions(InputActionAsset* asset) {
  if (asset != nullptr && std::find(assets_.begin(), assets_.end(), asset) == assets_.end()) assets_.push_back(asset);
}

void InputSystem::RemoveActions(InputActionAsset* asset) {
  assets_.erase(std::remove(assets_.begin(), assets_.end(), asset), assets_.end());
}

}  // namespace Engine

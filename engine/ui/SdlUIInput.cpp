/*
 * Collects SDL events into input state that the UI reads once per frame. Handle runs for each
 * event and updates two kinds of state: held state, such as directions, sticks and pressed
 * pointers, which lasts until another event changes it, and one-frame state, such as submit,
 * cancel and wheel, which lasts until FrameDone. FrameDone therefore has to run after the frame's
 * readers are finished. The device is updated along the way, so it names the kind of input used
 * last.
 */
#include "engine/ui/SdlUIInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/UIScreen.h"

namespace Engine::UI {

namespace {
constexpr int MOUSE_ID = 0;
constexpr float STICK_DEAD_ZONE = 0.25f;

float Axis(int16_t raw) {
  // The raw range reaches -32768, which would come out slightly below -1 without the clamp.
  const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
  // Values past the dead zone are not rescaled: a raw 8000 (about 0.244) gives 0, while 8200 gives
  // about 0.25.
  return std::abs(v) < STICK_DEAD_ZONE ? 0.0f : v;
}
// SDL counts y down from the window's top; the UI counts up from the bottom.
Vec2 FromWindow(float x, float y) { return {x, Screen::Get().size.y - y}; }
}  // namespace

SdlUIInput::SdlUIInput(Event<const SDL_Event&>& events) : events_(events) {
  // The callback captures this, so the destructor has to remove it before the object is gone.
  handle_ = events_.Add([this](const SDL_Event& e) { Handle(e); });
  // Matches the limit Handle checks before it adds a finger, so adding one does not reallocate the
  // list.
  pointers_.reserve(11);
}

SdlUIInput::~SdlUIInput() { events_.Remove(handle_); }

// The result points into pointers_ and is valid only until an entry is added or removed; null
// means the id is not tracked.
PointerInput* SdlUIInput::FindPointer(int id) {
  for (PointerInput& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void SdlUIInput::RemovePointer(int id) {
  std::erase_if(pointers_, [id](const PointerInput& p) { return p.id == id; });
}

void SdlUIInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Directions are indexed 0 up, 1 down, 2 left, 3 right, in keys_ as in pad_; Navigate relies
      // on this order.
      int dir = -1;
      switch (e.key.keysym.sym) {
        case SDLK_UP: case SDLK_w: dir = 0; break;
        case SDLK_DOWN: case SDLK_s: dir = 1; break;
        case SDLK_LEFT: case SDLK_a: dir = 2; break;
        case SDLK_RIGHT: case SDLK_d: dir = 3; break;
        case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_SPACE:
          // Key repeats are ignored, so holding the key submits once. The flag stays set after the
          // key is released, so a tap shorter than a frame still counts.
          if (down && e.key.repeat == 0) submit_ = true;
          break;
        case SDLK_ESCAPE: case SDLK_BACKSPACE:
          if (down && e.key.repeat == 0) cancel_ = true;
          break;
        default: break;
      }
      if (dir >= 0) keys_[dir] = down;
      device_ = InputDevice::Keyboard;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: pad_[0] = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad_[1] = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad_[2] = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad_[3] = down; break;
        case SDL_CONTROLLER_BUTTON_A: if (down) submit_ = true; break;
        case SDL_CONTROLLER_BUTTON_B: if (down) cancel_ = true; break;
        default: break;
      }
      device_ = InputDevice::Gamepad;
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const float v = Axis(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: leftStick_.x = v; break;
        // SDL reports a stick pushed up as negative; the sign is turned so that up is positive, as
        // in Navigate.
        case SDL_CONTROLLER_AXIS_LEFTY: leftStick_.y = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: rightStick_.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: rightStick_.y = -v; break;
        default: break;
      }
      // A stick resting inside the dead zone sends events too, and these must not take the device
      // away from mouse or keyboard.
      if (v != 0.0f) device_ = InputDevice::Gamepad;
      break;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive again as mouse events; they are handled as fingers below.
      const uint32_t which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
      if (which == SDL_TOUCH_MOUSEID) break;
      PointerInput* mouse = FindPointer(MOUSE_ID);
      // The mouse gets its entry with its first event, and gets it again after a touch has removed
      // it.
      if (mouse == nullptr) {
        pointers_.push_back({MOUSE_ID, {}, false, false});
        mouse = &pointers_.back();
      }
      if (e.type == SDL_MOUSEMOTION) {
        mouse->position = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      } else {
        mouse->position = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.button.button == SDL_BUTTON_LEFT) mouse->pressed = e.type == SDL_MOUSEBUTTONDOWN;
      }
      device_ = InputDevice::Pointer;
      break;
    }
    case SDL_MOUSEWHEEL:
      // Several wheel events in one frame add up until FrameDone clears the sum.
      wheel_ += Vec2{e.wheel.preciseX, e.wheel.preciseY};
      device_ = InputDevice::Pointer;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger ids are 64-bit; ours start above the mouse and wrap safely.
      const int id = 1 + static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) % 1000000u);
      const Vec2 size = Screen::Get().size;
      // Finger positions are fractions of the window with y down, so y = 0.25 on a screen 800 high
      // becomes 600.
      const Vec2 at{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
      if (e.type == SDL_FINGERUP) {
        // Kept pressed=false for one frame so the event system sees the release where it happened.
        if (PointerInput* p = FindPointer(id)) {
          p->position = at;
          p->pressed = false;
        }
      } else if (PointerInput* p = FindPointer(id)) {
        p->position = at;
      } else if (pointers_.size() < 11) {
        pointers_.push_back({id, at, true, true});
      }
      // A touch leaves the mouse out of it.
      RemovePointer(MOUSE_ID);
      device_ = InputDevice::Pointer;
      break;
    }
    default: break;
  }
}

Vec2 SdlUIInput::Navigate() const {
  // Opposite directions cancel to 0. The left stick counts only when keys and pad together give no
  // direction, and a diagonal from keys is (1, 1), not shortened to length 1.
  Vec2 v{static_cast<float>((keys_[3] || pad_[3]) - (keys_[2] || pad_[2])),
         static_cast<float>((keys_[0] || pad_[0]) - (keys_[1] || pad_[1]))};
  if (v.x == 0.0f && v.y == 0.0f) v = leftStick_;
  return v;
}

void SdlUIInput::FrameDone() {
  // Only one-frame state is cleared; held directions and sticks carry over, and the mouse entry
  // stays when its button is up.
  submit_ = false;
  cancel_ = false;
  wheel_ = {};
  // Lifted fingers go after the frame that saw them lift.
  std::erase_if(pointers_, [](const PointerInput& p) { return p.isTouch && !p.pressed; });
}

}  // namespace Engine::UI

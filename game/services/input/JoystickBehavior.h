#pragma once
// The on-screen stick of touch play. The UI layer forwards pointer events
// (screen pixels) to it; the value is the handle's offset from where the
// finger went down, as a fraction of the reach, with a dead zone.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Brannoch::UI {

class JoystickBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(JoystickBehavior)

 public:
  static JoystickBehavior* Instance;

  void Fields(Engine::FieldVisitor& v) override {
    v("handleRange", handleRange);
    v("deadZone", deadZone);
    v("radius", radius);
  }
  float handleRange = 1.0f;  // reach, as a fraction of the background's half size
  float deadZone = 0.1f;     // 0..1 of the reach
  float radius = 120.0f;     // background half size, pixels

  void Awake() override;
  void OnDestroy() override;

  void Enable();
  void Disable();
  void Show() { visible_ = true; }
  void Hide() { visible_ = false; }
  void ResetJoystick();
  bool IsEnabled() const { return isEnabled_; }
  bool IsVisible() const { return visible_; }
  bool IsBeingUsed() const { return isBeingUsed_; }
  Engine::Vec2 Value() const { return value_; }

  void OnPointerDown(Engine::Vec2 screenPosition);
  void OnDrag(Engine::Vec2 screenPosition);  // y down, as the screen gives it
  void OnPointerUp();

  Engine::Event<> OnBeingUsed;

 private:
  Engine::Vec2 origin_;
  Engine::Vec2 value_;
  bool isBeingUsed_ = false;
  bool isEnabled_ = true;
  bool visible_ = true;
};

}  // namespace Brannoch::UI

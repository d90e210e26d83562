#pragma once
// The on-screen stick of touch play: a floating stick that comes up under the
// finger. It lives on the touch area (a rect the event system raycasts into);
// a press moves the background under the finger, a drag moves the handle and
// gives the value (a fraction of the background's half size, past a dead
// zone), a release puts everything back where it rests.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "engine/scene/CurrentService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace Brannoch::UI {

class JoystickBehavior final : public Engine::Behaviour, public Engine::UI::IPointerHandler {
  ENGINE_COMPONENT(JoystickBehavior)

 public:
  // The current world's stick (the one woken last), or null.
  static constexpr Engine::CurrentService<JoystickBehavior> Instance{};

  void Fields(Engine::FieldVisitor& v) override {
    v("handleRange", handleRange);
    v("deadZone", deadZone);
    v("canvasGroup", canvasGroup);
    v("backgroundImage", backgroundImage);
    v("handleImage", handleImage);
    v("baseRectTransform", baseRectTransform);
    v("backgroundRectTransform", backgroundRectTransform);
    v("handleRectTransform", handleRectTransform);
  }
  float handleRange = 1.0f;  // how far the handle travels, as a fraction of the background's half size
  float deadZone = 0.0f;     // 0..1 of the half size
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::UI::Image> backgroundImage;
  Engine::Ref<Engine::UI::Image> handleImage;
  Engine::Ref<Engine::UI::RectTransform> baseRectTransform;  // the touch area; this object's rect when unset
  Engine::Ref<Engine::UI::RectTransform> backgroundRectTransform;
  Engine::Ref<Engine::UI::RectTransform> handleRectTransform;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Enable();
  void Disable();
  void Show() { SetImagesAlpha(1.0f); }
  void Hide() { SetImagesAlpha(0.0f); }
  void ResetJoystick();
  bool IsEnabled() const { return isEnabled_; }
  bool IsBeingUsed() const { return isBeingUsed_; }
  Engine::Vec2 Value() const { return value_; }
  Engine::Vec2 DefaultAnchoredPosition() const { return defaultAnchoredPosition_; }

  // From the event system; positions are screen pixels, y up.
  uint32_t PointerEvents() const override {
    return Engine::UI::POINTER_DOWN | Engine::UI::POINTER_DRAG | Engine::UI::POINTER_UP;
  }
  void OnPointerDown(Engine::UI::PointerEventData& data) override { PointerDown(data.position); }
  void OnDrag(Engine::UI::PointerEventData& data) override { Drag(data.position); }
  void OnPointerUp(Engine::UI::PointerEventData&) override { PointerUp(); }
  void PointerDown(Engine::Vec2 screenPosition);
  void Drag(Engine::Vec2 screenPosition);
  void PointerUp();

  Engine::Event<> OnBeingUsed;

 private:
  Engine::UI::RectTransform* Area();
  void SetImagesAlpha(float alpha);
  void SetHandle(Engine::Vec2 position);

  Engine::Vec2 value_;
  Engine::Vec2 defaultAnchoredPosition_;
  bool isBeingUsed_ = false;
  bool isEnabled_ = true;
};

}  // namespace Brannoch::UI

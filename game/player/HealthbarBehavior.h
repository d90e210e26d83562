#pragma once
// The hero's HP and the small bar under its feet. The bar is a fill revealed
// by a mask that shrinks towards the left edge as HP drops; it hides itself
// while HP is full and shows when the hero is hurt (both switchable), fading
// on game time. HP lives here rather than on the player so that anything
// wearing a bar (a rescued villager later) counts HP the same way.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch {

class HealthbarBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(HealthbarBehavior)

 public:
  static constexpr float FADE_DURATION = 0.3f;  // seconds, show and hide

  Engine::Ref<Engine::SpriteRenderer> fillImage;
  Engine::Ref<Engine::SpriteRenderer> backgroundImage;
  Engine::Ref<Engine::Transform> maskTransform;  // moved and scaled over the fill
  float maskMaxPosition = 0.0f;  // world units the mask moves left at 0 HP (half the bar for a centred mask)
  float maskMaxScale = 1.0f;     // the mask's x scale at full HP

  void Fields(Engine::FieldVisitor& v) override {
    v("fillImage", fillImage);
    v("backgroundImage", backgroundImage);
    v("maskTransform", maskTransform);
    v("maskMaxPosition", maskMaxPosition);
    v("maskMaxScale", maskMaxScale);
  }

  float MaxHP() const { return maxHP_; }
  float HP() const { return hp_; }
  bool IsZero() const { return hp_ <= 0.0f; }
  bool IsMax() const { return maxHP_ <= hp_; }
  bool IsShown() const { return isShown_; }

  virtual void Init(float maxHP);
  virtual void SetAutoShowOnChanged(bool value) { autoShowOnChaned_ = value; }
  virtual void SetAutoHideWhenMax(bool value);
  virtual void AddHP(float value);
  virtual void AddPercentage(float percent);
  virtual void Subtract(float value);
  // Refills from 0 to the maximum over `duration` seconds of game time and
  // shows the bar; at once when `duration` is 0 or less.
  virtual void ResetHP(float duration);
  // With `scaleHP` the HP keeps its fraction of the maximum.
  virtual void ChangeMaxHP(float newMaxHP, bool scaleHP);
  virtual void Redraw();
  virtual void Show();
  virtual void Hide();
  virtual void ForceHide();
  virtual void SetAlpha(float alpha);

 private:
  void FadeTo(float alpha);
  float CurrentAlpha() const;

  float maxHP_ = 1.0f;
  float hp_ = 1.0f;
  bool autoShowOnChaned_ = false;
  bool autoHideWhenMax_ = false;
  bool isShown_ = false;
  Easing::IEasingCoroutine showHideCoroutine_;
  Easing::IEasingCoroutine resetCoroutine_;
};

}  // namespace Brannoch

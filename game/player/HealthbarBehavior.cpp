/*
 * Counts HP and shows it by moving and scaling a mask. AddHP and Subtract pass negative amounts to
 * each other, so either accepts a signed change. The fade and the refill have separate handles, so
 * showing or hiding the bar doesn't stop a refill.
 */
#include "game/player/HealthbarBehavior.h"

#include <cmath>

#include "game/services/easing/EasingManager.h"

namespace Brannoch {

void HealthbarBehavior::Init(float maxHP) {
  // A refill still running would overwrite the new HP.
  resetCoroutine_.Stop();
  maxHP_ = maxHP;
  hp_ = maxHP;
  Redraw();
}

void HealthbarBehavior::SetAutoHideWhenMax(bool value) {
  autoHideWhenMax_ = value;
  if (maxHP_ == hp_) ForceHide();
}

void HealthbarBehavior::AddHP(float value) {
  if (value < 0.0f) {
    Subtract(-value);
    return;
  }
  hp_ += value;
  if (hp_ > maxHP_) {
    hp_ = maxHP_;
    if (autoHideWhenMax_) Hide();
  }
  Redraw();
}

void HealthbarBehavior::AddPercentage(float percent) {
  AddHP(maxHP_ * percent / 100.0f);
}

void HealthbarBehavior::Subtract(float value) {
  if (value < 0.0f) {
    AddHP(-value);
    return;
  }
  hp_ -= value;
  if (hp_ <= 0.0f) {
    hp_ = 0.0f;
    Hide();  // the dead hero's bar goes; it is not redrawn empty
    return;
  }
  // The isShown_ test keeps repeated hits from restarting the fade.
  if (autoShowOnChaned_ && !isShown_) Show();
  Redraw();
}

void HealthbarBehavior::ResetHP(float duration) {
  resetCoroutine_.Stop();
  if (duration > 0.0f) {
    resetCoroutine_ = Easing::EasingManager::DoFloat(*this, 0.0f, maxHP_, duration, [this](float value) {
      hp_ = value;
      Redraw();
    });
    Show();
  } else {
    hp_ = maxHP_;
    Redraw();
  }
}

void HealthbarBehavior::ChangeMaxHP(float newMaxHP, bool scaleHP) {
  const float oldMaxHP = maxHP_;
  maxHP_ = newMaxHP;
  // Without an old maximum above 0 there is no fraction to keep; the negated test catches NaN too.
  if (!scaleHP || !(oldMaxHP > 0.0f)) {
    Redraw();
    return;
  }
  // 30 of 60 with a new maximum of 100 adds 20 and gives 50. A lower maximum makes the change
  // negative, which AddHP passes to Subtract.
  AddHP(newMaxHP / oldMaxHP * hp_ - hp_);
}

void HealthbarBehavior::Redraw() {
  // A maximum of 0 (broken content) draws an empty bar instead of dividing by zero.
  float fraction = maxHP_ > 0.0f ? hp_ / maxHP_ : 0.0f;
  if (!std::isfinite(fraction)) fraction = 0.0f;
  Engine::Transform* mask = maskTransform.Get();
  if (mask == nullptr) return;
  const Engine::Vec3 position = mask->LocalPosition();
  // Shift and scale work together: with maskMaxPosition 2 and maskMaxScale 4, half HP gives x -1
  // and scale 2, so a centred mask one unit wide keeps its left edge at -2.
  mask->SetLocalPosition({-maskMaxPosition * (1.0f - fraction), 0.0f, position.z});
  Engine::Vec3 scale = mask->LocalScale();
  scale.x = fraction * maskMaxScale;
  mask->SetLocalScale(scale);
}

void HealthbarBehavior::Show() {
  Redraw();
  isShown_ = true;
  FadeTo(1.0f);
}

void HealthbarBehavior::Hide() {
  isShown_ = false;
  FadeTo(0.0f);
}

void HealthbarBehavior::ForceHide() {
  isShown_ = false;
  // A fade left running would set the alpha again after this.
  showHideCoroutine_.Stop();
  SetAlpha(0.0f);
}

void HealthbarBehavior::SetAlpha(float alpha) {
  if (Engine::SpriteRenderer* fill = fillImage.Get()) fill->SetAlpha(alpha);
  if (Engine::SpriteRenderer* background = backgroundImage.Get()) background->SetAlpha(alpha);
}

float HealthbarBehavior::CurrentAlpha() const {
  const Engine::SpriteRenderer* fill = fillImage.Get();
  return fill != nullptr ? fill->color.a : 0.0f;
}

void HealthbarBehavior::FadeTo(float alpha) {
  showHideCoroutine_.Stop();
  // Starts from the fill's present alpha, so reversing a fade midway causes no jump.
  showHideCoroutine_ = Easing::EasingManager::DoFloat(*this, CurrentAlpha(), alpha, FADE_DURATION, [this](float a) {
                         SetAlpha(a);
                       }).SetEasing(Easing::EasingType::SineOut);
}

}  // namespace Brannoch

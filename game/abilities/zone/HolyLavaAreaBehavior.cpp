#include "game/abilities/zone/HolyLavaAreaBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Brannoch::Abilities {

namespace {
// Frame times do not add up to a delay exactly; a pool due within this much
// of the frame comes with it rather than a frame late.
constexpr float DUE_EPSILON = 1.0e-4f;
}  // namespace

void HolyLavaAreaBehavior::Fields(Engine::FieldVisitor& v) {
  HolyWaterAreaBehavior::Fields(v);
  v("spreadDistance", spreadDistance);
  v("spreadDelay", spreadDelay);
  v("popDuration", popDuration);
}

float HolyLavaAreaBehavior::PopCurve(float t) {
  const float x = std::clamp(t, 0.0f, 1.0f) - 1.0f;
  return 1.0f + 2.70158f * x * x * x + 1.70158f * x * x;
}

void HolyLavaAreaBehavior::OnLanded() {
  spreadPool_ = false;
  spreadIndex_ = 0;
  spreadLeft_ = 0.0f;
  GroundUpdate(0.0f);  // the first spread pool comes with the landing
}

void HolyLavaAreaBehavior::GroundUpdate(float dt) {
  if (popTimer_ >= 0.0f) {
    popTimer_ += dt;
    const float t = popDuration > 0.0f ? popTimer_ / popDuration : 1.0f;
    SetScale(size_ * PopCurve(t));
    if (t >= 1.0f) popTimer_ = -1.0f;
  }
  if (spreadIndex_ >= SPREAD_COUNT) return;
  spreadLeft_ -= dt;
  ISpreadAreas* source = spreadSource.Get();
  const Engine::Vec3 p = GetGameObject().GetTransform().Position();
  while (spreadIndex_ < SPREAD_COUNT && spreadLeft_ <= DUE_EPSILON) {
    const Engine::Vec2 at = Engine::Vec2{p.x, p.y} + SPREAD_DIRS[static_cast<size_t>(spreadIndex_)] * spreadDistance;
    ++spreadIndex_;
    spreadLeft_ += std::max(0.0f, spreadDelay);
    if (HolyLavaAreaBehavior* child = source != nullptr ? source->TakeSpreadArea() : nullptr) {
      child->Pop(at, numbers_, size_);
    }
  }
}

void HolyLavaAreaBehavior::Pop(Engine::Vec2 position, const HolyAreaNumbers& numbers, float sizeMultiplier) {
  numbers_ = numbers;
  size_ = sizeMultiplier;
  spreadPool_ = true;
  spreadIndex_ = SPREAD_COUNT;  // a spread pool does not spread again
  GetGameObject().GetTransform().SetPosition({position.x, position.y, 0.0f});
  if (Engine::Transform* bottle = bottleVisual.Get()) bottle->GetGameObject().SetActive(false);
  popTimer_ = 0.0f;
  SetScale(0.0f);
  OpenPool(numbers.duration * SPREAD_LIFE_SHARE);
}

void HolyLavaAreaBehavior::OnDisable() {
  HolyWaterAreaBehavior::OnDisable();
  spreadIndex_ = SPREAD_COUNT;
  popTimer_ = -1.0f;
}

}  // namespace Brannoch::Abilities

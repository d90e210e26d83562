#include "game/abilities/zone/HolyWaterAreaBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/abilities/common/HeroStats.h"

namespace Brannoch::Abilities {

namespace {
// One list for every holy pool: the hits of one burst are dealt before the next
// begins (all on the main thread), and it grows once, to the horde's size,
// rather than once for each pooled object.
std::vector<Engine::Ref<Enemy::EnemyBehavior>>& SharedHitScratch() {
  static std::vector<Engine::Ref<Enemy::EnemyBehavior>> scratch;
  return scratch;
}
}  // namespace

namespace {
constexpr float PI = 3.14159265358979f;

void Show(const Engine::Ref<Engine::Transform>& part, bool shown) {
  if (Engine::Transform* transform = part.Get()) transform->GetGameObject().SetActive(shown);
}
}  // namespace

void HolyWaterAreaBehavior::Fields(Engine::FieldVisitor& v) {
  v("bottleVisual", bottleVisual);
  v("puddleVisual", puddleVisual);
  v("puddleVFX", puddleVFX);
  v("bottleRotateSpeed", bottleRotateSpeed);
  v("flyDuration", flyDuration);
  v("arcHeight", arcHeight);
}

void HolyWaterAreaBehavior::Throw(Engine::Vec2 target, const HolyAreaNumbers& numbers, float sizeMultiplier) {
  numbers_ = numbers;
  size_ = sizeMultiplier;
  SetScale(sizeMultiplier);
  target_ = target;
  start_ = target + Engine::Vec2{0.0f, START_HEIGHT};
  GetGameObject().GetTransform().SetPosition({start_.x, start_.y, 0.0f});
  Show(bottleVisual, true);
  Show(puddleVisual, false);
  if (Engine::ParticleSystem* vfx = puddleVFX.Get()) vfx->Stop(true);
  flyTimer_ = 0.0f;
  flying_ = true;
  active_ = true;
  tickLeft_ = 0.0f;
  lifeLeft_ = numbers.duration + std::max(0.0f, flyDuration);
}

Engine::Vec2 HolyWaterAreaBehavior::FlightPoint(float seconds) const {
  const float f = flyDuration > 0.0f ? std::clamp(seconds / flyDuration, 0.0f, 1.0f) : 1.0f;
  return start_ + (target_ - start_) * f + Engine::Vec2{0.0f, arcHeight * std::sin(f * PI)};
}

void HolyWaterAreaBehavior::Update() {
  if (!active_) return;
  const float dt = Engine::Time::DeltaTime();
  if (flying_) {
    Fly(dt);
  } else {
    tickLeft_ -= dt;
    if (tickLeft_ <= 0.0f) Tick();
    GroundUpdate(dt);
  }
  if (!active_) return;  // a ground step may end it
  lifeLeft_ -= dt;
  if (lifeLeft_ <= 0.0f) Clear();
}

void HolyWaterAreaBehavior::Fly(float dt) {
  flyTimer_ += dt;
  const Engine::Vec2 at = FlightPoint(flyTimer_);
  GetGameObject().GetTransform().SetPosition({at.x, at.y, 0.0f});
  if (Engine::Transform* bottle = bottleVisual.Get())
    bottle->SetLocalRotation(bottle->LocalRotation() + bottleRotateSpeed * dt);
  if (flyTimer_ >= flyDuration) Land();
}

void HolyWaterAreaBehavior::Land() {
  flying_ = false;
  GetGameObject().GetTransform().SetPosition({target_.x, target_.y, 0.0f});
  Show(bottleVisual, false);
  OpenPool(lifeLeft_);
  OnLanded();
}

void HolyWaterAreaBehavior::OpenPool(float life) {
  active_ = true;
  flying_ = false;
  lifeLeft_ = life;
  if (Engine::Transform* puddle = puddleVisual.Get()) {
    // The area's own scale is the size multiplier; the picture adds the radius.
    const float diameter = numbers_.radius * 2.0f;
    puddle->SetLocalScale({diameter, diameter, 1.0f});
    puddle->GetGameObject().SetActive(true);
  }
  if (Engine::ParticleSystem* vfx = puddleVFX.Get()) {
    vfx->Stop(true);
    vfx->Play();
  }
  tickLeft_ = 0.0f;
  Tick();
}

void HolyWaterAreaBehavior::Tick() {
  const Engine::Vec3 p = GetGameObject().GetTransform().Position();
  DealAreaDamage({p.x, p.y}, Reach(), numbers_.damageMultiplier * HeroStats::Read().damage, numbers_.source,
                 SharedHitScratch());
  tickLeft_ += std::max(numbers_.tickInterval, MIN_TICK_INTERVAL);
  if (tickLeft_ <= 0.0f) tickLeft_ = std::max(numbers_.tickInterval, MIN_TICK_INTERVAL);
}

void HolyWaterAreaBehavior::SetScale(float scale) {
  GetGameObject().GetTransform().SetLocalScale({scale, scale, scale});
}

void HolyWaterAreaBehavior::Clear() {
  active_ = false;
  flying_ = false;
  Show(bottleVisual, false);
  if (Engine::ParticleSystem* vfx = puddleVFX.Get()) vfx->Stop(true);
  GetGameObject().SetActive(false);
}

void HolyWaterAreaBehavior::OnDisable() {
  // However it leaves (Clear, its pool, the ability's end), nothing of this
  // throw may tick or clear the next one.
  active_ = false;
  flying_ = false;
  tickLeft_ = 0.0f;
  lifeLeft_ = 0.0f;
}

}  // namespace Brannoch::Abilities

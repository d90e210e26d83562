/*
 * Flies a boomerang with a tween that runs from 0 to 1 and at each step places it at start_ plus
 * the curve's share of reach_. Launch resets the pooled object, works out both vectors and starts
 * the tween; when the tween finishes, Stop deactivates the object.
 */
#include "game/abilities/projectile/BoomerangProjectileBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/HeroStats.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t THROW_SOUND = Engine::StringHash("Boomerang Throw");
constexpr float MIN_DURATION = 0.01f;  // game seconds
}  // namespace

void BoomerangProjectileBehavior::Fields(Engine::FieldVisitor& v) {
  ProjectileBehavior::Fields(v);
  v("trajectiory", trajectiory);
}

void BoomerangProjectileBehavior::Launch(Engine::Vec2 start, Engine::Vec2 direction) {
  // A pooled boomerang may be thrown again, and a tween left from its last flight would fight over
  // its position.
  flight_.Stop();
  Init();
  KickBack = false;
  SourceAbility = AbilityType::Boomerang;
  const HeroStats hero = HeroStats::Read();
  const float scale = Size * hero.sizeMultiplier;
  Engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetLocalScale({scale, scale, scale});
  transform.SetPosition({start.x, start.y, 0.0f});
  start_ = start;
  // Size and duration multipliers both lengthen the way: distance 5 with 1.2 and 1.5 reaches 9
  // units.
  reach_ = direction * (ProjectileTravelDistance * hero.sizeMultiplier * hero.durationMultiplier);
  const float speed = hero.projectileSpeedMultiplier > 0.0f ? hero.projectileSpeedMultiplier : 1.0f;
  // A faster projectile covers the same way in less time: lifetime 1 at speed 2 takes 0.5 s. The
  // floor keeps the duration above zero.
  const float duration = ProjectileLifetime / speed > MIN_DURATION ? ProjectileLifetime / speed : MIN_DURATION;
  // The curve is read in place each step rather than handed to the tween,
  // which would copy its keys at every throw.
  flight_ = Easing::EasingManager::DoFloat(*this, 0.0f, 1.0f, duration, [this](float t) {
    const Engine::Vec2 at = start_ + reach_ * trajectiory.Evaluate(t);
    GetGameObject().GetTransform().SetPosition({at.x, at.y, 0.0f});
  });
  flight_.SetOnFinish([this] { Stop(); });
  PlayAbilitySound(THROW_SOUND);
}

void BoomerangProjectileBehavior::Stop() {
  flight_.Stop();
  GetGameObject().SetActive(false);
}

// Covers a deactivation that does not come through Stop, since the tween's callbacks use this
// object.
void BoomerangProjectileBehavior::OnDisable() {
  flight_.Stop();
}

}  // namespace Brannoch::Abilities

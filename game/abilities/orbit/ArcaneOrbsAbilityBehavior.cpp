/*
 * Keeps a ring of orbs around the hero and shoots them off one by one. Refill fills the ring from
 * the pool, Update picks the moment and target, and FireAt releases the front orb and schedules
 * the next Refill once the ring is empty. LateUpdate places the orbs that remain. Firing needs
 * both the shot timer run down and canFire_ set, which a delayed callback does after each refill.
 */
#include "game/abilities/orbit/ArcaneOrbsAbilityBehavior.h"

#include "engine/time/Time.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/abilities/common/HeroStats.h"
#include "game/abilities/orbit/OrbitRing.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Abilities {

void ArcaneOrbsAbilityBehavior::Awake() {
  pool_.Prepare(POOL_NAME, orbPrefab.Get(), POOL_SIZE, TypeName());
}

void ArcaneOrbsAbilityBehavior::SetAbilityLevel(int32_t levelId) {
  AbilityBehavior::SetAbilityLevel(levelId);
  pool_.Prepare(POOL_NAME, orbPrefab.Get(), POOL_SIZE, TypeName());
  // A refill still pending from the old level would otherwise replace the new ring partway through
  // its use.
  refill_.Stop();
  Refill();
}

void ArcaneOrbsAbilityBehavior::Refill() {
  StopOrbs();
  canFire_ = false;
  // Stopped so that a delay begun for the previous set can't allow fire too early for this one.
  allowFire_.Stop();
  const ArcaneOrbsAbilityLevel* level = AbilityLevel();
  if (level == nullptr) return;
  const HeroStats hero = HeroStats::Read();
  GetTransform().SetPosition({hero.center.x, hero.center.y, 0.0f});
  for (int32_t i = 0; i < level->MaxOrbs(); ++i) {
    ArcaneOrbProjectile* orb = pool_.Take();
    // An empty-handed pool gives a smaller ring rather than a failure.
    if (orb == nullptr) break;
    orb->Init();
    // Orbiting orbs hurt what they touch too; they carry the level's damage from the start.
    orb->DamageMultiplier = level->Damage();
    orb->KickBack = true;
    orb->SourceAbility = AbilityType::ArcaneOrbs;
    orb->GetGameObject().GetTransform().SetParent(&GetTransform(), false);
    orb->GetGameObject().GetTransform().SetLocalPosition({});
    orb->Orbit();
    orbs_.push_back(orb);
  }
  allowFire_ = Easing::EasingManager::DoAfter(*this, refillDelay, [this] { canFire_ = true; });
}

void ArcaneOrbsAbilityBehavior::Update() {
  const ArcaneOrbsAbilityLevel* level = AbilityLevel();
  if (level == nullptr) return;
  // Runs down even while the ring is empty or no enemy is near, so a shot can be ready the moment
  // a target comes in range.
  fireTimer_ -= Engine::Time::DeltaTime();
  if (orbs_.empty() || fireTimer_ > 0.0f || !canFire_) return;
  const HeroStats hero = HeroStats::Read();
  const Enemy::EnemyBehavior* target = NearestEnemy(hero.center, DistanceFrom::Position);
  if (target == nullptr) return;
  const Engine::Vec2 at = target->Center();
  // Squared lengths are compared, which spares a square root: a radius of 3 admits squared
  // distances up to 9.
  if ((at - hero.center).SqrMagnitude() > level->DetectRadius() * level->DetectRadius()) return;
  FireAt(at, *level);
}

void ArcaneOrbsAbilityBehavior::FireAt(Engine::Vec2 target, const ArcaneOrbsAbilityLevel& level) {
  // The handle may have lost its orb; the entry is then dropped, and the cooldown still starts.
  ArcaneOrbProjectile* orb = orbs_.front().Get();
  orbs_.erase(orbs_.begin());
  if (orb != nullptr) {
    Engine::Transform& transform = orb->GetGameObject().GetTransform();
    // Detached first, so the moving ring no longer carries the orb. The aim is taken from the
    // orb's own position, not the hero's center.
    transform.SetParent(nullptr, true);
    const Engine::Vec3 from = transform.Position();
    orb->Fire(DirectionTo({from.x, from.y}, target), level.ProjectileSpeed());
    orb->KickBack = true;
    orb->DamageMultiplier = level.Damage();
  }
  fireTimer_ = level.FireCooldown();
  // With a cooldown of 1 s and a refillDelay of 0.5 s, the new ring appears 1 s after the last
  // shot and can fire at 1.5 s.
  if (orbs_.empty()) refill_ = Easing::EasingManager::DoAfter(*this, level.FireCooldown(), [this] { Refill(); });
}

void ArcaneOrbsAbilityBehavior::LateUpdate() {
  const ArcaneOrbsAbilityLevel* level = AbilityLevel();
  if (level == nullptr) return;
  const HeroStats hero = HeroStats::Read();
  GetTransform().SetPosition({hero.center.x, hero.center.y, 0.0f});
  angle_ = WrapDegrees(angle_ + level->AngularSpeed() * Engine::Time::DeltaTime());
  // The hero's size scales the ring: radius 2 at multiplier 1.5 places orbs 3 units out. Orbs that
  // are stopped or switched off fail the test.
  PlaceOnRing(orbs_, hero.center, angle_, level->Radius() * hero.sizeMultiplier,
              [](const ArcaneOrbProjectile& orb) { return orb.IsOrbiting() && orb.GetGameObject().ActiveSelf(); });
}

// Reaches only orbs still on the ring; fired ones have left the list and fly on.
void ArcaneOrbsAbilityBehavior::StopOrbs() {
  for (const Engine::Ref<ArcaneOrbProjectile>& ref : orbs_) {
    if (ArcaneOrbProjectile* orb = ref.Get()) orb->Stop();
  }
  orbs_.clear();
}

void ArcaneOrbsAbilityBehavior::Clear() {
  // Both callbacks use this object and its pool, so they are cancelled before the pool is
  // destroyed.
  refill_.Stop();
  allowFire_.Stop();
  StopOrbs();
  pool_.Destroy();
  AbilityBehavior::Clear();
}

void ArcaneOrbsAbilityBehavior::OnDestroy() {
  refill_.Stop();
  allowFire_.Stop();
  pool_.Destroy();
  AbilityBehavior::OnDestroy();
}

}  // namespace Brannoch::Abilities

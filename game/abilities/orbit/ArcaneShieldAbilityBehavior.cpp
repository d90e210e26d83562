/*
 * Keeps a ring of orbs around the hero and replaces the whole set once it is empty. SpawnOrbs
 * takes orbs from the pool and hooks their break callback; a broken orb leaves the list through
 * OnOrbDestroyed, and the last one leads to RequestRefill, whose delayed callback runs SpawnOrbs
 * again. LateUpdate moves the ring and also catches orbs lost without a callback. The refilling_
 * flag spans the wait, so both routes can ask for a refill freely.
 */
#include "game/abilities/orbit/ArcaneShieldAbilityBehavior.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/HeroStats.h"
#include "game/abilities/orbit/OrbitRing.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t REFILL_SOUND = Engine::StringHash("Arcane Shield Refill");
}

void ArcaneShieldAbilityBehavior::Awake() {
  pool_.Prepare(POOL_NAME, orbPrefab.Get(), POOL_SIZE, TypeName());
}

void ArcaneShieldAbilityBehavior::SetAbilityLevel(int32_t levelId) {
  AbilityBehavior::SetAbilityLevel(levelId);
  pool_.Prepare(POOL_NAME, orbPrefab.Get(), POOL_SIZE, TypeName());
  angle_ = 0.0f;
  // SpawnOrbs runs at once below, so a refill still waiting would replace the new set a second
  // time.
  refill_.Stop();
  SpawnOrbs();
}

void ArcaneShieldAbilityBehavior::SpawnOrbs() {
  // Cleared before the level check, so even a call that spawns nothing lets a later request
  // through.
  refilling_ = false;
  StopOrbs();
  const ArcaneShieldAbilityLevel* level = AbilityLevel();
  if (level == nullptr) return;
  const HeroStats hero = HeroStats::Read();
  GetTransform().SetPosition({hero.center.x, hero.center.y, 0.0f});
  for (int32_t i = 0; i < level->MaxOrbs(); ++i) {
    ArcaneShieldOrbProjectile* orb = pool_.Take();
    // If the pool gives no orb at all, LateUpdate finds the ring empty and schedules another try
    // after the refill delay.
    if (orb == nullptr) break;
    orb->Init();
    orb->KickBack = true;
    orb->DamageMultiplier = level->Damage();
    orb->SourceAbility = AbilityType::ArcaneShield;
    orb->GetGameObject().GetTransform().SetParent(&GetTransform(), false);
    orb->GetGameObject().GetTransform().SetLocalPosition({});
    // The callback captures this behavior, and the orb calls it from its own contact handler,
    // before its object is switched off.
    orb->OnOrbDestroyed = [this](ArcaneShieldOrbProjectile* broken) { OnOrbDestroyed(broken); };
    orb->SetIntact(true);
    orbs_.push_back(orb);
  }
  // Plays for every set, including the one a level change brings.
  PlayAbilitySound(REFILL_SOUND);
}

void ArcaneShieldAbilityBehavior::OnOrbDestroyed(ArcaneShieldOrbProjectile* orb) {
  // Only the handle is removed; the orb object stays with the pool.
  orbs_.erase(std::remove_if(orbs_.begin(), orbs_.end(),
                             [orb](const Engine::Ref<ArcaneShieldOrbProjectile>& ref) { return ref.Get() == orb; }),
              orbs_.end());
  if (orbs_.empty()) RequestRefill();
}

void ArcaneShieldAbilityBehavior::RequestRefill() {
  // LateUpdate asks on every frame the ring is empty. Without this guard each frame would schedule
  // another refill.
  if (refilling_) return;
  const ArcaneShieldAbilityLevel* level = AbilityLevel();
  if (level == nullptr) return;
  refilling_ = true;
  refill_ = Easing::EasingManager::DoAfter(*this, level->RefillDelay(), [this] { SpawnOrbs(); });
}

void ArcaneShieldAbilityBehavior::LateUpdate() {
  const ArcaneShieldAbilityLevel* level = AbilityLevel();
  if (level == nullptr) return;
  const HeroStats hero = HeroStats::Read();
  GetTransform().SetPosition({hero.center.x, hero.center.y, 0.0f});
  // The angle advances by degrees per second times frame time: 90 degrees per second over 0.02 s
  // adds 1.8.
  angle_ = WrapDegrees(angle_ + level->AngularSpeed() * Engine::Time::DeltaTime());
  // An orb gone some other way (its object switched off from outside) leaves the list too.
  orbs_.erase(std::remove_if(orbs_.begin(), orbs_.end(),
                             [](const Engine::Ref<ArcaneShieldOrbProjectile>& ref) {
                               const ArcaneShieldOrbProjectile* orb = ref.Get();
                               return orb == nullptr || !orb->GetGameObject().ActiveSelf();
                             }),
              orbs_.end());
  if (orbs_.empty()) RequestRefill();
  // Every entry qualifies, because lost and inactive orbs were removed just above.
  PlaceOnRing(orbs_, hero.center, angle_, level->Radius() * hero.sizeMultiplier,
              [](const ArcaneShieldOrbProjectile&) { return true; });
}

// Stop doesn't invoke the break callback, so the list can't change under this loop and no refill
// is requested.
void ArcaneShieldAbilityBehavior::StopOrbs() {
  for (const Engine::Ref<ArcaneShieldOrbProjectile>& ref : orbs_) {
    if (ArcaneShieldOrbProjectile* orb = ref.Get()) orb->Stop();
  }
  orbs_.clear();
}

void ArcaneShieldAbilityBehavior::Clear() {
  // The pending callback would take orbs from the pool, so it is cancelled before the pool is
  // destroyed.
  refill_.Stop();
  StopOrbs();
  pool_.Destroy();
  AbilityBehavior::Clear();
}

void ArcaneShieldAbilityBehavior::OnDestroy() {
  refill_.Stop();
  pool_.Destroy();
  AbilityBehavior::OnDestroy();
}

}  // namespace Brannoch::Abilities

/*
 * Breaks an intact orb on its first living enemy: it plays the sound, tells the owner, then
 * switches the object off. Stop reaches the same end silently.
 */
#include "game/abilities/orbit/ArcaneShieldOrbProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t BREAK_SOUND = Engine::StringHash("Arcane Shield Break");
}

void ArcaneShieldOrbProjectile::OnTriggerEnter2D(Engine::Collider2D& other) {
  if (!active_ || !IsActiveAndEnabled()) return;
  const Enemy::EnemyBehavior* enemy = other.GetGameObject().GetComponentInParent<Enemy::EnemyBehavior>();
  if (enemy == nullptr || !enemy->IsAlive()) return;
  PlayAbilitySound(BREAK_SOUND);
  // Cleared before the callback, so another contact in the same step can't report this orb twice.
  active_ = false;
  if (OnOrbDestroyed) OnOrbDestroyed(this);
  GetGameObject().SetActive(false);
}

void ArcaneShieldOrbProjectile::Stop() {
  active_ = false;
  GetGameObject().SetActive(false);
}

}  // namespace Brannoch::Abilities

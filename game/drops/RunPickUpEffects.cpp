/*
 * Forwards each effect to the part of the run that handles it, looked up anew on every call, so no
 * pointer is kept that could go stale. When the receiver is absent the effect is lost without an
 * error; a chest alone leaves a log line.
 */
#include "game/drops/RunPickUpEffects.h"

#include "engine/log/Log.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/player/ExperienceManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/CurrencySave.h"

namespace Brannoch {

void RunPickUpEffects::AddExperience(float xp) {
  if (ExperienceManager* experience = ExperienceManager::Instance()) experience->AddXP(xp);
}

void RunPickUpEffects::DepositGold(int32_t amount) {
  if (Save::CurrencySave* tempGold = GameController::TempGold()) tempGold->Deposit(amount);
}

void RunPickUpEffects::Heal(float hp) {
  // The hero adds its healing upgrade and ignores food while dead.
  if (PlayerBehavior* player = PlayerBehavior::Player()) player->Heal(hp);
}

void RunPickUpEffects::DamageAllEnemies(float damage) {
  if (Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::Instance()) spawner->DealDamageToAllEnemies(damage);
}

void RunPickUpEffects::ShowChest() {
  if (AbilityManager* abilities = AbilityManager::Instance()) {
    abilities->ShowChest();
    return;
  }
  // The flag lives as long as this object, a member of the drop manager, so further chests stay
  // silent until a new manager exists.
  if (chestReported_) return;
  chestReported_ = true;
  Engine::Log::Write(Engine::LogLevel::Info, "drops.chest_unavailable",
                     "a chest was collected, but the run has no ability manager; nothing was granted");
}

}  // namespace Brannoch

#include "game/abilities/strike/LightningAmuletAbilityBehavior.h"

#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/enemies/EnemiesSpawner.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t STRIKE_SOUND = Engine::StringHash("Lightning Amulet");
}

void LightningAmuletAbilityBehavior::Strike(const LightningAmuletAbilityLevel& level) {
  const HeroStats hero = HeroStats::Read();
  Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::Instance();
  Enemy::EnemyBehavior* struck = spawner != nullptr ? spawner->GetRandomVisibleEnemy() : nullptr;
  if (struck == nullptr) {
    Flash(MissPoint(hero));
  } else {
    const Engine::Vec2 at = struck->Position2D();
    Flash(at);
    // The splash is gathered before the bolt lands: a kill takes the struck
    // one out of the horde's list, and the circle stays where it stood.
    EnemiesInRadius(at, level.AdditionalDamageRadius(), splashScratch_);
    struck->TakeDamage(hero.damage * level.Damage(), AbilityType::LightningAmulet);
    const float splash = hero.damage * level.AdditionalDamage();
    for (const Engine::Ref<Enemy::EnemyBehavior>& ref : splashScratch_) {
      Enemy::EnemyBehavior* enemy = ref.Get();
      if (enemy == nullptr || enemy == struck || !enemy->TakesHits()) continue;
      enemy->TakeDamage(splash, AbilityType::LightningAmulet);
    }
    splashScratch_.clear();
  }
  PlayAbilitySound(STRIKE_SOUND);
}

}  // namespace Brannoch::Abilities

/*
 * Strikes a random visible enemy, or a point beside the hero when there is none, and throws a ring
 * of balls from that spot. The inherited cadence decides when Strike runs; the balls have a pool
 * of their own beside the flashes'.
 */
#include "game/abilities/strike/ThunderRingAbilityBehavior.h"

#include "engine/core/Random.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/EnemyQueries.h"
#include "game/enemies/EnemiesSpawner.h"

namespace Brannoch::Abilities {

namespace {
constexpr int32_t STRIKE_SOUND = Engine::StringHash("Thunder Ring Strike");
}

void ThunderRingAbilityBehavior::Fields(Engine::FieldVisitor& v) {
  StrikeAbilityBehavior::Fields(v);
  v("ballLightningPrefab", ballLightningPrefab);
}

void ThunderRingAbilityBehavior::PrepareMore() {
  if (ballLightningPrefab.Get() != nullptr)
    balls_.Prepare(BALL_POOL_NAME, ballLightningPrefab.Get(), BALL_POOL_SIZE, TypeName());
}

void ThunderRingAbilityBehavior::OnDestroy() {
  balls_.Destroy();
  StrikeAbilityBehavior::OnDestroy();
}

void ThunderRingAbilityBehavior::Strike(const ThunderRingAbilityLevel& level) {
  const HeroStats hero = HeroStats::Read();
  Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::Instance();
  Enemy::EnemyBehavior* struck = spawner != nullptr ? spawner->GetRandomVisibleEnemy() : nullptr;
  // The point is kept before the damage lands, so the balls still start there if the hit kills the
  // enemy.
  const Engine::Vec2 at = struck != nullptr ? struck->Position2D() : MissPoint(hero);
  Flash(at);
  if (struck != nullptr) struck->TakeDamage(hero.damage * level.Damage(), AbilityType::ThunderRing);
  ThrowBalls(level, at);
  PlayAbilitySound(STRIKE_SOUND);
}

void ThunderRingAbilityBehavior::ThrowBalls(const ThunderRingAbilityLevel& level, Engine::Vec2 from) {
  const int32_t count = level.BallLightningCount();
  if (count <= 0) return;
  // Six balls stand 60 degrees apart; a random start of 30 sends them at 90, 150, 210, 270, 330
  // and 390, which is 30 again.
  const float step = 360.0f / static_cast<float>(count);
  float turn = Engine::Random::Range(0.0f, MAX_START_TURN);
  for (int32_t k = 0; k < count; ++k) {
    turn += step;
    SimplePlayerProjectileBehavior* ball = balls_.Take();
    if (ball == nullptr) return;
    ball->Init(from, UpTurnedBy(turn));
    // Set after Init, so nothing it does can overwrite these.
    ball->DamageMultiplier = level.BallDamage();
    ball->KickBack = false;
    ball->SourceAbility = AbilityType::ThunderRing;
  }
}

}  // namespace Brannoch::Abilities

#include "game/abilities/common/EnemyQueries.h"

#include <cmath>

#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

namespace {
constexpr float DIRECTION_EPSILON = 0.00001f;
constexpr float DEGREES_TO_RADIANS = 0.017453292519943295f;
}  // namespace

Enemy::EnemyBehavior* NearestEnemy(Engine::Vec2 point, DistanceFrom from, float maxDistance) {
  Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::Instance();
  if (spawner == nullptr) return nullptr;
  const float limit = std::isfinite(maxDistance) ? maxDistance * maxDistance : std::numeric_limits<float>::infinity();
  Enemy::EnemyBehavior* nearest = nullptr;
  float best = limit;
  for (const Engine::Ref<Enemy::EnemyBehavior>& ref : spawner->Enemies()) {
    Enemy::EnemyBehavior* enemy = ref.Get();
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    const Engine::Vec2 at = from == DistanceFrom::Center ? enemy->Center() : enemy->Position2D();
    const float d = (at - point).SqrMagnitude();
    if (d < best) {
      best = d;
      nearest = enemy;
    }
  }
  return nearest;
}

void EnemiesInRadius(Engine::Vec2 point, float radius, std::vector<Engine::Ref<Enemy::EnemyBehavior>>& out) {
  out.clear();
  Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::Instance();
  if (spawner == nullptr || !(radius >= 0.0f)) return;
  const float radiusSquared = radius * radius;
  // Room for the whole horde at once: a list that grew one hit at a time
  // would allocate again in every blast that caught a few more than before.
  out.reserve(spawner->Enemies().size());
  for (const Engine::Ref<Enemy::EnemyBehavior>& ref : spawner->Enemies()) {
    Enemy::EnemyBehavior* enemy = ref.Get();
    if (enemy != nullptr && enemy->IsAlive() && (enemy->Position2D() - point).SqrMagnitude() <= radiusSquared) {
      out.push_back(ref);
    }
  }
}

int DealAreaDamage(Engine::Vec2 point, float radius, float damage, AbilityType source,
                   std::vector<Engine::Ref<Enemy::EnemyBehavior>>& scratch) {
  EnemiesInRadius(point, radius, scratch);
  int hit = 0;
  for (const Engine::Ref<Enemy::EnemyBehavior>& ref : scratch) {
    // An earlier hit of this blast may have ended another's life (a death's
    // own effects), so each is asked again.
    Enemy::EnemyBehavior* enemy = ref.Get();
    if (enemy == nullptr || !enemy->TakesHits()) continue;
    enemy->TakeDamage(damage, source);
    ++hit;
  }
  scratch.clear();
  return hit;
}

Engine::Vec2 DirectionTo(Engine::Vec2 from, Engine::Vec2 to) {
  const Engine::Vec2 d = to - from;
  const float length = d.Magnitude();
  if (!(length >= DIRECTION_EPSILON)) return {};
  return {d.x / length, d.y / length};
}

Engine::Vec2 UpTurnedBy(float degrees) {
  const float radians = degrees * DEGREES_TO_RADIANS;
  return {-std::sin(radians), std::cos(radians)};
}

}  // namespace Brannoch::Abilities

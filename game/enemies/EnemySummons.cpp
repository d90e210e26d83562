/*
 * Begin shows warning circles at random points inside the fence and starts one timer; when it
 * fires, Arrive swaps each circle still active for an enemy. The circles themselves hold the
 * landing points, so no positions are stored separately. Begin calls Cancel first, which keeps a
 * single summon pending per object. The timer's callback holds this object and the owner by
 * address, so the wait must not outlast either.
 */
#include "game/enemies/EnemySummons.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/field/StageFieldManager.h"
#include "game/services/pool/PoolsManager.h"

namespace Brannoch::Enemy {

namespace {
// Circles grow this fast and stay until the summon takes them away.
constexpr float CIRCLE_SIZE = 1.0f;
constexpr float CIRCLE_GROWTH = 0.3f;
// Has to exceed the warning time, since Arrive spawns nothing for a circle that is already
// inactive.
constexpr float CIRCLE_STAY = 100.0f;
// Summoned enemies land this far inside the arena's wall.
constexpr float INSIDE_WALL = 0.5f;
}  // namespace

bool EnemySummons::Begin(const Engine::Behaviour& owner, EnemyType type, int32_t count, float warningDuration) {
  Cancel();
  Engine::World* world = owner.GetWorld();
  if (world == nullptr) return false;
  const StageFieldManager* field = world->Services().Get<StageFieldManager>();
  const BossFenceBehavior* fence = field != nullptr ? field->Fence() : nullptr;
  Pool::PoolsManager* pools = world->Services().Get<Pool::PoolsManager>();
  if (fence == nullptr || pools == nullptr) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto* circle = pools->GetEntity<WarningCircleBehavior>(WarningCircleBehavior::POOL_NAME);
    // A pool that runs out shrinks the summon: 3 asked for with 2 circles given brings 2 enemies.
    if (circle == nullptr) break;
    const Engine::Vec2 at = fence->GetRandomPointInside(INSIDE_WALL);
    circle->GetTransform().SetPosition({at.x, at.y, 0.0f});
    circle->Play(CIRCLE_SIZE, CIRCLE_GROWTH, CIRCLE_STAY);
    circles_.emplace_back(circle);
  }
  // Also the way out for a count of zero or less, so no timer starts without circles.
  if (circles_.empty()) return false;
  wait_ = Easing::EasingManager::DoAfter(owner, warningDuration, [this, &owner, type] { Arrive(owner, type); });
  return true;
}

void EnemySummons::Arrive(const Engine::Behaviour& owner, EnemyType type) {
  Engine::World* world = owner.GetWorld();
  EnemiesSpawner* spawner = world != nullptr ? world->Services().Get<EnemiesSpawner>() : nullptr;
  // A snapshot: a spawn may hand out one of these very circles' pool mates.
  std::vector<Engine::Ref<WarningCircleBehavior>> circles;
  circles.swap(circles_);
  for (const auto& ref : circles) {
    WarningCircleBehavior* circle = ref.Get();
    if (circle == nullptr || !circle->GetGameObject().ActiveSelf()) continue;
    // Copied before the circle is released, because from then on the pool may hand it out and move
    // it.
    const Engine::Vec3 at = circle->GetTransform().Position();
    circle->GetGameObject().SetActive(false);
    if (spawner != nullptr) spawner->Spawn(type, Engine::Vec2{at.x, at.y});
  }
  wait_ = {};
}

void EnemySummons::Cancel() {
  wait_.Stop();
  wait_ = {};
  for (const auto& ref : circles_) {
    if (WarningCircleBehavior* circle = ref.Get()) circle->GetGameObject().SetActive(false);
  }
  circles_.clear();
}

}  // namespace Brannoch::Enemy

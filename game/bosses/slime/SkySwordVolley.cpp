/*
 * Throws pooled projectiles at a list of points as a timed wave and tracks those still in flight.
 * Init has to come first, as Launch does nothing without a pool; Launch fixes positions and
 * damage, then starts Wave on the boss, which calls Throw point by point. When a sword finishes,
 * its event leads to Forget. swords_ and handles_ are parallel lists: index i means the same sword
 * in both, so they must change together.
 */
#include "game/bosses/slime/SkySwordVolley.h"

#include "game/core/StageController.h"
#include "game/core/StageData.h"

namespace Brannoch::Enemy {

SkySwordVolley::~SkySwordVolley() {
  // The swords may outlive their boss at a scene's end: their news must not
  // reach a volley that is gone.
  for (size_t i = 0; i < swords_.size(); ++i) {
    if (EnemyMegaSlimeProjectileBehavior* sword = swords_[i].Get()) sword->onFinished.Remove(handles_[i]);
  }
}

void SkySwordVolley::Init(Engine::GameObject* swordTemplate) {
  if (swordTemplate == nullptr || pool_ != nullptr) return;
  pool_ = std::make_unique<Pool::PoolComponent<EnemyMegaSlimeProjectileBehavior>>(*swordTemplate, POOL_SIZE);
}

void SkySwordVolley::Launch(Engine::Behaviour& owner, const std::vector<Engine::Ref<Engine::Transform>>& points,
                            float swordDamage) {
  if (pool_ == nullptr || points.empty()) return;
  // Where the points stand when the wave begins: the boss walks on while it throws.
  std::vector<Engine::Vec2> at;
  at.reserve(points.size());
  for (const auto& ref : points) {
    if (const Engine::Transform* point = ref.Get()) at.push_back(point->Position().XY());
  }
  const StageData* stage = StageController::Stage();
  const float damage = (stage != nullptr ? stage->enemyDamage : 1.0f) * swordDamage;
  owner.StartRoutine(Wave(std::move(at), damage));
}

// The first sword leaves without a wait, so four points take 3 x 0.2 = 0.6 seconds. The points
// come by value because the coroutine runs on after Launch has returned.
Engine::Routine SkySwordVolley::Wave(std::vector<Engine::Vec2> points, float damage) {
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) co_await Engine::WaitForSeconds{BETWEEN_SWORDS};
    Throw(points[i], damage);
  }
}

void SkySwordVolley::Throw(Engine::Vec2 at, float damage) {
  EnemyMegaSlimeProjectileBehavior* sword = pool_ != nullptr ? pool_->GetEntity() : nullptr;
  if (sword == nullptr) return;
  sword->SetDamage(damage);
  // Subscribed and listed before Init, so that a sword ending at once is already known to Forget.
  handles_.push_back(sword->onFinished.Add([this](SimpleEnemyProjectileBehavior* done) { Forget(done); }));
  swords_.emplace_back(sword);
  sword->Init(at, {});
}

void SkySwordVolley::Forget(SimpleEnemyProjectileBehavior* sword) {
  for (size_t i = 0; i < swords_.size(); ++i) {
    if (swords_[i].Get() != sword) continue;
    // A pooled sword can be thrown again and Throw adds a new handler each time, so the old one
    // has to go.
    sword->onFinished.Remove(handles_[i]);
    swords_.erase(swords_.begin() + static_cast<std::ptrdiff_t>(i));
    handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void SkySwordVolley::ClearAll() {
  // The members are emptied first, so nothing that Clear sets off can change the lists being
  // walked.
  std::vector<Engine::Ref<EnemyMegaSlimeProjectileBehavior>> swords;
  swords.swap(swords_);
  std::vector<Engine::EventHandle> handles;
  handles.swap(handles_);
  for (size_t i = 0; i < swords.size(); ++i) {
    EnemyMegaSlimeProjectileBehavior* sword = swords[i].Get();
    if (sword == nullptr) continue;
    sword->onFinished.Remove(handles[i]);
    sword->Clear();
  }
}

void SkySwordVolley::Destroy() {
  ClearAll();
  if (pool_ != nullptr) pool_->Destroy();
}

}  // namespace Brannoch::Enemy

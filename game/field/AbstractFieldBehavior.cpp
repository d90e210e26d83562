/*
 * Makes pools of props from the stage's prop table and draws from them to dress chunks. Init has
 * to run before SpawnProp, which does nothing without the stage data and the spawn flag. Pools and
 * table rows are matched by index, so an unusable row still keeps its slot. The stage data is held
 * by pointer and must outlive its use here.
 */
#include "game/field/AbstractFieldBehavior.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/core/CameraManager.h"
#include "game/field/PropBehavior.h"
#include "game/field/StageChunkBehavior.h"
#include "game/field/StageFieldData.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch {

namespace {
// Props pre-made per copy a chunk may hold: enough for the chunks of a
// covered view plus the ring being recycled.
constexpr int PROPS_PER_MAX_AMOUNT = 9;
// A bound on authored maxAmount, so a typo cannot ask for billions of props
// (and the pool size cannot overflow).
constexpr int32_t MAX_PROPS_PER_CHUNK = 256;

// Caps from above only (300 becomes 256); Init refuses rows below 1 before it sizes a pool with
// this.
int32_t UsableMaxAmount(const StagePropData& row) {
  return std::min(row.maxAmount, MAX_PROPS_PER_CHUNK);
}
}  // namespace

AbstractFieldBehavior::AbstractFieldBehavior(Engine::Transform& root) : root_(&root) {}
AbstractFieldBehavior::~AbstractFieldBehavior() = default;

Engine::Transform* AbstractFieldBehavior::Root() const {
  return root_.Get();
}

void AbstractFieldBehavior::Init(const StageFieldData& stageFieldData, bool spawnProp) {
  data_ = &stageFieldData;
  spawnProp_ = spawnProp;
  propPools_.clear();
  mostPropsPerChunk_ = 0;
  if (!spawnProp) return;
  Engine::Transform* root = Root();
  for (size_t i = 0; i < stageFieldData.propChances.size(); ++i) {
    const StagePropData& row = stageFieldData.propChances[i];
    Engine::GameObject* prefab = row.Prefab();
    if (prefab == nullptr || prefab->GetComponent<PropBehavior>() == nullptr || row.maxAmount < 1) {
      Engine::Log::Write(
          Engine::LogLevel::Warning, "field.bad_prop_row",
          "field: prop row " + std::to_string(i) +
              " needs a template with a PropBehavior and a maxAmount of at least 1; the row places nothing");
      // The null entry holds the row's place; without it, later pools would be paired with the
      // wrong rows in SpawnProp.
      propPools_.push_back(nullptr);
      continue;
    }
    if (row.maxAmount > MAX_PROPS_PER_CHUNK) {
      Engine::Log::Write(Engine::LogLevel::Warning, "field.prop_row_too_large",
                         "field: prop row " + std::to_string(i) + " asks for up to " + std::to_string(row.maxAmount) +
                             " props a chunk; using " + std::to_string(MAX_PROPS_PER_CHUNK));
    }
    // A maxAmount of 4 makes 36 props; the cap keeps the largest pool at 256 x 9 = 2304.
    propPools_.push_back(std::make_unique<Pool::PoolComponent<PropBehavior>>(
        *prefab, UsableMaxAmount(row) * PROPS_PER_MAX_AMOUNT, root));
    mostPropsPerChunk_ += static_cast<size_t>(UsableMaxAmount(row));
  }
}

void AbstractFieldBehavior::DestroyObjects() {
  for (auto& pool : propPools_) {
    if (pool) pool->Destroy();
  }
  propPools_.clear();
}

void AbstractFieldBehavior::SpawnProp(StageChunkBehavior& chunk) {
  if (!spawnProp_ || data_ == nullptr) return;
  // Reserves for the case where each usable row places its full amount.
  chunk.ReserveProps(mostPropsPerChunk_);
  for (size_t i = 0; i < propPools_.size() && i < data_->propChances.size(); ++i) {
    const StagePropData& row = data_->propChances[i];
    const float r1 = Engine::Random::Value();
    // With a chance of 30, a draw of 0.25 gives 25 and the row places props, while 0.30 or more
    // skips it.
    if (!(row.chance > r1 * 100.0f)) continue;
    // For a maxAmount of 4, a draw of 0.5 gives 3 x 0.5 = 1.5, rounded to 2, so 3 props are
    // placed.
    const float r2 = Engine::Random::Value();
    // Rounded half to even, as the prop table was tuned with.
    const int count = 1 + static_cast<int>(std::nearbyint(static_cast<float>(UsableMaxAmount(row) - 1) * r2));
    Pool::PoolComponent<PropBehavior>* pool = propPools_[i].get();
    // Tested after both draws, so an unusable row takes random numbers by the same rule as a
    // usable one.
    if (pool == nullptr) continue;
    for (int k = 0; k < count; ++k) {
      PropBehavior* prop = pool->GetEntity();
      if (prop == nullptr) break;
      chunk.AddProp(*prop);
    }
  }
}

Engine::Vec2 AbstractFieldBehavior::PlayerPosition() const {
  if (const Engine::Transform* root = Root()) {
    if (Engine::World* world = Engine::WorldOf(*root)) {
      if (const PlayerBehavior* player = world->Services().Get<PlayerBehavior>()) {
        return player->GetTransform().Position().XY();
      }
    }
  }
  return CameraManager::Position();
}

}  // namespace Brannoch

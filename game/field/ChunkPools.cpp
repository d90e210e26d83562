/*
 * Turns the stage's background templates into pools of chunks and hands out chunks ready to lie at
 * a given place. Make must come before Take, and calling it again destroys the earlier pools
 * first. Unusable templates get no pool, so an index into the pools need not match the template's
 * index in the stage data.
 */
#include "game/field/ChunkPools.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/field/StageFieldData.h"

namespace Brannoch {

namespace {
// A chunk narrower than this would add a row or column every frame without
// ever covering the view.
constexpr float MIN_CHUNK_SIZE = 0.01f;
}  // namespace

void ChunkPools::Make(const StageFieldData& data, int perTemplate, Engine::Transform* root) {
  Destroy();
  const std::vector<Engine::Ref<Engine::GameObject>> templates = data.GetBackgroundPrefabs();
  for (size_t i = 0; i < templates.size(); ++i) {
    Engine::GameObject* prefab = templates[i].Get();
    const StageChunkBehavior* chunk = prefab != nullptr ? prefab->GetComponent<StageChunkBehavior>() : nullptr;
    // A missing component leaves a default size here; the null test below rejects it either way.
    const Engine::Vec2 size = chunk != nullptr ? chunk->Size() : Engine::Vec2{};
    if (chunk == nullptr || size.x < MIN_CHUNK_SIZE || size.y < MIN_CHUNK_SIZE) {
      Engine::Log::Write(Engine::LogLevel::Error, "field.bad_chunk_template",
                         "field: chunk template " + std::to_string(i) +
                             " needs a StageChunkBehavior and a ground sprite of some size; skipped");
      continue;
    }
    pools_.push_back(std::make_unique<Pool::PoolComponent<StageChunkBehavior>>(*prefab, perTemplate, root));
  }
  if (pools_.empty()) {
    Engine::Log::Write(Engine::LogLevel::Error, "field.no_chunks",
                       "field: no usable chunk template; the ground stays empty");
  }
}

StageChunkBehavior* ChunkPools::Take(Engine::Vec2 position) {
  if (pools_.empty()) return nullptr;
  // The pick is among usable templates only. If the chosen pool gives no chunk, the others are not
  // tried and the caller gets null.
  auto& pool = pools_[static_cast<size_t>(Engine::Random::Range(static_cast<int>(pools_.size())))];
  StageChunkBehavior* chunk = pool->GetEntity();
  if (chunk == nullptr) return nullptr;
  // Position, rotation and scale are all set, so no placement from an earlier use of a pooled
  // chunk carries over.
  Engine::Transform& t = chunk->GetTransform();
  t.SetPosition({position.x, position.y, 0.0f});
  t.SetRotation(0.0f);
  t.SetLocalScale({1.0f, 1.0f, 1.0f});
  return chunk;
}

void ChunkPools::Destroy() {
  for (auto& pool : pools_) pool->Destroy();
  pools_.clear();
}

}  // namespace Brannoch

#include "game/enemies/waves/ContinuousWave.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehavior.h"  // the spawner's pools need the whole type

namespace Brannoch::Timeline {

void ContinuousWave::Fields(Engine::FieldVisitor& v) {
  WaveAsset::Fields(v);
  v("continuousSpawnPerSecond", continuousSpawnPerSecond);
}

void ContinuousWave::CheckFields(Engine::ReadContext& ctx) {
  ClampToZero(ctx, "continuousSpawnPerSecond", continuousSpawnPerSecond);
}

std::unique_ptr<Engine::ClipBehaviour> ContinuousWave::CreateBehaviour(const Engine::TimelineTrack&) {
  auto behaviour = std::make_unique<ContinuousWaveBehavior>();
  behaviour->CopyFrom(*this);
  behaviour->ContinuousSpawnPerSecond = continuousSpawnPerSecond;
  return behaviour;
}

void ContinuousWaveBehavior::OnClipStart(const Engine::ClipPlayback&) {
  // A rate of 0 or less (or not a number) never spawns; saying so here keeps
  // the rule from resting on how infinity and NaN compare further down.
  const bool spawns = ContinuousSpawnPerSecond > 0.0f && std::isfinite(ContinuousSpawnPerSecond);
  spawnRate = spawns ? 1.0 / static_cast<double>(ContinuousSpawnPerSecond) : std::numeric_limits<double>::infinity();
  lastSpawnTime = -spawnRate;
  spawnedMoments_ = 0;
}

int64_t ContinuousWaveBehavior::MomentsBefore(double localTime) const {
  if (!std::isfinite(spawnRate) || !(spawnRate > 0.0) || !(localTime > 0.0)) return 0;
  const double moments = std::ceil(localTime / spawnRate);  // k < t / spawnRate, k from 0
  // Far beyond any cap; keeps the count an integer whatever the rate.
  constexpr double LIMIT = 1.0e15;
  return static_cast<int64_t>(std::min(moments, LIMIT));
}

void ContinuousWaveBehavior::ProcessFrame(const Engine::ClipPlayback& playback) {
  const int64_t passed = MomentsBefore(playback.localTime);
  if (passed <= spawnedMoments_) return;
  const int64_t amount = std::min<int64_t>(passed - spawnedMoments_, std::numeric_limits<int32_t>::max());
  spawnedMoments_ = passed;
  lastSpawnTime = static_cast<double>(passed - 1) * spawnRate;
  if (Enemy::EnemiesSpawner* spawner = Spawner(playback)) {
    spawner->Spawn(EnemyType, &WaveOverride, CircularSpawn, static_cast<int32_t>(amount));
  }
}

}  // namespace Brannoch::Timeline

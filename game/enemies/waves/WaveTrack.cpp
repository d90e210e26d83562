/*
 * Ties wave clips to their track's enemy kind and gives the wave kinds their shared helpers. The
 * track stamps its kind on a clip, CopyFrom carries it with the clip's settings into the run-time
 * behaviour, and Owns later recognises that behaviour's enemies. ClampToZero and TruncatedEstimate
 * keep authored and computed numbers within usable limits.
 */
#include "game/enemies/waves/WaveTrack.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/scene/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehavior.h"  // the spawner's pools need the whole type

namespace Brannoch::Timeline {

bool WaveTrack::Accepts(const Engine::TimelineClip& clip) const {
  return dynamic_cast<const WaveAsset*>(&clip) != nullptr;
}

void WaveTrack::PrepareClip(Engine::TimelineClip& clip) const {
  if (auto* wave = dynamic_cast<WaveAsset*>(&clip)) wave->SetEnemyType(enemyType);
}

void WaveAsset::Fields(Engine::FieldVisitor& v) {
  v("waveOverride", waveOverride);
  v("circularSpawn", circularSpawn);
}

void WaveAsset::ClampToZero(Engine::ReadContext& ctx, std::string_view field, int32_t& value) {
  if (value >= 0) return;
  ctx.Push(field);
  ctx.Problem(std::string(field) + " " + std::to_string(value) + " is below 0; using 0");
  ctx.Pop();
  value = 0;
}

void WaveAsset::ClampToZero(Engine::ReadContext& ctx, std::string_view field, float& value) {
  // NaN fails the first test and positive infinity the second, so both end up as 0 just as -1.5
  // does.
  if (value >= 0.0f && std::isfinite(value)) return;
  char text[96];
  std::snprintf(text, sizeof text, " %g must be a number of 0 or more; using 0", static_cast<double>(value));
  ctx.Push(field);
  ctx.Problem(std::string(field) + text);
  ctx.Pop();
  value = 0.0f;
}

// Compares addresses, not contents: two waves with equal overrides stay distinct, and a copy of
// this behaviour would not own its enemies.
bool WaveBehavior::Owns(const Enemy::EnemyBehavior& enemy) const {
  return enemy.GetWaveOverride() == &WaveOverride;
}

void WaveBehavior::CopyFrom(const WaveAsset& asset) {
  EnemyType = asset.EnemyType();
  WaveOverride = asset.waveOverride;
  CircularSpawn = asset.circularSpawn;
}

Enemy::EnemiesSpawner* WaveBehavior::Spawner(const Engine::ClipPlayback& playback) {
  if (playback.director == nullptr) return nullptr;
  Engine::World* world = playback.director->GetWorld();
  return world != nullptr ? world->Services().Get<Enemy::EnemiesSpawner>() : nullptr;
}

int32_t TruncatedEstimate(double value) {
  // An unbounded clip's product is infinite (or NaN for 0 × infinity); a cast
  // of either to int is undefined, so it is named outright.
  if (!std::isfinite(value)) return std::numeric_limits<int32_t>::min();
  // Both limits are tested before the cast, which is undefined out of range: 3e9 gives 2147483647,
  // while 12.9 becomes 12 and -2.7 becomes -2.
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::trunc(value));
}

}  // namespace Brannoch::Timeline

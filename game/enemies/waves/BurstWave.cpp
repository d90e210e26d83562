/*
 * Spawns enemies in evenly spaced bursts along a clip. CreateBehaviour copies the authored counts
 * onto a behaviour, then OnClipStart works out the spacing and resets the fired count, which has
 * to happen before frames are processed. On each frame ProcessFrame asks BurstsBefore how many
 * bursts the play head has passed and spawns the difference, so a long frame loses none.
 */
#include "game/enemies/waves/BurstWave.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehavior.h"  // the spawner's pools need the whole type

namespace Brannoch::Timeline {

void BurstWave::Fields(Engine::FieldVisitor& v) {
  WaveAsset::Fields(v);
  v("enemiesCount", enemiesCount);
  v("burstCount", burstCount);
}

void BurstWave::CheckFields(Engine::ReadContext& ctx) {
  ClampToZero(ctx, "enemiesCount", enemiesCount);
  ClampToZero(ctx, "burstCount", burstCount);
}

std::unique_ptr<Engine::ClipBehaviour> BurstWave::CreateBehaviour(const Engine::TimelineTrack&) {
  auto behaviour = std::make_unique<BurstWaveBehavior>();
  behaviour->CopyFrom(*this);
  behaviour->EnemiesCount = enemiesCount;
  behaviour->BurstCount = burstCount;
  return behaviour;
}

void BurstWaveBehavior::OnClipStart(const Engine::ClipPlayback& playback) {
  interval_ = BurstCount > 0 ? static_cast<float>(playback.length) / static_cast<float>(BurstCount) : 0.0f;
  fired_ = 0;
}

BurstData BurstWaveBehavior::Burst(int32_t index) const {
  return {interval_ * static_cast<float>(index), EnemiesCount};
}

int32_t BurstWaveBehavior::BurstsBefore(double localTime) const {
  if (BurstCount <= 0 || !(localTime > 0.0)) return 0;
  if (!(interval_ > 0.0f) || !std::isfinite(interval_)) return BurstCount;  // every burst sits at 0
  // A first guess by division, then the exact single-precision rule decides the border.
  const double guess = std::ceil(localTime / static_cast<double>(interval_));
  // Clamping first keeps the cast in range; the loops below then correct a guess that rounding put
  // off the border. With length 10 and 4 bursts the spacing is 2.5: at time 5 the guess is 2,
  // burst 1 (2.5) has passed and burst 2 (5) has not, so 2 stands.
  int32_t count = static_cast<int32_t>(std::clamp(guess, 0.0, static_cast<double>(BurstCount)));
  while (count > 0 && !(static_cast<double>(Burst(count - 1).time) < localTime)) --count;
  while (count < BurstCount && static_cast<double>(Burst(count).time) < localTime) ++count;
  return count;
}

void BurstWaveBehavior::ProcessFrame(const Engine::ClipPlayback& playback) {
  const int32_t due = BurstsBefore(playback.localTime);
  if (due <= fired_) return;
  const int64_t bursts = due - fired_;
  // Marked as fired before the spawn is tried, so bursts that find no spawner are dropped, not
  // retried.
  fired_ = due;
  // Overdue bursts go out as one call, so the spawner's low-end share and its cap apply once.
  const int64_t total = std::min<int64_t>(bursts * EnemiesCount, std::numeric_limits<int32_t>::max());
  if (total <= 0) return;
  if (Enemy::EnemiesSpawner* spawner = Spawner(playback)) {
    spawner->Spawn(EnemyType, &WaveOverride, CircularSpawn, static_cast<int32_t>(total));
  }
}

}  // namespace Brannoch::Timeline

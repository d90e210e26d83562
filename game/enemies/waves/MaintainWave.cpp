#include "game/enemies/waves/MaintainWave.h"

#include <algorithm>
#include <limits>

#include "engine/time/Time.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehavior.h"  // the spawner's pools need the whole type

namespace Brannoch::Timeline {

namespace {
constexpr size_t DEATHS_RESERVED = 64;  // deaths in one frame before the list grows
}

void MaintainWave::Fields(Engine::FieldVisitor& v) {
  WaveAsset::Fields(v);
  v("enemiesCount", enemiesCount);
}

void MaintainWave::CheckFields(Engine::ReadContext& ctx) {
  ClampToZero(ctx, "enemiesCount", enemiesCount);
}

std::unique_ptr<Engine::ClipBehaviour> MaintainWave::CreateBehaviour(const Engine::TimelineTrack&) {
  auto behaviour = std::make_unique<MaintainWaveBehavior>();
  behaviour->CopyFrom(*this);
  behaviour->EnemiesCount = enemiesCount;
  return behaviour;
}

MaintainWaveBehavior::MaintainWaveBehavior() : self_(std::make_shared<MaintainWaveBehavior*>(this)) {
  diedThisFrame_.reserve(DEATHS_RESERVED);
}

MaintainWaveBehavior::~MaintainWaveBehavior() = default;

void MaintainWaveBehavior::OnClipStart(const Engine::ClipPlayback&) {
  keepAliveCount = EnemiesCount;
  aliveEnemiesCounter = 0;
}

void MaintainWaveBehavior::ProcessFrame(const Engine::ClipPlayback& playback) {
  if (aliveEnemiesCounter >= keepAliveCount) return;
  const int64_t missing = static_cast<int64_t>(keepAliveCount) - aliveEnemiesCounter;
  aliveEnemiesCounter = keepAliveCount;  // also what the cap refused: no retry every frame
  Enemy::EnemiesSpawner* spawner = Spawner(playback);
  if (spawner == nullptr) return;
  const std::weak_ptr<MaintainWaveBehavior*> weak = self_;
  spawner->Spawn(EnemyType, &WaveOverride, CircularSpawn,
                 static_cast<int32_t>(std::min<int64_t>(missing, std::numeric_limits<int32_t>::max())),
                 [weak](Enemy::EnemyBehavior* enemy) {
                   if (const std::shared_ptr<MaintainWaveBehavior*> wave = weak.lock()) (*wave)->OnEnemyDied(enemy);
                 });
}

void MaintainWaveBehavior::OnEnemyDied(Enemy::EnemyBehavior* enemy) {
  // A handler left from a life another wave gave this object is not ours to count.
  if (enemy == nullptr || !Owns(*enemy)) return;
  const uint64_t frame = Engine::Time::FrameCount();
  if (frame != diedFrame_) {
    diedFrame_ = frame;
    diedThisFrame_.clear();
  }
  // One life per frame at most, so an enemy seen this frame is a handler of an earlier life.
  if (std::find(diedThisFrame_.begin(), diedThisFrame_.end(), enemy) != diedThisFrame_.end()) return;
  diedThisFrame_.push_back(enemy);
  if (aliveEnemiesCounter > std::numeric_limits<int32_t>::min()) --aliveEnemiesCounter;
}

}  // namespace Brannoch::Timeline

#pragma once
// A clip that keeps a number of its kind alive while it plays: every death
// is replaced on the next frame. A spawn the cap refused counts as alive
// (the clip does not hammer a full field).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/enemies/waves/WaveTrack.h"

namespace Brannoch::Timeline {

class MaintainWave final : public WaveAsset {
 public:
  static constexpr std::string_view TYPE_NAME = "MaintainWave";
  int32_t enemiesCount = 1;  // kept alive

  std::string_view TypeName() const override { return TYPE_NAME; }
  void Fields(Engine::FieldVisitor& v) override;
  void CheckFields(Engine::ReadContext& ctx) override;
  std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::TimelineTrack& track) override;
  int32_t EnemiesCount() const override { return enemiesCount; }
};

class MaintainWaveBehavior final : public WaveBehavior {
 public:
  MaintainWaveBehavior();
  ~MaintainWaveBehavior() override;
  MaintainWaveBehavior(const MaintainWaveBehavior&) = delete;
  MaintainWaveBehavior& operator=(const MaintainWaveBehavior&) = delete;

  // Every start (also a resume) refills to the full count.
  void OnClipStart(const Engine::ClipPlayback& playback) override;
  void ProcessFrame(const Engine::ClipPlayback& playback) override;
  // One of this wave's enemies died. Deaths after the clip's end still count, with no effect.
  void OnEnemyDied(Enemy::EnemyBehavior* enemy);

  int32_t KeepAliveCount() const { return keepAliveCount; }
  int32_t AliveEnemiesCounter() const { return aliveEnemiesCounter; }

 private:
  int32_t keepAliveCount = -1;
  int32_t aliveEnemiesCounter = 0;
  // The spawner leaves a wave's death handler on a pooled enemy after it
  // died, so a later life of it raises this wave's handler once per earlier
  // life: the deaths already counted this frame are kept to count each once.
  std::vector<const Enemy::EnemyBehavior*> diedThisFrame_;
  uint64_t diedFrame_ = 0;
  // The handlers on the enemies hold this weakly: a wave gone with its graph is not called.
  std::shared_ptr<MaintainWaveBehavior*> self_;
};

}  // namespace Brannoch::Timeline

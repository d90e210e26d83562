#pragma once
// A clip that trickles enemies in at a steady rate: one for every multiple of
// 1 ÷ `continuousSpawnPerSecond` seconds of clip time the play head has
// passed, the first on the first frame after the clip's start. A frame that
// passes several such moments spawns them together.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/enemies/waves/WaveTrack.h"

namespace Brannoch::Timeline {

class ContinuousWave final : public WaveAsset {
 public:
  static constexpr std::string_view TYPE_NAME = "ContinuousWave";
  float continuousSpawnPerSecond = 1.0f;  // enemies per second of clip time; 0 spawns none

  std::string_view TypeName() const override { return TYPE_NAME; }
  void Fields(Engine::FieldVisitor& v) override;
  void CheckFields(Engine::ReadContext& ctx) override;
  std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::TimelineTrack& track) override;
  // Half of what the clip's own nominal duration would spawn (the rest died
  // meanwhile). A clip with no nominal duration of its own cannot tell: the
  // most negative int32.
  int32_t EnemiesCount() const override { return Estimate(NominalDuration(), continuousSpawnPerSecond); }
  static int32_t Estimate(double nominalDuration, float spawnPerSecond) {
    return TruncatedEstimate(nominalDuration * static_cast<double>(spawnPerSecond) * 0.5);
  }
};

class ContinuousWaveBehavior final : public WaveBehavior {
 public:
  float ContinuousSpawnPerSecond = 1.0f;

  // Every start counts the moments from the clip's start again, so a resume
  // or a continued run inside the clip spawns at once one enemy for every
  // moment already behind the play head.
  void OnClipStart(const Engine::ClipPlayback& playback) override;
  void ProcessFrame(const Engine::ClipPlayback& playback) override;

  double SpawnRate() const { return spawnRate; }          // seconds between spawns; infinite: never
  double LastSpawnTime() const { return lastSpawnTime; }  // clip time of the last moment spawned

 private:
  // Moments k × spawnRate (k = 0, 1, …) strictly before `localTime`.
  int64_t MomentsBefore(double localTime) const;

  double spawnRate = 1.0;
  double lastSpawnTime = -1.0;
  int64_t spawnedMoments_ = 0;  // counted, not summed: a long clip does not drift
};

}  // namespace Brannoch::Timeline

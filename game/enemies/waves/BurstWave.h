#pragma once
// A clip that spawns its whole count several times, at evenly spaced moments
// of its length: `burstCount` bursts of `enemiesCount` enemies, the first
// on the first frame after the clip's start.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/enemies/waves/WaveTrack.h"

namespace Brannoch::Timeline {

struct BurstData {
  float time = 0.0f;  // clip seconds after which the burst fires
  int32_t count = 0;
};

class BurstWave final : public WaveAsset {
 public:
  static constexpr std::string_view TYPE_NAME = "BurstWave";
  int32_t enemiesCount = 1;  // per burst
  int32_t burstCount = 1;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void Fields(Engine::FieldVisitor& v) override;
  void CheckFields(Engine::ReadContext& ctx) override;
  std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::TimelineTrack& track) override;
  // A fifth more than one burst: the last burst's enemies are rarely all dead when the next comes.
  int32_t EnemiesCount() const override { return TruncatedEstimate(static_cast<double>(enemiesCount) * 1.2); }
};

class BurstWaveBehavior final : public WaveBehavior {
 public:
  int32_t BurstCount = 1;

  // Every start (also a resume, or a continued run inside the clip) begins
  // the bursts again, so those whose time lies behind the play head fire at once.
  void OnClipStart(const Engine::ClipPlayback& playback) override;
  void ProcessFrame(const Engine::ClipPlayback& playback) override;

  // Burst i of this start: its time is (length ÷ BurstCount) × i in single precision.
  BurstData Burst(int32_t index) const;
  int32_t FiredBursts() const { return fired_; }

 private:
  // How many bursts have a time strictly before `localTime`.
  int32_t BurstsBefore(double localTime) const;

  // NOTE: the bursts are evenly spaced, so an index into them stands for the
  // list of burst records: a start allocates nothing, whatever BurstCount is.
  float interval_ = 0.0f;
  int32_t fired_ = 0;
};

}  // namespace Brannoch::Timeline

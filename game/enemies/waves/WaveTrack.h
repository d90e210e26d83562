#pragma once
// The stage timeline's wave tracks. A track is bound to one enemy kind; its
// clips say when and how that kind arrives. Clips ask the spawner for their
// enemies (only the horde places its own), and the spawner sizes its pools
// from the clips' estimates before the first frame.
//
//   {"type": "WaveTrack", "name": "Bats", "fields": {"enemyType": "Bat"}, "clips": [
//     {"type": "BurstWave", "start": 30, "duration": 20, "fields": {"enemiesCount": 12, "burstCount": 4}},
//     {"type": "ContinuousWave", "start": 0, "duration": 60, "fields": {"continuousSpawnPerSecond": 1.5}}]}
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/timeline/TimelineAsset.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/waves/WaveOverride.h"

namespace Brannoch::Enemy {
class EnemiesSpawner;
class EnemyBehavior;
}  // namespace Brannoch::Enemy

namespace Brannoch::Timeline {

class WaveTrack final : public Engine::TimelineTrack {
 public:
  static constexpr std::string_view TYPE_NAME = "WaveTrack";

  Brannoch::EnemyType enemyType = Brannoch::EnemyType::Pumpkin;
  Brannoch::EnemyType EnemyType() const { return enemyType; }

  std::string_view TypeName() const override { return TYPE_NAME; }
  void Fields(Engine::FieldVisitor& v) override { v("enemyType", enemyType); }
  bool Accepts(const Engine::TimelineClip& clip) const override;
  // Stamps the track's kind on the clip, so its behaviour spawns that kind.
  void PrepareClip(Engine::TimelineClip& clip) const override;
};

// What every wave clip authors: the per-wave overrides and where its enemies appear.
class WaveAsset : public Engine::TimelineClip {
 public:
  Brannoch::WaveOverride waveOverride;
  bool circularSpawn = false;  // on a circle around the hero instead of just outside the view

  Brannoch::EnemyType EnemyType() const { return enemyType_; }
  void SetEnemyType(Brannoch::EnemyType type) { enemyType_ = type; }
  // How many of this kind the clip may need alive at once; the spawner pools
  // the largest estimate per kind. The most negative int32 means "cannot
  // tell" (the spawner then preloads one).
  virtual int32_t EnemiesCount() const = 0;

  void Fields(Engine::FieldVisitor& v) override;

 protected:
  // Reports a negative or non-finite authored number and puts 0 in its place.
  static void ClampToZero(Engine::ReadContext& ctx, std::string_view field, int32_t& value);
  static void ClampToZero(Engine::ReadContext& ctx, std::string_view field, float& value);

 private:
  Brannoch::EnemyType enemyType_ = Brannoch::EnemyType::Pumpkin;
};

// The run-time part every wave kind shares: what it spawns and how.
class WaveBehavior : public Engine::ClipBehaviour {
 public:
  Brannoch::EnemyType EnemyType = Brannoch::EnemyType::Pumpkin;
  int32_t EnemiesCount = 0;
  // The enemies of this wave point at this object while they live; its
  // address also tells this wave's enemies from a pooled object's later lives.
  Brannoch::WaveOverride WaveOverride;
  bool CircularSpawn = false;

  // True when `enemy` is in a life this wave gave it (its override is this wave's).
  bool Owns(const Enemy::EnemyBehavior& enemy) const;
  // Copies what every kind copies at graph build.
  void CopyFrom(const WaveAsset& asset);

 protected:
  // The spawner of the director's world, or null (a world without enemies).
  static Enemy::EnemiesSpawner* Spawner(const Engine::ClipPlayback& playback);
};

// An estimate from a real number: truncated toward zero, saturated to int32,
// and the most negative int32 when it is not finite (an unbounded clip).
int32_t TruncatedEstimate(double value);

}  // namespace Brannoch::Timeline

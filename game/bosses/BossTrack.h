#pragma once
// The stage timeline's boss track and its clips. The run reads them before
// the first frame: the field prepares one arena per boss kind on the
// timeline, and a continued run moves its start back to the beginning of the
// boss clip it was saved in. When the play head reaches a clip, its
// behaviour hands the fight to the run's BossfightRunner, once.
//
//   {"type": "BossTrack", "clips": [{"type": "Boss", "start": 300, "duration": 60,
//     "fields": {"bossType": "MegaSlime", "bossSpawnOffsetFromPlayer": [0, 1.5]}}]}
#include <memory>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/bosses/BossType.h"

namespace Brannoch::Bossfight {

class Boss;

class BossTrack final : public Engine::TimelineTrack {
 public:
  static constexpr std::string_view TYPE_NAME = "BossTrack";
  std::string_view TypeName() const override { return TYPE_NAME; }
  bool Accepts(const Engine::TimelineClip& clip) const override;
};

class Boss final : public Engine::TimelineClip {
 public:
  static constexpr std::string_view TYPE_NAME = "Boss";

  BossType bossType = BossType::Mask;
  float bossUIWarningDuration = 2.0f;                  // seconds the warning shows before the fight
  float bossRedCircleSpawnDuration = 1.0f;             // seconds the landing circle grows
  float bossRedCircleStayDuration = 2.0f;              // seconds the full circle stays before the boss lands
  Engine::Vec2 bossSpawnOffsetFromPlayer{0.0f, 1.5f};  // arena centre from the player (the field may move it)
  bool shouldSpawnChest = false;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void Fields(Engine::FieldVisitor& v) override {
    v("bossType", bossType);
    v("bossUIWarningDuration", bossUIWarningDuration);
    v("bossRedCircleSpawnDuration", bossRedCircleSpawnDuration);
    v("bossRedCircleStayDuration", bossRedCircleStayDuration);
    v("bossSpawnOffsetFromPlayer", bossSpawnOffsetFromPlayer);
    v("shouldSpawnChest", shouldSpawnChest);
  }
  // A clip shorter than its warning, or with a negative wait, is a content problem.
  void CheckFields(Engine::ReadContext& ctx) override;
  std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::TimelineTrack&) override;
};

}  // namespace Brannoch::Bossfight

namespace Brannoch::Bossfight {
inline bool BossTrack::Accepts(const Engine::TimelineClip& clip) const {
  return clip.TypeName() == Boss::TYPE_NAME;
}
}  // namespace Brannoch::Bossfight

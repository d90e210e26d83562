#pragma once
// A boss clip at play: the first time the play head reaches it, it hands
// its fight to the run's BossfightRunner. The timeline starts the clip
// again when it resumes after the fight; that start does nothing.
#include "engine/math/Vector.h"
#include "engine/timeline/ClipBehaviour.h"
#include "game/bosses/BossType.h"

namespace Brannoch::Bossfight {

class BossBehavior final : public Engine::ClipBehaviour {
 public:
  Bossfight::BossType BossType = Bossfight::BossType::Mask;
  float WarningDuration = 2.0f;
  float BossRedCircleSpawnDuration = 1.0f;
  float BossRedCircleStayDuration = 2.0f;
  Engine::Vec2 BossSpawnOffset{0.0f, 1.5f};
  bool ShouldSpawnChest = false;

  void OnClipStart(const Engine::ClipPlayback& playback) override;
  bool HasStarted() const { return hasStarted_; }

 private:
  bool hasStarted_ = false;
};

}  // namespace Brannoch::Bossfight

#pragma once
// Runs the boss fights of a run. A boss clip on the stage timeline hands
// its fight over when the play head reaches it: a warning shows while the
// waves go on, then the timeline stops, the field is cleared, the arena
// closes around a point near the hero, a red circle marks the landing spot
// and the boss arrives with its health bar. When the boss dies the arena
// opens and the timeline plays on. One fight at a time.
//
// A fight that cannot be fought (no boss-fight entry or boss template, no
// arena prepared for it, no "Warning Circle" pool) is skipped with an error
// before anything stops, so a broken stage keeps playing instead of
// standing still for ever.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/bosses/BossType.h"
#include "game/core/RunProbes.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Bossfight {

class BossfightRunner : public Engine::Behaviour, public IBossFights {
  ENGINE_COMPONENT(BossfightRunner)

 public:
  // What a boss clip asks for.
  struct Fight {
    BossType bossType = BossType::Mask;
    float warningDuration = 2.0f;
    float circleSpawnDuration = 1.0f;
    float circleStayDuration = 2.0f;
    Engine::Vec2 spawnOffset{0.0f, 1.5f};
    bool shouldSpawnChest = false;
  };
  // The landing circle's width at its full size.
  static constexpr float LANDING_CIRCLE_SIZE = 2.0f;
  // The health bar comes this long after the arena closes.
  static constexpr float HEALTHBAR_DELAY = 0.3f;

  enum class Phase { Idle, Warning, Landing, Fighting };

  void Awake() override;
  void OnDestroy() override;

  // The clip's start: shows the warning and starts the fight after its
  // duration of game time. `director` is the timeline paused for the fight.
  // False (logged) when the fight is skipped or another one is running.
  bool Begin(const Fight& fight, Engine::PlayableDirector* director);

  Phase CurrentPhase() const { return phase_; }
  bool LastFight(BossFightRecord& out) const override;
  int32_t FightCount() const override { return static_cast<int32_t>(earlier_.size()) + (fought_ ? 1 : 0); }
  bool FightAt(int32_t index, BossFightRecord& out) const override;
  // The boss of the fight in progress, once it has landed.
  Enemy::EnemyBehavior* CurrentBoss() const { return boss_.Get(); }

 private:
  bool CanFight(const Fight& fight) const;
  void StartFight();
  void Land(Engine::Vec2 center);
  void OnBossDied(Enemy::EnemyBehavior* boss);
  template <class T>
  T* Service() const;

  Fight fight_;
  Phase phase_ = Phase::Idle;
  Engine::Ref<Engine::PlayableDirector> director_;
  Engine::Ref<Enemy::EnemyBehavior> boss_;
  bool fought_ = false;
  BossFightRecord record_;
  std::vector<BossFightRecord> earlier_;  // the fights before the last, in order
  double fightStartedAt_ = 0.0;
};

}  // namespace Brannoch::Bossfight

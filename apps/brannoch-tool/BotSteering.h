#pragma once
// The steering rule of the tool's bot (`brannoch-tool run --bot`): where the
// hero walks, given what is around it. Out of a telegraphed attack's circle
// before anything else, then away from the nearest enemies (along the fence
// when the way out is shut),
// toward the nearest gem when nothing threatens, and a wander that stays near
// where the run started when there is neither, so a long run without enemies
// still walks the field (chunks recycle, props re-roll) instead of standing
// still or drifting off forever; a wander held up by a border turns away.
// Plain math with its own random stream: the same seed and the same
// surroundings give the same walk, and the game's own stream is never drawn
// from.
#include <cstdint>
#include <span>

#include "engine/core/RandomStream.h"
#include "engine/math/Vector.h"
#include "game/core/RunProbes.h"

namespace Tool {

struct BotSteeringDef {
  float dangerRadius = 4.0f;       // world units: enemies closer than this push the hero away
  int nearestEnemies = 8;          // at most this many of the nearest enemies count
  float wanderTurnSeconds = 2.5f;  // game seconds between changes of the wander heading
  float wanderLeash = 30.0f;       // world units from the start before the wander turns home
  float stuckSeconds = 0.5f;       // game seconds without moving (a border, a fence) before the wander turns away
  float telegraphMargin = 0.6f;    // world units beyond a telegraph's circle that still count as inside
  float slideSeconds = 0.8f;       // game seconds a flight held up by a fence slides along it instead
  float objectiveNerve = 0.5f;     // of dangerRadius: with a quest to follow, only enemies this close turn it away
  uint64_t seed = 1;
};

// What the bot sees this frame. Enemies and gems in any order.
struct BotView {
  Engine::Vec2 hero;
  std::span<const Engine::Vec2> enemies;
  std::span<const Engine::Vec2> gems;
  std::span<const Brannoch::Telegraph> telegraphs;
  const Engine::Vec2* objective = nullptr;  // where a quest leads; null for nowhere
};

class BotSteering {
 public:
  explicit BotSteering(const BotSteeringDef& def = {});

  // The movement vector for this frame: length 1, or zero when the hero is
  // hemmed in evenly. `gameTime` in seconds drives the wander's turns.
  Engine::Vec2 Steer(const BotView& view, double gameTime);

 private:
  Engine::Vec2 Flee(const BotView& view) const;
  static bool EnemyWithin(const BotView& view, float radius);
  Engine::Vec2 Dodge(const BotView& view) const;
  Engine::Vec2 Wander(Engine::Vec2 hero, double gameTime);

  BotSteeringDef def_;
  Engine::RandomStream random_;
  bool started_ = false;
  Engine::Vec2 home_;
  Engine::Vec2 heading_{1, 0};
  double nextTurn_ = 0.0;
  Engine::Vec2 lastHero_;
  double stuckSince_ = -1.0;  // game time the hero stopped moving; negative while it moves
  // A flight into a fence goes nowhere; a person runs along the fence, around
  // the boss, instead.
  bool fledLastFrame_ = false;
  Engine::Vec2 fledFrom_;
  double slideUntil_ = -1.0;
};

}  // namespace Tool

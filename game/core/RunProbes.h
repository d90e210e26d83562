#pragma once
// What a reader outside the run (the tool's headless summary and its bot, a
// test that plays a stage) may ask of a run in progress, without knowing
// which feature answers. The feature that owns the answer registers itself
// in its world's services under the interface while it lives and
// unregisters before it goes:
//
//   GetWorld()->Services().Register<IKillCounter>(*this);    // in Awake
//   GetWorld()->Services().Unregister<IKillCounter>(*this);  // in OnDestroy
//
// A question nobody answers has the answer of a run without that feature:
// no kills, no enemies, no gems, no card on offer.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace Brannoch {

// The run's kill counter, as the game screen shows it (the enemy spawner).
class IKillCounter {
 public:
  virtual ~IKillCounter() = default;
  virtual int32_t KillCount() const = 0;
};

// Where the living enemies stand (the enemy spawner).
class IEnemyLocator {
 public:
  virtual ~IEnemyLocator() = default;
  // Replaces the contents of `out` with the positions, in any order; the
  // caller keeps `out` between frames so that its capacity is reused.
  virtual void EnemyPositions(std::vector<Engine::Vec2>& out) const = 0;
};

// Where the gems lying on the field are (the drop manager).
class IGemLocator {
 public:
  virtual ~IGemLocator() = default;
  // As IEnemyLocator::EnemyPositions.
  virtual void GemPositions(std::vector<Engine::Vec2>& out) const = 0;
};

// What a card would give, most wanted first by a player who plays to win:
// an evolution, then a weapon or an active ability, then a passive (an
// endgame reward last of all).
enum class CardKind { Evolution, Weapon, Active, Passive, Endgame };

// The cards of an open level-up (or weapon choice) window (the window).
class ICardOffer {
 public:
  virtual ~ICardOffer() = default;
  // 0 while no window is open or it is still opening.
  virtual int32_t OfferedCardCount() const = 0;
  // The kind of the card at `index`; Passive for an index outside the offer.
  virtual CardKind OfferedCardKind(int32_t index) const = 0;
  // Takes the card at `index` as a click on it would; an index outside the
  // offer is ignored.
  virtual void ChooseCard(int32_t index) = 0;
};

// A spot about to be struck (a landing circle, a brute's charge lane), as
// a circle on the ground: a careful player steps out of it.
struct Telegraph {
  Engine::Vec2 center;
  float radius = 0.0f;
};

// The telegraphed attacks showing now (the boss fights' telegraph registry).
class ITelegraphLocator {
 public:
  virtual ~ITelegraphLocator() = default;
  // As IEnemyLocator::EnemyPositions.
  virtual void Telegraphs(std::vector<Telegraph>& out) const = 0;
};

// A window that waits for the player to go on, such as the chest's reveal
// and its Take (the chest window): the bot presses on as a player would.
class IContinuePrompt {
 public:
  virtual ~IContinuePrompt() = default;
  // True while pressing on would do something.
  virtual bool IsWaiting() const = 0;
  // What a press of the window's own button does now.
  virtual void PressOn() = 0;
};

// The run's last boss fight (the boss-fight runner).
struct BossFightRecord {
  int32_t bossType = 0;  // the BossType's value
  bool killed = false;
  double seconds = 0.0;  // game seconds from the timeline stopping to the boss's death (or to now)
};

class IBossFights {
 public:
  virtual ~IBossFights() = default;
  // False while no fight has begun in this run.
  virtual bool LastFight(BossFightRecord& out) const = 0;
  // Every fight begun in this run, in order: FightAt(0 .. FightCount() - 1).
  virtual int32_t FightCount() const = 0;
  virtual bool FightAt(int32_t index, BossFightRecord& out) const = 0;
};

}  // namespace Brannoch

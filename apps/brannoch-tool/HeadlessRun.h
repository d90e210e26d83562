#pragma once
// The headless run's script: after every frame of the game it moves on as
// a player would (the first scene wakes: --stage and --character go into
// the records; the lobby comes up: Play or Continue is pressed; the stage's
// timeline plays: --seconds start to count) and, when the run ends or the
// seconds ran out, collects the summary from the game's public seams (the
// stage controller, the experience manager, the records, the run's probes).
#include <cstdint>
#include <string>

#include "apps/brannoch-tool/GameRunOptions.h"
#include "apps/brannoch-tool/RunSummary.h"
#include "game/core/ProjectSettings.h"
#include "game/core/StageController.h"

namespace Engine {
class World;
}
namespace Brannoch::Save {
class SaveManager;
class StageSave;
}  // namespace Brannoch::Save

namespace Tool {

class HeadlessRun {
 public:
  HeadlessRun(Engine::World& world, const GameRunOptions& options);

  const RunSummary& Summary() const { return summary_; }
  // True from the stage's first moment until the run stopped or ended.
  bool IsPlaying() const { return phase_ == Phase::Playing; }

  // After every frame: moves the run on; false once it is over.
  bool AfterFrame();

  // A run that ended before its stage started still reports what it has.
  void CollectIfMissing();

 private:
  enum class Phase { Starting, Menu, Loading, Playing, Ending, Done };

  void WhilePlaying(double now);
  Brannoch::Save::SaveManager* Saves() const;
  Brannoch::Save::StageSave* StageRecord() const;

  // --stage and --character, as the stage select and the characters window
  // leave them: selected, and reachable (a stage not reached yet is
  // unlocked, a hero not owned yet is owned), or the lobby would refuse them.
  void WriteSelections();

  // Unlocking a stage or owning a hero the game does not have would leave
  // the save claiming it (a stage reached that a later build adds, a hero
  // never bought): such an id is refused with nothing written. A database
  // that does not load leaves the check to the game's own fallbacks.
  bool SelectionsExist() const;

  bool SceneIsUp(const std::string& name) const;

  // One frame after the lobby woke, so that it has started (clamped the
  // selection, shown the continue popup) as it has for a player.
  bool MenuIsUp();

  // The game scene is live and its timeline plays: --seconds counts from the
  // stage's first moment, not from the frame the scene woke in (the director
  // starts in the controller's Start, a frame later). A game scene without a
  // director counts from its waking.
  bool StageIsUp() const;

  // What the lobby's Play and Continue buttons do.
  void PressLobby();

  // The lobby refuses a stage not reached or not playable with a click and
  // nothing else: say so instead of waiting for a stage that never comes.
  bool LobbyRefused() const;

  Brannoch::RunOutcome Outcome() const;

  // The timeline's head while it plays; it stays where the run stopped (a
  // death stops the game, not the head).
  void RememberStageTime();

  void Collect();

  // The game falls back to stage 0 or hero 0 for an id it does not have
  // (with a line in the log); a run of something else than was asked for
  // must not pass for the one asked for.
  void CheckSelectionsPlayed() const;

  Engine::World& world_;
  const GameRunOptions& options_;
  Brannoch::ProjectSettings scenes_;
  Phase phase_ = Phase::Starting;
  RunSummary summary_;
  bool collected_ = false;
  uint64_t pressedFrame_ = 0;
  int menuFrames_ = 0;
  double stageStartUnscaled_ = 0.0;
  double stageStartScaled_ = 0.0;
  double endUnscaled_ = 0.0;
  double stageTime_ = 0.0;
};

}  // namespace Tool

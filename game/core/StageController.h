#pragma once
// The controller of one run in the game scene: starts the stage's timeline,
// initialises the run's managers in order, and ends the run once.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace Engine {
class PlayableDirector;
}

namespace Brannoch {

struct StageData;
class CameraManager;
class ExperienceManager;
class StageFieldManager;

enum class RunOutcome { Running, Completed, Failed };

class StageController : public Engine::Behaviour {
  ENGINE_COMPONENT(StageController)

 public:
  // The controller of the current world's game scene, or null.
  static StageController* Instance();
  // The stage of the current (or last) run; kept after the game scene is gone.
  static const StageData* Stage();
  static int32_t CurrentStageId();

  static ExperienceManager* Experience();
  static StageFieldManager* FieldManager();
  static CameraManager* CameraController();
  static Engine::PlayableDirector* Director();

  void Fields(Engine::FieldVisitor&) override {}

  // After a granted revive: clears the screen and revives the hero.
  static void ResurrectPlayer();
  static void ReturnToMainMenu();

  RunOutcome Outcome() const { return outcome_; }
  Engine::Event<RunOutcome> onRunEnded;  // raised once per run, with how it ended

 protected:
  RunOutcome outcome_ = RunOutcome::Running;
};

}  // namespace Brannoch

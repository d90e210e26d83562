#pragma once
// The controller of one run in the game scene. When the scene starts it
// looks up the selected stage, gives the stage's timeline to the scene's
// director, initialises the run's managers in a fixed order (spawner,
// experience, drops, field, abilities, camera: each later one may read what
// an earlier one set up) and plays the timeline from the run's start time.
// It ends the run: the timeline's end completes the stage, the hero's death
// fails it. The run ends once: whichever ending comes first wins and a later
// one (the hero dying within the death delay after the timeline ended, the
// timeline ending in the frame the hero died) is ignored. A revive reopens a
// failed run.
//
// It is also the scene-wide registry through which run objects reach the
// run's managers. While it lives it is its world's StageController service;
// the stage of the last run stays readable after the game scene is gone.
#include <cstdint>
#include <memory>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/core/StageData.h"
#include "game/core/StageTimeRecorder.h"
#include "game/save/StageSave.h"

namespace Engine {
class PlayableDirector;
namespace UI {
class Canvas;
}
}  // namespace Engine

namespace Brannoch {

namespace Pool {
class PoolsManager;
}
class AbilityManager;
class CameraManager;
class DropManager;
namespace Enemy {
class EnemiesSpawner;
}
class ExperienceManager;
class PlayerBehavior;
class StageFieldManager;
namespace UI {
class StageCompleteScreen;
class StageFailedScreen;
}  // namespace UI

enum class RunOutcome { Running, Completed, Failed };

class StageController : public Engine::Behaviour {
  ENGINE_COMPONENT(StageController)

 public:
  static constexpr float REVIVE_DAMAGE_MULTIPLIER = 1000.0f;  // of the hero's damage, dealt to every enemy
  // Seconds of real time a finished run without its result screen (a scene
  // authored without one) waits before it goes back to the main menu.
  static constexpr float NO_RESULT_SCREEN_MENU_DELAY = 3.0f;

  // Authored: the run's objects in the game scene.
  Engine::AssetRef<StagesDatabase> database;
  Engine::Ref<Engine::PlayableDirector> director;
  Engine::Ref<StageFieldManager> fieldManager;
  Engine::Ref<ExperienceManager> experienceManager;
  Engine::Ref<Enemy::EnemiesSpawner> enemiesSpawner;
  Engine::Ref<DropManager> dropManager;
  Engine::Ref<AbilityManager> abilityManager;
  Engine::Ref<CameraManager> cameraManager;
  Engine::Ref<Pool::PoolsManager> poolsManager;
  // The in-run interface, switched off while a result screen is shown.
  Engine::Ref<Engine::UI::Canvas> gameScreenCanvas;
  Engine::Ref<UI::StageFailedScreen> stageFailedScreen;
  Engine::Ref<UI::StageCompleteScreen> stageCompletedScreen;
  // A developer preset: the run starts at its time whatever the record holds.
  Engine::AssetRef<PresetData> testingPreset;

  void Fields(Engine::FieldVisitor& v) override;

  // The controller of the current world's game scene, or null.
  static StageController* Instance();
  // The stage of the current (or last) run in the current world; kept after
  // the game scene is gone. Null before the first run.
  static const StageData* Stage();
  // The selected stage of the current controller's record; 0 without one.
  static int32_t CurrentStageId();

  static ExperienceManager* Experience();
  static DropManager* Drops();
  static Enemy::EnemiesSpawner* Spawner();
  static StageFieldManager* FieldManager();
  static AbilityManager* Abilities();
  static CameraManager* CameraController();
  static Engine::PlayableDirector* Director();
  static Pool::PoolsManager* Pools();

  // After a granted revive (the failed screen has hidden itself): clears the
  // screen of enemies, revives the hero and lets the run go on. Ignored
  // unless the current run has failed.
  static void ResurrectPlayer();
  // Leaves the run for the main menu (the time scale back at 1 first, so a
  // stopped game never leaks into the menu).
  static void ReturnToMainMenu();

  RunOutcome Outcome() const { return outcome_; }
  // Raised when the run ends, with how it ended: once per run, and once more
  // if a revived run ends again.
  Engine::Event<RunOutcome> onRunEnded;

  // The "Stage" record this run reads and writes (a run-local one when the
  // save manager is missing).
  Save::StageSave& StageRecord() const { return *stageSave_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Handlers of the director's stopped event and the hero's death.
  void TimelineStopped(Engine::PlayableDirector& stopped);
  void OnGameFailed();

 protected:
  RunOutcome outcome_ = RunOutcome::Running;

 private:
  // The selected stage, or stage 0 (written back) when the id is outside the
  // database; null when there is no stage at all.
  const StageData* ResolveStage();
  void Revive();
  void EndRun(RunOutcome outcome);
  void ShowGameScreen(bool shown);
  void RequestSave();
  void SubscribeToDirector();
  void UnsubscribeFromDirector();
  void UnsubscribeFromPlayer();
  Engine::Routine ReturnToMenuAfterDelay();
  Engine::Routine ReturnToMenuWhenFree();

  Save::StageSave* stageSave_ = nullptr;
  std::unique_ptr<Save::StageSave> localStageSave_;  // when no save manager serves
  const StageData* stage_ = nullptr;
  bool runStarted_ = false;
  StageTimeRecorder timeRecorder_;
  Engine::EventHandle directorStopped_;
  Engine::Ref<PlayerBehavior> player_;
  Engine::EventHandle playerDied_;
  Engine::RoutineHandle menuReturn_;
};

}  // namespace Brannoch

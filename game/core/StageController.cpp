/*
 * Runs one stage from scene start to its result. Awake registers the controller with the world's
 * services and settles which stage record to use, Start resolves the stage, initialises the
 * managers and plays the timeline, and Update records the timeline's time while the run lasts. A
 * run completes when the director stops and fails when the hero dies; both handlers check outcome_
 * first, so the earlier one decides, and both finish in EndRun. Only a failed run can go back to
 * running, through Revive.
 */
#include "game/core/StageController.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Canvas.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameController.h"
#include "game/core/RunDamageStatistics.h"
#include "game/core/RunStartTime.h"
#include "game/core/TimeScaleHolds.h"
#include "game/drops/DropManager.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/field/StageFieldManager.h"
#include "game/player/ExperienceManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveKeys.h"
#include "game/save/StageSave.h"
#include "game/services/pool/PoolsManager.h"
#include "game/ui/results/StageCompleteScreen.h"
#include "game/ui/results/StageFailedScreen.h"

namespace Brannoch {

namespace {

// The stage of the last run, per world: the main menu reads it after the
// game scene (and its controller) is gone. The stage data lives in the
// world's asset store, which outlives every scene.
struct LastRunStage {
  // Null until a Start in this world has resolved a stage. A later Start that resolves none leaves
  // the earlier value in place.
  const StageData* stage = nullptr;
};

void LogError(std::string_view id, const std::string& text) {
  Engine::Log::Write(Engine::LogLevel::Error, id, "StageController: " + text);
}

}  // namespace

void StageController::Fields(Engine::FieldVisitor& v) {
  v("database", database);
  v("director", director);
  v("fieldManager", fieldManager);
  v("experienceManager", experienceManager);
  v("enemiesSpawner", enemiesSpawner);
  v("dropManager", dropManager);
  v("abilityManager", abilityManager);
  v("cameraManager", cameraManager);
  v("poolsManager", poolsManager);
  v("gameScreenCanvas", gameScreenCanvas);
  v("stageFailedScreen", stageFailedScreen);
  v("stageCompletedScreen", stageCompletedScreen);
  v("testingPreset", testingPreset);
}

// ---------------------------------------------------------------- registry

StageController* StageController::Instance() {
  // The accessors below pass through here and answer null, or 0 for the stage id, when no
  // controller is found. Stage() does not, so it needs no live controller.
  return Engine::FindCurrentService<StageController>();
}

const StageData* StageController::Stage() {
  const LastRunStage* last = Engine::FindCurrentService<LastRunStage>();
  return last != nullptr ? last->stage : nullptr;
}

int32_t StageController::CurrentStageId() {
  const StageController* controller = Instance();
  // The record needs no null check once Awake has finished, because Awake falls back to a local
  // one. 0 is also a real stage id, so it does not tell a caller whether a run exists.
  return controller != nullptr ? controller->stageSave_->SelectedStageId() : 0;
}

ExperienceManager* StageController::Experience() {
  const StageController* controller = Instance();
  // Null has two causes, no controller or a reference that resolves to nothing, and the caller
  // cannot tell them apart. The same goes for the accessors below.
  return controller != nullptr ? controller->experienceManager.Get() : nullptr;
}

Enemy::EnemiesSpawner* StageController::Spawner() {
  const StageController* controller = Instance();
  return controller != nullptr ? controller->enemiesSpawner.Get() : nullptr;
}

DropManager* StageController::Drops() {
  const StageController* controller = Instance();
  return controller != nullptr ? controller->dropManager.Get() : nullptr;
}

StageFieldManager* StageController::FieldManager() {
  const StageController* controller = Instance();
  return controller != nullptr ? controller->fieldManager.Get() : nullptr;
}

AbilityManager* StageController::Abilities() {
  const StageController* controller = Instance();
  return controller != nullptr ? controller->abilityManager.Get() : nullptr;
}

CameraManager* StageController::CameraController() {
  const StageController* controller = Instance();
  return controller != nullptr ? controller->cameraManager.Get() : nullptr;
}

Engine::PlayableDirector* StageController::Director() {
  const StageController* controller = Instance();
  return controller != nullptr ? controller->director.Get() : nullptr;
}

Pool::PoolsManager* StageController::Pools() {
  const StageController* controller = Instance();
  return controller != nullptr ? controller->poolsManager.Get() : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void StageController::Awake() {
  Engine::World& world = *GetWorld();
  world.Services().Register(*this);
  Save::ISaveManager* saveManager = GameController::SaveManager();
  stageSave_ = saveManager != nullptr ? saveManager->GetSave<Save::StageSave>(Save::STAGE_SAVE_KEY) : nullptr;
  if (stageSave_ == nullptr) {
    // The game scene played by itself (a test, the tool's scene runs) has no
    // persistent services: the run still plays, and nothing of it is kept.
    Engine::Log::Write(Engine::LogLevel::Info, "stage.no_save",
                       "StageController: no save manager with a loaded \"Stage\" record; this run is not saved");
    // Does two jobs: it owns the stand-alone record that stageSave_ points to, and its being set
    // is what makes RequestSave do nothing.
    localStageSave_ = std::make_unique<Save::StageSave>();
    stageSave_ = localStageSave_.get();
  }
}

void StageController::Start() {
  // A run that ended on a stopped game (or a menu left at time scale 0)
  // must not start stopped.
  TimeScaleHolds::ReleaseAll();

  stage_ = ResolveStage();
  if (stage_ == nullptr) {
    // On this and the two later early returns runStarted_ stays false, so Update records nothing
    // and OnEnable does not subscribe while the routine waits to leave.
    menuReturn_ = StartRoutine(ReturnToMenuWhenFree());
    return;
  }
  // Stored before the timeline and director checks, so Stage() names this stage even when the run
  // turns straight back to the menu.
  GetWorld()->Services().GetOrAdd<LastRunStage>().stage = stage_;
  GetWorld()->Services().GetOrAdd<RunDamageStatistics>().Clear();
  if (!stage_->timeline) {
    LogError("stage.no_timeline",
             "stage " + std::to_string(stageSave_->SelectedStageId()) + " has no timeline; back to the main menu");
    menuReturn_ = StartRoutine(ReturnToMenuWhenFree());
    return;
  }
  Engine::PlayableDirector* playable = director.Get();
  if (playable == nullptr) {
    LogError("stage.no_director", "the game scene has no director for the stage's timeline; back to the main menu");
    menuReturn_ = StartRoutine(ReturnToMenuWhenFree());
    return;
  }
  // The director needs its asset before the managers are initialised, since the spawner reads the
  // waves through it.
  playable->SetAsset(stage_->timeline.Get());

  const PresetData* preset = testingPreset.Get();
  // A preset placed in the world's services wins over the scene's testingPreset. The chosen one
  // feeds experience, abilities and the start time alike.
  if (const auto* handed = GetWorld()->Services().Get<RunPreset>()) preset = &handed->data;
  // The spawner first: it sizes its pools from the timeline's waves.
  if (Enemy::EnemiesSpawner* spawner = enemiesSpawner.Get()) spawner->Init(playable);
  if (ExperienceManager* experience = experienceManager.Get()) experience->Init(preset);
  if (DropManager* drops = dropManager.Get()) drops->Init();
  if (StageFieldManager* field = fieldManager.Get()) field->Init(*stage_, playable);
  if (AbilityManager* abilities = abilityManager.Get()) {
    const PlayerBehavior* hero = PlayerBehavior::Player();
    abilities->Init(preset, hero != nullptr ? hero->Data() : nullptr);
    // A boss carries its chest only while a chest could still grant something.
    if (Enemy::EnemiesSpawner* spawner = enemiesSpawner.Get()) {
      const Engine::Ref<AbilityManager> manager(abilities);
      // Captures a reference that is resolved on each call, so the spawner can ask after the
      // ability manager is gone. The answer is then true and the boss keeps its chest.
      spawner->HasAvailableAbilities = [manager] {
        const AbilityManager* held = manager.Get();
        return held == nullptr || held->HasAvailableAbilities();
      };
    }
  }
  if (CameraManager* camera = cameraManager.Get()) camera->Init(*stage_);

  if (PlayerBehavior* player = PlayerBehavior::Player()) {
    // Remembers the very hero subscribed to, because Revive and UnsubscribeFromPlayer must act on
    // that one and not on whichever hero is current later.
    player_ = player;
    const Engine::Ref<StageController> self(this);
    playerDied_ = player->onPlayerDied.Add([self] {
      if (StageController* controller = self.Get()) controller->OnGameFailed();
    });
  }
  // Set only after every early return has been passed. The subscription follows before Play, so a
  // stop of this run cannot come before its handler.
  runStarted_ = true;
  SubscribeToDirector();

  const double startTime = RunStartTime(stage_->timeline.Get(), preset, stageSave_->Time());
  playable->SetTime(startTime);
  playable->Play();

  if (stage_->useCustomMusic) GameController::ChangeMusic(stage_->musicName);
}

void StageController::OnEnable() {
  // Start subscribes the first time; this is for a controller switched back on.
  if (runStarted_) SubscribeToDirector();
}

void StageController::Update() {
  if (outcome_ != RunOutcome::Running || !runStarted_) return;
  const Engine::PlayableDirector* playable = director.Get();
  // Only a playing director is recorded. A stopped timeline has rewound, and recording it would
  // overwrite the time the run had reached.
  if (playable == nullptr || playable->State() != Engine::PlayState::Playing) return;
  timeRecorder_.Record(playable->Time(), *stageSave_);
}

void StageController::OnDisable() {
  // Only the director's handler goes here. The hero's stays until OnDestroy, so a death still
  // fails the run while the controller is disabled.
  UnsubscribeFromDirector();
}

void StageController::OnDestroy() {
  UnsubscribeFromDirector();
  UnsubscribeFromPlayer();
  GetWorld()->Services().Unregister(*this);
}

// ---------------------------------------------------------------- the run

const StageData* StageController::ResolveStage() {
  const StagesDatabase* stages = database.Get();
  if (stages == nullptr || stages->StagesCount() == 0) {
    LogError("stage.no_stages", "no stages database with a stage in it; back to the main menu");
    return nullptr;
  }
  const int32_t selected = stageSave_->SelectedStageId();
  if (const StageData* stage = stages->GetStage(selected)) return stage;
  // An edited save, or a shorter list after an update.
  LogError("stage.id_out_of_range", "selected stage " + std::to_string(selected) + " is outside the " +
                                        std::to_string(stages->StagesCount()) + " stages of " +
                                        (database.Path().empty() ? std::string("the database") : database.Path()) +
                                        "; playing stage 0");
  // Written back so that later readers of the record agree with the stage really played: with 7
  // selected out of 5 stages, stage 0 runs and completing it makes 1 the next stage, not 8.
  stageSave_->SetSelectedStageId(0);
  return stages->GetStage(0);
}

void StageController::TimelineStopped(Engine::PlayableDirector&) {
  // A stop that arrives while the object is inactive does not count as completing the stage.
  if (!GetGameObject().ActiveInHierarchy()) return;
  if (outcome_ != RunOutcome::Running) {
    Engine::Log::Write(Engine::LogLevel::Info, "stage.ended_twice",
                       "StageController: the timeline ended after the run had ended; ignored");
    return;
  }
  const StagesDatabase* stages = database.Get();
  const int32_t next = stageSave_->SelectedStageId() + 1;
  // Completing the last stage (or an earlier one again) unlocks nothing.
  if (stages != nullptr && stageSave_->MaxReachedStageId() < next && next < stages->StagesCount()) {
    stageSave_->SetMaxReachedStageId(next);
  }
  // The unlock and this flag are both set before RequestSave, so one save carries both.
  stageSave_->SetIsPlaying(false);
  RequestSave();
  ShowGameScreen(false);
  if (UI::StageCompleteScreen* screen = stageCompletedScreen.Get()) screen->Show();
  TimeScaleHolds::Take(this);
  // Comes last because it raises onRunEnded: listeners find the record updated, the result screen
  // shown and the game already held.
  EndRun(RunOutcome::Completed);
}

void StageController::OnGameFailed() {
  if (outcome_ != RunOutcome::Running) {
    Engine::Log::Write(Engine::LogLevel::Info, "stage.ended_twice",
                       "StageController: the hero died after the run had ended; ignored");
    return;
  }
  // The hold is taken under this controller as its owner. Revive releases it by the same key,
  // while leaving for the menu releases it along with all others.
  TimeScaleHolds::Take(this);
  stageSave_->SetIsPlaying(false);
  RequestSave();
  ShowGameScreen(false);
  if (UI::StageFailedScreen* screen = stageFailedScreen.Get()) screen->Show();
  EndRun(RunOutcome::Failed);
}

void StageController::ResurrectPlayer() {
  StageController* controller = Instance();
  // The only check that a revive is due: Revive itself assumes a failed run, so a running or
  // completed one has to be turned away here.
  if (controller == nullptr || controller->outcome_ != RunOutcome::Failed) {
    Engine::Log::Write(Engine::LogLevel::Warning, "stage.revive_without_failure",
                       "StageController: a revive was asked for while no run had failed; ignored");
    return;
  }
  controller->Revive();
}

void StageController::Revive() {
  // Without a failed screen, EndRun has started a delayed return to the menu. Left running, it
  // would pull the revived hero out of the run.
  StopRoutine(menuReturn_);
  menuReturn_ = {};
  // Back to Running, so Update records time again and the next death or timeline end counts as a
  // fresh ending.
  outcome_ = RunOutcome::Running;
  PlayerBehavior* player = player_.Get();
  // The revived hero gets room to breathe: the horde around it is struck down.
  if (Enemy::EnemiesSpawner* spawner = enemiesSpawner.Get(); spawner != nullptr && player != nullptr) {
    spawner->DealDamageToAllEnemies(player->Damage() * REVIVE_DAMAGE_MULTIPLIER);
  }
  ShowGameScreen(true);
  // A revive granted from elsewhere than the failed screen takes it away too.
  if (UI::StageFailedScreen* screen = stageFailedScreen.Get(); screen != nullptr && screen->IsShown()) screen->Hide();
  if (player != nullptr) player->Revive();
  // The record's isPlaying stays false: a revived run is not continued from the menu.
  TimeScaleHolds::Release(this);
}

void StageController::ReturnToMainMenu() {
  // Releases the holds of every owner, not just this controller's, since the run can be left with
  // the result screen's hold still in place and the next scene must not start stopped.
  TimeScaleHolds::ReleaseAll();
  GameController::LoadMainMenu();
}

void StageController::EndRun(RunOutcome outcome) {
  // Set before anything else, so code reached from here, such as an onRunEnded listener, already
  // sees the run as over.
  outcome_ = outcome;
  const bool completed = outcome == RunOutcome::Completed;
  // A stopped timeline has rewound: a completed run ended at its length.
  double endedAt = 0.0;
  if (const Engine::PlayableDirector* playable = director.Get()) {
    // A 600 s timeline that completes is logged as 600 s. A death at 312.7 is logged as 312 s, as
    // the cast below drops the fraction.
    endedAt = completed ? playable->Duration() : playable->Time();
  }
  Engine::Log::Write(Engine::LogLevel::Info, "stage.run_ended",
                     "StageController: stage " + std::to_string(stageSave_->SelectedStageId()) +
                         (completed ? " completed" : " failed") + " at " +
                         std::to_string(static_cast<int64_t>(endedAt)) + " s");
  const bool hasScreen = completed ? stageCompletedScreen.IsValid() : stageFailedScreen.IsValid();
  if (!hasScreen) {
    // Without its screen the player could neither revive nor leave: the run
    // goes back to the menu by itself.
    Engine::Log::Write(Engine::LogLevel::Warning, "stage.no_result_screen",
                       std::string("StageController: the game scene has no stage ") +
                           (completed ? "complete" : "failed") + " screen; back to the main menu in " +
                           std::to_string(static_cast<int>(NO_RESULT_SCREEN_MENU_DELAY)) + " s");
    menuReturn_ = StartRoutine(ReturnToMenuAfterDelay());
  }
  onRunEnded.Raise(outcome);
}

void StageController::ShowGameScreen(bool shown) {
  if (Engine::UI::Canvas* canvas = gameScreenCanvas.Get()) canvas->SetEnabled(shown);
}

Engine::Routine StageController::ReturnToMenuAfterDelay() {
  // Counts real seconds because both endings hold the game's time before EndRun, and a wait in
  // scaled time would not advance.
  co_await Engine::WaitForSecondsRealtime{NO_RESULT_SCREEN_MENU_DELAY};
  co_await ReturnToMenuWhenFree();
}

Engine::Routine StageController::ReturnToMenuWhenFree() {
  // The scene change that brought the game scene in is still finishing while
  // the scene starts, and a scene change asked for meanwhile would be dropped.
  co_await Engine::WaitUntil{[] { return !GameController::IsLoading(); }};
  ReturnToMainMenu();
}

void StageController::RequestSave() {
  // A save manager may exist and still have given no stage record. The run then writes to the
  // local one, which the manager does not know, so there is nothing to ask it to save.
  if (Save::ISaveManager* saveManager = GameController::SaveManager(); saveManager != nullptr && !localStageSave_) {
    saveManager->Save(true);
  }
}

// ---------------------------------------------------------------- subscriptions

void StageController::SubscribeToDirector() {
  Engine::PlayableDirector* playable = director.Get();
  // A handle that is already set means the handler is in place. Adding a second would run
  // TimelineStopped twice for one stop.
  if (playable == nullptr || !directorStopped_.IsNull()) return;
  const Engine::Ref<StageController> self(this);
  directorStopped_ = playable->onStopped.Add([self](Engine::PlayableDirector& stopped) {
    if (StageController* controller = self.Get()) controller->TimelineStopped(stopped);
  });
}

void StageController::UnsubscribeFromDirector() {
  if (Engine::PlayableDirector* playable = director.Get()) playable->onStopped.Remove(directorStopped_);
  // Clearing the handle is what lets SubscribeToDirector add the handler again when the controller
  // is switched back on.
  directorStopped_ = {};
}

void StageController::UnsubscribeFromPlayer() {
  // If the hero was destroyed first, the reference resolves to null and there is no event left to
  // remove the handler from.
  if (PlayerBehavior* player = player_.Get()) player->onPlayerDied.Remove(playerDied_);
  playerDied_ = {};
  player_.Reset();
}

}  // namespace Brannoch

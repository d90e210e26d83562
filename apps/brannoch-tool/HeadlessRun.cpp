/*
 * Plays the game from its first scene to a summary by looking at the world once after every frame
 * and moving through phases: write the selections into the save, wait for the lobby, press Play or
 * Continue, wait for the stage, watch it until it ends or its time is up, then hold a moment.
 * RunGame calls AfterFrame after each world frame and stops when it returns false. The summary is
 * copied out of the live world, so it has to be collected before the world is closed. Problems are
 * logged as errors, which also decide RunGame's exit code.
 */
#include "apps/brannoch-tool/HeadlessRun.h"

#include <string>
#include <string_view>

#include "apps/brannoch-tool/GameDatabases.h"
#include "engine/content/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/abilities/manager/RunStartingAbilities.h"
#include "game/bosses/BossType.h"
#include "game/core/GameController.h"
#include "game/core/RunDamageStatistics.h"
#include "game/core/RunProbes.h"
#include "game/core/StageData.h"
#include "game/menus/NarrativeSceneController.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/player/CharacterData.h"
#include "game/player/ExperienceManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/quests/QuestManager.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"

namespace Tool {

namespace {

// Game seconds the loading screen and the menus get to bring up the stage;
// the real game takes a few.
constexpr double STAGE_START_LIMIT_SECONDS = 120.0;
// Game seconds played on after the run ended, so the game's deferred save
// and the result screen's first moments happen as they would for a player.
constexpr double END_HOLD_SECONDS = 1.0;

// RunGame counts the errors logged during the run and returns 1 when there are any, so each call
// here also makes the run count as failed.
void LogError(std::string_view id, const std::string& text) {
  Engine::Log::Write(Engine::LogLevel::Error, id, text);
}

// The summary's name of a boss type; its number when it is no member.
std::string BossName(int32_t value) {
  const std::string_view name = Brannoch::Bossfight::BossTypeName(static_cast<Brannoch::Bossfight::BossType>(value));
  return name.empty() ? std::to_string(value) : std::string(name);
}

}  // namespace

HeadlessRun::HeadlessRun(Engine::World& world, const GameRunOptions& options) : world_(world), options_(options) {
  // When the settings cannot be loaded, scenes_ keeps the values it was constructed with.
  if (auto* settings = world.Assets().Load<Brannoch::ProjectSettings>("data/project_settings.json")) {
    scenes_ = *settings;
  }
  // The game scene's ability manager reads them when the run starts.
  if (!options.abilities.empty()) {
    world.Services().GetOrAdd<Brannoch::Abilities::RunStartingAbilities>().types = options.abilities;
  }
}

// Moves at most a step or two through the phases per call and returns false once the run is done.
// The order of the work inside a phase matters, because Collect and the start limit below both
// read phase_.
bool HeadlessRun::AfterFrame() {
  // The start limit, --seconds and the hold at the end are all measured on the unscaled clock; the
  // scaled one serves only for the summary's time when the stage has no director.
  const double now = world_.GetTime().unscaledTime;
  switch (phase_) {
    case Phase::Starting:
      // The first scene has loaded (its objects woke at the end of the first
      // frame): the records are written before any menu reads them.
      phase_ = Phase::Menu;
      // Called after phase_ is set to Menu, since it may set phase_ to Done when a selection
      // cannot be played; the other way round that would be overwritten.
      WriteSelections();
      break;
    case Phase::Menu:
      if (MenuIsUp()) {
        PressLobby();
        phase_ = Phase::Loading;
      }
      break;
    case Phase::Loading:
      // A stage's narrative intro is skipped, as a player in a hurry would.
      if (Brannoch::NarrativeSceneController* intro = Brannoch::NarrativeSceneController::Instance()) {
        if (intro->HasStarted() && !intro->IsFinished()) intro->Skip();
      }
      // Asked before StageIsUp, so that a press that led nowhere ends the run at once instead of
      // waiting for the start limit.
      if (LobbyRefused()) {
        LogError("run.lobby_refused", std::string("the lobby's ") + (options_.continueRun ? "Continue" : "Play") +
                                          " started nothing: the selected stage is not reached or not playable");
        Collect();
        phase_ = Phase::Done;
      } else if (StageIsUp()) {
        stageStartUnscaled_ = now;
        stageStartScaled_ = world_.GetTime().time;
        phase_ = Phase::Playing;
        WhilePlaying(now);  // --seconds 0 stops at the stage's first moment
      }
      break;
    case Phase::Playing:
      WhilePlaying(now);
      break;
    case Phase::Ending:
      // The summary was already collected when the run ended, so this hold does not change it. A
      // run that ended at 61.5 s is done at the first frame at or after 62.5 s.
      if (now - endUnscaled_ >= END_HOLD_SECONDS) phase_ = Phase::Done;
      break;
    case Phase::Done:
      break;
  }
  // Counted from the start of the world's clock, not from the start of the phase, so menus and
  // loading share the 120 seconds. It stands after the switch so that a stage that came up in this
  // very frame is not given up.
  if ((phase_ == Phase::Menu || phase_ == Phase::Loading) && now >= STAGE_START_LIMIT_SECONDS) {
    LogError("run.stage_not_started", "the stage did not start within " +
                                          std::to_string(static_cast<int>(STAGE_START_LIMIT_SECONDS)) +
                                          " s of game time (the game stood in the " +
                                          (phase_ == Phase::Menu ? "menus" : "loading screen") + ")");
    Collect();
    phase_ = Phase::Done;
  }
  return phase_ != Phase::Done;
}

// Checks for both ways a stage stops. A finished run goes on into Ending; one cut off by --seconds
// is done at once and reported as running. When both happen in the same frame, the finished run
// wins.
void HeadlessRun::WhilePlaying(double now) {
  // First, so that a summary collected in this frame has this frame's stage time.
  RememberStageTime();
  const bool ended = Outcome() != Brannoch::RunOutcome::Running;
  if (ended || now - stageStartUnscaled_ >= options_.seconds) {
    // Before phase_ changes: Collect compares the selections with what was played only while the
    // phase is still Playing.
    Collect();
    endUnscaled_ = now;
    phase_ = ended ? Phase::Ending : Phase::Done;
  }
}

// For runs that stop without collecting: a selection that was refused, a game that asked to quit,
// or a platform that closed. RunGame calls it after its loop, while the world still exists.
void HeadlessRun::CollectIfMissing() {
  if (!collected_) Collect();
}

Brannoch::Save::SaveManager* HeadlessRun::Saves() const {
  return world_.Services().Get<Brannoch::Save::SaveManager>();
}

// Null when the world has no save manager, so callers check before they read or write the record.
Brannoch::Save::StageSave* HeadlessRun::StageRecord() const {
  Brannoch::Save::SaveManager* saves = Saves();
  return saves != nullptr ? saves->GetSave<Brannoch::Save::StageSave>(Brannoch::Save::STAGE_SAVE_KEY) : nullptr;
}

void HeadlessRun::WriteSelections() {
  // Nothing was asked for, so the save is left as it is. A preset's stage arrives here as
  // options_.stage, because RunGame copies it there.
  if (!options_.stage && !options_.character && !options_.continueRun) return;
  Brannoch::Save::SaveManager* saves = Saves();
  if (saves == nullptr) {
    LogError("run.no_save_manager",
             "the first scene has no save manager: --stage, --character and --continue cannot be honoured");
    return;
  }
  // Checked before anything is written, so an id outside a database leaves both records as they
  // were.
  if (!SelectionsExist()) {
    phase_ = Phase::Done;
    return;
  }
  if (options_.stage) {
    if (Brannoch::Save::StageSave* stage = StageRecord()) {
      // The reached stage is only ever raised: with 5 reached, --stage 3 leaves it at 5 and
      // --stage 7 makes it 7.
      if (stage->MaxReachedStageId() < *options_.stage) stage->SetMaxReachedStageId(*options_.stage);
      stage->SetSelectedStageId(*options_.stage);
    }
  }
  if (options_.character) {
    if (auto* characters = saves->GetSave<Brannoch::Save::CharactersSave>(Brannoch::Save::CHARACTERS_SAVE_KEY)) {
      if (!characters->HasCharacterBeenBought(*options_.character)) {
        characters->AddBoughtCharacter(*options_.character);
      }
      characters->SetSelectedCharacterId(*options_.character);
    }
  }
  if (options_.continueRun) {
    const Brannoch::Save::StageSave* stage = StageRecord();
    if (stage == nullptr || !stage->IsPlaying()) {
      LogError("run.nothing_to_continue", "--continue: the data folder holds no run in progress");
      phase_ = Phase::Done;
    }
  }
}

bool HeadlessRun::SelectionsExist() const {
  if (options_.stage) {
    const auto* stages = world_.Assets().Load<Brannoch::StagesDatabase>(STAGES_DATABASE);
    // Ids start at 0, so the count itself is already out of range: with 8 stages, 7 is accepted
    // and 8 refused. A database that does not load refuses nothing here; what was really played is
    // compared in CheckSelectionsPlayed.
    if (stages != nullptr && *options_.stage >= stages->StagesCount()) {
      LogError("run.unknown_stage", "--stage " + std::to_string(*options_.stage) + ": " + STAGES_DATABASE + " has " +
                                        std::to_string(stages->StagesCount()) + " stages (0 to " +
                                        std::to_string(stages->StagesCount() - 1) + "); nothing was played");
      return false;
    }
  }
  if (options_.character) {
    const auto* characters = world_.Assets().Load<Brannoch::CharactersDatabase>(CHARACTERS_DATABASE);
    if (characters != nullptr && *options_.character >= characters->CharactersCount()) {
      LogError("run.unknown_character",
               "--character " + std::to_string(*options_.character) + ": " + CHARACTERS_DATABASE + " has " +
                   std::to_string(characters->CharactersCount()) + " characters (0 to " +
                   std::to_string(characters->CharactersCount() - 1) + "); nothing was played");
      return false;
    }
  }
  return true;
}

bool HeadlessRun::SceneIsUp(const std::string& name) const {
  const Engine::Scene* scene = world_.Scenes().GetSceneByName(name);
  // Any load in progress counts against it, even that of another scene.
  return scene != nullptr && scene->IsLive() && !world_.Scenes().IsLoading();
}

// True only from the second frame in a row in which the lobby exists and nothing loads; a load or
// a missing lobby starts the count again. The first such frame counts to 1 and is refused, the
// next counts to 2 and is taken.
bool HeadlessRun::MenuIsUp() {
  if (Brannoch::UI::LobbyWindowBehavior::Instance() == nullptr || world_.Scenes().IsLoading()) {
    menuFrames_ = 0;
    return false;
  }
  return ++menuFrames_ > 1;
}

bool HeadlessRun::StageIsUp() const {
  if (!SceneIsUp(scenes_.GameSceneName())) return false;
  const Engine::PlayableDirector* director = Brannoch::StageController::Director();
  // A paused director counts as started; a stage without a director is up as soon as its scene is.
  return director == nullptr || director->State() != Engine::PlayState::Stopped;
}

void HeadlessRun::PressLobby() {
  // Not checked for null: it is called only in the frame in which MenuIsUp has just found the
  // lobby.
  Brannoch::UI::LobbyWindowBehavior* lobby = Brannoch::UI::LobbyWindowBehavior::Instance();
  if (options_.continueRun) {
    lobby->Continue();
  } else {
    lobby->Play();
  }
  pressedFrame_ = world_.GetTime().frameCount;
}

bool HeadlessRun::LobbyRefused() const {
  // The press gets two frames to take effect: pressed in frame 100, it is first judged in frame
  // 103. After that, it was refused if nothing loads, the lobby is still there and a single scene
  // is loaded.
  return world_.GetTime().frameCount > pressedFrame_ + 2 && !Brannoch::GameController::IsLoading() &&
         !world_.Scenes().IsLoading() && Brannoch::UI::LobbyWindowBehavior::Instance() != nullptr &&
         world_.Scenes().LoadedSceneCount() == 1;
}

Brannoch::RunOutcome HeadlessRun::Outcome() const {
  const Brannoch::StageController* stage = Brannoch::StageController::Instance();
  // Without a stage controller the run counts as still running, so it is then ended by --seconds,
  // not by an outcome.
  return stage != nullptr ? stage->Outcome() : Brannoch::RunOutcome::Running;
}

void HeadlessRun::RememberStageTime() {
  const Engine::PlayableDirector* director = Brannoch::StageController::Director();
  // Kept only while the director plays, because it rewinds when it stops; the last value then
  // remains for the summary of a failed run.
  if (director != nullptr && director->State() == Engine::PlayState::Playing) stageTime_ = director->Time();
}

// Copies everything the summary reports out of the world. Each part of the game may be absent, as
// when the stage never started, and its fields then keep their defaults or take a fallback.
void HeadlessRun::Collect() {
  collected_ = true;
  switch (Outcome()) {
    case Brannoch::RunOutcome::Completed:
      summary_.result = RunSummary::COMPLETED;
      break;
    case Brannoch::RunOutcome::Failed:
      summary_.result = RunSummary::FAILED;
      break;
    case Brannoch::RunOutcome::Running:
      summary_.result = RunSummary::RUNNING;
      break;
  }
  const Brannoch::Save::StageSave* record = StageRecord();
  if (Brannoch::StageController::Instance() != nullptr) {
    summary_.stage = Brannoch::StageController::CurrentStageId();
  } else {
    // Without a stage controller no stage is up, so the stage is the one selected in the save,
    // else the one asked for, else 0.
    summary_.stage = record != nullptr ? record->SelectedStageId() : options_.stage.value_or(0);
  }
  const Engine::PlayableDirector* director = Brannoch::StageController::Director();
  if (director != nullptr && Outcome() == Brannoch::RunOutcome::Completed) {
    // The director rewinds as it stops at the end; the run got to the end.
    summary_.time = director->Duration();
  } else if (director != nullptr) {
    summary_.time = stageTime_;
  } else if (phase_ == Phase::Playing) {
    // stageStartScaled_ is set as the stage comes up, so the difference means something only in
    // the Playing phase.
    summary_.time = world_.GetTime().time - stageStartScaled_;
  }
  if (const Brannoch::ExperienceManager* xp = Brannoch::ExperienceManager::Instance()) {
    // Levels count from 0 in the game and from 1 in the summary, here and for the abilities below.
    summary_.level = xp->Level() + 1;
  }
  // The spawner's counter, not the record's: a record holds the kills of
  // an earlier run until a spawner starts this one.
  const auto* kills = world_.Services().Get<Brannoch::IKillCounter>();
  summary_.kills = kills != nullptr ? kills->KillCount() : 0;
  if (Brannoch::Save::SaveManager* saves = Saves()) {
    if (auto* gold = saves->GetSave<Brannoch::Save::CurrencySave>(Brannoch::Save::TEMP_GOLD_SAVE_KEY)) {
      summary_.gold = gold->Amount();
    }
  }
  if (const Brannoch::AbilityManager* abilities = Brannoch::AbilityManager::Instance()) {
    // Emptied before it is filled, so that collecting again would replace the list instead of
    // doubling it.
    summary_.abilities.clear();
    const auto* damage = world_.Services().Get<Brannoch::RunDamageStatistics>();
    for (const Brannoch::Abilities::HeldAbility& held : abilities->Held()) {
      const Brannoch::AbilityType type = held.data->GetAbilityType();
      summary_.abilities.push_back({std::string(Brannoch::AbilityTypeName(type)), held.level + 1,
                                    damage != nullptr ? damage->DamageOf(type) : 0.0});
    }
  }
  if (const auto* fights = world_.Services().Get<Brannoch::IBossFights>()) {
    Brannoch::BossFightRecord fight;
    // `boss` is the last fight alone, while `bosses` below lists the fights by index; `fight` is
    // reused as the buffer for both.
    if (fights->LastFight(fight)) {
      summary_.boss = BossSummary{.type = BossName(fight.bossType), .killed = fight.killed, .time = fight.seconds};
    }
    summary_.bosses.clear();
    for (int32_t i = 0; i < fights->FightCount(); ++i) {
      if (!fights->FightAt(i, fight)) continue;
      summary_.bosses.push_back({.type = BossName(fight.bossType), .killed = fight.killed, .time = fight.seconds});
    }
  }
  if (const Game::Quests::QuestManager* quests = Game::Quests::QuestManager::Of(world_);
      quests != nullptr && quests->QuestAccepted()) {
    // Set only for an accepted quest, so a quest that was never taken up does not look like one
    // that was failed.
    summary_.quest = QuestSummary{.completed = quests->QuestCompleted(), .targets = quests->CompletedRescues()};
  }
  if (phase_ == Phase::Playing) CheckSelectionsPlayed();
}

// Catches a game that quietly fell back on another stage or hero than the one asked for. It logs
// an error and leaves the summary with what was really played.
void HeadlessRun::CheckSelectionsPlayed() const {
  if (options_.stage && summary_.stage != *options_.stage) {
    LogError("run.other_stage", "--stage " + std::to_string(*options_.stage) + " was asked for but stage " +
                                    std::to_string(summary_.stage) + " was played (see the log above)");
  }
  const Brannoch::PlayerBehavior* player = Brannoch::PlayerBehavior::Player();
  if (!options_.character || player == nullptr) return;
  const Brannoch::CharactersDatabase* characters = player->charactersDatabase.Get();
  // Compares the player's data with the database entry of the requested id; without a player or a
  // database there is nothing to compare, and no error is logged.
  if (characters != nullptr && characters->GetCharacterData(*options_.character) != player->Data()) {
    LogError("run.other_character", "--character " + std::to_string(*options_.character) +
                                        " was asked for but the game has " +
                                        std::to_string(characters->CharactersCount()) +
                                        " characters and played another one (see the log above)");
  }
}

}  // namespace Tool

/*
 * Keeps a run's experience and level and turns gains into level-ups. Init checks the table and
 * takes the starting state from a preset, a fresh record or a continued one. AddXP scales a gain,
 * saves it and chooses between one level at once and a routine that spreads several out; while
 * raisingLevels_ is set it only adds, and the routine does the raising. Both ways go through
 * IncreaseLevel, which pays the requirement, saves, looks up the next one and tells the listeners
 * last.
 */
#include "game/player/ExperienceManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "game/core/GameController.h"
#include "game/core/StageData.h"
#include "game/player/ExperienceUI.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "game/services/audio/AudioManager.h"

namespace Brannoch {

ExperienceManager* ExperienceManager::Instance() { return Engine::FindCurrentService<ExperienceManager>(); }

void ExperienceManager::Awake() { GetWorld()->Services().Register(*this); }

void ExperienceManager::OnDisable() {
  // Disabling stops the routine; whatever it had left waits for the next gain.
  raisingLevels_ = false;
  raiseRoutine_ = {};
}

void ExperienceManager::OnDestroy() {
  if (Engine::World* world = GetWorld()) world->Services().Unregister(*this);
}

// Each path leaves table_ with at least one level and only finite requirements above 0.
// ShowProgress divides by one of them without a check of its own.
void ExperienceManager::PrepareTable() {
  // Set ahead of the early returns, so a missing or faulty table is not checked and logged again
  // at the next gain.
  tablePrepared_ = true;
  const ExperienceData* authored = experienceData.Get();
  if (authored == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "experience.no_table",
                       "ExperienceManager: no experience table is set; every level costs " +
                           std::to_string(static_cast<int>(ExperienceData::SAFE_LEVEL_XP)) + " experience");
    table_ = ExperienceData{}.Usable();
    return;
  }
  const std::vector<ExperienceData::Fault> faults = authored->Faults();
  if (!faults.empty()) {
    table_ = authored->Usable();
    Engine::Log::Write(Engine::LogLevel::Error, "experience.bad_table",
                       "ExperienceManager: " + experienceData.Path() + ":" + faults.front().location + ": " +
                           faults.front().message + "; playing " + std::to_string(table_.levels.size()) +
                           " level(s) of it, the last repeating");
    return;
  }
  table_ = *authored;
}

Save::StageSave* ExperienceManager::StageRecord() const {
  Save::ISaveManager* saves = GameController::SaveManager();
  // The world's own save manager is the fallback when the game controller has none. With neither,
  // the result is null and the run goes on without being saved.
  if (saves == nullptr && GetWorld() != nullptr) saves = GetWorld()->Services().Get<Save::SaveManager>();
  return saves != nullptr ? saves->GetSave<Save::StageSave>(Save::STAGE_SAVE_KEY) : nullptr;
}

void ExperienceManager::WriteRecord(bool withLevel) {
  Save::StageSave* record = StageRecord();
  if (record == nullptr) return;
  record->SetXP(xp_);
  if (withLevel) record->SetXPLEVEL(level_);
}

ExperienceUI* ExperienceManager::Bar() const {
  if (ExperienceUI* bar = experienceUI.Get()) return bar;
  return GetWorld() != nullptr ? GetWorld()->Services().Get<ExperienceUI>() : nullptr;
}

void ExperienceManager::ShowProgress() {
  if (ExperienceUI* bar = Bar()) bar->SetProgress(xp_ / targetXP_);
}

void ExperienceManager::ShowLevel() {
  if (ExperienceUI* bar = Bar()) bar->SetLevelText(level_ + 1);
}

void ExperienceManager::Init(const PresetData* testingPreset) {
  PrepareTable();
  // A routine left over from an earlier Init would go on raising levels in the new run.
  if (!raiseRoutine_.IsNull()) StopRoutine(raiseRoutine_);
  raiseRoutine_ = {};
  raisingLevels_ = false;
  xp_ = 0.0f;
  level_ = 0;
  Save::StageSave* record = StageRecord();
  if (testingPreset != nullptr) {
    // A preset start has no experience toward the next level and leaves the record untouched here.
    level_ = std::clamp(testingPreset->XPLevel(), 0, MAX_LEVEL);
  } else if (record == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Info, "experience.no_save",
                       "ExperienceManager: no stage record; this run's level starts at 0 and is not kept");
  } else if (record->ResetStageData()) {
    record->SetXPLEVEL(0);
    record->SetXP(0.0f);
  } else {
    level_ = record->XPLEVEL();
    xp_ = record->XP();
    // An edited or damaged record must not start the run in a state no play reaches.
    if (level_ < 0 || level_ > MAX_LEVEL) {
      Engine::Log::Write(Engine::LogLevel::Warning, "experience.bad_saved_level",
                         "ExperienceManager: saved level " + std::to_string(level_) + " is out of range; using 0");
      level_ = 0;
    }
    if (!std::isfinite(xp_) || xp_ < 0.0f) {
      Engine::Log::Write(Engine::LogLevel::Warning, "experience.bad_saved_xp",
                         "ExperienceManager: saved experience is not a number of 0 or more; using 0");
      xp_ = 0.0f;
    }
  }
  targetXP_ = table_.GetXP(level_);
  ShowLevel();
  // A stretched bar has its width once the UI has laid out, after this frame's start.
  if (IsActiveAndEnabled()) {
    StartRoutine(ShowProgressNextFrame());
  } else {
    ShowProgress();
  }
}

Engine::Routine ExperienceManager::ShowProgressNextFrame() {
  co_await Engine::NextFrame{};
  ShowProgress();
}

void ExperienceManager::AddXP(float xp) {
  if (!tablePrepared_) PrepareTable();
  const PlayerBehavior* player = PlayerBehavior::Player();
  const float gain = (player != nullptr ? player->XPMultiplier() : 1.0f) * xp;
  // The product is tested, not xp alone, so a bad multiplier is caught too. A NaN let into xp_
  // would fail each comparison with targetXP_ and no level would be reached again.
  if (!std::isfinite(gain) || gain < 0.0f) {
    Engine::Log::Write(Engine::LogLevel::Warning, "experience.bad_gain",
                       "ExperienceManager: refused a gain of " + std::to_string(xp) + " x multiplier " +
                           std::to_string(player != nullptr ? player->XPMultiplier() : 1.0f));
    return;
  }
  // A sum past the float range would be infinite, and taking a requirement off infinity leaves it
  // infinite.
  xp_ = std::min(xp_ + gain, FLT_MAX);
  WriteRecord(false);
  // The levels still being raised one by one take this gain along; raising
  // one here as well would give two in one frame, one of them while the
  // level-up window is open.
  if (!raisingLevels_ && xp_ >= targetXP_) {
    // True when the experience covers two levels. With requirements 5 and 7.5, a total of 12.5
    // starts the routine, while 8 raises one level here and leaves 3.
    if (xp_ >= targetXP_ + table_.GetXP(level_ < MAX_LEVEL ? level_ + 1 : level_)) {
      // Set before the routine starts, so a listener that adds experience during a level-up can't
      // start a second one.
      raisingLevels_ = true;
      raiseRoutine_ = IsActiveAndEnabled() ? StartRoutine(RaiseLevelsRoutine()) : Engine::RoutineHandle{};
      if (raiseRoutine_.IsNull()) {
        raisingLevels_ = false;
        IncreaseLevel();  // an inactive manager runs no routine: one level now, the rest with the next gain
      }
    } else {
      IncreaseLevel();
    }
  }
  ShowProgress();
}

Engine::Routine ExperienceManager::RaiseLevelsRoutine() {
  // Both values are read again after each wait, so gains made meanwhile count. A total of 20
  // against 5, 7.5 and 9 raises two levels and stops with 7.5 left.
  while (xp_ >= targetXP_ && level_ < MAX_LEVEL) {
    IncreaseLevel();
    co_await Engine::WaitForSeconds{LEVEL_UP_WAIT_SECONDS};
  }
  raisingLevels_ = false;
  raiseRoutine_ = {};
  // IncreaseLevel updates only the label, so the bar is redrawn here for the final surplus.
  ShowProgress();
}

void ExperienceManager::IncreaseLevel() {
  if (level_ >= MAX_LEVEL) return;
  if (!tablePrepared_) PrepareTable();
  level_ += 1;
  // Called from outside with too little experience, the level is a gift, not a debt.
  xp_ = std::max(0.0f, xp_ - targetXP_);
  WriteRecord(true);
  // Moves on only after the old requirement has been taken off; done earlier, the level would be
  // charged at the next one's price.
  targetXP_ = table_.GetXP(level_);
  ShowLevel();
  if (Engine::World* world = GetWorld()) {
    if (auto* audio = world->Services().Get<Audio::AudioManager>()) audio->PlaySound(LEVEL_UP_HASH, 1.0f, 1.0f);
  }
  // Raised last, so listeners read the new level, surplus and requirement, already written to the
  // record if there is one.
  onXpLevelChanged.Raise(level_);
}

}  // namespace Brannoch

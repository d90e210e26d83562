#pragma once
// The hero's experience and level during a run. Experience comes from gems,
// scaled by the hero's XP multiplier; each requirement met raises the level,
// plays "Level Up" and tells the ability manager (onXpLevelChanged), which
// offers a choice. Level and progress go to the stage record at every
// change, so a continued run picks up where it stopped.
//
// A gem worth several levels raises one at once and each further one after
// a short wait of game time. The level-up window stops game time, so the
// next level waits until the choice is made: every level is offered on its
// own.
//
// The table is checked when the run starts: a broken one (no level, a
// requirement of 0) logs an error and the usable part of it is played, never
// a level-up loop or a crash.
#include <cstdint>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/StringHash.h"
#include "engine/time/Routine.h"
#include "game/player/ExperienceData.h"
#include "game/player/ExperienceUI.h"

namespace Brannoch {

namespace Save {
class StageSave;
}
struct PresetData;

class ExperienceManager : public Engine::Behaviour {
  ENGINE_COMPONENT(ExperienceManager)

 public:
  static constexpr int32_t LEVEL_UP_HASH = Engine::StringHash("Level Up");
  // Game seconds between the levels of one large gain; stands still while
  // the game is stopped.
  static constexpr float LEVEL_UP_WAIT_SECONDS = 0.001f;

  // The manager of the current world's game scene, or null.
  static ExperienceManager* Instance();

  Engine::AssetRef<ExperienceData> experienceData;  // "player/experience_data.json"
  Engine::Ref<ExperienceUI> experienceUI;           // unset: the bar the world has, if any

  void Fields(Engine::FieldVisitor& v) override {
    v("experienceData", experienceData);
    v("experienceUI", experienceUI);
  }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Start of a run: the preset's level (development starts), else a fresh
  // run from level 0 (the record zeroed) or a continued one from the record.
  void Init(const PresetData* testingPreset);
  // Raw experience, before the hero's multiplier (a gem's worth). A gain
  // below 0 or not a number is refused with a warning.
  void AddXP(float xp);
  // One level up: the surplus carries over.
  void IncreaseLevel();

  int32_t Level() const { return level_; }  // from 0; shown as Level + 1
  float XP() const { return xp_; }          // toward the next level
  float TargetXP() const { return targetXP_; }
  // The requirements being played (the authored table once checked).
  const ExperienceData& Table() const { return table_; }
  // True while the levels of one large gain are being raised one by one.
  bool IsRaisingLevels() const { return raisingLevels_; }

  Engine::Event<int32_t> onXpLevelChanged;  // the new level

 protected:
  int32_t level_ = 0;
  float xp_ = 0.0f;
  float targetXP_ = 1.0f;

 private:
  // The highest level: the label's Level + 1 must still be a number.
  static constexpr int32_t MAX_LEVEL = INT32_MAX - 1;

  void PrepareTable();
  Engine::Routine RaiseLevelsRoutine();
  Engine::Routine ShowProgressNextFrame();
  void ShowProgress();
  void ShowLevel();
  // Looked up at each use: the save manager may replace its records.
  Save::StageSave* StageRecord() const;
  void WriteRecord(bool withLevel);
  ExperienceUI* Bar() const;

  ExperienceData table_;
  bool tablePrepared_ = false;
  bool raisingLevels_ = false;
  Engine::RoutineHandle raiseRoutine_;
};

}  // namespace Brannoch

/*
 * Keeps stage progress and the current run as plain fields that Members passes to a visitor by
 * name. Setters write the fields directly, so Flush has no work; selecting a stage also raises an
 * event.
 */
#pragma once
// Stage progress and the state of the run in progress ("Stage").
#include <cstdint>

#include "engine/core/Event.h"
#include "game/save/RecordMembers.h"

namespace Brannoch::Save {

class StageSave final : public Record<StageSave> {
 public:
  static constexpr std::string_view TYPE_NAME = "StageSave";

  int32_t maxReachedStageId = 0;
  int32_t selectedStageId = 0;
  bool isPlaying = false;
  float time = 0.0f;  // seconds of timeline time of the run in progress
  bool resetAbilities = false;
  int32_t xpLevel = 0;
  float xp = 0.0f;
  int32_t enemiesKilled = 0;
  bool loadedBefore = false;
  bool stage1IntroPlayed = false;

  // Left out of Members, so listeners are not part of the record's data.
  Engine::Event<int32_t> onSelectedStageChanged;

  template <class V>
  void Members(V& v) {
    v("maxReachedStageId", maxReachedStageId);
    v("selectedStageId", selectedStageId);
    v("isPlaying", isPlaying);
    v("time", time);
    v("resetAbilities", resetAbilities);
    v("xpLevel", xpLevel);
    v("xp", xp);
    v("enemiesKilled", enemiesKilled);
    v("loadedBefore", loadedBefore);
    v("stage1IntroPlayed", stage1IntroPlayed);
  }

  int32_t SelectedStageId() const { return selectedStageId; }
  int32_t MaxReachedStageId() const { return maxReachedStageId; }
  // Stage ids start at 0, which is also the default selection.
  bool IsFirstStageSelected() const { return selectedStageId == 0; }
  bool IsPlaying() const { return isPlaying; }
  void SetIsPlaying(bool value) { isPlaying = value; }
  float Time() const { return time; }
  void SetTime(float value) { time = value; }
  // Only reads the resetAbilities flag; it resets nothing itself.
  bool ResetStageData() const { return resetAbilities; }
  void SetResetStageData(bool value) { resetAbilities = value; }
  int32_t XPLEVEL() const { return xpLevel; }
  void SetXPLEVEL(int32_t value) { xpLevel = value; }
  float XP() const { return xp; }
  void SetXP(float value) { xp = value; }
  int32_t EnemiesKilled() const { return enemiesKilled; }
  void SetEnemiesKilled(int32_t value) { enemiesKilled = value; }

  // The field is set before the event, so a listener that calls SelectedStageId() sees the new id.
  // The event is raised even when the id is unchanged, and writing the field directly raises none.
  void SetSelectedStageId(int32_t id) {
    selectedStageId = id;
    onSelectedStageChanged.Raise(id);
  }
  // Does not compare with the old value: a lower id lowers the recorded progress.
  void SetMaxReachedStageId(int32_t id) { maxReachedStageId = id; }
  void Flush() override {}
};

}  // namespace Brannoch::Save

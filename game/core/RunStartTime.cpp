/*
 * Works out where on the timeline a run begins: a preset's start time wins, otherwise the saved
 * time counts, pulled back when it falls inside a boss clip.
 */
#include "game/core/RunStartTime.h"

#include "engine/timeline/TimelineAsset.h"
#include "game/core/StageData.h"

namespace Brannoch {

double ContinuedRunStartTime(const Engine::TimelineAsset& timeline, double savedTime) {
  for (const auto& track : timeline.tracks) {
    if (track == nullptr || track->TypeName() != BOSS_TRACK_TYPE_NAME) continue;
    for (const auto& clip : track->clips) {
      if (clip == nullptr || clip->TypeName() != BOSS_CLIP_TYPE_NAME) continue;
      // With a boss clip from 60 to 90, a saved 75 or 90 gives 60.
      if (clip->start <= savedTime && savedTime <= clip->End()) return clip->start;
    }
  }
  return savedTime;
}

double RunStartTime(const Engine::TimelineAsset* timeline, const PresetData* testingPreset, double savedTime) {
  if (testingPreset != nullptr) return testingPreset->StartTime();
  return timeline != nullptr ? ContinuedRunStartTime(*timeline, savedTime) : savedTime;
}

}  // namespace Brannoch

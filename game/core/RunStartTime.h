#pragma once
// Where on the stage's timeline a run starts. A fresh run starts at 0 and a
// continued one at the time the stage record kept, except that a run left
// during a boss fight starts that fight again from its beginning: the fence,
// the boss and its health bar are built when the boss clip starts, so
// resuming in the middle of one would leave the hero in an empty arena.
// A developer preset overrides both.
#include <string_view>

namespace Engine {
struct TimelineAsset;
}

namespace Brannoch {

struct PresetData;

// The timeline type names of the boss fight's track and clip, the names the
// boss fight registers them under. Matched by name so the run needs nothing
// of the fight itself.
inline constexpr std::string_view BOSS_TRACK_TYPE_NAME = "BossTrack";
inline constexpr std::string_view BOSS_CLIP_TYPE_NAME = "Boss";

// `savedTime` moved back to the start of the first boss clip (boss tracks in
// track order, clips in clip order) that contains it, both ends included;
// otherwise `savedTime` itself.
double ContinuedRunStartTime(const Engine::TimelineAsset& timeline, double savedTime);

// The preset's start time when a preset is given, else the continued-run
// rule on `savedTime` (0 for a fresh run). A null timeline has no boss clips.
double RunStartTime(const Engine::TimelineAsset* timeline, const PresetData* testingPreset, double savedTime);

}  // namespace Brannoch

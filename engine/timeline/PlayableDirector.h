#pragma once
// Plays a timeline asset: owns the graph of clip behaviours built from it and
// moves the play head on scaled game time (time scale 0 holds it), so clips
// start, run and end as the head passes them. Evaluated once per frame after
// the routines (TimelineSystem). The stopped event is raised when the head
// reaches the end, and only then: not on Pause, not on Stop.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

enum class PlayState { Stopped = 0, Playing = 1, Paused = 2 };

class PlayableDirector final : public Behaviour {
  ENGINE_COMPONENT(PlayableDirector)

 public:
  // Authored.
  AssetRef<TimelineAsset> playableAsset;
  bool playOnAwake = false;

  Event<PlayableDirector&> onStopped;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Stops what plays and forgets the old graph; the new one is built on Play.
  void SetAsset(TimelineAsset* asset);
  const TimelineAsset* Asset() const { return playableAsset.Get(); }

  // From the current time (0, or what SetTime gave). When paused, resumes.
  void Play();
  void Pause();
  // Clips under the head get their start call again at the next evaluation.
  void Resume();
  // Ends the running clips and rewinds to 0; raises nothing.
  void Stop();
  // Jumps the head (no clip in between is played); the clips under it start
  // there at the next evaluation, with their local time in the middle.
  void SetTime(double seconds);
  double Time() const { return time_; }
  double Duration() const;
  PlayState State() const { return state_; }

  // The behaviour created for `clip` (null before the graph is built).
  ClipBehaviour* BehaviourOf(const TimelineClip& clip) const;

  // One frame: `deltaTime` scaled seconds. Called by TimelineSystem.
  void Evaluate(float deltaTime);
  // The enabled ones of the current world.
  static const std::vector<PlayableDirector*>& All();

 private:
  struct Instance {
    const TimelineTrack* track = nullptr;
    TimelineClip* clip = nullptr;
    std::unique_ptr<ClipBehaviour> behaviour;
    bool active = false;
  };
  enum class Step : uint8_t { End = 0, Skip = 1, Start = 2 };
  struct Due {
    double time;
    Step step;
    uint32_t instance;
  };
  void BuildGraph();
  ClipPlayback PlaybackOf(const Instance& instance, float deltaTime);
  bool Changed(uint64_t generation) const { return generation != generation_; }

  std::vector<Instance> graph_;  // by clip start, then track order
  bool graphBuilt_ = false;
  double time_ = 0.0;
  PlayState state_ = PlayState::Stopped;
  bool hold_ = false;           // the next evaluation does not move the head
  bool resumePending_ = false;  // the next evaluation restarts the clips under the head
  uint64_t generation_ = 0;     // moves on with every play-state change, so callbacks can stop an evaluation
  std::vector<Due> due_;
  size_t registryIndex_ = SIZE_MAX;
  std::vector<PlayableDirector*>* list_ = nullptr;  // its world's list, once enabled
};

}  // namespace Engine

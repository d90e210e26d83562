/*
 * Moves a play head along a timeline and calls clip behaviours as it enters, covers and leaves
 * them. Play, Resume and SetTime only set state for the next Evaluate to act on, while Pause and
 * Stop call the clips directly. These methods raise generation_, and the loops compare it after
 * their callbacks, so a clip that pauses or stops the director ends the pass that called it. The
 * graph is built on demand and holds raw pointers into the asset, which must therefore outlive it.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/scene/WorldComponents.h"

namespace Engine {

const std::vector<PlayableDirector*>& PlayableDirector::All() { return WorldComponents<PlayableDirector>::OfCurrentWorld(); }

void PlayableDirector::Fields(FieldVisitor& v) {
  v("playableAsset", playableAsset);
  v("playOnAwake", playOnAwake);
}

void PlayableDirector::Awake() {
  if (playOnAwake) Play();
}

void PlayableDirector::OnEnable() {
  WorldComponents<PlayableDirector>::Add(*this, list_, registryIndex_);
}

void PlayableDirector::OnDisable() {
  WorldComponents<PlayableDirector>::Remove(*this, list_, registryIndex_, [](PlayableDirector& m) -> size_t& { return m.registryIndex_; });
}

void PlayableDirector::OnDestroy() {
  OnDisable();
  ++generation_;
  graph_.clear();
}

void PlayableDirector::SetAsset(TimelineAsset* asset) {
  Stop();
  playableAsset = AssetRef<TimelineAsset>(asset == playableAsset.Get() ? playableAsset.Path() : std::string(), asset);
  graph_.clear();
  graphBuilt_ = false;
}

double PlayableDirector::Duration() const { return playableAsset ? playableAsset->duration : 0.0; }

void PlayableDirector::BuildGraph() {
  graph_.clear();
  graphBuilt_ = true;
  if (!playableAsset) return;
  for (const auto& track : playableAsset->tracks) {
    for (const auto& clip : track->clips) {
      track->PrepareClip(*clip);
      graph_.push_back({track.get(), clip.get(), clip->CreateBehaviour(*track), false});
    }
  }
  // Stable, so clips with equal starts keep track order, which is also their order in the
  // per-frame calls.
  std::stable_sort(graph_.begin(), graph_.end(),
                   [](const Instance& a, const Instance& b) { return a.clip->start < b.clip->start; });
  // Evaluate queues at most one entry per instance, so this capacity is enough for a frame.
  due_.reserve(graph_.size());
}

ClipBehaviour* PlayableDirector::BehaviourOf(const TimelineClip& clip) const {
  for (const Instance& i : graph_) {
    if (i.clip == &clip) return i.behaviour.get();
  }
  return nullptr;
}

// Also stores the result in the behaviour, so its accessors agree with the argument passed to the
// callback. For a clip from 2 to 5 seconds, a head at 5.1 gives 3.1, clamped to a local time of 3.
ClipPlayback PlayableDirector::PlaybackOf(const Instance& instance, float deltaTime) {
  const double length = instance.clip->duration;
  const double local = std::clamp(time_ - instance.clip->start, 0.0, length);
  ClipPlayback p{local, length, deltaTime, this};
  if (instance.behaviour) instance.behaviour->playback_ = p;
  return p;
}

// ---------------------------------------------------------------- control

void PlayableDirector::Play() {
  if (state_ == PlayState::Paused) {
    Resume();
    return;
  }
  if (state_ == PlayState::Playing) return;
  if (!graphBuilt_) BuildGraph();
  state_ = PlayState::Playing;
  // The first evaluation starts the clips under the head without adding that frame's elapsed time.
  hold_ = true;
  ++generation_;
}

void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  const uint64_t generation = ++generation_;
  for (Instance& i : graph_) {
    if (!i.active || !i.behaviour) continue;
    i.behaviour->OnClipPause(PlaybackOf(i, 0.0f));
    if (Changed(generation)) return;
  }
}

void PlayableDirector::Resume() {
  if (state_ != PlayState::Paused) return;
  state_ = PlayState::Playing;
  hold_ = true;
  resumePending_ = true;
  ++generation_;
}

void PlayableDirector::Stop() {
  if (state_ == PlayState::Stopped && time_ == 0.0) return;
  state_ = PlayState::Stopped;
  resumePending_ = false;
  const uint64_t generation = ++generation_;
  for (Instance& i : graph_) {
    if (!i.active) continue;
    // Cleared before the callback, so a nested Stop does not end this clip a second time.
    i.active = false;
    if (i.behaviour) i.behaviour->OnClipEnd(PlaybackOf(i, 0.0f));
    if (Changed(generation)) break;
  }
  time_ = 0.0;
}

void PlayableDirector::SetTime(double seconds) {
  if (!(seconds >= 0.0)) seconds = 0.0;  // also NaN
  const double duration = Duration();
  if (duration > 0.0 && seconds > duration) seconds = duration;
  time_ = seconds;
  hold_ = true;
  ++generation_;
}

// ---------------------------------------------------------------- evaluation

void PlayableDirector::Evaluate(float deltaTime) {
  if (state_ != PlayState::Playing) return;
  if (!graphBuilt_) BuildGraph();
  const uint64_t generation = generation_;

  if (resumePending_) {
    resumePending_ = false;
    for (Instance& i : graph_) {
      if (!i.active || !i.behaviour) continue;
      i.behaviour->OnClipStart(PlaybackOf(i, 0.0f));
      if (Changed(generation)) return;
    }
  }

  const double previous = time_;
  const bool moving = !hold_;
  hold_ = false;
  const float step = moving && deltaTime > 0.0f ? deltaTime : 0.0f;
  time_ += step;
  const double duration = Duration();
  // With a duration of 0 this is true at the first evaluation, so the director stops and raises
  // onStopped right away.
  const bool reachedEnd = time_ >= duration;
  if (reachedEnd) time_ = duration;

  // What the head passed this frame, in time order: ends before starts at one instant.
  due_.clear();
  for (uint32_t n = 0; n < graph_.size(); ++n) {
    const Instance& i = graph_[n];
    const double s = i.clip->start, e = i.clip->End();
    // A clip covers its start but not its end, so of two touching clips just one is inside at the
    // boundary. Once the end is reached nothing is inside, which makes the active clips end.
    const bool inside = !reachedEnd && s <= time_ && time_ < e;
    if (i.active && !inside) {
      due_.push_back({std::min(e, time_), Step::End, n});
    } else if (!i.active && inside) {
      due_.push_back({std::max(s, previous), Step::Start, n});
    } else if (!i.active && moving && s >= previous && s < time_ && e <= time_) {
      // A clip shorter than the step can fall between two head positions. With the head going from
      // 2.9 to 3.1, one from 3.0 to 3.05 is never inside, so a single Skip gives it both its start
      // and end calls.
      due_.push_back({s, Step::Skip, n});
    }
  }
  // If one clip ends and another starts at 5 while the head goes from 4.9 to 5.1, both entries
  // have time 5 and the lower Step value puts the end first.
  std::stable_sort(due_.begin(), due_.end(), [](const Due& a, const Due& b) {
    return a.time != b.time ? a.time < b.time : a.step < b.step;
  });
  for (const Due& d : due_) {
    Instance& i = graph_[d.instance];
    switch (d.step) {
      case Step::End:
        i.active = false;
        if (i.behaviour) i.behaviour->OnClipEnd(PlaybackOf(i, step));
        break;
      case Step::Skip:
        if (i.behaviour) {
          ClipPlayback p{0.0, i.clip->duration, step, this};
          i.behaviour->playback_ = p;
          i.behaviour->OnClipStart(p);
          if (Changed(generation)) return;
          p.localTime = i.clip->duration;
          i.behaviour->playback_ = p;
          i.behaviour->OnClipEnd(p);
        }
        break;
      case Step::Start:
        // Set before the callback, so a Stop made inside it also ends this clip.
        i.active = true;
        if (i.behaviour) i.behaviour->OnClipStart(PlaybackOf(i, step));
        break;
    }
    if (Changed(generation)) return;
  }

  for (Instance& i : graph_) {
    if (!i.active || !i.behaviour) continue;
    i.behaviour->PrepareFrame(PlaybackOf(i, step));
    if (Changed(generation)) return;
    i.behaviour->ProcessFrame(PlaybackOf(i, step));
    if (Changed(generation)) return;
  }

  if (reachedEnd) {
    // State and time are reset before the event, so a listener can call Play and start again from
    // 0.
    state_ = PlayState::Stopped;
    time_ = 0.0;
    ++generation_;
    onStopped.Raise(*this);
  }
}

}  // namespace Engine

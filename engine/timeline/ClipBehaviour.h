#pragma once
// The runtime side of one clip. The director creates one per clip when it
// builds its graph and calls it while the play head is over the clip:
//   OnClipStart  when the play head enters the clip, when playback starts
//                inside it, and again when playback resumes inside it
//   PrepareFrame, ProcessFrame  once per evaluated frame, in that order
//   OnClipPause  when the director pauses inside it
//   OnClipEnd    when the play head leaves it (or the director stops)
// Every call carries the clip's local time and length; the last values are
// also kept for reading at any time.
namespace Engine {

class PlayableDirector;

struct ClipPlayback {
  double localTime = 0.0;  // seconds since the clip's start, 0..length
  double length = 0.0;     // the clip's duration on the timeline, seconds
  float deltaTime = 0.0f;  // seconds the play head moved this frame
  PlayableDirector* director = nullptr;
};

class ClipBehaviour {
 public:
  virtual ~ClipBehaviour();

  virtual void OnClipStart(const ClipPlayback& /*playback*/) {}
  virtual void PrepareFrame(const ClipPlayback& /*playback*/) {}
  virtual void ProcessFrame(const ClipPlayback& /*playback*/) {}
  virtual void OnClipPause(const ClipPlayback& /*playback*/) {}
  virtual void OnClipEnd(const ClipPlayback& /*playback*/) {}

  double LocalTime() const { return playback_.localTime; }
  double Length() const { return playback_.length; }
  PlayableDirector* Director() const { return playback_.director; }

 private:
  friend class PlayableDirector;
  ClipPlayback playback_;
};

}  // namespace Engine

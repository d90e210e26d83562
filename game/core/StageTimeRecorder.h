#pragma once
// Keeps the stage record's `time` at the timeline's time while a run plays,
// so a run the application loses (closed, killed, out of battery) continues
// near where it stopped. It writes once per whole second of timeline time,
// not every frame: the record is live and the periodic and focus-loss saves
// write whatever it holds.
//
// The stage controller runs it rather than the game screen's clock (which
// shows the same seconds): a run keeps its place even in a scene whose game
// screen has no clock, or while that screen is switched off.
namespace Brannoch {

namespace Save {
class StageSave;
}

class StageTimeRecorder {
 public:
  // Writes `timelineTime` into the record when its whole second differs from
  // the last one written (the first call always writes). True when it wrote.
  bool Record(double timelineTime, Save::StageSave& stageSave);
  void Reset() { hasWritten_ = false; }

 private:
  double lastWholeSecond_ = 0.0;
  bool hasWritten_ = false;
};

}  // namespace Brannoch

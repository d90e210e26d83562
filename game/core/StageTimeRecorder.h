#pragma once
// Keeps the stage record's `time` at the timeline's time while a run plays,
// so a run the application loses (closed, killed, out of battery) continues
// near where it stopped. It writes once per whole second of timeline time,
// not every frame: the record is live and the periodic and focus-loss saves
// write whatever it holds.
//
// NOTE: the in-run timer of the game screen is the natural owner of this
// (it shows the same seconds); the stage controller runs it until that
// screen exists.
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

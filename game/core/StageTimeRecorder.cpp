/*
 * Turns a stream of timeline times into one record write per whole second, by comparing each
 * time's floor with the last one written.
 */
#include "game/core/StageTimeRecorder.h"

#include <cmath>
#include <limits>

#include "game/save/StageSave.h"

namespace Brannoch {

bool StageTimeRecorder::Record(double timelineTime, Save::StageSave& stageSave) {
  if (!std::isfinite(timelineTime) || timelineTime < 0.0) return false;
  const double wholeSecond = std::floor(timelineTime);
  // Tests for a different second, not a later one: 12.3 to 12.9 writes nothing, while a jump back
  // to 5.0 writes.
  if (hasWritten_ && wholeSecond == lastWholeSecond_) return false;
  hasWritten_ = true;
  lastWholeSecond_ = wholeSecond;
  // A double past the float's range would make the conversion undefined.
  constexpr double FLOAT_MAX = static_cast<double>(std::numeric_limits<float>::max());
  stageSave.SetTime(static_cast<float>(timelineTime < FLOAT_MAX ? timelineTime : FLOAT_MAX));
  return true;
}

}  // namespace Brannoch

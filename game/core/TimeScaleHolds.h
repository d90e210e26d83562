#pragma once
// The one owner of the game's time scale while windows come and go. A window
// that stops the game takes a hold when it opens and releases it once it has
// closed; the game stands still while any hold is taken and runs at 1 when
// none is. So a level-up and a chest opened in the same frame cannot leave
// the game running under the second window, nor frozen after both are gone.
//
//   TimeScaleHolds::Take(this);     // in Open
//   TimeScaleHolds::Release(this);  // when the closing fade has ended
//
// Holds belong to the current world (each world keeps its own clock). A
// holder is any stable address, normally the window itself; one holder holds
// once however often it takes. Never set the time scale from a window.
#include <cstdint>
#include <vector>

namespace Brannoch {

class TimeScaleHolds {
 public:
  static void Take(const void* holder);
  // Releasing a holder that holds nothing does nothing.
  static void Release(const void* holder);
  // A run starts and ends with the game running, whatever windows were left.
  static void ReleaseAll();
  static bool IsHeld();
  static bool IsHeldBy(const void* holder);
  static int32_t HoldCount();

  // The current world's holds (a world service; created on first use).
  struct Holders {
    std::vector<const void*> list;
  };
};

}  // namespace Brannoch

#pragma once
// One press per showing of a window. The press that starts a window's
// closing (a revive, a return to the menu, Continue) locks every button of
// the window until it is shown again: the window fades out for a moment
// with its buttons still on screen, and a double click, a tap and a key in
// the same frame, or a key held into the next frame would otherwise act
// twice (two revives, two scene loads).
//
// The lock is both a flag (for presses that arrive by code or by an input
// action) and the window's canvas group (so the buttons look and answer as
// disabled).
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Brannoch::UI {

class WindowButtonsLock {
 public:
  // The window is shown (again): its buttons answer.
  void Unlock(Engine::UI::CanvasGroup* group) {
    locked_ = false;
    if (group != nullptr) group->interactable = true;
  }
  // True for the first press since Unlock, which locks the buttons.
  bool TryTake(Engine::UI::CanvasGroup* group) {
    if (locked_) return false;
    locked_ = true;
    if (group != nullptr) group->interactable = false;
    return true;
  }
  bool IsLocked() const { return locked_; }

 private:
  bool locked_ = true;  // a window not shown yet takes no press
};

}  // namespace Brannoch::UI

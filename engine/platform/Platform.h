#pragma once
// The seam between the engine and the machine: the window and its events,
// the clock, the display size. SDL serves the desktop; the headless platform
// serves tests, benchmarks and tools. A phone or browser backend goes beside
// them.
#include <string>

#include "engine/core/Event.h"

namespace Engine {

struct ScreenSize {
  int width = 1280;
  int height = 720;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Handles pending window events; false once the player asked to quit.
  virtual bool PumpEvents() = 0;
  virtual double NowSeconds() const = 0;  // monotonic
  virtual ScreenSize DrawableSize() const = 0;
  virtual void Present() {}
  virtual void WaitUntil(double /*seconds*/) {}
  virtual bool IsHeadless() const = 0;

  Event<bool> onFocusChanged;  // true: focus gained
  Event<bool> onPauseChanged;  // true: minimised / sent to the background
  Event<ScreenSize> onResized;
};

}  // namespace Engine

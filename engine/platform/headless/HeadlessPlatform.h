#pragma once
// No window, no clock of its own: time moves only when the caller advances it.
#include "engine/platform/Platform.h"

namespace Engine {

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(ScreenSize size = {}) : size_(size) {}
  bool PumpEvents() override { return !quitRequested_; }
  double NowSeconds() const override { return now_; }
  ScreenSize DrawableSize() const override { return size_; }
  bool IsHeadless() const override { return true; }
  void WaitUntil(double seconds) override {
    if (seconds > now_) now_ = seconds;
  }

  void Advance(double seconds) { now_ += seconds; }
  void RequestQuit() { quitRequested_ = true; }
  void SetSize(ScreenSize size) {
    size_ = size;
    onResized.Raise(size);
  }

 private:
  ScreenSize size_;
  double now_ = 0.0;
  bool quitRequested_ = false;
};

}  // namespace Engine

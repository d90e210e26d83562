#pragma once
// The desktop platform: an SDL window with a GL ES 3.0 context, resizable,
// fullscreen on F11 or Alt+Enter, closed cleanly by the window or a signal.
#include <string>

#include "engine/platform/Platform.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

struct SdlPlatformDef {
  std::string title = "Brannoch";
  int width = 1280;      // pixels
  int height = 720;      // pixels
  bool hidden = false;   // for screenshots: render without showing a window
  std::string iconFile;  // a PNG for the window's icon; empty: none. One that will not load is logged.
};

class SdlPlatform final : public Platform {
 public:
  explicit SdlPlatform(const SdlPlatformDef& def = {});
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False when SDL, the window or the GL context could not be made; the log says why.
  bool IsReady() const { return window_ != nullptr && context_ != nullptr; }
  bool PumpEvents() override;
  double NowSeconds() const override;
  ScreenSize DrawableSize() const override;
  void Present() override;
  void WaitUntil(double seconds) override;
  bool IsHeadless() const override { return false; }
  void ToggleFullscreen();
  SDL_Window* Window() const { return window_; }

  // Every SDL event, for the input layer.
  Event<const SDL_Event&> onEvent;

 private:
  void SetIcon(const std::string& file);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool quit_ = false;
};

}  // namespace Engine

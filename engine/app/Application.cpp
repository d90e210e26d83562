/*
 * Drives a world frame by frame on a platform, and passes the platform's focus and pause signals
 * on to the world for as long as the object lives. Run measures the time since the last frame,
 * gives it to the world, presents the result and waits out the rest of the frame.
 */
#include "engine/app/Application.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"

namespace Engine {

Application::Application(Platform& platform, World& world) : platform_(platform), world_(world) {
  focusHandle_ = platform_.onFocusChanged.Add([this](bool focused) { world_.SendApplicationFocus(focused); }).id;
  pauseHandle_ = platform_.onPauseChanged.Add([this](bool paused) { world_.SendApplicationPause(paused); }).id;
}

Application::~Application() {
  // Both handlers capture this, so they have to be removed before the object goes away.
  platform_.onFocusChanged.Remove({focusHandle_});
  platform_.onPauseChanged.Remove({pauseHandle_});
}

bool Application::IsQuitRequested() const { return quit_ || world_.IsQuitRequested(); }

uint64_t Application::Run(uint64_t maxFrames) {
  uint64_t frames = 0;
  double last = platform_.NowSeconds();
  auto* headless = dynamic_cast<HeadlessPlatform*>(&platform_);
  while (!IsQuitRequested() && (maxFrames == 0 || frames < maxFrames)) {
    if (!platform_.PumpEvents()) break;
    const int fps = world_.GetTime().targetFrameRate;
    const double frameSeconds = fps > 0 ? 1.0 / fps : 0.0;
    // Advancing before the clock is read makes dt the simulated step: 1/30 s at a target of 30,
    // 1/60 s with no target.
    if (headless != nullptr) headless->Advance(frameSeconds > 0.0 ? frameSeconds : 1.0 / 60.0);
    const double now = platform_.NowSeconds();
    const double dt = std::max(0.0, now - last);
    last = now;
    world_.Frame(static_cast<float>(dt));
    platform_.Present();
    ++frames;
    // The deadline counts from the frame's start, so time spent in Frame and Present is part of
    // it.
    if (headless == nullptr && frameSeconds > 0.0) platform_.WaitUntil(now + frameSeconds);
  }
  Log::Write(LogLevel::Info, "app.quit", "quitting after " + std::to_string(frames) + " frames");
  world_.SendApplicationQuit();
  return frames;
}

}  // namespace Engine

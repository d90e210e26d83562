#pragma once
// Runs frames of a world on a platform: events, one world frame, present,
// then waits for the target frame rate.
#include <cstdint>

namespace Engine {

class Platform;
class World;

class Application {
 public:
  Application(Platform& platform, World& world);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Until the platform quits, RequestQuit is called here or on the world
  // (game code asks its world: World::RequestQuit), or `maxFrames` frames ran
  // (0: no limit). A frame that asks to quit is finished and presented; then
  // OnApplicationQuit is sent and Run returns. A headless platform advances
  // by 1/target-fps per frame.
  uint64_t Run(uint64_t maxFrames = 0);
  void RequestQuit() { quit_ = true; }
  // True once either side asked to quit.
  bool IsQuitRequested() const;

 private:
  Platform& platform_;
  World& world_;
  bool quit_ = false;
  uint64_t focusHandle_ = 0;
  uint64_t pauseHandle_ = 0;
};

}  // namespace Engine

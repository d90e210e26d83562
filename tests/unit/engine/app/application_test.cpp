// The application loop on the headless platform: who may end it (the
// program, the platform, game code through its world, a frame limit), that
// a frame asking to quit is the last one run, and that quitting is told to
// the behaviours once.
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"

namespace {

// Asks its world to quit in its n-th Update (0: never), as an exit button would.
class QuitOnFrame : public Engine::Behaviour {
  ENGINE_COMPONENT(QuitOnFrame)
 public:
  int quitOnUpdate = 0;
  int updates = 0;
  int quits = 0;
  void Update() override {
    if (++updates == quitOnUpdate) GetWorld()->RequestQuit();
  }
  void OnApplicationQuit() override { ++quits; }
};

TEST(ApplicationTest, EachWayToQuitEndsTheLoopAfterItsFrame) {
  enum class Who { GameCode, Program, Platform, FrameLimit, GameCodeBeforeRun };
  struct Case {
    const char* name;
    Who who;
    uint64_t expectedFrames;
  };
  const Case cases[] = {
      {"game code asks its world in the 3rd frame", Who::GameCode, 3},
      {"game code asked before the first frame", Who::GameCodeBeforeRun, 0},
      {"the program asks the application", Who::Program, 0},
      {"the platform closes", Who::Platform, 0},
      {"a frame limit", Who::FrameLimit, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::HeadlessPlatform platform;
    Engine::World world;
    Engine::Application app(platform, world);
    auto* quitter = world.CreateGameObject("Quitter")->AddComponent<QuitOnFrame>();
    uint64_t limit = 1000;  // a bound for a loop that fails to stop
    switch (c.who) {
      case Who::GameCode: quitter->quitOnUpdate = 3; break;
      case Who::GameCodeBeforeRun: world.RequestQuit(); break;
      case Who::Program: app.RequestQuit(); break;
      case Who::Platform: platform.RequestQuit(); break;
      case Who::FrameLimit: limit = 5; break;
    }
    EXPECT_EQ(app.Run(limit), c.expectedFrames);
    EXPECT_EQ(quitter->updates, static_cast<int>(c.expectedFrames)) << "no frame runs after the one that asked";
    EXPECT_EQ(quitter->quits, c.expectedFrames > 0 ? 1 : 0) << "told once (a behaviour that never started is not)";
    EXPECT_EQ(app.IsQuitRequested(), c.who != Who::Platform && c.who != Who::FrameLimit);
  }
}

// The request belongs to the world that made it: another world run by a
// second application afterwards is not stopped by it.
TEST(ApplicationTest, AQuitRequestStaysWithItsWorld) {
  Engine::HeadlessPlatform platform;
  {
    Engine::World asked;
    asked.RequestQuit();
    Engine::Application app(platform, asked);
    EXPECT_EQ(app.Run(10), 0u);
  }
  Engine::World next;
  Engine::Application app(platform, next);
  EXPECT_FALSE(next.IsQuitRequested());
  EXPECT_EQ(app.Run(4), 4u);
}

}  // namespace

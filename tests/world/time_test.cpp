// Frame time, fixed steps and application events on the virtual clock.
#include "tests/fixtures/WorldFixture.h"

namespace {

// Runs a world frame by frame with set frame lengths and compares what behaviours saw with the
// time that passed. StepCounter tallies the callbacks it gets, and the fixture puts one on an
// object before the test body runs. Step moves the clock, while the Send calls deliver application
// events at once, without a frame. Tests that need a disabled, sleeping or late-made behaviour add
// further counters beside the first.
class StepCounter : public Engine::Behaviour {
  ENGINE_COMPONENT(StepCounter)
 public:
  int fixedSteps = 0;
  float fixedDelta = 0.0f;
  int focusLost = 0;
  int paused = 0;
  int quits = 0;
  void FixedUpdate() override {
    ++fixedSteps;
    // Read here because the value differs once the frame is over: DeltaTime then gives the frame's
    // length again.
    fixedDelta = Engine::Time::DeltaTime();
  }
  void OnApplicationFocus(bool hasFocus) override { focusLost += hasFocus ? 0 : 1; }
  void OnApplicationPause(bool isPaused) override { paused += isPaused ? 1 : 0; }
  void OnApplicationQuit() override { ++quits; }
};

class TimeTest : public Testing::WorldTest {
 protected:
  // Belongs to the world the fixture starts with, so a test that replaces that world must make its
  // own counter.
  StepCounter* counter = Make("counter")->AddComponent<StepCounter>();
};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
  struct Case {
    const char* name;
    float timeScale;
    float frameSeconds;
    int frames;
    int expectedSteps;
  };
  // A fixed step is 0.02 s of scaled time: half speed gives 0.5 / 0.02 = 25 steps, and a third of
  // a second holds 16 whole ones.
  const Case cases[] = {
      {"60 fps for one second", 1.0f, 1.0f / 60.0f, 60, 50},
      {"30 fps for one second", 1.0f, 1.0f / 30.0f, 30, 50},
      {"half speed", 0.5f, 1.0f / 60.0f, 60, 25},
      {"stopped", 0.0f, 1.0f / 60.0f, 60, 0},
      {"a 5 s hitch counts as a third of a second", 1.0f, 5.0f, 1, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world = std::make_unique<Engine::World>();
    auto* steps = Make("c")->AddComponent<StepCounter>();
    Step();  // Start runs; the first frame's own steps are counted below
    steps->fixedSteps = 0;
    // Drops the time left over from the warm-up frame, which could otherwise add a step to the
    // count.
    world->GetTime().fixedAccumulator = 0.0;
    Engine::Time::SetTimeScale(c.timeScale);
    Step(c.frames, c.frameSeconds);
    // Summed float frame times can land just short of a step boundary, hence the tolerance of one.
    EXPECT_NEAR(steps->fixedSteps, c.expectedSteps, 1);
  }
}

TEST_F(TimeTest, DeltaInsideFixedUpdateIsTheFixedStep) {
  Step(10, 0.05f);
  EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.05f);
}

TEST_F(TimeTest, ClocksAndFrameCounter) {
  Engine::Time::SetTimeScale(0.5f);
  Step(100, 0.01f);
  // 100 frames of 0.01 s make 1 s unscaled and 0.5 s at half speed; the frame count ignores the
  // scale.
  EXPECT_EQ(Engine::Time::FrameCount(), 100u);
  EXPECT_NEAR(Engine::Time::UnscaledTimeSinceStart(), 1.0, 1e-6);
  EXPECT_NEAR(Engine::Time::TimeSinceStart(), 0.5, 1e-6);
  EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 0.01f);
  EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
}

TEST_F(TimeTest, BadTimeScaleIsRefused) {
  Engine::Time::SetTimeScale(-1.0f);
  // NaN compares false with everything, so a check for negative values alone would let it through.
  Engine::Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(logs.Count("time.bad_scale"), 2);
}

TEST_F(TimeTest, ApplicationEventsReachActiveBehaviours) {
  Step();
  auto* inactive = Make("off")->AddComponent<StepCounter>();
  // Lets the second counter start before it is disabled, so its silence comes from being disabled
  // and not from being new.
  Step();
  inactive->SetEnabled(false);
  world->SendApplicationFocus(false);
  world->SendApplicationPause(true);
  world->SendApplicationQuit();
  EXPECT_EQ(counter->focusLost, 1);
  EXPECT_EQ(counter->paused, 1);
  EXPECT_EQ(counter->quits, 1);
  EXPECT_EQ(inactive->focusLost, 0);
}

// Before the first frame nothing has started, yet a focus loss or a pause
// then is as real as any later one: enabled behaviours hear it. Disabled
// ones and those on inactive objects still do not.
TEST_F(TimeTest, FocusAndPauseReachBehavioursNotStartedYet) {
  auto* disabled = Make("disabled")->AddComponent<StepCounter>();
  disabled->SetEnabled(false);
  Engine::GameObject* asleep = Make("asleep");
  asleep->SetActive(false);
  auto* sleeping = asleep->AddComponent<StepCounter>();
  world->SendApplicationFocus(false);
  world->SendApplicationPause(true);
  EXPECT_EQ(counter->focusLost, 1) << "awake and enabled, not started";
  EXPECT_EQ(counter->paused, 1);
  EXPECT_EQ(disabled->focusLost + disabled->paused, 0);
  EXPECT_EQ(sleeping->focusLost + sleeping->paused, 0);
  Step();  // started now: the events come once each, not twice
  world->SendApplicationFocus(false);
  EXPECT_EQ(counter->focusLost, 2);
}

// A behaviour made inside a focus callback waits for the next event.
class SpawnOnFocus : public Engine::Behaviour {
  ENGINE_COMPONENT(SpawnOnFocus)
 public:
  StepCounter* spawned = nullptr;
  void OnApplicationFocus(bool) override {
    // Spawns only once, so the second event meets the same counter instead of a fresh one.
    if (spawned == nullptr) spawned = GetGameObject().AddComponent<StepCounter>();
  }
};

TEST_F(TimeTest, ABehaviourAddedDuringAFocusEventHearsTheNextOne) {
  auto* spawner = Make("spawner")->AddComponent<SpawnOnFocus>();
  world->SendApplicationFocus(false);
  ASSERT_NE(spawner->spawned, nullptr);
  EXPECT_EQ(spawner->spawned->focusLost, 0);
  world->SendApplicationFocus(false);
  EXPECT_EQ(spawner->spawned->focusLost, 1);
}

}  // namespace

// Routines: waits on scaled and real time, next frame, fixed steps,
// conditions, nesting, and cancellation with their owner.
#include <string>
#include <vector>

#include "tests/fixtures/WorldFixture.h"

namespace {

// Checks when routines run by what they write: Runner's coroutines add lines to log around their
// waits, and the tests start them, step the world and compare the log. StartRoutine runs a body up
// to its first wait, and later steps resume it once that wait is met. Stopping a routine or taking
// away its owner destroys the suspended body with its locals, which Guarded makes visible through
// a Witness.
class Runner : public Engine::Behaviour {
  ENGINE_COMPONENT(Runner)
 public:
  std::vector<std::string> log;
  bool flag = false;

  Engine::Routine Scaled(float seconds) {
    log.push_back("scaled.begin");
    co_await Engine::WaitForSeconds{seconds};
    log.push_back("scaled.end");
  }
  Engine::Routine Real(float seconds) {
    log.push_back("real.begin");
    co_await Engine::WaitForSecondsRealtime{seconds};
    log.push_back("real.end");
  }
  Engine::Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Waits before writing, so starting the routine logs nothing, and a count of zero ends it at
      // once.
      co_await Engine::NextFrame{};
      log.push_back("frame");
    }
  }
  Engine::Routine Inner() {
    log.push_back("inner.begin");
    co_await Engine::NextFrame{};
    log.push_back("inner.end");
  }
  Engine::Routine Outer() {
    log.push_back("outer.begin");
    // Inner starts right here with no frame between, and Outer goes on in the same frame in which
    // Inner ends.
    co_await Inner();
    log.push_back("outer.end");
  }
  Engine::Routine Until() {
    // The condition reads flag through this, so the runner has to outlive the routine.
    co_await Engine::WaitUntil{[this] { return flag; }};
    log.push_back("until.end");
  }
  Engine::Routine Fixed() {
    co_await Engine::WaitForFixedUpdate{};
    log.push_back("fixed.end");
  }
  struct Witness {
    std::vector<std::string>* log;
    // Built in place: moving a 16-character temporary into the vector trips a
    // false -Wstringop-overread in GCC 12 at -O3.
    ~Witness() { log->emplace_back("locals destroyed"); }
  };
  Engine::Routine Guarded() {
    // Lives in the suspended coroutine across the wait, so its destructor writes when the routine
    // is cancelled; a resumed routine would write "never" first.
    Witness witness{&log};
    co_await Engine::WaitForSeconds{10.0f};
    log.push_back("never");
  }
};

using Log = std::vector<std::string>;

class RoutineTest : public Testing::WorldTest {
 protected:
  Runner* runner = Make("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWait) {
  runner->StartRoutine(runner->Scaled(1.0f));
  EXPECT_EQ(runner->log, (Log{"scaled.begin"}));
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroWhileRealWaitRuns) {
  runner->StartRoutine(runner->Scaled(0.5f));
  runner->StartRoutine(runner->Real(0.5f));
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(2.0f);
  EXPECT_EQ(runner->log, (Log{"scaled.begin", "real.begin", "real.end"}));
  Engine::Time::SetTimeScale(1.0f);
  // The scaled wait still needs its full 0.5 s, as two seconds at scale zero added nothing to it.
  StepSeconds(0.6f);
  EXPECT_EQ(runner->log.back(), "scaled.end");
}

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
  Engine::Time::SetTimeScale(0.5f);
  runner->StartRoutine(runner->Scaled(1.0f));
  // At half speed 1.9 s of stepping is 0.95 s of scaled time, just short of the wait; 0.2 s more
  // makes 1.05.
  StepSeconds(1.9f);
  EXPECT_EQ(runner->log, (Log{"scaled.begin"}));
  StepSeconds(0.2f);
  EXPECT_EQ(runner->log, (Log{"scaled.begin", "scaled.end"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  runner->StartRoutine(runner->Frames(3));
  EXPECT_TRUE(runner->log.empty());
  Step();
  EXPECT_EQ(runner->log.size(), 1u);
  // Two of the three waits are left, so the other three steps must add nothing.
  Step(5);
  EXPECT_EQ(runner->log.size(), 3u);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
  runner->StartRoutine(runner->Outer());
  EXPECT_EQ(runner->log, (Log{"outer.begin", "inner.begin"}));
  Step();
  EXPECT_EQ(runner->log, (Log{"outer.begin", "inner.begin", "inner.end", "outer.end"}));
}

TEST_F(RoutineTest, ConditionAndFixedStepWaits) {
  runner->StartRoutine(runner->Until());
  runner->StartRoutine(runner->Fixed());
  // Three frames are enough for a fixed step to come, while flag is still false.
  Step(3);
  EXPECT_EQ(runner->log, (Log{"fixed.end"}));
  runner->flag = true;
  Step();
  EXPECT_EQ(runner->log, (Log{"fixed.end", "until.end"}));
}

struct CancelCase {
  const char* name;
  void (*cancel)(Testing::WorldTest&, Runner&, Engine::RoutineHandle);
};

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndItsLocalsAreDestroyed) {
  const CancelCase cases[] = {
      {"stopped by handle", [](Testing::WorldTest&, Runner& r, Engine::RoutineHandle h) { r.StopRoutine(h); }},
      {"stop all", [](Testing::WorldTest&, Runner& r, Engine::RoutineHandle) { r.StopAllRoutines(); }},
      {"owner disabled", [](Testing::WorldTest&, Runner& r, Engine::RoutineHandle) { r.SetEnabled(false); }},
      {"object deactivated", [](Testing::WorldTest&, Runner& r, Engine::RoutineHandle) {
         r.GetGameObject().SetActive(false);
       }},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh runner for each case, since one left disabled or deactivated could not start the
    // next routine.
    Runner* r = Make("r")->AddComponent<Runner>();
    const Engine::RoutineHandle h = r->StartRoutine(r->Guarded());
    EXPECT_TRUE(world->Routines().IsRunning(h));
    c.cancel(*this, *r, h);
    // No step has run yet: the locals go during the cancelling call itself.
    EXPECT_EQ(r->log, (Log{"locals destroyed"}));
    EXPECT_FALSE(world->Routines().IsRunning(h));
    // Goes past the 10 s wait, when a routine left behind would resume.
    StepSeconds(11.0f);
    EXPECT_EQ(r->log, (Log{"locals destroyed"}));
  }
}

TEST_F(RoutineTest, DestroyedOwnerTakesItsRoutinesAlong) {
  Runner* r = Make("r")->AddComponent<Runner>();
  std::vector<std::string> observed;
  r->StartRoutine(r->Guarded());
  // The Witness writes to the runner's own log as it dies, so the routine must be destroyed while
  // that log still exists.
  world->Destroy(&r->GetGameObject());
  Step();
  // Asked of the world, because r is freed by now.
  EXPECT_EQ(world->Routines().RunningCount(), 0u);
  StepSeconds(11.0f);  // nothing may touch the freed owner (the sanitizers would see it)
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
  runner->SetEnabled(false);
  // Calling Scaled creates the routine without running its body. The start is refused with a null
  // handle, so even "scaled.begin", written ahead of the first wait, is absent.
  const Engine::RoutineHandle h = runner->StartRoutine(runner->Scaled(1.0f));
  EXPECT_TRUE(h.IsNull());
  EXPECT_EQ(logs.Count("routine.inactive_owner"), 1);
  EXPECT_TRUE(runner->log.empty());
}

}  // namespace

// Batched position animations: following a moving target and landing on it,
// many at once across batches, a fly-in started by a finish callback in the
// after-update pass, cancellation, objects destroyed from outside, and time
// scale.
#include <vector>

#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingPositionJobRunner.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Brannoch::Easing;
using Engine::Vec3;

// Flights are started between two transforms, stepped by hand, and judged by where the moving one
// ends and whether its finish callback ran. Spawn hands back a reference to a transform whose
// object belongs to the world, so it must not be used once that object is gone.
class EasingPositionJobTest : public Testing::WorldTest {
 protected:
  EasingManager* manager = Make("Easing")->AddComponent<EasingManager>();
  Engine::Transform& Spawn(Vec3 at) {
    Engine::Transform& t = Make("Drop")->GetTransform();
    t.SetPosition(at);
    return t;
  }
};

TEST_F(EasingPositionJobTest, FollowsAMovingTargetAndLandsExactlyOnIt) {
  Engine::Transform& drop = Spawn({10.0f, 10.0f, 3.0f});
  Engine::Transform& player = Spawn({20.0f, 10.0f, 0.0f});
  int finished = 0;
  Vec3 landed, goal;
  // Both places are copied inside the callback because the player keeps moving in the frames after
  // landing. The drop starts at z 3 and the goal is built with z 0, so the flattening is tested
  // along with the position.
  EasingJobAnimation animation = EasingExtensions::DoPositionJob(drop, player, 1.0f).SetOnFinish([&] {
    ++finished;
    landed = drop.Position();
    goal = Vec3{player.Position().x, player.Position().y, 0.0f};
  });
  EXPECT_TRUE(animation.IsActive());
  // Starts huge so that the first frame passes; from then on the drop must gain on the player in
  // every frame until it lands, although the player moves before each step.
  float previousGap = 1e9f;
  for (int frame = 0; frame < 70; ++frame) {
    player.SetPosition(player.Position() + Vec3{0.13f, -0.07f, 0.0f});
    Step();
    const float gap = (player.Position().XY() - drop.Position().XY()).Magnitude();
    if (finished == 0) {
      EXPECT_LT(gap, previousGap) << "frame " << frame;
      previousGap = gap;
    }
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(landed, goal) << "on the target's latest place, z flattened";
  EXPECT_FALSE(animation.IsActive());
  EXPECT_FALSE(animation.IsValid());
  EXPECT_EQ(manager->RunningActionCount(), 0u);
  EXPECT_EQ(EasingManager::PositionJobRunner()->ActiveCount(), 0u);
}

TEST_F(EasingPositionJobTest, LandsOnTheTargetsPlaceInTheFrameItEnds) {
  Engine::Transform& drop = Spawn({1.1f, 2.3f, 0.0f});
  Engine::Transform& player = Spawn({7.7f, -3.9f, 0.0f});
  Vec3 landed;
  EasingExtensions::DoPositionJob(drop, player, 0.5f, 0.0f, false, EasingType::BounceOut).SetOnFinish([&] {
    landed = drop.Position();
  });
  StepSeconds(0.6f);
  // Start plus scaled distance need not give these decimals back bit for bit in float arithmetic,
  // so exact equality asks for the target's own coordinates at the end, even with a bouncing
  // easing.
  EXPECT_EQ(landed, (Vec3{7.7f, -3.9f, 0.0f}));
}

TEST_F(EasingPositionJobTest, HundredsAtOnceAcrossManyBatchesEachEndOnTheirOwnTarget) {
  constexpr int COUNT = 333;
  std::vector<Engine::Transform*> drops, targets;
  int finished = 0;
  for (int i = 0; i < COUNT; ++i) {
    drops.push_back(&Spawn({static_cast<float>(i), 0.0f, 0.0f}));
    targets.push_back(&Spawn({static_cast<float>(i), 50.0f + static_cast<float>(i % 7), 0.0f}));
    // Durations run from 0.2 s to 0.249 s and the targets' heights from 50 to 56, so flights end
    // in different frames while their neighbours go on. A result written to the wrong object would
    // put a drop on a foreign x, which the last loop would catch.
    EasingExtensions::DoPositionJob(*drops.back(), *targets.back(), 0.2f + 0.001f * static_cast<float>(i % 50))
        .SetOnFinish([&finished] { ++finished; });
  }
  StepSeconds(0.1f);
  for (int i = 0; i < COUNT; ++i) EXPECT_GT(drops[static_cast<size_t>(i)]->Position().y, 0.0f);
  StepSeconds(0.3f);
  EXPECT_EQ(finished, COUNT);
  for (int i = 0; i < COUNT; ++i) {
    EXPECT_EQ(drops[static_cast<size_t>(i)]->Position(), targets[static_cast<size_t>(i)]->Position()) << i;
  }
}

TEST_F(EasingPositionJobTest, AFlyInStartedByAFinishCallbackStartsFromWhereTheObjectIs) {
  Engine::Transform& drop = Spawn({5.0f, 5.0f, 0.0f});
  Engine::Transform& first = Spawn({9.0f, 5.0f, 0.0f});
  Engine::Transform& second = Spawn({9.0f, 9.0f, 0.0f});
  bool turned = false;
  EasingExtensions::DoPositionJob(drop, first, 0.1f).SetOnFinish([&] {
    turned = true;
    EasingExtensions::DoPositionJob(drop, second, 0.5f);  // joins in the middle of the after-update pass
  });
  while (!turned) {
    Step();
    // Checked after each step because a wrong frame would be overwritten by the next. An animation
    // that joins during the pass has no computed result yet, and writing one then could show the
    // object at the origin.
    ASSERT_NE(drop.Position().XY(), (Engine::Vec2{0.0f, 0.0f}));
  }
  EXPECT_EQ(drop.Position(), (Vec3{9.0f, 5.0f, 0.0f})) << "no frame at the origin";
  StepSeconds(0.6f);
  EXPECT_EQ(drop.Position(), (Vec3{9.0f, 9.0f, 0.0f}));
}

class StartsAFlightInUpdate : public Engine::Behaviour {
  ENGINE_COMPONENT(StartsAFlightInUpdate)
 public:
  Engine::Transform* target = nullptr;
  bool started = false;
  void Update() override {
    if (started) return;
    started = true;
    // The manager's Update ran first: its job is in flight, so this waits a frame.
    EasingExtensions::DoPositionJob(GetTransform(), *target, 0.2f);
  }
};

TEST_F(EasingPositionJobTest, AnAnimationAddedWhileTheJobRunsWaitsForTheNextFrame) {
  Engine::Transform& other = Spawn({0.0f, 1.0f, 0.0f});
  Engine::Transform& player = Spawn({4.0f, 4.0f, 0.0f});
  EasingExtensions::DoPositionJob(other, player, 2.0f);  // keeps a job running every frame
  auto* starter = Make("Starter")->AddComponent<StartsAFlightInUpdate>();
  starter->GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
  starter->target = &player;
  Step(2);
  EXPECT_TRUE(starter->started);
  StepSeconds(0.3f);
  EXPECT_EQ(starter->GetTransform().Position(), (Vec3{4.0f, 4.0f, 0.0f}));
}

TEST_F(EasingPositionJobTest, CancelledOrOrphanedAnimationsNeitherMoveNorFinish) {
  Engine::Transform& cancelled = Spawn({1.0f, 1.0f, 0.0f});
  Engine::Transform& destroyed = Spawn({2.0f, 2.0f, 0.0f});
  Engine::Transform& orphan = Spawn({3.0f, 3.0f, 0.0f});
  Engine::Transform& player = Spawn({10.0f, 10.0f, 0.0f});
  Engine::Transform& leaving = Spawn({-10.0f, 3.0f, 0.0f});
  int finished = 0;
  auto count = [&finished] { ++finished; };
  EasingJobAnimation a = EasingExtensions::DoPositionJob(cancelled, player, 0.5f).SetOnFinish(count);
  EasingExtensions::DoPositionJob(destroyed, player, 0.5f).SetOnFinish(count);
  EasingExtensions::DoPositionJob(orphan, leaving, 0.5f).SetOnFinish(count);
  a.Invalidate();
  world->Destroy(destroyed.gameObjectPtr());
  Step(3);
  leaving.SetPosition({-20.0f, 3.0f, 0.0f});
  // The leaving target stays at -10 for three frames, jumps to -20 and can be seen there for one
  // frame before it goes. The orphan must end on -20, so the remembered place has to be refreshed
  // during the flight and not fixed at its start.
  Step();
  world->Destroy(leaving.gameObjectPtr());  // the orphan heads for the last place its target was seen
  StepSeconds(0.6f);
  EXPECT_EQ(cancelled.Position(), (Vec3{1.0f, 1.0f, 0.0f}));
  // Of the three handlers, the orphan's alone runs: losing the target does not end a flight, while
  // cancelling it or destroying the moved object does.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(orphan.Position(), (Vec3{-20.0f, 3.0f, 0.0f}));
}

TEST_F(EasingPositionJobTest, DelayAndClockFollowTheAnimationsOwnSettings) {
  Engine::Transform& scaled = Spawn({0.0f, 0.0f, 0.0f});
  Engine::Transform& real = Spawn({0.0f, 1.0f, 0.0f});
  Engine::Transform& player = Spawn({5.0f, 5.0f, 0.0f});
  EasingJobAnimation s = EasingExtensions::DoPositionJob(scaled, player, 0.5f, 0.25f);
  EasingJobAnimation r = EasingExtensions::DoPositionJob(real, player, 0.5f, 0.25f, true);
  EXPECT_FALSE(s.IsStarted());
  EXPECT_TRUE(r.UseUnscaledTime());
  Engine::Time::SetTimeScale(0.0f);
  // Each flight needs 0.25 s of delay and 0.5 s of movement. One real second completes the
  // unscaled one while the other has spent nothing; later, 0.2 s leaves that one in its delay, and
  // 0.2 + 0.7 = 0.9 s passes the 0.75 s it needs.
  StepSeconds(1.0f);
  EXPECT_EQ(scaled.Position(), (Vec3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(real.Position(), (Vec3{5.0f, 5.0f, 0.0f}));
  EXPECT_FALSE(r.IsValid());
  Engine::Time::SetTimeScale(1.0f);
  StepSeconds(0.2f);
  EXPECT_FALSE(s.IsStarted()) << "0.2 s of game time: still in its delay";
  EXPECT_EQ(scaled.Position(), (Vec3{0.0f, 0.0f, 0.0f}));
  StepSeconds(0.7f);
  EXPECT_EQ(scaled.Position(), (Vec3{5.0f, 5.0f, 0.0f}));
}

}  // namespace

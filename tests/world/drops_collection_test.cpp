// Collecting drops: the magnet radius (squared, inclusive), the fly-in that
// lands on the hero and applies once, many drops in one frame, pool reuse,
// drops placed while the radius job runs, and the time scale at 0.
#include <cmath>
#include <vector>

#include "engine/time/Time.h"
#include "game/services/easing/EasingPositionJobRunner.h"
#include "tests/fixtures/DropsWorld.h"

namespace {

using Brannoch::DropType;
using Engine::Vec2;

// Init runs before each test body because Drop returns null until the pools have been made.
class DropCollectionTest : public Testing::DropsWorldTest {
 protected:
  void SetUp() override { drops->Init(); }
};

// With the hero at the origin, a drop is taken when x*x + y*y is at most 4. (2, 0) gives exactly 4
// and goes, while (1.5, 1.5) gives 4.5 and stays. (2.5, 0) gives 6.25 and stays too, though a
// plain distance of 2.5 compared with the squared radius 4 would wrongly take it.
TEST_F(DropCollectionTest, TheMagnetRadiusIsASquaredDistanceThatIncludesItsEdge) {
  struct Case {
    const char* what;
    Vec2 at;
    bool collected;
  };
  // The radius is 2 (squared 4).
  const Case cases[] = {
      {"well inside", {0.5f, -0.5f}, true},
      {"exactly on the radius", {2.0f, 0.0f}, true},
      {"exactly on the radius, other side", {0.0f, -2.0f}, true},
      {"just outside", {0.0f, 2.001f}, false},
      {"inside the square but outside the circle", {1.5f, 1.5f}, false},
      {"between the radius and its square", {2.5f, 0.0f}, false},
      {"far away", {40.0f, 40.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    effects = {};
    Brannoch::DropBehavior* drop = DropAt(DropType::SmallGem, c.at.x, c.at.y);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drops->LyingCount(), 1u);
    // One frame is enough for the radius test to take the drop off the lying list and start its
    // flight. The effect comes only with the landing, so it is checked after StepUntilLanded.
    Step();
    EXPECT_EQ(drops->LyingCount(), c.collected ? 0u : 1u);
    EXPECT_EQ(drop->IsFlying(), c.collected);
    StepUntilLanded();
    EXPECT_EQ(effects.experience.size(), c.collected ? 1u : 0u);
    EXPECT_EQ(drop->GetGameObject().ActiveSelf(), !c.collected) << "a collected drop goes back to its pool";
    if (!c.collected) drop->GetGameObject().SetActive(false);  // put away for the next case
    // The manager needs a frame to let go of a drop that was switched off from outside. Without it
    // the next case would start with a leftover entry and its LyingCount of 1 would fail.
    Step();
    ASSERT_EQ(drops->LyingCount(), 0u);
  }
}

TEST_F(DropCollectionTest, AFlyInLandsOnTheHeroAfterItsDurationAndAppliesOnce) {
  Brannoch::DropBehavior* drop = DropAt(DropType::BigGem, 1.5f, 0.5f);
  Step();
  ASSERT_TRUE(drop->IsFlying());
  // Backward swing first: the drop moves away from the hero before it approaches.
  Step(3);
  EXPECT_GT((drop->GetTransform().Position().XY() - Brannoch::PlayerBehavior::CenterPosition()).Magnitude(),
            (Vec2{1.5f, 0.5f} - Brannoch::PlayerBehavior::CenterPosition()).Magnitude());
  // The four frames already stepped plus 0.15 s still fall short of the 0.25 s flight, so an
  // effect seen here would have been applied early.
  StepSeconds(0.15f);
  EXPECT_TRUE(effects.experience.empty()) << "nothing before the fly-in ends (0.25 s)";
  Vec2 landedAt{99.0f, 99.0f};
  while (drop->IsFlying()) {
    landedAt = drop->GetTransform().Position().XY();
    Step();
  }
  // The position is read again after the loop because the frame that ends the flight also makes
  // the last move. The value taken inside the loop dates from before that frame.
  landedAt = drop->GetTransform().Position().XY();
  EXPECT_EQ(landedAt, Brannoch::PlayerBehavior::CenterPosition());
  ASSERT_EQ(effects.experience.size(), 1u);
  EXPECT_EQ(effects.experience[0], 25.0f);
  // The extra second gives a repeated landing time to show up in the total.
  StepSeconds(1.0f);
  EXPECT_EQ(effects.Total(), 1u) << "applied once";
  EXPECT_FALSE(drop->GetGameObject().ActiveSelf());
  // The runner must have released the flight as well, or it would go on moving an object that the
  // pool may hand out again.
  EXPECT_EQ(Brannoch::Easing::EasingManager::PositionJobRunner()->ActiveCount(), 0u);
}

TEST_F(DropCollectionTest, FiftyGemsInOneFrameFlyInTwoMillisecondsApartAndEachAppliesOnce) {
  constexpr int COUNT = 50;
  std::vector<Brannoch::DropBehavior*> gems;
  for (int i = 0; i < COUNT; ++i) {
    // Steps of 0.4 radians spread the gems over a circle of radius 1.5, inside the magnet radius
    // of 2, so a single radius test takes them all.
    const float angle = 0.4f * static_cast<float>(i);
    gems.push_back(
        DropAt(i % 2 == 0 ? DropType::SmallGem : DropType::BigGem, 1.5f * std::cos(angle), 1.5f * std::sin(angle)));
  }
  DropAt(DropType::SmallGem, 10.0f, 0.0f);  // stays
  Step();
  EXPECT_EQ(drops->LyingCount(), 1u);
  for (Brannoch::DropBehavior* gem : gems) EXPECT_TRUE(gem->IsFlying());
  // The first lands 0.25 s after the frame, the fiftieth about 0.1 s later.
  StepSeconds(0.27f);
  // At 2 ms apart, roughly the first ten flights have ended by now. A count strictly between 0 and
  // 50 shows that the landings are staggered and not bunched into one frame.
  EXPECT_GT(effects.experience.size(), 0u);
  EXPECT_LT(effects.experience.size(), static_cast<size_t>(COUNT));
  // The fiftieth flight starts 49 x 2 ms = 98 ms late and ends near 0.35 s, well before the 0.47 s
  // reached here.
  StepSeconds(0.2f);
  ASSERT_EQ(effects.experience.size(), static_cast<size_t>(COUNT));
  // 25 big gems at 25 and 25 small ones at 1 make 650, so a gem lost and another applied twice
  // would show unless both were of the same size.
  EXPECT_EQ(effects.ExperienceSum(), 25.0f * (COUNT / 2) + 1.0f * (COUNT / 2));
  StepSeconds(0.5f);
  EXPECT_EQ(effects.experience.size(), static_cast<size_t>(COUNT));
}

TEST_F(DropCollectionTest, HundredsLyingAcrossManyBatchesKeepTheirPlacesAndOnlyTheNearOnesGo) {
  // 1,000 drops span 16 batches; every seventh is near the hero.
  constexpr int COUNT = 1000;
  int near = 0;
  for (int i = 0; i < COUNT; ++i) {
    const bool isNear = i % 7 == 0;
    near += isNear ? 1 : 0;
    // The near drops lie at x = 1 with y up to 0.6, a squared distance of at most 1.36. The far
    // ones start at x = 5, so none is close to the edge of the radius and rounding cannot change
    // the split.
    DropAt(DropType::SmallGem, isNear ? 1.0f : 5.0f + static_cast<float>(i % 30), static_cast<float>(i % 3) * 0.3f);
  }
  Step();
  EXPECT_EQ(drops->LyingCount(), static_cast<size_t>(COUNT - near));
  StepSeconds(2.5f);  // 142 fly-ins, 2 ms apart
  EXPECT_EQ(effects.experience.size(), static_cast<size_t>(near));
  // The ones left are exactly the far ones: walking the hero to them collects them all.
  player->SetStats(100.0f, 1.0f, 1.0f);
  Step();
  EXPECT_EQ(drops->LyingCount(), 0u);
  // The remaining flights also start 2 ms apart, so the last of these hundreds ends only after
  // about 2 s.
  StepSeconds(3.0f);
  // The total reaches 1,000 only if removing the near drops from the middle of the list neither
  // lost a far one nor kept a stale entry in its place.
  EXPECT_EQ(effects.experience.size(), static_cast<size_t>(COUNT));
}

TEST_F(DropCollectionTest, ACollectedDropIsReusedFromItsPoolAndAppliesOnceEachTime) {
  // The size is read before the first drop so that the last check can tell reuse from a pool that
  // quietly grew.
  const size_t poolCount = drops->PoolOf(DropType::SmallGem)->Count();
  EXPECT_EQ(poolCount, static_cast<size_t>(POOL_SIZE + 1));
  Brannoch::DropBehavior* first = DropAt(DropType::SmallGem, 1.0f, 0.0f);
  Step();
  StepUntilLanded();
  ASSERT_EQ(effects.experience.size(), 1u);
  Brannoch::DropBehavior* second = DropAt(DropType::SmallGem, 0.0f, 1.0f);
  EXPECT_EQ(second, first) << "the free one is handed out again";
  // The reused drop last stood on the hero, so its new place must overwrite where the flight left
  // it.
  EXPECT_EQ(second->GetTransform().Position().XY(), (Vec2{0.0f, 1.0f}));
  Step();
  StepUntilLanded();
  EXPECT_EQ(effects.experience.size(), 2u);
  EXPECT_EQ(drops->PoolOf(DropType::SmallGem)->Count(), poolCount) << "no new clone";
}

TEST_F(DropCollectionTest, ADropPutAwayInMidFlightNeverAppliesItsStaleFlight) {
  Brannoch::DropBehavior* drop = DropAt(DropType::SmallGem, 1.0f, 0.0f);
  // The first frame takes the drop up and the second leaves it partway, so its flight still has
  // time to run when the object is put away.
  Step(2);
  ASSERT_TRUE(drop->IsFlying());
  drop->GetGameObject().SetActive(false);  // a pool emptied from outside
  // The same object comes back while its old flight would still be under way. A flight must
  // therefore belong to one placement and not just to the object, or it would drag this drop from
  // x = 30 to the hero.
  Brannoch::DropBehavior* again = DropAt(DropType::SmallGem, 30.0f, 0.0f);
  ASSERT_EQ(again, drop);
  StepUntilLanded();
  EXPECT_TRUE(effects.experience.empty()) << "the old flight is gone with its placement";
  EXPECT_EQ(again->GetTransform().Position().XY(), (Vec2{30.0f, 0.0f})) << "and it no longer moves the drop";
  EXPECT_EQ(drops->LyingCount(), 1u);
}

// Places drops from inside Update, where the manager's radius job can be running. The test sets
// perFrame for one burst, and Update clears it so that the burst is not repeated in later frames.
class DropsInUpdate : public Engine::Behaviour {
  ENGINE_COMPONENT(DropsInUpdate)
 public:
  Brannoch::DropManager* drops = nullptr;
  int perFrame = 0;
  bool sawJobRunning = false;
  void Update() override {
    for (int i = 0; i < perFrame; ++i) {
      // Sampled before each Drop, and one sighting is enough. Without it the test could pass
      // although no drop ever met a running job.
      sawJobRunning = sawJobRunning || drops->IsJobRunning();
      drops->Drop(DropType::SmallGem, Engine::Vec3{0.5f, 0.0f, 0.0f});
    }
    perFrame = 0;
  }
};

TEST_F(DropCollectionTest, DropsPlacedWhileTheJobRunsWaitAFrameAndAreNeverLost) {
  DropAt(DropType::SmallGem, 9.0f, 0.0f);  // keeps the job running every frame
  auto* dropper = Make("Dropper")->AddComponent<DropsInUpdate>();
  dropper->drops = drops;
  Step();
  dropper->perFrame = 5;
  Step();
  EXPECT_TRUE(dropper->sawJobRunning) << "the drops were placed between the job's schedule and completion";
  EXPECT_EQ(drops->WaitingCount(), 0u);
  EXPECT_EQ(drops->LyingCount(), 6u) << "the five joined after the job";
  // The five lie at x = 0.5 but joined after the job had run, so this next frame is the first to
  // test them. It takes all five and leaves the one at x = 9.
  Step();
  EXPECT_EQ(drops->LyingCount(), 1u);
  StepUntilLanded();
  EXPECT_EQ(effects.experience.size(), 5u);
}

TEST_F(DropCollectionTest, WithTheGameStoppedADropIsTakenUpButAppliesOnlyOnceTimeRunsAgain) {
  // A window that stops the game (time scale 0): the radius test still runs
  // every frame, so the drop leaves the ground, but its fly-in runs on game
  // time and lands only after the game resumes.
  Engine::Time::SetTimeScale(0.0f);
  Brannoch::DropBehavior* gem = DropAt(DropType::SmallGem, 1.0f, 0.0f);
  Step();
  EXPECT_EQ(drops->LyingCount(), 0u);
  EXPECT_TRUE(gem->IsFlying());
  // This is eight times the length of a flight, so any progress made on unscaled time would have
  // landed the gem.
  StepSeconds(2.0f);
  EXPECT_TRUE(effects.experience.empty());
  EXPECT_EQ(gem->GetTransform().Position().XY(), (Vec2{1.0f, 0.0f})) << "frozen where it lay";
  Engine::Time::SetTimeScale(1.0f);
  StepUntilLanded();
  EXPECT_EQ(effects.experience.size(), 1u);
  StepSeconds(1.0f);
  EXPECT_EQ(effects.experience.size(), 1u);
}

TEST_F(DropCollectionTest, WithoutAHeroNothingIsCollectedAndNothingIsLost) {
  // The hero is taken out of the services before it is destroyed, so that a lookup cannot return
  // an object on its way out.
  world->Services().Unregister<Brannoch::PlayerBehavior>(*player);
  Engine::Destroy(&player->GetGameObject());
  Step();
  DropAt(DropType::SmallGem, 0.0f, 0.0f);
  Step(10);
  EXPECT_EQ(drops->LyingCount(), 1u);
  EXPECT_TRUE(effects.experience.empty());
}

TEST_F(DropCollectionTest, WithoutTheEasingServiceDropsStayWhereTheyLieInsteadOfVanishing) {
  Engine::Destroy(&easing->GetGameObject());
  Step();
  Brannoch::DropBehavior* gem = DropAt(DropType::SmallGem, 1.0f, 0.0f);
  Step(5);
  // The magnet's pull is the second way to start a flight, so it is tried as well as the radius
  // test of the frames before it.
  drops->PickUpAllDrop();
  Step(5);
  EXPECT_EQ(drops->LyingCount(), 1u);
  EXPECT_FALSE(gem->IsFlying());
  EXPECT_TRUE(gem->GetGameObject().ActiveSelf());
  // Ten frames and a pull leave one message, so a missing service does not flood the log.
  EXPECT_EQ(logs.Count("drops.no_easing"), 1);
}

}  // namespace

// A boss fight from its clip on the stage timeline: the warning while the
// waves go on, the timeline stopped, the field cleared, the arena closed,
// the landing circle, the boss and its health bar, and everything undone
// when it dies; a fight that cannot be fought is skipped instead of
// stopping the run for ever. Also the landing circle's own timing and the
// health bar's fill at and beyond its ends.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/bosses/BossTrack.h"
#include "game/bosses/BossfightData.h"
#include "game/bosses/BossfightHealthbarBehavior.h"
#include "game/bosses/BossfightRunner.h"
#include "game/bosses/CircleFenceBehavior.h"
#include "game/bosses/IBossfightScreen.h"
#include "game/bosses/WarningCircleBehavior.h"
#include "game/field/StageFieldManager.h"
#include "game/services/pool/PoolsManager.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::EnemyType;
using Brannoch::Bossfight::BossfightRunner;
using Brannoch::Bossfight::BossType;
using Phase = BossfightRunner::Phase;

// Records what the fight asked of the game screen, in order.
class ScreenRecorder final : public Brannoch::Bossfight::IBossfightScreen {
 public:
  // Kept in call order, so a test can compare the whole list or count a single entry.
  std::vector<std::string> calls;
  Brannoch::Enemy::EnemyBehavior* linked = nullptr;
  void ShowBossfightWarning() override { calls.emplace_back("warning"); }
  void HideBossFightWarning() override { calls.emplace_back("warning off"); }
  void ShowBossHealthBar(const Brannoch::Bossfight::BossfightData& data) override {
    calls.push_back("bar " + data.displayName);
  }
  void LinkBossToHealthbar(Brannoch::Enemy::EnemyBehavior& boss) override {
    calls.emplace_back("link");
    linked = &boss;
  }
  void HideBossHealthbar() override { calls.emplace_back("bar off"); }
};

// Which part of the fight's set-up a test leaves out.
enum class Missing { Nothing, BossEntry, BossTemplate, Fence, WarningPool };

// Build sets up a one-stage run whose timeline holds a single boss clip, and the tests then let
// time pass and watch the runner, the director, the field and the recorded screen calls. The fight
// is started by the timeline reaching the clip, not by a direct call. A Missing value leaves out
// one part of the set-up while the rest stays the same.
class BossfightTest : public Testing::EnemyWorldTest {
 protected:
  void Build(Missing missing = Missing::Nothing) {
    // Registered before the runner is made, so the fight finds a screen to talk to.
    world->Services().Register<Brannoch::Bossfight::IBossfightScreen>(screen);
    AddKind(EnemyType::Slime, 5.0f, 0.0f);

    // The boss: a walker with a lot of health; the arena: a ring of radius 6.
    Engine::GameObject* bossTemplate = MakeTemplate("Ogre");
    bossTemplate->GetComponent<Brannoch::Enemy::EnemyBehavior>()->hp = 1000.0f;
    Engine::GameObject* fenceTemplate = Make("Ring");
    fenceTemplate->SetActive(false);
    fenceTemplate->AddComponent<Brannoch::CircleFenceBehavior>()->radius = 6.0f;
    // With BossEntry the database stays empty. With BossTemplate or Fence the entry exists but
    // holds a null reference, which is a different way for the fight to be impossible.
    if (missing != Missing::BossEntry) {
      bossfights.bossfights.push_back({.bossType = BossType::OgreWarrior,
                                       .displayName = "Ogre",
                                       .bossPrefab = missing == Missing::BossTemplate ? nullptr : bossTemplate,
                                       .fencePrefab = missing == Missing::Fence ? nullptr : fenceTemplate});
    }

    Engine::GameObject* circleTemplate = Make("Circle");
    circleTemplate->SetActive(false);
    circleTemplate->AddComponent<Brannoch::WarningCircleBehavior>()->sprite =
        circleTemplate->AddComponent<Engine::SpriteRenderer>();
    Engine::GameObject* poolsObject = Make("Pools");
    // The pools component has to find its list filled when it starts, so its object is activated
    // after the list is complete.
    poolsObject->SetActive(false);
    auto* pools = poolsObject->AddComponent<Brannoch::Pool::PoolsManager>();
    if (missing != Missing::WarningPool) {
      pools->preloadedPools.push_back({.name = "Warning Circle", .prefab = circleTemplate, .size = 2});
    }
    poolsObject->SetActive(true);

    auto track = std::make_unique<Brannoch::Bossfight::BossTrack>();
    auto clip = std::make_unique<Brannoch::Bossfight::Boss>();
    // The clip covers 1 s to 11 s of the timeline. It is long on purpose: a fight ends with the
    // play head still inside it.
    clip->start = 1.0;
    clip->duration = 10.0;
    clip->bossType = BossType::OgreWarrior;
    clip->shouldSpawnChest = true;
    // The track takes ownership and the clip pointer is null from here on, so set the clip's
    // fields above this line. The same goes for the track on the next line.
    track->clips.push_back(std::move(clip));
    timeline.tracks.push_back(std::move(track));

    MakePlayer();
    MakeSpawner([this](Brannoch::Enemy::EnemiesSpawner& s) {
      s.bossfightDatabase = Engine::AssetRef<Brannoch::Bossfight::BossfightDatabase>("fights", &bossfights);
    });
    field = Make("Field")->AddComponent<Brannoch::StageFieldManager>();
    // The field manager reads the same database object as the spawner, so the arena and the boss
    // come from one entry.
    field->bossfightDatabase = Engine::AssetRef<Brannoch::Bossfight::BossfightDatabase>("fights", &bossfights);
    runner = Make("Runner")->AddComponent<BossfightRunner>();

    stages.stages.assign(1, {});
    stages.stages[0].timeline = Engine::AssetRef<Engine::TimelineAsset>("fixture", &timeline);
    director = Make("Director")->AddComponent<Engine::PlayableDirector>();
    Engine::GameObject* controllerObject = Make("Stage Controller");
    // Holds the stage back until the database, director, spawner and field are all connected.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<Brannoch::StageController>();
    controller->database = Engine::AssetRef<Brannoch::StagesDatabase>("fixture stages", &stages);
    controller->director = director;
    controller->enemiesSpawner = spawner;
    controller->fieldManager = field;
    controllerObject->SetActive(true);
    // Runs the first frame, so that everything has started before a test counts its seconds.
    Step();
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : screen.calls) n += c == call ? 1 : 0;
    return n;
  }

  ScreenRecorder screen;
  Brannoch::Bossfight::BossfightDatabase bossfights;
  Brannoch::StageFieldManager* field = nullptr;
  BossfightRunner* runner = nullptr;
  Engine::PlayableDirector* director = nullptr;
};

TEST_F(BossfightTest, AFightRunsFromItsWarningToTheBossDeathAndThePlayHeadMovesOn) {
  Build();
  // Five slimes in a row from x = 3 to x = 7, there to be cleared when the fight begins.
  for (int i = 0; i < 5; ++i) spawner->Spawn(EnemyType::Slime, Engine::Vec2{3.0f + static_cast<float>(i), 0.0f});
  const int killsBefore = spawner->KillCount();

  // The clip starts at 1 s, so this stops just inside the warning.
  Seconds(1.1f);
  ASSERT_EQ(runner->CurrentPhase(), Phase::Warning);
  // Compares the whole list: up to here the screen was asked for the warning and nothing else.
  EXPECT_EQ(screen.calls, std::vector<std::string>{"warning"});
  EXPECT_EQ(director->State(), Engine::PlayState::Playing) << "the waves go on during the warning";

  Seconds(2.0f);  // the warning's 2 s
  ASSERT_EQ(runner->CurrentPhase(), Phase::Landing);
  EXPECT_EQ(director->State(), Engine::PlayState::Paused);
  EXPECT_NE(field->Fence(), nullptr) << "the arena is up";
  EXPECT_TRUE(spawner->IsBossfightActive);
  // A short wait for the clearing to be counted. The kill count has to rise by exactly the five
  // slimes.
  Seconds(0.1f);
  EXPECT_EQ(spawner->KillCount(), killsBefore + 5) << "the field is cleared, every enemy counted";
  Seconds(0.3f);
  EXPECT_EQ(Count("bar Ogre"), 1);
  EXPECT_EQ(runner->CurrentBoss(), nullptr) << "the boss waits for its landing circle";

  // The circle needs 1 + 2 = 3 s. With the 0.4 s already spent in the landing phase this leaves it
  // some slack.
  Seconds(3.0f);  // the circle grows for 1 s and stays 2 s
  Brannoch::Enemy::EnemyBehavior* boss = runner->CurrentBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(runner->CurrentPhase(), Phase::Fighting);
  EXPECT_EQ(screen.linked, boss);
  // The clip's shouldSpawnChest has travelled through the runner to the boss.
  EXPECT_TRUE(boss->ShouldSpawnChestOnDeath);
  // Taken while the director is paused, as the mark that the play head must pass later.
  const double pausedAt = director->Time();

  // Far more than the template's 1000 hit points, so one hit kills.
  boss->TakeDamage(1e6f);
  Step();
  EXPECT_EQ(runner->CurrentPhase(), Phase::Idle);
  EXPECT_EQ(Count("bar off"), 1);
  EXPECT_EQ(field->Fence(), nullptr) << "the arena opens";
  EXPECT_FALSE(spawner->IsBossfightActive);
  EXPECT_EQ(director->State(), Engine::PlayState::Playing);
  Seconds(2.0f);
  EXPECT_GT(director->Time(), pausedAt) << "the timeline plays on from where it stopped";
  // The play head resumes inside the clip, which runs to 11 s, so the clip is entered a second
  // time. Without a guard the same boss would come again after each death.
  EXPECT_EQ(Count("warning"), 1) << "the clip started again on resume and did nothing";
}

// Takes Build and the fields from the fight's own fixture and adds the left-out part as the
// parameter, so each row runs as a separate test.
class BossfightSkipTest : public BossfightTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(BossfightSkipTest, AFightThatCannotBeFoughtIsSkippedAndTheRunPlaysOn) {
  Build(GetParam());
  // A fight that did start at 1 s would have gone through its 2 s warning and 3 s landing circle
  // by about 6 s, so 8 s would show any part of it.
  Seconds(8.0f);
  // Exactly one entry, although the play head is still inside the clip: the skip is decided once
  // and not again on each frame.
  EXPECT_EQ(logs.Count("boss.fight_skipped"), 1);
  EXPECT_EQ(runner->CurrentPhase(), Phase::Idle);
  EXPECT_EQ(director->State(), Engine::PlayState::Playing) << "never stopped";
  EXPECT_TRUE(screen.calls.empty()) << "no warning for a fight that will not come";
  EXPECT_FALSE(spawner->IsBossfightActive);
}

// No boss-fight entry, an entry without a boss template, no arena prepared, no warning-circle pool.
INSTANTIATE_TEST_SUITE_P(EachMissingPart, BossfightSkipTest,
                         ::testing::Values(Missing::BossEntry, Missing::BossTemplate, Missing::Fence,
                                           Missing::WarningPool));

// ---------------------------------------------------------------- parts

class WarningCircleTest : public Testing::WorldTest {};

TEST_F(WarningCircleTest, GrowsStaysCallsBackAndGoesAway) {
  Make("Easing")->AddComponent<Brannoch::Easing::EasingManager>();
  Engine::GameObject* object = Make("Circle");
  auto* circle = object->AddComponent<Brannoch::WarningCircleBehavior>();
  auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
  circle->sprite = sprite;
  int finished = 0;
  // The arguments are the size, 1 s to grow and 2 s to stay, then the call to make at the end. The
  // callback is due at 3 s.
  circle->Play(2.0f, 1.0f, 2.0f, [&] { ++finished; });
  StepSeconds(1.05f);
  EXPECT_NEAR(sprite->size.x, 2.0f, 1e-4f);
  EXPECT_NEAR(sprite->size.y, 1.0f, 1e-4f) << "an ellipse twice as wide as high";
  // 2.85 s in all, just short of the end.
  StepSeconds(1.8f);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(object->ActiveSelf());
  // 3.15 s in all, just past it.
  StepSeconds(0.3f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(object->ActiveSelf()) << "back in its pool";

  // Put away mid-play, its old callback never reaches the next use.
  object->SetActive(true);
  circle->Play(2.0f, 1.0f, 2.0f, [&] { ++finished; });
  StepSeconds(0.5f);
  // Switched off 0.5 s into a 3 s play, as when a pool takes it back early.
  object->SetActive(false);
  object->SetActive(true);
  circle->Play(1.0f, 0.1f, 0.1f);
  // The interrupted play had 2.5 s to go, so 4 s is ample for a leftover callback to raise the
  // count to 2.
  StepSeconds(4.0f);
  EXPECT_EQ(finished, 1);
}

class BossHealthbarTest : public Testing::WorldTest {};

// The bar is emptied by padding its mask from the right, so the inset is the missing share of the
// 200 unit width: at 0.25 it is 0.75 times 200, or 150. Progress beyond either end stops at the
// bar's edge.
TEST_F(BossHealthbarTest, TheFillStaysWithinTheBarWhateverTheHealth) {
  Make("Easing")->AddComponent<Brannoch::Easing::EasingManager>();
  Engine::GameObject* maskObject = Make("Mask");
  auto* rect = maskObject->AddComponent<Engine::UI::RectTransform>();
  rect->SetSizeDelta({200.0f, 20.0f});
  auto* mask = maskObject->AddComponent<Engine::UI::RectMask>();
  auto* bar = Make("Bar")->AddComponent<Brannoch::Bossfight::BossfightHealthbarBehavior>();
  bar->rectMask = mask;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The last three rows are not finite, and all of them must give an empty bar. Positive infinity
  // is the one to watch, as plain clamping to the range 0 to 1 would show it full.
  const struct {
    float progress;
    float inset;
  } cases[] = {{1.0f, 0.0f}, {0.25f, 150.0f}, {0.0f, 200.0f}, {-0.4f, 200.0f},  // the killing blow overshoots
               {1.7f, 0.0f}, {nan, 200.0f},   {inf, 200.0f},  {-inf, 200.0f}};  // a boss of no health: 0 / 0
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    // The same bar takes the values one after another, and the padding is read at once without a
    // step, so it must follow from this call alone.
    bar->SetProgress(c.progress);
    EXPECT_FLOAT_EQ(mask->padding.right, c.inset);
  }
}

}  // namespace

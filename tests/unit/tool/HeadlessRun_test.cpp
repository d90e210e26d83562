// The headless run's script on the shipped game, stepped in a test world:
// it presses the lobby, counts --seconds from the stage's first moment and
// reads the summary from the game itself: the run's gold (not the banked
// gold), the hero's level as shown, and the kills of whichever feature
// answers the kill probe (none: 0).
#include "apps/brannoch-tool/HeadlessRun.h"

#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/UIFont.h"
#include "game/core/GameController.h"
#include "game/core/RunProbes.h"
#include "game/drops/CoinDropBehavior.h"
#include "game/drops/DropManager.h"
#include "game/player/ExperienceManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/CurrencySave.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Brannoch::DropType;
using Brannoch::GameController;
using Brannoch::StageController;

class KillCounterStandIn final : public Brannoch::IKillCounter {
 public:
  int32_t kills = 0;
  int32_t KillCount() const override { return kills; }
};

class HeadlessRunTest : public Testing::GameFlowTest {
 protected:
  HeadlessRunTest() {
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
    Brannoch::Drop::CoinDropBehavior::ResetLeftoverDifference();
    game->RenewWorld();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    EXPECT_TRUE(world->Scenes().LoadBuildList("scenes/build.json"));
    world->Scenes().LoadScene("Loading Screen");
  }
  ~HeadlessRunTest() override {
    world.reset();
    Engine::UI::Fonts::SetResolver({});
  }
  // Frames until the run says it plays the stage (at most a minute of game time).
  void StepUntilPlaying(Tool::HeadlessRun& run) {
    for (int i = 0; i < 3600 && !run.IsPlaying(); ++i) {
      Step();
      ASSERT_TRUE(run.AfterFrame()) << Problems();
    }
    ASSERT_TRUE(run.IsPlaying()) << Problems();
  }
  // Frames until the run is over; how many. A level-up window stops the
  // game until a card is taken, so its first card is taken as it opens.
  int StepUntilOver(Tool::HeadlessRun& run) {
    int frames = 0;
    bool more = true;
    while (more && frames < 36000) {
      Step();
      ++frames;
      more = run.AfterFrame();
      if (auto* offer = world->Services().Get<Brannoch::ICardOffer>();
          offer != nullptr && offer->OfferedCardCount() > 0) {
        offer->ChooseCard(0);
      }
    }
    return frames;
  }
  void LayBesideTheHero(DropType type) {
    const Engine::Vec2 hero = Brannoch::PlayerBehavior::CenterPosition();
    ASSERT_NE(StageController::Drops()->Drop(type, Engine::Vec3{hero.x + 0.2f, hero.y, 0.0f}), nullptr);
  }
  Testing::FixedWidthFont font;
};

TEST_F(HeadlessRunTest, TheSummaryHasTheRunsGoldLevelAndTheCountersKills) {
  Tool::GameRunOptions options;
  options.seconds = 3.0;
  Tool::HeadlessRun run(*world, options);
  StepUntilPlaying(run);
  const double stageFrom = world->GetTime().time;
  GameController::Gold()->Deposit(500);  // banked before: not this run's
  KillCounterStandIn counter;
  counter.kills = 17;
  world->Services().Register<Brannoch::IKillCounter>(counter);
  LayBesideTheHero(DropType::BigGem);
  LayBesideTheHero(DropType::Coin);
  StepUntilOver(run);

  const Tool::RunSummary& summary = run.Summary();
  EXPECT_EQ(summary.result, Tool::RunSummary::RUNNING);
  // Three seconds of frames, less the moments the level-up windows stopped the game.
  EXPECT_NEAR(summary.time, world->GetTime().time - stageFrom, 0.02) << "counted on the stage's own clock";
  EXPECT_LT(summary.time, 3.0) << "the big gem's level-ups stood the game still";
  EXPECT_GT(summary.time, 1.0);
  EXPECT_EQ(summary.gold, GameController::TempGold()->Amount());
  EXPECT_GT(summary.gold, 0) << "the coin's gold";
  EXPECT_LT(summary.gold, 500);
  EXPECT_EQ(summary.level, StageController::Experience()->Level() + 1);
  EXPECT_GE(summary.level, 2) << "25 experience is past the first level's 5";
  EXPECT_EQ(summary.kills, 17);
  world->Services().Unregister<Brannoch::IKillCounter>(counter);
}

TEST_F(HeadlessRunTest, TheHerosDeathFailsTheRunWhereItStoodAndPlaysOnASecondForTheSave) {
  Tool::GameRunOptions options;
  options.seconds = 30.0;
  Tool::HeadlessRun run(*world, options);
  StepUntilPlaying(run);
  double failedAt = -1.0;
  uint64_t failedFrame = 0;
  StageController* stage = StageController::Instance();
  const Engine::EventHandle ended = stage->onRunEnded.Add([&](Brannoch::RunOutcome) {
    failedAt = StageController::Director()->Time();
    failedFrame = world->GetTime().frameCount;
  });
  for (int i = 0; i < 60; ++i) {
    Step();
    ASSERT_TRUE(run.AfterFrame());
  }
  Brannoch::PlayerBehavior::Player()->TakeDamage(1e6f);
  StepUntilOver(run);

  ASSERT_GT(failedAt, 1.0) << "the run failed after the death";
  EXPECT_EQ(run.Summary().result, Tool::RunSummary::FAILED);
  EXPECT_NEAR(run.Summary().time, failedAt, 0.02) << "the head where the failure stopped the game";
  EXPECT_NEAR(static_cast<double>(world->GetTime().frameCount - failedFrame), 60.0, 2.0)
      << "a second of real time after the end, not the 30 s asked for";
  EXPECT_FALSE(stage->StageRecord().IsPlaying()) << "the game's own end of the run";
  stage->onRunEnded.Remove(ended);
}

TEST_F(HeadlessRunTest, WithoutAKillCounterTheRunHasNoKillsWhateverTheRecordHolds) {
  Tool::GameRunOptions options;
  options.seconds = 1.0;
  Tool::HeadlessRun run(*world, options);
  StepUntilPlaying(run);
  StageController::Instance()->StageRecord().SetEnemiesKilled(40);  // an earlier run's
  StepUntilOver(run);
  EXPECT_EQ(run.Summary().kills, 0);
}

}  // namespace

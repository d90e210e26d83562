// Drops in the shipped game scene, reached the way the game reaches it (the
// loading screen, the lobby's Play): the run has started its drop manager,
// a gem laid beside the hero raises the run's experience, and a coin's gold
// is this run's until the menu banks it.
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIFont.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/drops/CoinDropBehavior.h"
#include "game/drops/DropManager.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/player/ExperienceManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/CurrencySave.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Brannoch::DropType;
using Brannoch::GameController;
using Brannoch::StageController;

class DropsGameSceneTest : public Testing::GameFlowTest {
 protected:
  DropsGameSceneTest() {
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
    Brannoch::Drop::CoinDropBehavior::ResetLeftoverDifference();
  }
  ~DropsGameSceneTest() override {
    world.reset();
    Engine::UI::Fonts::SetResolver({});
  }
  void PlayAStage() {
    game->RenewWorld();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    ASSERT_TRUE(world->Scenes().LoadBuildList("scenes/build.json"));
    world->Scenes().LoadScene("Loading Screen");
    Step(2);
    Settle();
    Brannoch::UI::LobbyWindowBehavior* lobby = Brannoch::UI::LobbyWindowBehavior::Instance();
    ASSERT_NE(lobby, nullptr);
    lobby->Play();
    Settle();
    PassStageIntro();
    ASSERT_NE(world->Scenes().GetSceneByName("Game"), nullptr);
  }
  // Lays one drop beside the hero and waits (at most 2 s) for it to land.
  void CollectOneBesideTheHero(DropType type) {
    const Engine::Vec2 hero = Brannoch::PlayerBehavior::CenterPosition();
    Brannoch::DropBehavior* drop = StageController::Drops()->Drop(type, Engine::Vec3{hero.x + 0.2f, hero.y, 0.0f});
    ASSERT_NE(drop, nullptr);
    for (int i = 0; i < 120 && drop->GetGameObject().ActiveSelf(); ++i) Step();
    EXPECT_FALSE(drop->GetGameObject().ActiveSelf()) << "collected and back in its pool";
  }
  Testing::FixedWidthFont font;
};

TEST_F(DropsGameSceneTest, AGemAndACoinBesideTheHeroReachTheRunsExperienceAndGold) {
  PlayAStage();
  Brannoch::DropManager* drops = StageController::Drops();
  ASSERT_NE(drops, nullptr) << "the game scene's controller holds the drop manager";
  EXPECT_TRUE(drops->IsInitialized());
  Brannoch::ExperienceManager* experience = StageController::Experience();
  ASSERT_NE(experience, nullptr);
  ASSERT_NE(Brannoch::PlayerBehavior::Player(), nullptr);

  const float xpBefore = experience->XP();
  CollectOneBesideTheHero(DropType::SmallGem);
  EXPECT_GT(experience->XP(), xpBefore);

  const int32_t goldBefore = GameController::Gold()->Amount();
  const int32_t runGoldBefore = GameController::TempGold()->Amount();
  CollectOneBesideTheHero(DropType::Coin);
  const int32_t picked = GameController::TempGold()->Amount() - runGoldBefore;
  EXPECT_GT(picked, 0);
  EXPECT_EQ(GameController::Gold()->Amount(), goldBefore) << "banked only when the run is left";

  GameController::LoadMainMenu();
  Settle();
  EXPECT_EQ(GameController::Gold()->Amount(), goldBefore + picked);
  EXPECT_EQ(CountBesidesMissingBuiltAssets(Engine::LogLevel::Error), 0) << Problems();
}

// The stage's own waves bring the horde; a bomb picked up strikes every
// enemy, each death is counted as the run's kill, and a revive after a death
// strikes down the enemies around the hero before it plays on.
TEST_F(DropsGameSceneTest, TheWavesBringEnemiesThatABombAndAReviveStrikeDown) {
  PlayAStage();
  Brannoch::Enemy::EnemiesSpawner* spawner = StageController::Spawner();
  ASSERT_NE(spawner, nullptr) << "the game scene's controller holds the spawner";
  ASSERT_TRUE(spawner->HasAvailableAbilities) << "a boss asks the run's ability manager before it carries a chest";
  EXPECT_TRUE(spawner->HasAvailableAbilities()) << "a fresh run has abilities left to grant";
  for (int i = 0; i < 60 * 20 && spawner->LivingCount() < 5; ++i) Step();
  ASSERT_GE(spawner->LivingCount(), 5u) << "stage 0's first waves arrive within 20 s";
  const auto* kills = world->Services().Get<Brannoch::IKillCounter>();
  ASSERT_NE(kills, nullptr);
  EXPECT_EQ(kills->KillCount(), 0);

  const size_t living = spawner->LivingCount();
  CollectOneBesideTheHero(DropType::Bomb);
  EXPECT_GT(kills->KillCount(), 0) << "the bomb's blast reached the horde";
  EXPECT_LE(kills->KillCount(), static_cast<int32_t>(living) + 10);

  Brannoch::PlayerBehavior* hero = Brannoch::PlayerBehavior::Player();
  ASSERT_NE(hero, nullptr);
  for (int i = 0; i < 60 * 20 && spawner->LivingCount() < 3; ++i) Step();
  hero->TakeDamage(1e6f);
  for (int i = 0; i < 60 && StageController::Instance()->Outcome() == Brannoch::RunOutcome::Running; ++i) Step();
  ASSERT_EQ(StageController::Instance()->Outcome(), Brannoch::RunOutcome::Failed);
  const int32_t killsBeforeRevive = kills->KillCount();
  const size_t livingBeforeRevive = spawner->LivingCount();
  StageController::ResurrectPlayer();
  Step(2);
  EXPECT_EQ(StageController::Instance()->Outcome(), Brannoch::RunOutcome::Running);
  EXPECT_GE(kills->KillCount(), killsBeforeRevive + static_cast<int32_t>(livingBeforeRevive))
      << "every enemy around the revived hero is struck down";
  EXPECT_EQ(CountBesidesMissingBuiltAssets(Engine::LogLevel::Error), 0) << Problems();
}

}  // namespace

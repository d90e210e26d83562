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
  // Errors other than the built sprites and sounds the test world does not load.
  int Errors() const {
    int count = 0;
    for (const Engine::LogEntry& e : logs.Entries()) {
      if (e.level == Engine::LogLevel::Error && e.id != "audio.clip_missing" && e.id != "render.sprite_missing") {
        ++count;
      }
    }
    return count;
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
  EXPECT_EQ(Errors(), 0) << Problems();
}

}  // namespace

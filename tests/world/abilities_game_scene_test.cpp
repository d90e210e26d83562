// Abilities in the shipped game scene, reached as the game reaches it: the
// run has started its ability manager, a level-up opens the level-up window
// with cards from the shipped catalogue, the card taken is written to the
// run's record, and a collected chest grants
// more. Leaving and continuing the run brings the same abilities back.
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/UIFont.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/core/GameController.h"
#include "game/core/RunProbes.h"
#include "game/core/StageController.h"
#include "game/drops/DropManager.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/player/ExperienceManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Brannoch::AbilityManager;
using Brannoch::StageController;

class AbilitiesGameSceneTest : public Testing::GameFlowTest {
 protected:
  AbilitiesGameSceneTest() {
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
  }
  ~AbilitiesGameSceneTest() override {
    world.reset();
    Engine::UI::Fonts::SetResolver({});
  }
  void Start(bool continueRun) {
    Brannoch::UI::LobbyWindowBehavior* lobby = Brannoch::UI::LobbyWindowBehavior::Instance();
    ASSERT_NE(lobby, nullptr);
    continueRun ? lobby->Continue() : lobby->Play();
    Settle();
    PassStageIntro();
    ASSERT_NE(world->Scenes().GetSceneByName("Game"), nullptr);
  }
  static std::vector<std::pair<Brannoch::AbilityType, int32_t>> Held() {
    std::vector<std::pair<Brannoch::AbilityType, int32_t>> out;
    for (const auto& held : StageController::Abilities()->Held()) {
      out.emplace_back(held.data->GetAbilityType(), held.level);
    }
    return out;
  }
  Testing::FixedWidthFont font;
};

TEST_F(AbilitiesGameSceneTest, ALevelUpAndAChestGrowTheRunAndAContinuedRunKeepsThem) {
  game->RenewWorld();
  world->SetContentRoot(BRANNOCH_CONTENT_DIR);
  ASSERT_TRUE(world->Scenes().LoadBuildList("scenes/build.json"));
  world->Scenes().LoadScene("Loading Screen");
  Step(2);
  Settle();
  Start(false);
  AbilityManager* abilities = StageController::Abilities();
  ASSERT_NE(abilities, nullptr);
  ASSERT_EQ(abilities->Held().size(), 1u);
  EXPECT_TRUE(abilities->Held()[0].data->IsWeaponAbility()) << "the hero starts with its weapon";
  // Levels held, counting an ability's first: a card or a chest reward adds one each.
  auto levels = [] {
    int32_t total = 0;
    for (const auto& [type, level] : Held()) total += level + 1;
    return total;
  };

  Brannoch::ExperienceManager* xp = StageController::Experience();
  ASSERT_NE(xp, nullptr);
  xp->IncreaseLevel();
  Step(2);
  // The level-up window is open and stops the game until a card is taken.
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  auto* offer = world->Services().Get<Brannoch::ICardOffer>();
  ASSERT_NE(offer, nullptr);
  ASSERT_GT(offer->OfferedCardCount(), 0);
  offer->ChooseCard(0);
  StepSeconds(0.6f);
  ASSERT_EQ(levels(), 2) << "the first card was taken (a new ability or the weapon's next level)";
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(logs.Contains("abilities.card_taken")) << "the window's card, not the manager's fallback";

  abilities->chestChanceTier5 = 1.0f;
  abilities->ShowChest();
  const auto held = Held();
  EXPECT_EQ(levels(), 2 + 5) << "a five-reward chest: five more levels";

  auto* saves = world->Services().Get<Brannoch::Save::SaveManager>();
  ASSERT_NE(saves, nullptr);
  auto* record = saves->GetSave<Brannoch::Save::AbilitiesSave>(Brannoch::Save::ABILITIES_SAVE_KEY);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetSavedAbilities().size(), held.size()) << "every choice is in the record";

  StageController::ReturnToMainMenu();
  Settle();
  Start(true);
  ASSERT_NE(StageController::Abilities(), nullptr);
  EXPECT_EQ(Held(), held) << "continued with the same abilities and levels";
}

}  // namespace

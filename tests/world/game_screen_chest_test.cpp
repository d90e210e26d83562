// A chest in a run: the ability manager grants the rewards and hands them to
// the game screen, which opens the shipped chest window and holds any other
// window (a level-up that came in the same moment) until the chest has
// closed. The game stands still throughout and the coins are paid once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/core/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"
#include "game/services/easing/EasingManager.h"
#include "game/ui/chest/ChestWindowBehavior.h"
#include "game/ui/gamescreen/GameScreenBehavior.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WorldFixture.h"

namespace Testing {

// Adds nothing to the behaviour base, so a granted ability has a component to live on without any
// effect of its own in the world.
class ChestRunTestAbility
    : public Brannoch::AbilityBehavior<Brannoch::Abilities::AbilityData, Brannoch::Abilities::AbilityLevel> {
  ENGINE_COMPONENT(ChestRunTestAbility)
};

}  // namespace Testing

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;
using Brannoch::UI::ChestWindowBehavior;
using Brannoch::UI::GameScreenBehavior;

// Builds the run in dependency order: storage path, services, ability data, the manager, and last
// the two windows. The screen and the chest stay null if a template fails to load, so each test
// asserts the pointers it needs first.
class GameScreenChestTest : public Testing::WorldTest {
 protected:
  GameScreenChestTest() {
    // The constructor runs again for each test, while the static initializer runs once per
    // process, so the type is registered a single time.
    static const bool registered = [] {
      Engine::TypeRegistry::Instance().RegisterComponent<Testing::ChestRunTestAbility>();
      return true;
    }();
    (void)registered;
    // Set before the save manager exists, so that its records belong to the temporary folder.
    Engine::Storage::SetPersistentDataPath(folder.Path());
    Engine::PreferenceStore::ResetDefault();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    Make("Easing")->AddComponent<Easing::EasingManager>();
    Make("Save Manager")->AddComponent<Save::SaveManager>();
    Make("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    template_ = Make("Ability Template");
    template_->AddComponent<Testing::ChestRunTestAbility>();
    // Inactive, so the template serves only as the abilities' prefab and does not run as an
    // ability itself.
    template_->SetActive(false);
    Add<MagnetAbilityData>("ability_magnet");
    Add<DamageAbilityData>("ability_damage");
    Add<MaxHPAbilityData>("ability_max_hp");
    Add<CooldownAbilityData>("ability_cooldown");
    Add<XPAbilityData>("ability_xp");
    db.SetAbilities(list_);
    Engine::GameObject* managerObject = Make("Ability Manager");
    // Kept inactive until the database is assigned, so the manager does not become active without
    // one.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<AbilityManager>();
    manager->abilitiesDatabase = Engine::AssetRef<AbilitiesDatabase>("test abilities", &db);
    managerObject->SetActive(true);
    manager->Init(nullptr, nullptr);
    // Steps 0.1 s past the weapon choice delay while there is no game screen yet, so that moment
    // is over before a test opens a window.
    StepSeconds(AbilityManager::WEAPON_CHOICE_DELAY + 0.1f);

    Engine::GameObject* screenTemplate = world->Assets().LoadTemplate("templates/ui/game_screen_windows.json");
    Engine::GameObject* chestTemplate = world->Assets().LoadTemplate("templates/ui/chest_window.json");
    if (screenTemplate == nullptr || chestTemplate == nullptr) return;
    chest = world->Instantiate(*chestTemplate)->GetComponent<ChestWindowBehavior>();
    world->Instantiate(*screenTemplate);
    screen = GameScreenBehavior::Instance();
    if (screen != nullptr) screen->chestWindow = chest;  // as the game scene wires it
    Step();
  }
  ~GameScreenChestTest() override {
    // The world goes first: the database and the ability data are members of this class and would
    // otherwise be destroyed while the base's world still pointed at them.
    world.reset();
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
    // The time scale is global and a test can end with a window still holding it at 0, which would
    // freeze the next test.
    Engine::Time::SetTimeScale(1.0f);
  }
  // Makes an ability with five default levels. The list holds raw pointers into the owned objects,
  // which stay valid when the vectors grow because each object has its own allocation.
  template <class T>
  void Add(const char* icon) {
    auto data = std::make_unique<T>();
    data->levels.resize(5);
    data->prefab = template_;
    data->icon = icon;
    list_.push_back(data.get());
    owned_.push_back(std::move(data));
  }
  // -1 marks a missing record, which 0 could not tell from an empty one.
  int32_t RunGold() { return GameController::TempGold() != nullptr ? GameController::TempGold()->Amount() : -1; }

  Testing::TempFolder folder;
  Engine::GameObject* template_ = nullptr;
  std::vector<std::unique_ptr<AbilityData>> owned_;
  std::vector<AbilityData*> list_;
  AbilitiesDatabase db;
  AbilityManager* manager = nullptr;
  ChestWindowBehavior* chest = nullptr;
  GameScreenBehavior* screen = nullptr;
};

TEST_F(GameScreenChestTest, AChestOpensTheWindowAndALevelUpWaitsForItToClose) {
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(chest, nullptr);
  // Gold is compared as a difference, so the test does not depend on what the run began with.
  const int32_t before = RunGold();
  manager->ShowChest();
  ASSERT_TRUE(chest->IsOpen());
  EXPECT_TRUE(screen->IsWindowShown());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  EXPECT_GT(manager->GetAquiredAbilityTypes().size(), 0u) << "granted before the window shows them";

  screen->ShowAbilitiesPanel({list_[0], list_[1], list_[2]}, true);  // a level-up in the same moment
  EXPECT_EQ(screen->QueuedWindowCount(), 1u);

  StepSeconds(1.0f);
  chest->backgroundButton->Press();
  chest->takeButton->Press();
  chest->takeButton->Press();
  // The time scale is still 0 here, so the closing has to advance on unscaled time.
  StepSeconds(0.6f);
  EXPECT_FALSE(chest->IsOpen());
  EXPECT_EQ(RunGold(), before + chest->CoinsReward());
  EXPECT_EQ(screen->QueuedWindowCount(), 0u) << "the level-up came next";
  EXPECT_TRUE(screen->IsWindowShown());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "and holds the game in its turn";
}

TEST_F(GameScreenChestTest, WithoutAChestWindowTheRewardsAreStillGranted) {
  ASSERT_NE(screen, nullptr);
  screen->chestWindow = nullptr;
  manager->ShowChest();
  EXPECT_GT(manager->GetAquiredAbilityTypes().size(), 0u);
  EXPECT_FALSE(screen->IsWindowShown());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace

// Drops meeting the real hero: its own magnet radius decides what is
// collected, and food heals it through its healing (which adds the healing
// upgrade and ignores a dead hero).
#include "game/drops/DropManager.h"
#include "game/drops/FoodDropBehavior.h"
#include "game/drops/GemBehavior.h"
#include "game/player/HealthbarBehavior.h"
#include "tests/fixtures/PlayerKit.h"

namespace Testing {
namespace {

using Brannoch::DropType;

class DropsHeroTest : public PlayerWorldTest {
 protected:
  DropsHeroTest() {
    Engine::GameObject* food = Make("Food");
    // Templates stay inactive so that only the clones taken from the pools lie in the world and
    // can be collected.
    food->SetActive(false);
    food->AddComponent<Brannoch::Drop::FoodDropBehavior>()->hp = 20.0f;
    Engine::GameObject* gem = Make("Gem");
    gem->SetActive(false);
    gem->AddComponent<Brannoch::GemBehavior>();
    database.gems = {{.dropType = DropType::Food, .prefab = food}, {.dropType = DropType::SmallGem, .prefab = gem}};
    drops = Make("Drops")->AddComponent<Brannoch::DropManager>();
    drops->database = Engine::AssetRef<Brannoch::DropDatabase>("test/drop_database.json", &database);
    drops->poolStartingSize = 2;
  }
  float HP() const { return player->Healthbar()->HP(); }

  Brannoch::DropDatabase database;
  Brannoch::DropManager* drops = nullptr;
  // Left null by the constructor, because each test makes the hero with the magnet radius it
  // needs.
  Brannoch::PlayerBehavior* player = nullptr;
};

TEST_F(DropsHeroTest, FoodHealsTheHeroWithItsHealingUpgradeAndNotOnceItIsDead) {
  upgrades.bought[Brannoch::UpgradeType::Healing] = 5.0f;
  player = MakePlayer([](Brannoch::PlayerBehavior& p) { p.defaultMagnetRadius = 1.0f; });
  drops->Init();
  // Two frames let the hero and the manager settle before damage is dealt and food is laid.
  Frames(2);
  player->TakeDamage(60.0f);
  drops->Drop(DropType::Food, Engine::Vec3{0.5f, 0.0f, 0.0f});
  // A flight takes 0.25 s, so 0.6 s leaves room for the food to be taken up, land and heal.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(HP(), 65.0f) << "40 + 20 + the upgrade's 5";

  player->TakeDamage(1000.0f);
  Frames(2);
  drops->Drop(DropType::Food, Engine::Vec3{0.5f, 0.0f, 0.0f});
  // The same wait as for the living hero, so a heal would have had time to arrive.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(HP(), 0.0f) << "food does not raise the dead";
}

TEST_F(DropsHeroTest, TheHerosOwnMagnetRadiusDecidesWhatIsCollected) {
  player = MakePlayer([](Brannoch::PlayerBehavior& p) { p.defaultMagnetRadius = 1.5f; });
  drops->Init();
  Frames(2);
  // 1.4 lies just inside the radius of 1.5 and 1.6 just outside. A fixed radius in the manager, or
  // one read from elsewhere, would take both or neither.
  drops->Drop(DropType::SmallGem, Engine::Vec3{1.4f, 0.0f, 0.0f});
  drops->Drop(DropType::SmallGem, Engine::Vec3{0.0f, 1.6f, 0.0f});
  // Only the lying count is checked, and a drop leaves it at take-off, so there is no need to wait
  // for a landing.
  Frames(2);
  EXPECT_EQ(drops->LyingCount(), 1u);
}

}  // namespace
}  // namespace Testing

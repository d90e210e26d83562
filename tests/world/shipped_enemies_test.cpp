// The horde as shipped: one database entry per enemy kind, each a wired enemy
// with its own look, numbers the hero can live with, and a drop table that
// always pays out experience.
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerData.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drops/DropData.h"
#include "game/drops/DropType.h"
#include "game/enemies/EnemiesDatabase.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyData.h"
#include "game/enemies/EnemyLook.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/RangedEnemyBehavior.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/easing/EasingManager.h"
#include "tests/fixtures/WorldFixture.h"

namespace Testing {
namespace {

using Brannoch::EnemiesDatabase;
using Brannoch::EnemyData;
using Brannoch::EnemyType;
using Brannoch::Enemy::EnemyBehavior;

// Loads the shipped enemy database and walks its entries, each test checking one side of them,
// from stats and wiring to drops, death and shots. The fixture loads the database anew for each
// test, and each test asserts that it is there before using it. Most checks read the templates
// directly; only the test of a whole life makes enemy instances. Inside the loops a trace carries
// the kind's name, so that a failure points to its entry.
constexpr auto LARGEST_GEM = static_cast<int32_t>(Brannoch::DropType::LargeGem);  // the gems come first, smallest first

class ShippedEnemiesTest : public WorldTest {
 protected:
  ShippedEnemiesTest() {
    // The root is set before the load because the database is named by a path relative to the
    // content folder.
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    database = world->Assets().Load<EnemiesDatabase>("enemies/enemies_database.json");
  }

  // Reads the speed from the player template without spawning a hero. A missing template or
  // component gives 0, which the caller asserts against, so that case fails once by itself and not
  // as a horde of enemies that are all too fast.
  float HeroSpeed() {
    Engine::GameObject* hero = world->Assets().LoadTemplate("templates/player/player.json");
    const auto* player = hero != nullptr ? hero->GetComponent<Brannoch::PlayerBehavior>() : nullptr;
    return player != nullptr ? player->speed : 0.0f;
  }

  EnemiesDatabase* database = nullptr;
};

TEST_F(ShippedEnemiesTest, EveryKindHasExactlyOneEntry) {
  ASSERT_NE(database, nullptr);
  EXPECT_TRUE(world->Assets().Problems().empty());
  std::map<int, int> entries;
  for (const EnemyData& data : database->enemies) ++entries[static_cast<int>(data.type)];
  for (const auto& [name, value] : Engine::EnumNames<EnemyType>::VALUES) {
    // Indexing the map gives 0 for a kind that was never counted, so a missing entry fails here
    // just as a doubled one does.
    EXPECT_EQ(entries[value], 1) << name;
  }
  // Catches an entry whose type is not among the named values, which the loop above never looks
  // at. With ten named kinds listed once each and an eleventh entry of an unnamed type, each count
  // is 1 but the sizes are 11 and 10.
  EXPECT_EQ(database->enemies.size(), std::size(Engine::EnumNames<EnemyType>::VALUES));
}

TEST_F(ShippedEnemiesTest, EveryKindIsAWiredEnemyTheHeroCanOutrun) {
  ASSERT_NE(database, nullptr);
  const float heroSpeed = HeroSpeed();
  ASSERT_GT(heroSpeed, 0.0f);
  for (const EnemyData& data : database->enemies) {
    SCOPED_TRACE(std::string(Brannoch::EnemyTypeName(data.type)));
    // Infinity is greater than zero, so the comparison alone would let it through.
    EXPECT_TRUE(std::isfinite(data.hp) && data.hp > 0.0f);
    EXPECT_TRUE(std::isfinite(data.damage) && data.damage > 0.0f);
    EXPECT_GT(data.speed, 0.0f);
    EXPECT_LT(data.speed, heroSpeed) << "nothing may outrun the hero";
    EXPECT_GE(data.knockbackResistance, 0.0f);
    EXPECT_LE(data.knockbackResistance, 1.0f);
    ASSERT_NE(data.Prefab(), nullptr);
    const auto* enemy = data.Prefab()->GetComponent<EnemyBehavior>();
    ASSERT_NE(enemy, nullptr);
    // The shooter test checks shots against this same layer to show that they pass through the
    // horde, which holds only if the enemies are on it.
    EXPECT_EQ(data.Prefab()->Layer(), Brannoch::PlayerBehavior::ENEMY_LAYER);
    ASSERT_NE(enemy->enemyCollider.Get(), nullptr);
    EXPECT_TRUE(enemy->enemyCollider->isTrigger);
    ASSERT_NE(enemy->spriteRenderer.Get(), nullptr);
    ASSERT_NE(enemy->shadowSprite.Get(), nullptr);
    EXPECT_LT(enemy->shadowSprite->sortingOrder, enemy->spriteRenderer->sortingOrder)
        << "the shadow lies under the body";
    EXPECT_NE(enemy->enemyAnimator.Get(), nullptr);
    EXPECT_NE(enemy->dissolveSettings.Get(), nullptr);
  }
}

// Two kinds drawn from one sheet would be one enemy to the player's eye.
TEST_F(ShippedEnemiesTest, EachKindWalksInItsOwnClip) {
  ASSERT_NE(database, nullptr);
  std::map<std::string, std::string> ownerOfClip;
  for (const EnemyData& data : database->enemies) {
    const std::string name(Brannoch::EnemyTypeName(data.type));
    SCOPED_TRACE(name);
    const Engine::AnimatorControllerData* controller = data.animation.Get();
    ASSERT_NE(controller, nullptr);
    ASSERT_FALSE(controller->states.empty());
    const std::string& clip = controller->states.front().clip;
    // emplace leaves an existing entry alone: for a clip already taken it returns the earlier
    // owner and false, which lets the message name both kinds.
    const auto [it, fresh] = ownerOfClip.emplace(clip, name);
    EXPECT_TRUE(fresh) << clip << " is also " << it->second << "'s";
    // A frame's name is the clip's name plus its index, so a clip called "walk" calls for the
    // sprite "walk_0".
    EXPECT_EQ(data.sprite, clip + "_0") << "it shows its walk's first frame before it moves";
    EXPECT_EQ(data.icon, clip + "_0");
  }
}

// Every drop an enemy rolls must be a kind the drop database can place: one
// it lacks is logged and placed as nothing, a kill that pays out nothing.
TEST_F(ShippedEnemiesTest, EveryKindDropsExperienceAndOnlyWhatCanBePlaced) {
  ASSERT_NE(database, nullptr);
  const auto* drops = world->Assets().Load<Brannoch::DropDatabase>("drops/drop_database.json");
  ASSERT_NE(drops, nullptr);
  for (const EnemyData& data : database->enemies) {
    SCOPED_TRACE(std::string(Brannoch::EnemyTypeName(data.type)));
    float gemChance = 0.0f;
    std::set<Brannoch::DropType> kinds;
    for (const Brannoch::EnemyDropData& drop : data.EnemyDrop()) {
      EXPECT_GT(drop.chance, 0.0f);
      EXPECT_LE(drop.chance, 100.0f);
      EXPECT_FALSE(Brannoch::IsQuestDrop(drop.DropType())) << "quest objects are placed by their quest, not dropped";
      // The lookup is named for gems, but here it has to find every kind of drop in the table.
      const Brannoch::DropData* placed = drops->GetGemData(drop.DropType());
      EXPECT_TRUE(placed != nullptr && placed->Prefab() != nullptr)
          << "kind " << static_cast<int32_t>(drop.dropType) << " cannot be placed";
      // insert reports false for a kind already seen. A gem listed twice would also be added twice
      // to the sum below.
      EXPECT_TRUE(kinds.insert(drop.dropType).second)
          << "kind " << static_cast<int32_t>(drop.dropType) << " listed twice";
      // This comparison relies on the gems holding the lowest enum values. The chances are simply
      // added up: gems at 70 and 25 give 95 and pass the limit of 90, while 70 and 15 give 85 and
      // fail.
      if (static_cast<int32_t>(drop.dropType) <= LARGEST_GEM) gemChance += drop.chance;
    }
    EXPECT_GE(gemChance, 90.0f) << "a kill nearly always pays experience";
  }
}

// A shipped kind dressed and brought to life the way the spawner does it
// carries its entry's numbers and size, takes a hit, dies, dissolves and goes
// back to its pool within its dissolve time.
TEST_F(ShippedEnemiesTest, EveryKindLivesAndDiesCleanly) {
  ASSERT_NE(database, nullptr);
  Make("Easing")->AddComponent<Brannoch::Easing::EasingManager>();  // the flash, squash and dissolve run on it
  for (const EnemyData& data : database->enemies) {
    SCOPED_TRACE(std::string(Brannoch::EnemyTypeName(data.type)));
    ASSERT_NE(data.Prefab(), nullptr);
    Engine::GameObject* object = world->Instantiate(*data.Prefab());
    // The entry's look goes onto the instance first, then its data, then Play(); the HP is
    // compared only after that.
    ASSERT_TRUE(Brannoch::Enemy::ApplyEnemyData(data, *object));
    auto* enemy = object->GetComponent<EnemyBehavior>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_NEAR(enemy->spriteRenderer->GetTransform().LocalScale().y, data.size, 1e-5f);
    enemy->SetData(&data);
    enemy->Play();
    EXPECT_FLOAT_EQ(enemy->HP(), data.hp);
    // Half the HP must leave it alive, and a full measure more must kill it: an enemy with 10 HP
    // drops to 5, and the next 10 is more than it has left.
    enemy->TakeDamage(data.hp * 0.5f);
    EXPECT_TRUE(enemy->IsAlive());
    enemy->TakeDamage(data.hp);
    EXPECT_FALSE(enemy->IsAlive());
    // The wait is the enemy's own dissolve time plus 0.2 seconds of slack, after which the object
    // must have switched itself off.
    StepSeconds(enemy->dissolveSettings->duration + 0.2f);
    EXPECT_FALSE(object->ActiveSelf());
    Engine::Destroy(object);
  }
  // One more frame runs after the last Destroy(), so an error logged during it is counted too.
  Step(1);
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 0);
}

// A shooter whose shots sit on a layer that never meets the hero's, or that
// stand still or vanish at once, is an enemy that only pretends to shoot.
TEST_F(ShippedEnemiesTest, EveryShooterFiresShotsThatReachAndHurtTheHero) {
  ASSERT_NE(database, nullptr);
  Engine::PhysicsSystem physics(*world);  // the shipped layers and their collisions
  Engine::GameObject* hero = world->Assets().LoadTemplate("templates/player/player.json");
  ASSERT_NE(hero, nullptr);
  std::set<int> heroLayers;
  std::vector<Engine::Collider2D*> heroColliders;
  hero->GetComponentsInChildren(heroColliders, true);
  // The hero's colliders may sit on several child objects with layers of their own; the set keeps
  // each layer once.
  for (const Engine::Collider2D* collider : heroColliders) heroLayers.insert(collider->GetGameObject().Layer());
  int shooters = 0;
  for (const EnemyData& data : database->enemies) {
    const auto* shooter =
        data.Prefab() != nullptr ? data.Prefab()->GetComponent<Brannoch::Enemy::RangedEnemyBehavior>() : nullptr;
    if (shooter == nullptr) continue;
    SCOPED_TRACE(std::string(Brannoch::EnemyTypeName(data.type)));
    ++shooters;
    EXPECT_GT(shooter->projectileDamage, 0.0f);
    EXPECT_GE(shooter->maxProjectilesPerAttack, 1);
    EXPECT_GT(shooter->rangedAttackCooldown, 0.0f);
    const Engine::GameObject* shot = shooter->projectilePrefab.Get();
    ASSERT_NE(shot, nullptr);
    const auto* projectile = shot->GetComponent<Brannoch::Enemy::SimpleEnemyProjectileBehavior>();
    ASSERT_NE(projectile, nullptr);
    EXPECT_GT(projectile->speed, 0.0f);
    EXPECT_GT(projectile->lifetime, 0.0f);
    // Reach is speed times lifetime: 5 units a second for 3 seconds carries a shot 15 units, which
    // must be more than the distance the shooter attacks from.
    EXPECT_GT(projectile->speed * projectile->lifetime, shooter->minDistanceToPlayerForAttacking)
        << "a shot fired at the longest reach falls short of the hero";
    const auto* collider = shot->GetComponent<Engine::Collider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    bool meetsHero = false;
    // Meeting one of the hero's layers is enough, so the results are joined with "or".
    for (int layer : heroLayers) meetsHero = meetsHero || Engine::Physics2D::GetLayerCollision(shot->Layer(), layer);
    EXPECT_TRUE(meetsHero) << "layer " << shot->Layer() << " never touches the hero";
    EXPECT_FALSE(Engine::Physics2D::GetLayerCollision(shot->Layer(), Brannoch::PlayerBehavior::ENEMY_LAYER))
        << "shots would end on the horde around the shooter";
  }
  // Kinds without a ranged behavior are skipped above, so without this count the test would pass
  // even if it had found no shooter at all.
  EXPECT_GE(shooters, 3) << "the horde has its shooters";
  Engine::Physics2D::ResetSettings();
}

}  // namespace
}  // namespace Testing

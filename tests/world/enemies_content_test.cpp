// Enemy kinds are content: the shipped database loads clean and each of its
// kinds spawns from the shared template wearing its own look and numbers;
// an entry a run could not use is mended and named by the loader, which is
// what content check reports.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/AssetStore.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::DropType;
using Brannoch::EnemiesDatabase;
using Brannoch::EnemyType;
using Brannoch::Enemy::EnemyBehavior;

// The spawner takes its kinds from the fixture's database, so one test copies the shipped list
// into it and spawns from every entry, while the other fills it with damaged entries and looks at
// what Repair reports and changes.
class EnemiesContentTest : public Testing::EnemyWorldTest {};

TEST_F(EnemiesContentTest, EveryShippedKindSpawnsFromItsTemplateWithItsOwnLook) {
  auto* shipped = world->Assets().Load<EnemiesDatabase>("enemies/enemies_database.json");
  ASSERT_NE(shipped, nullptr);
  ASSERT_GT(shipped->EnemiesCount(), 0);
  // Counted straight after the load, before the player or the spawner can add lines of their own,
  // so a warning here points at the content.
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning) + logs.CountLevel(Engine::LogLevel::Error), 0);
  MakePlayer();
  database = *shipped;
  MakeSpawner();
  float x = 5.0f;
  for (const Brannoch::EnemyData& kind : shipped->enemies) {
    SCOPED_TRACE(std::string(Brannoch::EnemyTypeName(kind.type)));
    // x grows before it is used, so the kinds stand at 7, 9, 11 and so on.
    EnemyBehavior* enemy = spawner->Spawn(kind.type, {x += 2.0f, 6});
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(enemy->MaxHP(), kind.hp);
    EXPECT_FLOAT_EQ(enemy->Speed(), kind.speed);
    const Engine::SpriteRenderer* body = enemy->spriteRenderer.Get();
    ASSERT_NE(body, nullptr);
    if (!kind.sprite.empty()) {
      EXPECT_EQ(body->SpriteName(), kind.sprite);
    }
    EXPECT_FLOAT_EQ(body->color.g, kind.tint.g);
    if (kind.animation) {
      EXPECT_EQ(enemy->enemyAnimator.Get()->controller.Get(), kind.animation.Get());
    }
    EXPECT_EQ(enemy->GetGameObject().Layer(), Brannoch::PlayerBehavior::ENEMY_LAYER);
  }
  EXPECT_EQ(logs.Count("enemies.no_data"), 0);
}

TEST_F(EnemiesContentTest, TheLoaderMendsAndNamesEntriesARunCouldNotUse) {
  AddKind(EnemyType::Bat, 5.0f).enemyDrop = {{DropType::SmallGem, 100.0f}};
  const Brannoch::EnemyData good = database.enemies[0];  // a copy: the list grows below
  Brannoch::EnemyData bad = good;
  bad.type = EnemyType::Eye;
  bad.hp = 0.0f;
  bad.size = -1.0f;
  bad.speed = -2.0f;
  bad.enemyDrop = {{DropType::Coin, 150.0f}, {DropType::Food, -5.0f}};
  database.enemies.push_back(bad);
  Brannoch::EnemyData twice = good;  // a second Bat
  // The different HP tells the two Bats apart in the last check, where 5 has to come back and not
  // 99.
  twice.hp = 99.0f;
  database.enemies.push_back(twice);
  Brannoch::EnemyData bare = good;
  bare.type = EnemyType::Hand;
  bare.prefab = Make("Not an enemy");
  database.enemies.push_back(bare);
  Brannoch::EnemyData none = good;
  none.type = EnemyType::Plant;
  none.prefab = {};
  database.enemies.push_back(none);

  std::vector<std::string> where;
  for (const EnemiesDatabase::Fault& fault : database.Repair()) where.push_back(fault.location);
  // Paths use the index in the list: 1 is the bad Eye, 2 the second Bat, 3 the Hand whose prefab
  // is a bare object, 4 the Plant without a prefab. The order of the reports is compared as well.
  const std::vector<std::string> expected = {"/enemies/1/hp",
                                             "/enemies/1/size",
                                             "/enemies/1/speed",
                                             "/enemies/1/enemyDrop/0/chance",
                                             "/enemies/1/enemyDrop/1/chance",
                                             "/enemies/2/type",
                                             "/enemies/3/prefab",
                                             "/enemies/4/prefab"};
  EXPECT_EQ(where, expected);
  // HP, size and speed that are zero or negative become 1, while chances are pulled to the nearer
  // end of 0 to 100: 150 becomes 100 and -5 becomes 0.
  const Brannoch::EnemyData& mended = database.enemies[1];
  EXPECT_EQ(mended.hp, 1.0f);
  EXPECT_EQ(mended.size, 1.0f);
  EXPECT_EQ(mended.speed, 1.0f);
  EXPECT_EQ(mended.enemyDrop[0].chance, 100.0f);
  EXPECT_EQ(mended.enemyDrop[1].chance, 0.0f);
  // Eight faults were named at first. The five of entry 1 got usable values; the repeated kind and
  // the two unusable prefabs stay as they are, so those three come up again.
  EXPECT_TRUE(database.Repair().size() == 3u) << "what is mended stays mended; the rest is named again";
  EXPECT_FLOAT_EQ(database.GetEnemyDataDictionary().at(EnemyType::Bat)->hp, 5.0f) << "the first Bat wins";
}

}  // namespace

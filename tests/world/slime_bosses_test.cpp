// The sky sword and the two bosses that throw it. The sword: a hero who
// stands is struck once, only in the moment after the fall; a hero who keeps
// running is missed; put away mid-attack it takes its circle and never falls.
// The mega slime: a wave per Charge, one sword per spawn point a fifth of a
// second apart; its summons each keep their own circles, so overlapping
// summons bring everyone and strand nothing; nothing of it acts once dead.
// The prince: the ring of masks below half health, at most once a cooldown.
// And the content check refuses a sword that would end on its first touch.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/bosses/slime/EnemyMegaSlimeBehavior.h"
#include "game/bosses/slime/EnemyMegaSlimeProjectileBehavior.h"
#include "game/bosses/slime/PrinceTerronBehavior.h"
#include "tests/fixtures/BossArenaKit.h"
#include "tests/fixtures/TempFolder.h"

namespace {

using Brannoch::Bossfight::BossType;
using Brannoch::Enemy::EnemyMegaSlimeBehavior;
using Brannoch::Enemy::EnemyMegaSlimeProjectileBehavior;
using Brannoch::Enemy::PrinceTerronBehavior;
using Brannoch::Enemy::SimpleEnemyProjectileBehavior;
using Stage = EnemyMegaSlimeProjectileBehavior::Stage;

constexpr int PROJECTILE_LAYER = 9;

class SlimeBossesTest : public Testing::BossArenaTest {
 protected:
  // A sword template: a trigger on the shot layer and a visual child.
  Engine::GameObject* SwordTemplate() {
    Engine::GameObject* root = Make("Sword");
    root->SetActive(false);
    root->SetLayer(PROJECTILE_LAYER);
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.5f;
    collider->isTrigger = true;
    Engine::GameObject* visuals = Make("Blade");
    visuals->GetTransform().SetParent(&root->GetTransform());
    auto* sword = root->AddComponent<EnemyMegaSlimeProjectileBehavior>();
    sword->projectileCollider = collider;
    sword->visuals = visuals;
    return root;
  }
  EnemyMegaSlimeProjectileBehavior* Sword(float x = 0.0f) {
    Engine::GameObject* object = world->Instantiate(*SwordTemplate());
    object->SetActive(true);
    auto* sword = object->GetComponent<EnemyMegaSlimeProjectileBehavior>();
    sword->SetDamage(7.0f);
    sword->onFinished.Add([this](SimpleEnemyProjectileBehavior*) { ++finished; });
    sword->Init({x, 3.0f}, {});
    return sword;
  }
  // Sword spawn points as children of `boss`.
  std::vector<Engine::Ref<Engine::Transform>> Points(Engine::GameObject& boss, int count) {
    std::vector<Engine::Ref<Engine::Transform>> points;
    for (int i = 0; i < count; ++i) {
      Engine::GameObject* point = Make("Point");
      point->GetTransform().SetParent(&boss.GetTransform());
      point->GetTransform().SetPosition({-1.0f + static_cast<float>(i), 3.0f, 0.0f});
      points.emplace_back(&point->GetTransform());
    }
    return points;
  }
  // A boss of type T 3 units above the hero, off the enemy layer (only its
  // attacks hurt, never a touch), standing still.
  template <class T>
  T* MakeBoss(const std::function<void(T&)>& tune) {
    Engine::GameObject* root = Make("Boss");
    root->SetActive(false);
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.5f;
    collider->isTrigger = true;
    auto* boss = root->AddComponent<T>();
    boss->enemyCollider = collider;
    boss->hp = 1000.0f;
    boss->speed = 0.0f;
    boss->swordProjectilePrefab = SwordTemplate();
    boss->swordSpawnPoints = Points(*root, 3);
    tune(*boss);
    root->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*boss);
    boss->Play();
    return boss;
  }
  int finished = 0;
};

// ---- the sword

TEST_F(SlimeBossesTest, AStandingHeroIsStruckOnceAndOnlyInTheMomentAfterTheFall) {
  BuildArena(BossType::MegaSlime);
  const float before = HeroHP();
  EnemyMegaSlimeProjectileBehavior* sword = Sword();
  Seconds(0.4f);
  EXPECT_EQ(sword->CurrentStage(), Stage::Marking);
  ASSERT_NE(sword->Circle(), nullptr);
  EXPECT_EQ(CirclesShowing(), 1u) << "the mark is a telegraph the bot can see";
  Seconds(2.2f);  // the mark's 2 s and most of the fall
  EXPECT_FLOAT_EQ(HeroHP(), before) << "nothing hurts before it lands";
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(HeroHP(), before - 7.0f);
  EXPECT_NEAR(sword->GetTransform().Position().x, 0.0f, 1e-3f) << "it landed on the hero";
  EXPECT_EQ(CirclesShowing(), 0u) << "the fall took its circle";
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(HeroHP(), before - 7.0f) << "one strike";
  EXPECT_FALSE(sword->GetGameObject().ActiveSelf());
  EXPECT_EQ(finished, 1);
}

TEST_F(SlimeBossesTest, AHeroWhoKeepsRunningIsMissed) {
  BuildArena(BossType::MegaSlime);
  const float before = HeroHP();
  EnemyMegaSlimeProjectileBehavior* sword = Sword();
  float x = 0.0f;
  for (int i = 0; i < static_cast<int>(4.0f / DT); ++i) {
    x += 3.0f * DT;  // a walking pace, two seconds under the mark
    hero->GetTransform().SetPosition({x, 0.0f, 0.0f});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(HeroHP(), before);
  EXPECT_LT(sword->GetTransform().Position().x, x - 1.0f) << "the circle lagged behind";
}

TEST_F(SlimeBossesTest, ASwordPutAwayMidAttackTakesItsCircleAndNeverFalls) {
  BuildArena(BossType::MegaSlime);
  const float before = HeroHP();
  // However it is put away: its own end (a sword authored to hide on hit
  // would end so at a touch), or its boss's clearing.
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared);
    finished = 0;
    EnemyMegaSlimeProjectileBehavior* sword = Sword();
    Seconds(1.0f);
    ASSERT_EQ(sword->CurrentStage(), Stage::Marking);
    if (cleared) {
      sword->Clear();
    } else {
      sword->Disable();
    }
    EXPECT_EQ(CirclesShowing(), 0u);
    EXPECT_EQ(sword->CurrentStage(), Stage::Idle);
    EXPECT_EQ(finished, cleared ? 0 : 1) << "its end is news once; a clearing is none";
    Seconds(3.0f);
    EXPECT_FALSE(sword->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(HeroHP(), before) << "no blade fell";
  }
}

TEST(SkySwordContent, TheContentCheckRefusesASwordThatHidesOnHit) {
  Testing::RegisterAllTypesOnce();
  Testing::TempFolder content;
  std::filesystem::create_directories(content.File("templates"));
  std::ofstream(content.File("templates/sword.json")) << R"({"kind": "Template", "object": {"name": "Sword",
      "components": [{"type": "EnemyMegaSlimeProjectileBehavior", "fields": {"hideOnHit": true}}]}})";
  const Engine::ContentCheckResult result = Engine::CheckContent(content.Path());
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].location.find("hideOnHit"), std::string::npos) << result.problems[0].location;
}

// ---- the mega slime

TEST_F(SlimeBossesTest, EachWaveThrowsASwordFromEveryPointAFifthOfASecondApart) {
  BuildArena(BossType::MegaSlime);
  auto* slime = MakeBoss<EnemyMegaSlimeBehavior>([](EnemyMegaSlimeBehavior& s) { s.swordDamage = 4.0f; });
  // Checked between the throws: a wait may run over by a frame or two.
  slime->SwordsAttack();
  EXPECT_EQ(slime->Swords().InFlight(), 1u);
  Seconds(0.1f);
  EXPECT_EQ(slime->Swords().InFlight(), 1u);
  Seconds(0.2f);
  EXPECT_EQ(slime->Swords().InFlight(), 2u);
  Seconds(0.2f);
  ASSERT_EQ(slime->Swords().InFlight(), 3u);
  for (const auto& sword : slime->Swords().Swords()) {
    EXPECT_FLOAT_EQ(sword->Damage(), 2.0f * 4.0f) << "the stage's enemy damage times the sword damage";
  }
  Seconds(5.0f);
  EXPECT_EQ(slime->Swords().InFlight(), 0u) << "each forgotten at its end";
}

TEST_F(SlimeBossesTest, OverlappingSummonsEachBringTheirOwnAndStrandNoCircle) {
  BuildArena(BossType::MegaSlime);
  // The second summon begins before the first one's slimes arrive.
  auto* slime = MakeBoss<EnemyMegaSlimeBehavior>([](EnemyMegaSlimeBehavior& s) {
    s.swordsWavesCount = 0;
    s.movingDuration = 2.0f;
    s.spawningWavesCount = 2;
    s.spawnedEnemiesCount = 2;
    s.durationBetweenSpawning = 0.3f;
    s.durationBetweenWarningAndSpawning = 1.0f;
  });
  for (int i = 0; i < 200 && slime->CurrentStep() != EnemyMegaSlimeBehavior::Step::SecondWalk; ++i) Frames(1);
  ASSERT_EQ(slime->PendingSummons(), 2);
  EXPECT_EQ(CirclesShowing(), 4u);
  Seconds(1.2f);
  EXPECT_EQ(spawner->LivingCount(), 1u + 4u) << "the boss and both summons' slimes";
  EXPECT_EQ(CirclesShowing(), 0u);
}

TEST_F(SlimeBossesTest, WithoutSummonsTheFirstWalkLeadsStraightIntoTheSecond) {
  BuildArena(BossType::MegaSlime);
  auto* slime = MakeBoss<EnemyMegaSlimeBehavior>([](EnemyMegaSlimeBehavior& s) {
    s.swordsWavesCount = 1;
    s.movingDuration = 0.5f;
    s.spawningWavesCount = 0;
  });
  std::vector<EnemyMegaSlimeBehavior::Step> seen{slime->CurrentStep()};
  for (int i = 0; i < static_cast<int>(2.2f / DT); ++i) {
    Frames(1);
    if (slime->CurrentStep() != seen.back()) seen.push_back(slime->CurrentStep());
  }
  using S = EnemyMegaSlimeBehavior::Step;
  EXPECT_EQ(seen, (std::vector<S>{S::Swords, S::FirstWalk, S::SecondWalk, S::Swords}));
}

TEST_F(SlimeBossesTest, ADeadSlimeThrowsNothingAndTakesBackItsSwordsAndSummons) {
  BuildArena(BossType::MegaSlime);
  auto* slime = MakeBoss<EnemyMegaSlimeBehavior>([](EnemyMegaSlimeBehavior& s) {
    s.swordsWavesCount = 1;
    s.movingDuration = 0.1f;
    s.spawningWavesCount = 1;
    s.spawnedEnemiesCount = 3;
    s.durationBetweenWarningAndSpawning = 2.0f;
  });
  slime->SwordsAttack();
  for (int i = 0; i < 200 && slime->PendingSummons() == 0; ++i) Frames(1);
  ASSERT_EQ(slime->PendingSummons(), 1);
  ASSERT_GT(slime->Swords().InFlight(), 0u);
  const float before = HeroHP();
  slime->SetHP(0.0f);
  slime->Die(false);
  EXPECT_EQ(slime->Swords().InFlight(), 0u);
  EXPECT_EQ(CirclesShowing(), 0u) << "the swords' marks and the summon's circles";
  slime->SwordsAttack();  // the Charge animation's event, late
  EXPECT_EQ(slime->Swords().InFlight(), 0u);
  Seconds(4.0f);
  EXPECT_EQ(spawner->LivingCount(), 0u) << "nobody came";
  EXPECT_FLOAT_EQ(HeroHP(), before) << "no blade fell";
}

TEST_F(SlimeBossesTest, WithoutAnArenaASummonMarksNothing) {
  BuildArena(BossType::MegaSlime, false);
  auto* slime = MakeBoss<EnemyMegaSlimeBehavior>([](EnemyMegaSlimeBehavior& s) {
    s.swordsWavesCount = 0;
    s.movingDuration = 0.1f;
    s.spawningWavesCount = 2;
    s.spawnedEnemiesCount = 2;
  });
  Seconds(3.0f);
  EXPECT_EQ(CirclesShowing(), 0u);
  EXPECT_EQ(spawner->LivingCount(), 1u);
  EXPECT_FALSE(slime->IsDying());
}

// ---- the prince

class PrinceTest : public SlimeBossesTest {
 protected:
  PrinceTerronBehavior* MakePrince() {
    Engine::GameObject* mask = Make("Mask");
    mask->SetActive(false);
    mask->SetLayer(PROJECTILE_LAYER);
    mask->AddComponent<SimpleEnemyProjectileBehavior>();
    return MakeBoss<PrinceTerronBehavior>([mask](PrinceTerronBehavior& p) {
      p.maskProjectilePrefab = mask;
      p.maskLifetime = 0.5f;
      p.swordsWavesCount = 3;
      p.durationBetweenSwordWaves = 1.0f;
      p.movingDuration = 1.0f;
    });
  }
  // The masks flying now.
  std::vector<SimpleEnemyProjectileBehavior*> Masks(const PrinceTerronBehavior& prince) {
    std::vector<SimpleEnemyProjectileBehavior*> flying;
    for (const auto& ref : prince.MaskPool()->Entities()) {
      if (ref.Get() != nullptr && ref->IsActive()) flying.push_back(ref.Get());
    }
    return flying;
  }
};

TEST_F(PrinceTest, BelowHalfHealthASwordWaveSendsAFixedRingOfMasksAtMostOnceACooldown) {
  BuildArena(BossType::PrinceTerron);
  PrinceTerronBehavior* prince = MakePrince();
  Seconds(7.0f);
  EXPECT_FALSE(prince->Phase2());
  EXPECT_TRUE(Masks(*prince).empty()) << "no masks above half health";

  prince->SetHP(prince->MaxHP() * 0.49f);
  std::vector<double> rings;
  size_t last = 0;
  for (int i = 0; i < static_cast<int>(12.0f / DT); ++i) {
    Frames(1);
    const std::vector<SimpleEnemyProjectileBehavior*> masks = Masks(*prince);
    if (masks.size() > last) {
      ASSERT_EQ(masks.size(), 8u);
      rings.push_back(static_cast<double>(i) * DT);
      // 0, 45, ... 315 degrees whatever the hero's place.
      for (int k = 0; k < 8; ++k) {
        const float r = static_cast<float>(k) * 45.0f * 0.0174532925f;
        bool found = false;
        for (const auto* mask : masks) {
          found |= std::abs(mask->Direction().x - std::cos(r)) < 1e-3f &&
                   std::abs(mask->Direction().y - std::sin(r)) < 1e-3f;
        }
        EXPECT_TRUE(found) << "a mask at " << k * 45 << " degrees";
      }
    }
    last = masks.size();
  }
  EXPECT_TRUE(prince->Phase2());
  ASSERT_GE(rings.size(), 2u);
  for (size_t i = 1; i < rings.size(); ++i) EXPECT_GE(rings[i] - rings[i - 1], 3.0 - 1e-6);
}

TEST_F(PrinceTest, ADeadPrinceThrowsNothingAndTakesBackHisSwords) {
  BuildArena(BossType::PrinceTerron);
  PrinceTerronBehavior* prince = MakePrince();
  prince->SwordsAttack();
  Seconds(0.5f);
  ASSERT_EQ(prince->Swords().InFlight(), 3u);
  const float before = HeroHP();
  prince->SetHP(0.0f);
  prince->Die(false);
  EXPECT_EQ(prince->Swords().InFlight(), 0u);
  EXPECT_EQ(CirclesShowing(), 0u);
  prince->SwordsAttack();
  prince->FireMasks();
  EXPECT_EQ(prince->Swords().InFlight(), 0u);
  EXPECT_TRUE(Masks(*prince).empty());
  Seconds(4.0f);
  EXPECT_FLOAT_EQ(HeroHP(), before);
}

}  // namespace

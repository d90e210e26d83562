// The magic-wave caster against a hero standing still: its ring is evenly
// spread with the first shot at the hero and hurts as the caster's touch
// does; it walks, then stands and charges, one ring a charge; it calls its
// help into the arena when due and nowhere without one; and its death ends
// everything: a late "WaveAttack" event fires nothing, its shots and circles
// go, and the charging flag of its animator is down.
#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerData.h"
#include "game/enemies/EnemyMagicWaveBehavior.h"
#include "tests/fixtures/ArenaKit.h"

namespace {

using Brannoch::EnemyType;
using Brannoch::Bossfight::BossType;
using Brannoch::Enemy::EnemyMagicWaveBehavior;
using Move = EnemyMagicWaveBehavior::Move;

class MagicWaveCasterTest : public Testing::ArenaWorldTest {
 protected:
  // A caster `distance` units right of the hero, too slow to walk anywhere.
  EnemyMagicWaveBehavior* MakeCaster(float distance, const std::function<void(EnemyMagicWaveBehavior&)>& tune = {}) {
    hero = MakePlayer();
    AddKind(EnemyType::GoblinNo1, 5.0f, 0.0f);
    MakeSpawner();
    controller.parameters = {{"Is Charging", Engine::AnimatorParameterType::Bool, 0},
                             {"MoveX", Engine::AnimatorParameterType::Float, 0},
                             {"MoveY", Engine::AnimatorParameterType::Float, 0}};
    controller.defaultState = "Walk";
    controller.states = {{"Walk", "c_walk", 1, "", "", "", {}}};
    Engine::GameObject* root = Make("Caster");
    root->SetActive(false);  // off the enemy layer: only its shots would hurt
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.3f;
    collider->isTrigger = true;
    animator = root->AddComponent<Engine::Animator>();
    animator->controller = Engine::AssetRef<Engine::AnimatorControllerData>("caster controller", &controller);
    auto* caster = root->AddComponent<EnemyMagicWaveBehavior>();
    caster->enemyCollider = collider;
    caster->animator = animator;
    caster->hp = 100.0f;
    caster->speed = 0.0f;
    caster->damage = 7.0f;
    caster->projectilePrefab = MakeShot();
    caster->summonedEnemyType = EnemyType::GoblinNo1;
    caster->enableSummon = false;
    if (tune) tune(*caster);
    root->GetTransform().SetPosition({distance, 0.0f, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*caster);
    caster->Play();
    return caster;
  }
  bool Charging() const { return animator->GetBool("Is Charging"); }

  Engine::AnimatorControllerData controller;
  Engine::Animator* animator = nullptr;
  Brannoch::PlayerBehavior* hero = nullptr;
};

TEST_F(MagicWaveCasterTest, ARingOfFourLeavesAtRightAnglesFromTheHeroWithItsTouchDamage) {
  StartStage(1.0f, 2.0f);
  EnemyMagicWaveBehavior* caster = MakeCaster(4.0f);
  caster->WaveAttack();
  const auto shots = Flying();
  ASSERT_EQ(shots.size(), 4u);
  // The hero is to its left (180 degrees): then 270, 0 and 90.
  const float expected[] = {180.0f, 270.0f, 0.0f, 90.0f};
  for (size_t i = 0; i < 4; ++i) {
    const Engine::Vec2 d = shots[i]->Direction();
    const float degrees = std::fmod(std::atan2(d.y, d.x) * 57.2957795f + 360.0f, 360.0f);
    bool found = false;
    for (float e : expected) found = found || std::fabs(std::fmod(degrees - e + 540.0f, 360.0f) - 180.0f) < 0.1f;
    EXPECT_TRUE(found) << "a shot at " << degrees << " degrees";
    EXPECT_FLOAT_EQ(shots[i]->Damage(), caster->GetDamage());
  }
  EXPECT_FLOAT_EQ(caster->GetDamage(), 14.0f) << "its touch, with the stage's enemy damage";
  EXPECT_EQ(caster->ShotsInFlight(), 4u);
}

TEST_F(MagicWaveCasterTest, ItWalksThenStandsToChargeAndEachChargeSendsOneRing) {
  // No animation event ever comes here (no clip): the ring leaves as the charge ends.
  EnemyMagicWaveBehavior* caster = MakeCaster(4.0f, [](EnemyMagicWaveBehavior& c) { c.attackCooldown = 1.0f; });
  EXPECT_EQ(caster->CurrentMove(), Move::Walking);
  EXPECT_TRUE(caster->IsMoving);
  Seconds(1.1f);
  EXPECT_EQ(caster->CurrentMove(), Move::Charging);
  EXPECT_FALSE(caster->IsMoving) << "it stands while it charges";
  EXPECT_TRUE(Charging());
  EXPECT_EQ(Flying().size(), 0u);
  Seconds(1.0f);
  EXPECT_EQ(caster->CurrentMove(), Move::Walking);
  EXPECT_FALSE(Charging());
  EXPECT_EQ(Flying().size(), 4u);
  EXPECT_EQ(logs.Count("enemy.wave_event_missing"), 1);
  Seconds(4.0f);  // two more walks and charges
  EXPECT_EQ(Flying().size(), 12u);
  EXPECT_EQ(logs.Count("enemy.wave_event_missing"), 1) << "said once";
}

TEST_F(MagicWaveCasterTest, TheChargingAnimationsEventFiresTheRingAndNoSecondOneFollows) {
  EnemyMagicWaveBehavior* caster = MakeCaster(4.0f, [](EnemyMagicWaveBehavior& c) { c.attackCooldown = 1.0f; });
  Seconds(1.1f);
  ASSERT_EQ(caster->CurrentMove(), Move::Charging);
  caster->WaveAttack();  // as the clip's event would
  Seconds(1.0f);
  EXPECT_EQ(Flying().size(), 4u);
  EXPECT_EQ(logs.Count("enemy.wave_event_missing"), 0);
}

TEST_F(MagicWaveCasterTest, WhenDueItCallsHelpIntoTheArenaAfterTheWarning) {
  MakeCirclePool();
  MakeArena(BossType::GoblinShaman);
  EnemyMagicWaveBehavior* caster = MakeCaster(4.0f, [](EnemyMagicWaveBehavior& c) {
    c.enableSummon = true;
    c.summonCooldown = 0.5f;
    c.summonedEnemyCount = 3;
    c.warningDuration = 0.4f;
    c.attackCooldown = 1.0f;
  });
  Seconds(2.2f);  // the first walk (not yet due), the first charge; the second walk summons
  EXPECT_TRUE(caster->IsSummoning());
  EXPECT_EQ(Living(EnemyType::GoblinNo1), 0) << "the circles first";
  Seconds(0.5f);
  EXPECT_FALSE(caster->IsSummoning());
  EXPECT_EQ(Living(EnemyType::GoblinNo1), 3);
  for (const auto& ref : spawner->Enemies()) {
    const auto* e = ref.Get();
    if (e == nullptr || e == caster) continue;
    EXPECT_LE(e->Position2D().Magnitude(), ARENA_RADIUS) << "inside the arena";
  }
}

TEST_F(MagicWaveCasterTest, WithoutAnArenaNobodyComes) {
  MakeCirclePool();
  MakeCaster(4.0f, [](EnemyMagicWaveBehavior& c) {
    c.enableSummon = true;
    c.summonCooldown = 0.5f;
    c.attackCooldown = 1.0f;
  });
  Seconds(5.0f);
  EXPECT_EQ(Living(EnemyType::GoblinNo1), 0);
  EXPECT_EQ(Flying().size(), 8u) << "it still fights";
}

TEST_F(MagicWaveCasterTest, DeadItFiresNothingAndLeavesNothingBehind) {
  MakeCirclePool();
  MakeArena(BossType::GoblinShaman);
  EnemyMagicWaveBehavior* caster = MakeCaster(4.0f, [](EnemyMagicWaveBehavior& c) {
    c.enableSummon = true;
    c.summonCooldown = 0.5f;
    c.warningDuration = 5.0f;
    c.attackCooldown = 1.0f;
  });
  caster->WaveAttack();
  Seconds(2.2f);  // a charge and its ring behind it, a summon pending, mid-walk
  ASSERT_TRUE(caster->IsSummoning());
  Seconds(1.2f);  // the walk after a summon is 0.3 s longer: now charging
  ASSERT_EQ(caster->CurrentMove(), Move::Charging);
  ASSERT_TRUE(Charging());
  ASSERT_GT(Flying().size(), 0u);
  const float before = hero->Healthbar()->HP();

  caster->Die(false);
  EXPECT_FALSE(Charging()) << "the charging flag is down";
  EXPECT_EQ(Flying().size(), 0u) << "its shots are put away";
  EXPECT_FALSE(caster->IsSummoning());
  caster->WaveAttack();  // the charging clip's event, late
  EXPECT_EQ(Flying().size(), 0u);
  Seconds(8.0f);
  EXPECT_EQ(Flying().size(), 0u);
  EXPECT_EQ(Living(EnemyType::GoblinNo1), 0) << "the pending summon never arrives";
  EXPECT_FLOAT_EQ(hero->Healthbar()->HP(), before);
}

TEST_F(MagicWaveCasterTest, ALaterLifeStartsCleanWithAFreshPool) {
  EnemyMagicWaveBehavior* caster = MakeCaster(4.0f, [](EnemyMagicWaveBehavior& c) { c.attackCooldown = 1.0f; });
  caster->WaveAttack();
  caster->Die(false);
  Seconds(1.0f);  // dissolved
  EXPECT_EQ(caster->ProjectilePool(), nullptr) << "its pool went with its death";
  caster->GetGameObject().SetActive(true);
  caster->Play();
  EXPECT_EQ(caster->CurrentMove(), Move::Walking);
  caster->WaveAttack();
  EXPECT_EQ(Flying().size(), 4u);
  EXPECT_EQ(caster->ShotsInFlight(), 4u);
}

}  // namespace

// The void in a ring arena of radius 6 around the hero: its holes hurt a
// hero who stays in one (after a second, then every second), never open on
// one another, the void or the hero, and fire ten shots a hole a charge;
// a shade comes out of a hole at each call, but none is remembered when the
// spawner refuses it; it blinks to free spots only; and its death (or a
// hole closing early) leaves nothing that hurts: no ring charged 0.6 s
// ahead, no hole that still bites, its shades dead (and counted as kills).
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerData.h"
#include "game/bosses/void/VoidBehavior.h"
#include "game/bosses/void/VoidBlackHoleBehavior.h"
#include "tests/fixtures/ArenaKit.h"

namespace {

using Brannoch::EnemyType;
using Brannoch::Bossfight::BossType;
using Brannoch::Enemy::VoidBehavior;
using Brannoch::Enemy::VoidBlackHoleBehavior;
using HolesMove = VoidBehavior::HolesMove;
using BlinkMove = VoidBehavior::BlinkMove;

constexpr float HOLE_SIZE = 1.5f;  // world units a side

class VoidBossTest : public Testing::ArenaWorldTest {
 protected:
  // Sets the scene up to the void's arrival: the hero at the origin, the
  // arena, shades in the enemy list (drops: one gem each, always).
  void Prepare(const std::function<void(Brannoch::Enemy::EnemiesSpawner&)>& tuneSpawner = {}) {
    AddSquareSprite("void_test_hole", HOLE_SIZE);
    hero = MakePlayer();
    Brannoch::EnemyData& shade = AddKind(EnemyType::Shade, 5.0f, 0.0f);
    shade.enemyDrop = {{.dropType = Brannoch::DropType::SmallGem, .chance = 100.0f}};
    MakeSpawner(tuneSpawner);
    MakeArena(BossType::Void);
  }
  // A hole template: a square sprite whose box is the hole.
  Engine::GameObject* MakeHoleTemplate() {
    Engine::GameObject* root = Make("Hole");
    root->SetActive(false);
    auto* hole = root->AddComponent<VoidBlackHoleBehavior>();
    auto* sprite = root->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite("void_test_hole");
    hole->spriteRenderer = sprite;
    hole->projectileDamage = 10.0f;
    return root;
  }
  VoidBehavior* MakeVoid(Engine::Vec2 at = {3.0f, 0.0f}) {
    controller.parameters = {{"Is Charging", Engine::AnimatorParameterType::Bool, 0},
                             {"Teleport", Engine::AnimatorParameterType::Trigger, 0}};
    controller.defaultState = "Idle";
    controller.states = {{"Idle", "v_idle", 1, "", "", "", {}}};
    Engine::GameObject* root = Make("Void");
    root->SetActive(false);  // off the enemy layer: only its holes and shots would hurt
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.3f;
    collider->isTrigger = true;
    animator = root->AddComponent<Engine::Animator>();
    animator->controller = Engine::AssetRef<Engine::AnimatorControllerData>("void controller", &controller);
    auto* boss = root->AddComponent<VoidBehavior>();
    boss->enemyCollider = collider;
    boss->animator = animator;
    boss->hp = 1000.0f;
    boss->blackHolePrefab = MakeHoleTemplate();
    boss->projectilePrefab = MakeShot();
    boss->blackHoleDamage = 5.0f;
    root->GetTransform().SetPosition({at.x, at.y, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*boss);
    boss->Play();
    return boss;
  }
  // A single hole (no void) at `at`.
  VoidBlackHoleBehavior* MakeHole(Engine::Vec2 at, float damage) {
    Engine::GameObject* object = world->Instantiate(*MakeHoleTemplate());
    object->GetTransform().SetPosition({at.x, at.y, 0.0f});
    object->SetActive(true);
    auto* hole = object->GetComponent<VoidBlackHoleBehavior>();
    hole->Damage = damage;
    return hole;
  }
  float HeroHP() const { return hero->Healthbar()->HP(); }
  int Gems() const {
    int n = 0;
    for (const auto& d : drops.placed) n += d.type == static_cast<int32_t>(Brannoch::DropType::SmallGem) ? 1 : 0;
    return n;
  }
  // Runs until the void's holes have all opened (and are about to call shades).
  void UntilHolesOpen(VoidBehavior& boss) {
    for (int i = 0; i < 2000 && boss.CurrentHolesMove() != HolesMove::Open; ++i) Frames(1);
    ASSERT_EQ(boss.CurrentHolesMove(), HolesMove::Open);
  }
  size_t ShotsOfHoles(const VoidBehavior& boss) const {
    size_t n = 0;
    for (const auto& ref : boss.HolesPool()->Entities()) n += ref.Get() != nullptr ? ref->ShotsInFlight() : 0;
    return n;
  }

  Engine::AnimatorControllerData controller;
  Engine::Animator* animator = nullptr;
  Brannoch::PlayerBehavior* hero = nullptr;
};

TEST_F(VoidBossTest, AHeroInAHoleIsHurtAfterASecondAndEverySecondAndOneWhoStepsOutInTimeIsNot) {
  Prepare();
  VoidBlackHoleBehavior* hole = MakeHole({0.0f, 0.0f}, 5.0f);
  const float full = HeroHP();
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(HeroHP(), full) << "not before a second";
  EXPECT_TRUE(hole->IsHeroInside());
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(HeroHP(), full - 5.0f);
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(HeroHP(), full - 15.0f) << "every second after";

  // Out, and back in for less than a second at a time: never hurt again.
  for (int i = 0; i < 3; ++i) {
    hero->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    Seconds(0.3f);
    hero->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Seconds(0.8f);
  }
  EXPECT_FLOAT_EQ(HeroHP(), full - 15.0f);
}

TEST_F(VoidBossTest, AClosingHoleStopsHurtingAndFiresNoRingItWasCharging) {
  // Closed by hiding, put away by a clear, or gone with its owner's pool.
  enum class End { Hide, Clear, Disable };
  for (End end : {End::Hide, End::Clear, End::Disable}) {
    SCOPED_TRACE(static_cast<int>(end));
    if (hero == nullptr) Prepare();
    Brannoch::Pool::PoolComponent<Brannoch::Enemy::SimpleEnemyProjectileBehavior> shots(*MakeShot(), 4);
    VoidBlackHoleBehavior* hole = MakeHole({0.0f, 0.0f}, 5.0f);
    const float full = HeroHP();
    Seconds(0.5f);
    hole->Charge(shots);
    ASSERT_EQ(hole->PendingVolleys(), 1u);
    if (end == End::Hide) hole->Hide();
    if (end == End::Clear) hole->Clear();
    if (end == End::Disable) hole->GetGameObject().SetActive(false);
    EXPECT_EQ(hole->PendingVolleys(), 0u);
    Seconds(2.0f);
    EXPECT_EQ(Flying().size(), 0u) << "the ring charged 0.6 s ahead never leaves";
    EXPECT_FLOAT_EQ(HeroHP(), full) << "the hero in it is not hurt once it closes";
    hole->Clear();
  }
}

TEST_F(VoidBossTest, AHiddenHoleGoesOnItsEventOrAtTheLatestWithoutIt) {
  Prepare();
  VoidBlackHoleBehavior* hole = MakeHole({0.0f, 0.0f}, 5.0f);
  hole->Hide();
  EXPECT_TRUE(hole->GetGameObject().ActiveSelf()) << "it plays its closing first";
  hole->OnHidden();  // the clip's event
  EXPECT_FALSE(hole->GetGameObject().ActiveSelf());
  hole->OnHidden();  // a second event of the same close does nothing
  EXPECT_FALSE(hole->GetGameObject().ActiveSelf());

  VoidBlackHoleBehavior* other = MakeHole({3.0f, 0.0f}, 5.0f);
  other->Hide();
  Seconds(static_cast<float>(VoidBlackHoleBehavior::HIDDEN_AT_THE_LATEST) + 0.1f);
  EXPECT_FALSE(other->GetGameObject().ActiveSelf()) << "a clip without the event does not keep it open";
}

TEST_F(VoidBossTest, HolesNeverOverlapAndNeverOpenOnTheVoidOrTheHero) {
  Prepare();
  VoidBehavior* boss = MakeVoid();
  for (int cycle = 0; cycle < 4; ++cycle) {
    SCOPED_TRACE(cycle);
    UntilHolesOpen(*boss);
    const auto& holes = boss->OpenHoles();
    EXPECT_GE(holes.size(), 3u) << "a ring of radius 6 has room for most of five";
    for (size_t i = 0; i < holes.size(); ++i) {
      EXPECT_FALSE(holes[i]->Contains(boss->Position2D()));
      EXPECT_FALSE(holes[i]->Contains(Brannoch::PlayerBehavior::CenterPosition()));
      EXPECT_LE(holes[i]->GetTransform().Position().XY().Magnitude(), ARENA_RADIUS);
      for (size_t j = i + 1; j < holes.size(); ++j) EXPECT_FALSE(holes[i]->Intersects(*holes[j]));
    }
    Seconds(0.5f);
  }
}

TEST_F(VoidBossTest, EachChargeOfFiveHolesReleasesFiftyShotsAndAChargingSpellReleasesAHundredAndFifty) {
  Prepare();
  VoidBehavior* boss = MakeVoid();
  // The first blink comes 5 s in, its charge 4 s later, with the holes open
  // since 0.4 s (they wait for the charge before closing).
  for (int i = 0; i < 1000 && boss->CurrentBlinkMove() != BlinkMove::Charging; ++i) Frames(1);
  ASSERT_EQ(boss->CurrentBlinkMove(), BlinkMove::Charging);
  ASSERT_TRUE(boss->IsCharging());
  EXPECT_TRUE(animator->GetBool("Is Charging"));
  const size_t holes = boss->OpenHoles().size();
  ASSERT_EQ(holes, 5u);
  EXPECT_EQ(ShotsOfHoles(*boss), 0u) << "0.6 s after the charge";
  Seconds(0.62f);
  EXPECT_EQ(ShotsOfHoles(*boss), 50u);
  Seconds(1.3f);
  EXPECT_EQ(ShotsOfHoles(*boss), 150u);
  EXPECT_EQ(Flying().size(), 150u);
  EXPECT_FALSE(boss->IsCharging());
  EXPECT_FALSE(animator->GetBool("Is Charging"));
}

TEST_F(VoidBossTest, FiveShadesComeOutOfTheHolesAndDieWithTheVoidAsKills) {
  Prepare();
  VoidBehavior* boss = MakeVoid();
  UntilHolesOpen(*boss);
  Seconds(2.1f + 4 * 2.0f);
  EXPECT_EQ(Living(EnemyType::Shade), 5);
  EXPECT_EQ(boss->LivingShades(), 5u);
  // One falls to the hero: forgotten.
  for (const auto& ref : spawner->Enemies()) {
    if (ref.Get() != nullptr && ref->Data() != nullptr && ref->Data()->type == EnemyType::Shade) {
      ref->TakeDamage(1000.0f);
      break;
    }
  }
  EXPECT_EQ(boss->LivingShades(), 4u);
  const int killsBefore = spawner->KillCount();
  const int gemsBefore = Gems();
  boss->TakeDamage(1e6f);
  EXPECT_EQ(boss->LivingShades(), 0u);
  EXPECT_EQ(Living(EnemyType::Shade), 0) << "its shades die with it";
  EXPECT_EQ(spawner->KillCount(), killsBefore + 4 + 1) << "four shades and the void, all kills";
  EXPECT_EQ(Gems(), gemsBefore + 4) << "the shades drop their gems";
}

TEST_F(VoidBossTest, AShadeRefusedAtTheEnemyCapIsNotRemembered) {
  // The cap leaves room for the void alone.
  Prepare([](Brannoch::Enemy::EnemiesSpawner& s) { s.enemiesCap = 1; });
  VoidBehavior* boss = MakeVoid();
  UntilHolesOpen(*boss);
  Seconds(2.1f + 4 * 2.0f);
  EXPECT_EQ(Living(EnemyType::Shade), 0);
  EXPECT_EQ(boss->LivingShades(), 0u) << "no empty entries to kill later";
  boss->TakeDamage(1e6f);  // and its death has none to walk
  EXPECT_EQ(Living(EnemyType::Shade), 0);
}

TEST_F(VoidBossTest, ItsDeathEndsTheHolesTheirRingsAndItsChargingFlag) {
  Prepare();
  VoidBehavior* boss = MakeVoid();
  for (int i = 0; i < 1000 && boss->CurrentBlinkMove() != BlinkMove::Charging; ++i) Frames(1);
  ASSERT_TRUE(boss->IsCharging());
  Seconds(0.7f);  // one ring out, the second charged 0.6 s ahead
  ASSERT_EQ(Flying().size(), 50u);
  hero->GetTransform().SetPosition(boss->OpenHoles().front()->GetTransform().Position());
  const float before = HeroHP();

  boss->TakeDamage(1e6f);
  EXPECT_FALSE(boss->IsCharging());
  EXPECT_FALSE(animator->GetBool("Is Charging")) << "the charging flag is down";
  EXPECT_FALSE(boss->IsHolesActive());
  EXPECT_EQ(boss->OpenHoles().size(), 0u);
  EXPECT_EQ(Flying().size(), 0u) << "its shots are put away";
  Seconds(3.0f);
  EXPECT_EQ(Flying().size(), 0u) << "no ring charged before its death leaves after it";
  EXPECT_FLOAT_EQ(HeroHP(), before) << "no hole bites after its death";
  for (const auto& ref : boss->HolesPool()->Entities()) EXPECT_FALSE(ref->GetGameObject().ActiveSelf());
}

TEST_F(VoidBossTest, ItBlinksOnlyToSpotsNoOpenHoleHolds) {
  Prepare();
  VoidBehavior* boss = MakeVoid();
  for (int blink = 0; blink < 3; ++blink) {
    for (int i = 0; i < 1000 && !boss->IsTeleporting(); ++i) Frames(1);
    ASSERT_TRUE(boss->IsTeleporting());
    const Engine::Vec2 to = boss->TeleportDestination();
    for (const auto& hole : boss->OpenHoles()) EXPECT_FALSE(hole->Contains(to));
    EXPECT_LE(to.Magnitude(), ARENA_RADIUS);
    boss->Teleport();  // the blink clip's event
    EXPECT_FALSE(boss->IsTeleporting());
    EXPECT_NEAR((boss->Position2D() - to).Magnitude(), 0.0f, 1e-4f);
    boss->Teleport();  // a second event of the same blink does nothing
    EXPECT_NEAR((boss->Position2D() - to).Magnitude(), 0.0f, 1e-4f);
  }
}

TEST_F(VoidBossTest, WithoutAnArenaItOpensNoHoleAndStaysWhereItIs) {
  AddSquareSprite("void_test_hole", HOLE_SIZE);
  hero = MakePlayer();
  AddKind(EnemyType::Shade, 5.0f, 0.0f);
  MakeSpawner();
  VoidBehavior* boss = MakeVoid({2.0f, 1.0f});
  Seconds(12.0f);
  EXPECT_EQ(boss->OpenHoles().size(), 0u);
  EXPECT_EQ(Living(EnemyType::Shade), 0) << "no hole, no shade";
  EXPECT_FALSE(boss->IsTeleporting());
  EXPECT_NEAR(boss->Position2D().x, 2.0f, 1e-4f);
  EXPECT_TRUE(boss->IsAlive());
}

}  // namespace

// The goblin warlord's moves, each started on its own against a hero at the
// origin: the slam hurts within its radius and not a hair beyond, lands where
// the lagging circle is rather than where the hero ran to, a dash through the
// hero hurts once, and its death ends every part of a move at once: the
// circle, the jump and the fall (no slam after death), the axes in flight.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/WarningCircleBehavior.h"
#include "game/bosses/mask/EnemyMaskHandBehavior.h"
#include "game/bosses/mask/GoblinWarlordBehavior.h"
#include "game/services/pool/PoolsManager.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::WarningCircleBehavior;
using Brannoch::Enemy::EnemyMaskHandBehavior;
using Brannoch::Enemy::GoblinWarlordBehavior;
using Move = GoblinWarlordBehavior::Move;

// A world with a hero, a spawner and one warlord, plus a pool for the warning circles. A test
// calls MakeWarlord once, starts one routine by hand, steps frames with Until to the phase it is
// after, and then reads positions, HP and active circles. The fixture holds the hero; the warlord
// goes back to the test as a plain pointer.
class GoblinWarlordTest : public Testing::EnemyWorldTest {
 protected:
  // The warlord `x` units right of the hero, off the enemy layer (only its
  // moves hurt, never a touch) and not played: a test starts the move it checks.
  GoblinWarlordBehavior* MakeWarlord(float x) {
    hero = MakePlayer();
    MakeSpawner();
    StartStage(1.0f, 3.0f);
    MakeCirclePool();
    Engine::GameObject* root = Make("Warlord");
    // Inactive while it is put together: the collider, visuals, stripe, axe and position are all
    // set before SetActive(true) further down, so whatever runs on activation finds them in place.
    root->SetActive(false);
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.3f;
    collider->isTrigger = true;
    Engine::GameObject* body = Make("Visuals");
    body->GetTransform().SetParent(&root->GetTransform());
    Engine::GameObject* stripe = Make("Stripe");
    stripe->GetTransform().SetParent(&root->GetTransform());
    stripe->SetActive(false);
    Engine::GameObject* axe = Make("Axe");
    // The template itself stays inactive. The axe test counts what FindObjectsOfType returns and
    // expects just the two thrown axes, so an active template would spoil that count.
    axe->SetActive(false);
    axe->AddComponent<Engine::CircleCollider2D>()->radius = 0.3f;
    auto* axeHand = axe->AddComponent<EnemyMaskHandBehavior>();
    axeHand->speed = 0.0f;
    // Far longer than the 2.8 seconds the axe test runs (0.8 before the death, 2.0 after), so an
    // axe that disappears there was removed by the death and did not time out.
    axeHand->lifetime = 10.0f;
    axeHand->hideOnHit = false;

    auto* warlord = root->AddComponent<GoblinWarlordBehavior>();
    warlord->enemyCollider = collider;
    warlord->visuals = body;
    warlord->chargeSprite = stripe->AddComponent<Engine::SpriteRenderer>();
    warlord->chargeSprite->size = {1.0f, 2.0f};
    warlord->axePrefab = axe;
    warlord->axeSpeed = 1.0f;  // slow axes, still in flight when it dies
    warlord->hp = 500.0f;
    // With its own speed at zero, a change of position in these tests comes from the jump, the
    // fall or the dash.
    warlord->speed = 0.0f;
    root->GetTransform().SetPosition({x, 0.0f, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*warlord);
    return warlord;
  }
  // Has to run before the warlord is activated and starts moves that show a circle. The list of
  // pools is filled while the Pools object is inactive, so the entry is there when it wakes.
  void MakeCirclePool() {
    Engine::GameObject* circle = Make("Circle");
    circle->SetActive(false);
    circle->AddComponent<WarningCircleBehavior>()->sprite = circle->AddComponent<Engine::SpriteRenderer>();
    Engine::GameObject* poolsObject = Make("Pools");
    poolsObject->SetActive(false);
    poolsObject->AddComponent<Brannoch::Pool::PoolsManager>()->preloadedPools.push_back(
        {.name = "Warning Circle", .prefab = circle, .size = 2});
    poolsObject->SetActive(true);
  }
  // Steps one frame at a time and stops on the first frame in which the move is seen, so the
  // caller looks at its very beginning; if the warlord is in that move already, no frame runs. The
  // cap of 500 frames ends the loop when the move never comes. A failed ASSERT leaves this helper
  // but not the calling test, which is marked failed and carries on.
  void Until(GoblinWarlordBehavior& warlord, Move move) {
    for (int i = 0; i < 500 && warlord.CurrentMove() != move; ++i) Frames(1);
    ASSERT_EQ(warlord.CurrentMove(), move);
  }
  float HeroHP() const { return hero->Healthbar()->HP(); }
  // Counts circles in use. The circle template and the pooled spares are inactive and must not
  // show up here: the tests expect exactly 1 during a jump and 0 after it.
  int ActiveCircles() {
    std::vector<WarningCircleBehavior*> circles;
    world->FindObjectsOfType(circles);
    return static_cast<int>(circles.size());
  }

  Brannoch::PlayerBehavior* hero = nullptr;
  // The same number as the second argument of StartStage in MakeWarlord; change both together. A
  // dash is expected to take exactly this much, a slam this much times slamDamageMultiplier.
  static constexpr float ENEMY_DAMAGE = 3.0f;
};

// The distance is measured along x from the origin, where the hero stands, so it is also the
// distance from the blow to the hero.
struct SlamCase {
  float distance;
  bool hurts;
};

class SlamReachTest : public GoblinWarlordTest, public ::testing::WithParamInterface<SlamCase> {};

TEST_P(SlamReachTest, TheSlamHurtsWithinItsRadiusInclusiveAndNotBeyond) {
  GoblinWarlordBehavior* warlord = MakeWarlord(6.0f);
  const float before = HeroHP();
  // The blow is given its centre directly, with no jump before it, so the warlord standing 6 units
  // away has no bearing on the result. The HP is read with no frame in between: the damage has to
  // be dealt inside the call.
  warlord->Slam({GetParam().distance, 0.0f});
  const float expected = GetParam().hurts ? ENEMY_DAMAGE * warlord->slamDamageMultiplier : 0.0f;
  EXPECT_FLOAT_EQ(before - HeroHP(), expected);
  // Holds for the misses as well: a blow that hits nobody still counts as finished.
  EXPECT_TRUE(warlord->SlamFinished());
}

INSTANTIATE_TEST_SUITE_P(Reach, SlamReachTest,
                         ::testing::Values(SlamCase{0.0f, true}, SlamCase{1.0f, true}, SlamCase{1.2f, true},
                                           SlamCase{1.21f, false}, SlamCase{3.0f, false}));

TEST_F(GoblinWarlordTest, TheSlamLandsWhereTheLaggingCircleIsNotWhereTheHeroRanTo) {
  GoblinWarlordBehavior* warlord = MakeWarlord(6.0f);
  warlord->StartRoutine(warlord->JumpSlam());
  Until(*warlord, Move::Airborne);
  ASSERT_NE(warlord->JumpCircle(), nullptr);
  EXPECT_FALSE(warlord->visuals->ActiveSelf()) << "out of sight in the air";
  // The circle's size is a diameter, hence twice the radius.
  EXPECT_FLOAT_EQ(warlord->JumpCircle()->Size(), 2.0f * warlord->slamRadius) << "the red shows the blow's reach";
  // The hero runs off at 6 units a second; the circle follows a small share of the way each frame.
  const float before = HeroHP();
  // The hero moves before each frame, by 6 * DT, so the circle is chasing a target that has
  // already left. The loop ends when the warlord starts to fall, and the ASSERT after it makes
  // sure no other move came next.
  while (warlord->CurrentMove() == Move::Airborne) {
    const Engine::Vec3 at = hero->GetTransform().Position();
    hero->GetTransform().SetPosition({at.x, at.y + 6.0f * DT, 0.0f});
    Frames(1);
  }
  ASSERT_EQ(warlord->CurrentMove(), Move::Falling);
  // Copied now, because the circle is gone once the warlord has landed. The landing point is
  // compared with this copy.
  const Engine::Vec3 circleAt = warlord->JumpCircle()->GetTransform().Position();
  const float heroY = hero->GetTransform().Position().y;
  // The gap has to be wider than the slam's reach of 1.2, or the check below that the hero keeps
  // its HP would prove nothing.
  EXPECT_GT(heroY - circleAt.y, 1.5f) << "the circle lags behind a running hero";
  Seconds(warlord->fallDuration + 0.1f);
  const Engine::Vec3 landed = warlord->GetTransform().Position();
  EXPECT_NEAR(landed.x, circleAt.x, 1e-4f);
  EXPECT_NEAR(landed.y, circleAt.y, 1e-4f);
  EXPECT_FLOAT_EQ(HeroHP(), before) << "the hero ran out of its reach";
  EXPECT_EQ(warlord->JumpCircle(), nullptr);
  EXPECT_EQ(ActiveCircles(), 0);
  EXPECT_TRUE(warlord->IsMoving);
}

TEST_F(GoblinWarlordTest, ADashThroughTheHeroHurtsOnce) {
  // 3 units away it dashes 7 a second for 0.7 s straight through the hero:
  // several frames within reach.
  GoblinWarlordBehavior* warlord = MakeWarlord(3.0f);
  const float before = HeroHP();
  warlord->StartRoutine(warlord->Charge());
  // The stripe belongs to the warning before the dash, so by the first frame of Charging it must
  // already be off.
  Until(*warlord, Move::Charging);
  EXPECT_FALSE(warlord->chargeSprite->GetGameObject().ActiveSelf()) << "the stripe shows only before the dash";
  Seconds(warlord->chargeMovementDuration + 0.1f);
  // Starting at x = 3 and covering 7 * 0.7 = 4.9 units to the left, it ends near -1.9. Being past
  // -1 shows it crossed the hero at 0 and did not stop there.
  EXPECT_LT(warlord->GetTransform().Position().x, -1.0f) << "it ran through";
  EXPECT_TRUE(warlord->HasHitPlayer());
  // One hit's worth exactly: a hit on each frame of contact would take a multiple of this.
  EXPECT_FLOAT_EQ(before - HeroHP(), ENEMY_DAMAGE);
}

struct DeathCase {
  const char* name;
  // The phase in which Kill is called. The three cases together cover leaving the ground, being
  // out of sight and coming down.
  Move diesDuring;
};

class WarlordDeathTest : public GoblinWarlordTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(WarlordDeathTest, KilledInTheAirItNeverSlamsAndItsCircleGoes) {
  GoblinWarlordBehavior* warlord = MakeWarlord(6.0f);
  warlord->StartRoutine(warlord->JumpSlam());
  Until(*warlord, GetParam().diesDuring);
  // Makes sure there is a circle to lose; without it the check for 0 after the death could pass on
  // a jump that never showed one.
  ASSERT_EQ(ActiveCircles(), 1);
  const float before = HeroHP();
  warlord->Kill();
  // No frame runs between Kill and these checks, so the cleaning up has to happen inside Kill and
  // cannot be left to the routine's next step.
  EXPECT_EQ(ActiveCircles(), 0) << "the circle went with it";
  EXPECT_EQ(warlord->JumpCircle(), nullptr);
  EXPECT_TRUE(warlord->visuals->ActiveSelf()) << "it dies in sight";
  const Engine::Vec3 diedAt = warlord->GetTransform().Position();
  // The warning time and the fall, with half a second to spare, give a blow left over from the
  // jump time to land and show up in the HP or the position.
  Seconds(warlord->warningDuration + warlord->fallDuration + 0.5f);
  EXPECT_FLOAT_EQ(HeroHP(), before) << "no slam after death";
  const Engine::Vec3 now = warlord->GetTransform().Position();
  EXPECT_FLOAT_EQ(now.x, diedAt.x) << "the jump and the fall stopped";
  EXPECT_FLOAT_EQ(now.y, diedAt.y);
}

INSTANTIATE_TEST_SUITE_P(Moves, WarlordDeathTest,
                         ::testing::Values(DeathCase{"Leaping", Move::Jumping}, DeathCase{"Hidden", Move::Airborne},
                                           DeathCase{"Falling", Move::Falling}),
                         [](const ::testing::TestParamInfo<DeathCase>& param) {
                           // Becomes the last part of the test's name, such as ".../Leaping".
                           // GoogleTest wants these names unique and made of letters and digits.
                           return std::string(param.param.name);
                         });

TEST_F(GoblinWarlordTest, KilledMidChargeItHidesItsStripeAndStops) {
  GoblinWarlordBehavior* warlord = MakeWarlord(8.0f);
  warlord->StartRoutine(warlord->Charge());
  Until(*warlord, Move::ChargeWarning);
  // Two frames into the warning, so that the stripe is really on; otherwise the check that Kill
  // hides it would mean nothing.
  Frames(2);
  ASSERT_TRUE(warlord->chargeSprite->GetGameObject().ActiveSelf());
  warlord->Kill();
  EXPECT_FALSE(warlord->chargeSprite->GetGameObject().ActiveSelf());
  const float x = warlord->GetTransform().Position().x;
  // A dash that outlived the death would change x within this time. The warlord's own speed is 0,
  // so nothing else is expected to move it.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(warlord->GetTransform().Position().x, x) << "no dash after death";
}

TEST_F(GoblinWarlordTest, KillingItWhileAxesFlyRemovesThemAtOnce) {
  GoblinWarlordBehavior* warlord = MakeWarlord(6.0f);
  warlord->StartRoutine(warlord->AxeAttack());
  Seconds(0.8f);  // two axes out, gliding 4 units at 1 a second
  // The axes are gathered before the kill, and the same pointers are read afterwards. That relies
  // on a removed axe being switched off and not destroyed on the spot.
  std::vector<Brannoch::Enemy::EnemyMaskHandBehavior*> axes;
  world->FindObjectsOfType(axes);
  ASSERT_EQ(axes.size(), 2u);
  ASSERT_EQ(warlord->ActiveAxes().size(), 2u);
  const float before = HeroHP();
  warlord->Kill();
  EXPECT_TRUE(warlord->ActiveAxes().empty());
  for (const EnemyMaskHandBehavior* axe : axes) {
    EXPECT_FALSE(axe->IsActive());
    EXPECT_FALSE(axe->GetGameObject().ActiveSelf());
  }
  Seconds(2.0f);
  // Emptied first, so the new search holds only axes found now. It would also catch an axe thrown
  // after the death, which the old pointers could not show.
  axes.clear();
  world->FindObjectsOfType(axes);
  EXPECT_TRUE(axes.empty()) << "and no third axe follows";
  EXPECT_FLOAT_EQ(HeroHP(), before);
}

}  // namespace

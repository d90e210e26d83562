// The black dragon's cycle against a hero out of reach of its fire: the
// cone's spread, the order of the attacks (with and without the sweep), the
// breath that lasts its animation, the charge's stripe and dash, phase 2
// entered once at half health and forgotten by the next life, and death:
// no lava after it (not from the routine, not from a late animation event),
// the animator's attack flags down, the stripe hidden, the shots and the
// announced patches gone while burning patches burn out.
#include <array>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/StringHash.h"
#include "engine/physics/Physics2D.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/bosses/dragon/BlackDragonBehavior.h"
#include "game/bosses/dragon/DragonLarvaVfxBehavior.h"
#include "game/services/pool/PoolsManager.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::Enemy::BlackDragonBehavior;
using Brannoch::Enemy::DragonLarvaVfxBehavior;
using Brannoch::Enemy::SimpleEnemyProjectileBehavior;
using Move = BlackDragonBehavior::Move;

// Anything other than 1 works here: damage that skipped the stage's multiplier would then show up
// as a wrong number.
constexpr float STAGE_DAMAGE = 2.0f;
constexpr int SHOT_LAYER = 9;

// Builds a small dragon in code instead of loading the shipped one, so its timings and clips
// cannot shift these tests. With no clips on its animator, the tests call the animation events
// themselves or let the waits run out.
class BlackDragonTest : public Testing::EnemyWorldTest {
 protected:
  // The "Warning Circle" pool the patches announce themselves with.
  void MakeCirclePool() {
    Engine::GameObject* circleTemplate = Make("Circle");
    circleTemplate->SetActive(false);
    circleTemplate->AddComponent<Brannoch::WarningCircleBehavior>()->sprite =
        circleTemplate->AddComponent<Engine::SpriteRenderer>();
    Engine::GameObject* poolsObject = Make("Pools");
    // The pool list is filled while the object is inactive, so the manager already has its entry
    // when it is switched on.
    poolsObject->SetActive(false);
    auto* pools = poolsObject->AddComponent<Brannoch::Pool::PoolsManager>();
    pools->preloadedPools.push_back({.name = "Warning Circle", .prefab = circleTemplate, .size = 4});
    poolsObject->SetActive(true);
  }

  // Returns the patch inactive, to serve as a template that is not itself part of the fight. A
  // test that wants to use the object directly has to activate it.
  Engine::GameObject* MakePatchTemplate(const std::string& name) {
    Engine::GameObject* patch = Make(name);
    patch->SetActive(false);
    auto* larva = patch->AddComponent<DragonLarvaVfxBehavior>();
    auto* collider = patch->AddComponent<Engine::CircleCollider2D>();
    collider->isTrigger = true;
    collider->radius = 0.6f;
    larva->damageCollider = collider;
    return patch;
  }

  // A dragon `distance` units right of the hero (farther than its fire
  // flies), standing still between attacks, with the given tuning.
  BlackDragonBehavior* MakeDragon(float distance, const std::function<void(BlackDragonBehavior&)>& tune = {}) {
    // Kept in the fixture because later checks read the hero's health and position.
    hero = MakePlayer();
    MakeSpawner();
    MakeCirclePool();
    StartStage(1.0f, STAGE_DAMAGE);

    Engine::GameObject* shot = Make("Fire");
    shot->SetActive(false);
    shot->SetLayer(SHOT_LAYER);
    Engine::Physics2D::SetLayerCollision(SHOT_LAYER, SHOT_LAYER, false);  // flames pass through each other
    shot->AddComponent<SimpleEnemyProjectileBehavior>();
    auto* shotCollider = shot->AddComponent<Engine::CircleCollider2D>();
    shotCollider->isTrigger = true;
    shotCollider->radius = 0.1f;

    Engine::GameObject* root = Make("Dragon");
    root->SetActive(false);  // off the enemy layer: only its attacks hurt, never a touch
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.5f;
    collider->isTrigger = true;
    Engine::GameObject* body = Make("Body");
    body->GetTransform().SetParent(&root->GetTransform());
    Engine::GameObject* stripe = Make("Stripe");
    stripe->GetTransform().SetParent(&root->GetTransform());
    stripe->SetActive(false);
    auto* dragon = root->AddComponent<BlackDragonBehavior>();
    dragon->enemyCollider = collider;
    dragon->enemyAnimator = body->AddComponent<Engine::Animator>();
    dragon->chargeSprite = stripe->AddComponent<Engine::SpriteRenderer>();
    dragon->chargeSprite->size = {1.5f, 4.0f};
    dragon->fireProjectilePrefab = shot;
    dragon->larvaPrefab = MakePatchTemplate("Lava");
    dragon->chargeLarvaPrefab = MakePatchTemplate("Trail");
    dragon->hp = 1000.0f;
    dragon->speed = 0.0f;
    dragon->chargeMovementSpeed = 2.0f;
    dragon->animationWaitLimit = 0.6f;  // no clips here: the waits for their events end on their bound
    // Runs after the defaults, so a test can override any of them, and before activation and Play,
    // so the first life already starts with the tuned values.
    if (tune) tune(*dragon);
    root->GetTransform().SetPosition({distance, 0.0f, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*dragon);
    dragon->Play();
    return dragon;
  }

  // Steps until the dragon enters `move` (true) or `seconds` pass (false).
  bool RunUntil(BlackDragonBehavior& dragon, Move move, float seconds) {
    // Looks before it steps, so a dragon already in `move` returns true at once. To wait for the
    // next occurrence of a move, a test must first run to a different one.
    for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
      if (dragon.CurrentMove() == move) return true;
      Frames(1);
    }
    // The last step may have been the one that entered the move, so it is looked at once more.
    return dragon.CurrentMove() == move;
  }

  // Counts the patches in use that are burning (`lit` true) or still only announced (`lit` false);
  // the two counts added together give every patch in use. The pool also lists patches at rest and
  // references that may be empty, and both are skipped.
  static int Active(const Brannoch::Pool::PoolComponent<DragonLarvaVfxBehavior>* pool, bool lit) {
    int n = 0;
    for (const auto& ref : pool->Entities()) {
      const DragonLarvaVfxBehavior* patch = ref.Get();
      if (patch != nullptr && patch->GetGameObject().ActiveSelf() && patch->IsActive() == lit) ++n;
    }
    return n;
  }
  // Counts only shots in flight, since the pool's list keeps the spent ones too.
  static int Flying(const BlackDragonBehavior& dragon) {
    int n = 0;
    for (const auto& ref : dragon.FirePool()->Entities()) n += ref.Get() != nullptr && ref.Get()->IsActive() ? 1 : 0;
    return n;
  }
  // Counts over everything recorded since the list was last cleared, so a test with several
  // dragons must clear it or compare with an earlier count.
  int Played(const char* sound) const {
    int n = 0;
    for (int32_t hash : sounds.played) n += hash == Engine::StringHash(sound) ? 1 : 0;
    return n;
  }
  float HeroHP() const { return hero->Healthbar()->HP(); }
  static bool Flag(const BlackDragonBehavior& dragon, const char* name) { return dragon.enemyAnimator->GetBool(name); }

  // Set by MakeDragon or by the patch fixture's MakePatch; null until one of them has run.
  Brannoch::PlayerBehavior* hero = nullptr;
};

// Signed angle in degrees, counter-clockwise positive, from the cross and dot products. From (1,
// 0) to (0, 1) the cross is 1 and the dot 0, which gives 90. The lengths cancel out, so neither
// vector has to be of unit length.
float AngleBetween(Engine::Vec2 from, Engine::Vec2 to) {
  return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * 57.2957795f;
}

// The outer shots lie on the edges of the cone: seven over 45 degrees leave six gaps of 7.5,
// starting at -22.5. A single shot has no gaps to divide by and goes straight along the aim, and a
// count of zero or less gives no shots.
TEST(BlackDragonCone, SpreadsItsShotsEvenlyAcrossTheAngle) {
  const struct {
    int32_t count;
    float spread;
    std::vector<float> degrees;
  } cases[] = {{7, 45.0f, {-22.5f, -15.0f, -7.5f, 0.0f, 7.5f, 15.0f, 22.5f}},
               {1, 45.0f, {0.0f}},
               {2, 60.0f, {-30.0f, 30.0f}},
               {0, 45.0f, {}},
               {-3, 45.0f, {}}};
  // A unit vector off both axes, so the angles have to be measured from the aim and not from a
  // fixed direction.
  const Engine::Vec2 aim{0.6f, 0.8f};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " shots over " + std::to_string(c.spread));
    std::array<Engine::Vec2, 16> out{};
    const int n = BlackDragonBehavior::ConeDirections(aim, c.count, c.spread, out);
    // Must stop the test on a mismatch, because the loop below uses `n` to index the expected
    // angles.
    ASSERT_EQ(n, static_cast<int>(c.degrees.size()));
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(AngleBetween(aim, out[static_cast<size_t>(i)]), c.degrees[static_cast<size_t>(i)], 1e-3f);
      EXPECT_NEAR(out[static_cast<size_t>(i)].Magnitude(), 1.0f, 1e-5f);
    }
  }
}

TEST_F(BlackDragonTest, ABreathFiresConesAtTheHeroUntilItsAnimationEnds) {
  // The long bound keeps the wait from timing out, so only the end event sent below can finish the
  // breath.
  BlackDragonBehavior* dragon = MakeDragon(20.0f, [](BlackDragonBehavior& d) { d.animationWaitLimit = 10.0f; });
  ASSERT_TRUE(RunUntil(*dragon, Move::FireBreath, 2.0f));
  EXPECT_TRUE(Flag(*dragon, "IsBreathing"));
  Seconds(3.0f);  // far longer than any volley interval: the breath goes on while its clip plays
  EXPECT_EQ(dragon->CurrentMove(), Move::FireBreath);
  const int volleys = Played("Dragon Fire");
  // Fifteen volleys in three seconds means one at least every 0.2 s on average.
  EXPECT_GE(volleys, 15);
  EXPECT_GE(Flying(*dragon), 7) << "each volley is a cone of seven";
  for (const auto& ref : dragon->FirePool()->Entities()) {
    const SimpleEnemyProjectileBehavior* shot = ref.Get();
    if (shot == nullptr || !shot->IsActive()) continue;
    EXPECT_FLOAT_EQ(shot->Damage(), STAGE_DAMAGE) << "a flame hurts by the stage's multiplier itself";
    // Half of the 45 degree cone on either side of straight left, where the hero stands.
    EXPECT_LT(std::fabs(AngleBetween({-1.0f, 0.0f}, shot->Direction())), 22.5f + 1e-3f) << "toward the hero";
  }
  // Stands in for the clip's end event. The dragon acts on it at its next step, hence the single
  // frame before the move is read.
  dragon->OnFireBreathAnimEnd();
  Frames(1);
  EXPECT_EQ(dragon->CurrentMove(), Move::BreathTail);
  EXPECT_FALSE(Flag(*dragon, "IsBreathing"));
  Seconds(0.5f);
  EXPECT_EQ(Played("Dragon Fire"), volleys) << "no volley after the breath";
}

// A missing clip or a frozen animator sends no end event: the wait has a bound.
TEST_F(BlackDragonTest, WithoutItsAnimationsEventsTheCycleStillGoesOn) {
  BlackDragonBehavior* dragon = MakeDragon(20.0f);
  ASSERT_TRUE(RunUntil(*dragon, Move::FireBreath, 2.0f));
  // One second is enough because the fixture bounds the wait at 0.6 s.
  ASSERT_TRUE(RunUntil(*dragon, Move::BreathTail, 1.0f));
  EXPECT_EQ(logs.Count("dragon.breath_unfinished"), 1);
  ASSERT_TRUE(RunUntil(*dragon, Move::BurningGround, 10.0f));
  ASSERT_TRUE(RunUntil(*dragon, Move::FireBreath, 1.0f));
  EXPECT_EQ(logs.Count("dragon.burning_unfinished"), 1);
}

TEST_F(BlackDragonTest, TheCycleRunsBreathSweepChargesAndBurningGround) {
  for (const bool sweep : {true, false}) {
    SCOPED_TRACE(sweep ? "with the sweep" : "without the sweep");
    BlackDragonBehavior* dragon = MakeDragon(20.0f, [sweep](BlackDragonBehavior& d) { d.enableSweep = sweep; });
    std::vector<Move> expected = {Move::Starting, Move::FireBreath, Move::BreathTail, Move::Cooldown};
    if (sweep) expected.insert(expected.end(), {Move::Sweep, Move::SweepRest});
    // Two rounds of warning, dash and rest, since phase one makes two charges. The list is twelve
    // moves long with the sweep and ten without.
    expected.insert(expected.end(), {Move::ChargeWarning, Move::ChargeDash, Move::ChargeRest, Move::ChargeWarning,
                                     Move::ChargeDash, Move::ChargeRest});
    std::vector<Move> seen;
    for (int i = 0; i < static_cast<int>(12.0f / DT); ++i) {
      // Records a move only when it differs from the last one, so a move lasting many frames
      // appears once. If the dragon gets stuck, the time limit leaves a shorter list and the
      // comparison shows where it stopped.
      if (seen.empty() || seen.back() != dragon->CurrentMove()) seen.push_back(dragon->CurrentMove());
      if (seen.size() == expected.size()) break;
      Frames(1);
    }
    EXPECT_EQ(seen, expected);
    if (sweep) {
      EXPECT_GE(Played("Dragon Sweep Breath"), 4);
    }
    EXPECT_EQ(Played("Dragon Charge Dash"), 2);
    ASSERT_TRUE(RunUntil(*dragon, Move::BurningGround, 3.0f));
    EXPECT_TRUE(Flag(*dragon, "IsBurningGround"));
    ASSERT_TRUE(RunUntil(*dragon, Move::FireBreath, 3.0f)) << "the next cycle starts after the burning ground";
    EXPECT_FALSE(Flag(*dragon, "IsBurningGround"));
    // The next round builds another dragon in the same world, so this one is switched off and the
    // sounds are cleared to keep its dashes out of the next count.
    dragon->GetGameObject().SetActive(false);
    sounds.played.clear();
  }
}

TEST_F(BlackDragonTest, AChargeGrowsItsStripeTowardTheHeroThenDashesAlongIt) {
  BlackDragonBehavior* dragon = MakeDragon(20.0f);
  ASSERT_TRUE(RunUntil(*dragon, Move::ChargeWarning, 8.0f));
  Engine::SpriteRenderer* stripe = dragon->chargeSprite.Get();
  EXPECT_TRUE(stripe->GetGameObject().ActiveSelf());
  Seconds(0.35f);
  EXPECT_NEAR(stripe->size.y, 0.5f * dragon->chargeSpriteDistance, 0.1f) << "half grown halfway through the warning";
  // Only the length grows; the width stays as the fixture set it.
  EXPECT_FLOAT_EQ(stripe->size.x, 1.5f);
  // A quarter turn counter-clockwise takes the up axis (0, 1) to (-1, 0).
  EXPECT_NEAR(stripe->GetTransform().Rotation(), 90.0f, 1.0f) << "its up axis toward the hero on the left";
  ASSERT_TRUE(RunUntil(*dragon, Move::ChargeDash, 1.0f));
  EXPECT_FALSE(stripe->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Flag(*dragon, "IsCharging"));
  const float before = dragon->Position2D().x;
  ASSERT_TRUE(RunUntil(*dragon, Move::ChargeRest, 1.0f));
  // The dash goes left, so x falls and the old position minus the new one is positive.
  EXPECT_NEAR(before - dragon->Position2D().x, dragon->chargeMovementSpeed * dragon->chargeMovementDuration, 0.1f);
  EXPECT_FALSE(Flag(*dragon, "IsCharging"));
  // A trail patch may be lit or still announced by now, so both kinds are counted.
  EXPECT_GE(Active(dragon->ChargeFirePool(), false) + Active(dragon->ChargeFirePool(), true), 2)
      << "a trail of fire behind the dash";
}

TEST_F(BlackDragonTest, PhaseTwoBeginsOnceAtHalfHealthAndTheNextLifeStartsInPhaseOne) {
  BlackDragonBehavior* dragon = MakeDragon(20.0f);
  // Exactly half, so the threshold itself must count as phase two.
  dragon->SetHP(dragon->MaxHP() * 0.5f);
  ASSERT_TRUE(RunUntil(*dragon, Move::FireBreath, 2.0f));
  EXPECT_TRUE(dragon->IsPhase2());
  // Against the phase-one values checked at the end, charges go from 2 to 3, lava from 4 to 6, and
  // the cooldown from 1.5 to 1.05, which is seven tenths of it.
  EXPECT_EQ(dragon->chargesCount, 3);
  EXPECT_EQ(dragon->lavaCount, 6);
  EXPECT_NEAR(dragon->fireBreathCooldown, 1.05f, 1e-5f);
  EXPECT_NEAR(dragon->chargeMovementSpeed, 2.5f, 1e-5f);  // 2 × 1.25

  // Through a whole cycle to the next cycle start: nothing changes again.
  ASSERT_TRUE(RunUntil(*dragon, Move::BurningGround, 15.0f));
  ASSERT_TRUE(RunUntil(*dragon, Move::FireBreath, 3.0f));
  EXPECT_EQ(dragon->chargesCount, 3);
  EXPECT_EQ(dragon->lavaCount, 6);
  // Applied a second time, the change would have taken the cooldown on to about 0.735.
  EXPECT_NEAR(dragon->fireBreathCooldown, 1.05f, 1e-5f);

  // Playing again starts a new life, which must bring back the tuned values and not build on the
  // phase-two ones.
  dragon->Play();
  EXPECT_FALSE(dragon->IsPhase2());
  EXPECT_EQ(dragon->chargesCount, 2);
  EXPECT_EQ(dragon->lavaCount, 4);
  EXPECT_FLOAT_EQ(dragon->fireBreathCooldown, 1.5f);
  EXPECT_FLOAT_EQ(dragon->chargeMovementSpeed, 2.0f);
}

TEST_F(BlackDragonTest, AboveHalfHealthItStaysInPhaseOne) {
  BlackDragonBehavior* dragon = MakeDragon(20.0f);
  // One point above the threshold, the nearest neighbour of the exact half used in the test
  // before.
  dragon->SetHP(dragon->MaxHP() * 0.5f + 1.0f);
  ASSERT_TRUE(RunUntil(*dragon, Move::FireBreath, 2.0f));
  EXPECT_FALSE(dragon->IsPhase2());
  EXPECT_EQ(dragon->chargesCount, 2);
}

TEST_F(BlackDragonTest, TheBurningGroundDropsLavaAroundTheHeroUntilItsAnimationEnds) {
  BlackDragonBehavior* dragon = MakeDragon(20.0f, [](BlackDragonBehavior& d) { d.animationWaitLimit = 10.0f; });
  ASSERT_TRUE(RunUntil(*dragon, Move::BurningGround, 20.0f));
  dragon->OnBurningGroundStart();
  EXPECT_EQ(Played("Dragon Lava"), 1);
  Seconds(0.3f);
  // Nothing can be lit after 0.3 s, as the announcement takes 0.6 s, so counting the announced
  // patches counts them all.
  const int early = Active(dragon->LavaPool(), false);
  EXPECT_GE(early, 1);
  EXPECT_LT(early, 4) << "one patch every interval";
  Seconds(1.2f);
  // After 1.5 s the earlier patches burn while later ones may still be announced, so only the sum
  // gives the total.
  EXPECT_EQ(Active(dragon->LavaPool(), false) + Active(dragon->LavaPool(), true), 4) << "lavaCount patches, no more";
  for (const auto& ref : dragon->LavaPool()->Entities()) {
    const DragonLarvaVfxBehavior* patch = ref.Get();
    if (patch == nullptr || !patch->GetGameObject().ActiveSelf()) continue;
    // The hero has not moved, so the distance to it now is the distance at which the patch was
    // placed: a ring from 1.5 to 3 units.
    const float d = (patch->GetTransform().Position().XY() - hero->GetTransform().Position().XY()).Magnitude();
    EXPECT_GE(d, 1.5f - 1e-3f);
    EXPECT_LE(d, 3.0f + 1e-3f);
  }
  EXPECT_EQ(dragon->CurrentMove(), Move::BurningGround) << "it waits for the animation's end";
  // The lava routine stops at once inside the call, while the move itself changes on the next
  // frame.
  dragon->OnBurningGroundEnd();
  EXPECT_FALSE(dragon->IsLavaRoutineRunning());
  Frames(1);
  EXPECT_EQ(dragon->CurrentMove(), Move::FireBreath);
}

// Dead mid-attack, whatever the attack: nothing of it goes on.
TEST_F(BlackDragonTest, DeathEndsTheLavaAndLeavesOnlyTheBurningPatches) {
  BlackDragonBehavior* dragon = MakeDragon(20.0f, [](BlackDragonBehavior& d) {
    d.animationWaitLimit = 10.0f;
    // More patches than can land in a second, so the routine is still dropping them when the
    // dragon dies.
    d.lavaCount = 12;
  });
  ASSERT_TRUE(RunUntil(*dragon, Move::BurningGround, 20.0f));
  dragon->OnBurningGroundStart();
  Seconds(1.0f);  // the first patches are lit (0.6 s after they land), the latest still announced
  const int lit = Active(dragon->LavaPool(), true);
  // Both kinds must exist before the kill, or the checks after it would pass without showing
  // anything.
  ASSERT_GE(lit, 1);
  ASSERT_GE(Active(dragon->LavaPool(), false), 1);
  ASSERT_TRUE(Flag(*dragon, "IsBurningGround"));

  dragon->Kill();
  EXPECT_FALSE(dragon->IsLavaRoutineRunning());
  EXPECT_FALSE(Flag(*dragon, "IsBurningGround"));
  EXPECT_EQ(Active(dragon->LavaPool(), false), 0) << "announced patches never light after the fight";
  EXPECT_EQ(Active(dragon->LavaPool(), true), lit) << "burning ones stay";
  Seconds(1.0f);
  EXPECT_EQ(Active(dragon->LavaPool(), true) + Active(dragon->LavaPool(), false), lit) << "no lava after death";

  // The clip plays out on the dead dragon: its start event is ignored.
  sounds.played.clear();
  dragon->OnBurningGroundStart();
  EXPECT_FALSE(dragon->IsLavaRoutineRunning());
  EXPECT_EQ(Played("Dragon Lava"), 0);

  // A lit patch still hurts until it burns out.
  DragonLarvaVfxBehavior* burning = nullptr;
  for (const auto& ref : dragon->LavaPool()->Entities()) {
    if (ref.Get() != nullptr && ref.Get()->IsActive()) burning = ref.Get();
  }
  ASSERT_NE(burning, nullptr);
  hero->GetTransform().SetPosition(burning->GetTransform().Position());
  const float before = HeroHP();
  // Longer than the half second between a patch's hurts, so at least one falls in it.
  Seconds(0.6f);
  EXPECT_LT(HeroHP(), before);
  Seconds(4.0f);
  EXPECT_EQ(Active(dragon->LavaPool(), true), 0) << "and then ends";
}

TEST_F(BlackDragonTest, KilledMidChargeItHidesTheStripeLowersItsFlagsAndStops) {
  // The warning has no flag listed, so that case goes straight to the kill.
  const struct {
    const char* name;
    Move move;
    const char* flag;
  } cases[] = {{"warning", Move::ChargeWarning, nullptr},
               {"dash", Move::ChargeDash, "IsCharging"},
               {"breath", Move::FireBreath, "IsBreathing"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlackDragonBehavior* dragon = MakeDragon(20.0f);
    ASSERT_TRUE(RunUntil(*dragon, c.move, 10.0f));
    // A few frames in, so the kill lands in the middle of the move and not on its first frame.
    Frames(3);
    if (c.flag != nullptr) {
      ASSERT_TRUE(Flag(*dragon, c.flag));
    }
    dragon->Kill();
    EXPECT_FALSE(dragon->chargeSprite->GetGameObject().ActiveSelf());
    for (const char* flag : {"IsCharging", "IsBreathing", "IsBurningGround"}) EXPECT_FALSE(Flag(*dragon, flag)) << flag;
    EXPECT_EQ(Flying(*dragon), 0) << "its flames go out with it";
    EXPECT_EQ(Active(dragon->ChargeFirePool(), false), 0);
    const Engine::Vec2 at = dragon->Position2D();
    // Sounds from earlier cases are still in the list, so the count is compared with its value
    // just after the kill.
    const int dashes = Played("Dragon Charge Dash");
    Seconds(1.0f);
    EXPECT_EQ(dragon->Position2D().x, at.x) << "no dash after death";
    EXPECT_EQ(Played("Dragon Charge Dash"), dashes);
    EXPECT_EQ(dragon->CurrentMove(), Move::Idle);
    dragon->GetGameObject().SetActive(false);
  }
}

// Drives a single patch with no dragon or spawner, calling directly what the dragon's attacks
// would otherwise set off.
class DragonPatchTest : public BlackDragonTest {
 protected:
  DragonLarvaVfxBehavior* MakePatch(Engine::Vec2 at) {
    hero = MakePlayer();
    // The patch announces itself with a circle from this pool, so it has to exist before Spawn.
    MakeCirclePool();
    StartStage(1.0f, STAGE_DAMAGE);
    Engine::GameObject* object = MakePatchTemplate("Patch");
    object->GetTransform().SetPosition({at.x, at.y, 0.0f});
    object->SetActive(true);
    return object->GetComponent<DragonLarvaVfxBehavior>();
  }
};

TEST_F(DragonPatchTest, APatchIsAnnouncedThenHurtsOncePerTickForItsLifetime) {
  DragonLarvaVfxBehavior* patch = MakePatch({0.0f, 0.0f});
  // The hero's body and contact circle both lie in the patch: still one hurt a tick.
  auto* body = hero->GetGameObject().AddComponent<Engine::CircleCollider2D>();
  body->radius = 0.4f;
  body->isTrigger = true;
  Frames(1);
  const float full = HeroHP();
  patch->Spawn(4.0f);
  EXPECT_TRUE(patch->IsAnnounced());
  Seconds(0.55f);
  EXPECT_FALSE(patch->IsActive()) << "announced for 0.6 s first";
  EXPECT_FLOAT_EQ(HeroHP(), full);
  Seconds(0.1f);
  ASSERT_TRUE(patch->IsActive());
  EXPECT_FALSE(patch->IsAnnounced());
  Seconds(5.0f);
  EXPECT_FALSE(patch->GetGameObject().ActiveSelf()) << "burnt out and back in its pool";
  // Each hurt takes exactly the stage's multiplier, so the loss divided by it gives the number of
  // hurts. Four seconds at one per half second makes eight, or seven if the last falls on the
  // patch's end; hurting through both colliders would give about twice that.
  const float ticks = (full - HeroHP()) / STAGE_DAMAGE;
  EXPECT_GE(ticks, 7.0f);
  EXPECT_LE(ticks, 8.0f);
}

TEST_F(DragonPatchTest, APatchTakenAwayWhileAnnouncedNeverLights) {
  DragonLarvaVfxBehavior* patch = MakePatch({0.0f, 0.0f});
  patch->Spawn(4.0f);
  Seconds(0.2f);
  patch->Clear();
  EXPECT_FALSE(patch->GetGameObject().ActiveSelf());
  // Handed out again elsewhere, for a use of its own.
  patch->GetGameObject().SetActive(true);
  patch->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  patch->Spawn(4.0f);
  // This is 0.65 s after the first Spawn but only 0.45 s after the second. The first circle's time
  // is up and the second's 0.6 s is not, so a patch lit now could only have been lit by the old
  // announcement.
  Seconds(0.45f);
  EXPECT_FALSE(patch->IsActive()) << "the first use's circle must not light the second use early";
  Seconds(0.2f);
  EXPECT_TRUE(patch->IsActive());
}

// The bot steps out of what a person sees burning: the announcement, then the fire itself.
TEST_F(DragonPatchTest, APatchIsATelegraphFromItsAnnouncementToItsEnd) {
  DragonLarvaVfxBehavior* patch = MakePatch({3.0f, 1.0f});
  std::vector<Brannoch::Telegraph> shown;
  const auto& registry = Brannoch::TelegraphRegistry::Of(*world);
  patch->Spawn(1.0f);
  Seconds(0.4f);
  registry.Telegraphs(shown);
  ASSERT_EQ(shown.size(), 1u) << "its circle";
  Seconds(0.3f);
  ASSERT_TRUE(patch->IsActive());
  // The same list is passed again and must still hold one entry, so the call replaces what was in
  // it and does not add to it.
  registry.Telegraphs(shown);
  ASSERT_EQ(shown.size(), 1u) << "the fire, in the circle's place";
  EXPECT_FLOAT_EQ(shown[0].center.x, 3.0f);
  EXPECT_FLOAT_EQ(shown[0].center.y, 1.0f);
  EXPECT_FLOAT_EQ(shown[0].radius, patch->damageRadius);
  // By now 1.9 s have passed since Spawn, beyond the 0.6 s of announcement and the 1 s of fire.
  Seconds(1.2f);
  registry.Telegraphs(shown);
  EXPECT_TRUE(shown.empty()) << "gone with the fire";
}

TEST_F(DragonPatchTest, HideEndsAPatchOnce) {
  DragonLarvaVfxBehavior* patch = MakePatch({5.0f, 0.0f});
  int finished = 0;
  patch->onFinished.Add([&finished](DragonLarvaVfxBehavior*) { ++finished; });
  patch->Spawn(0.0f);
  Seconds(0.7f);
  ASSERT_TRUE(patch->IsActive());
  Seconds(3.0f);
  EXPECT_TRUE(patch->IsActive()) << "lifetime 0 burns until hidden";
  patch->Hide();
  // The second call finds the patch already ended and must not report it finished again.
  patch->Hide();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(patch->GetGameObject().ActiveSelf());
}

}  // namespace

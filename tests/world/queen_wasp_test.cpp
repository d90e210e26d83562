// The queen wasp and her honey mines against a hero standing still: the
// mine's arc and its landing exactly where the hero's centre was; a step on
// it, a second's shake under a warning circle, and the burst that hurts only
// a hero still within its radius; a burst mine forgotten by its thrower, so
// her death cannot reach a mine she no longer owns; a volley that lasts
// until its "Shoot" events have thrown enough; the charge's growing stripe
// and its dash; and a death after which a late "Shoot" throws nothing and
// no flag, stripe or mine of hers is left.
#include <cmath>

#include "game/bosses/wasp/HoneyMineBehavior.h"
#include "game/bosses/wasp/QueenWaspBehavior.h"
#include "game/bosses/wasp/QueenWaspEventsHandler.h"
#include "tests/fixtures/CrabWaspKit.h"

namespace {

using Brannoch::Enemy::HoneyMineBehavior;
using Brannoch::Enemy::QueenWaspBehavior;
using Move = QueenWaspBehavior::Move;

TEST(HoneyMineCurveTest, TheFlightIsAQuadraticBezierClampedToItsEnds) {
  const Engine::Vec2 p1{0, 0}, key{2, 4}, p2{4, 0};
  struct Case {
    float t;
    Engine::Vec2 expected;
  };
  for (const Case& c : {Case{0.0f, p1}, Case{1.0f, p2}, Case{0.5f, {2.0f, 2.0f}}, Case{0.25f, {1.0f, 1.5f}},
                        Case{-3.0f, p1}, Case{7.0f, p2}}) {
    SCOPED_TRACE(c.t);
    const Engine::Vec2 at = HoneyMineBehavior::EvaluateQuadratic(p1, key, p2, c.t);
    EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
  }
}

class QueenWaspTest : public Testing::CrabWaspWorldTest {
 protected:
  Engine::GameObject* MakeMineTemplate() {
    Engine::GameObject* root = Make("Mine");
    root->SetActive(false);
    root->SetLayer(9);
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.35f;
    collider->isTrigger = true;
    Engine::GameObject* blob = Make("Blob");
    blob->GetTransform().SetParent(&root->GetTransform());
    blob->AddComponent<Engine::SpriteRenderer>();
    auto* mine = root->AddComponent<HoneyMineBehavior>();
    mine->mineCollider = collider;
    mine->blobObject = blob;
    mine->damageRadius = 1.0f;
    return root;
  }

  // The queen `distance` units right of the hero; her routine runs from Play.
  QueenWaspBehavior* MakeWasp(float distance, bool animated = true) {
    hero = MakePlayer();
    MakeSpawner();
    MakeWarningPool();
    Engine::GameObject* root = Make("Queen Wasp");
    root->SetActive(false);
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.3f;
    collider->isTrigger = true;
    Engine::GameObject* body = Make("Body");
    body->GetTransform().SetParent(&root->GetTransform());
    Engine::GameObject* stripe = Make("Stripe");
    stripe->GetTransform().SetParent(&root->GetTransform());
    auto* wasp = root->AddComponent<QueenWaspBehavior>();
    wasp->enemyCollider = collider;
    wasp->spriteRenderer = body->AddComponent<Engine::SpriteRenderer>();
    if (animated) wasp->enemyAnimator = AddAnimator(*body, {"IsCharging", "IsShooting"});
    wasp->chargeSprite = stripe->AddComponent<Engine::SpriteRenderer>();
    wasp->chargeSprite->size = {1.2f, 0.0f};
    wasp->minePrefab = MakeMineTemplate();
    wasp->hp = 500.0f;
    wasp->speed = 0.0f;
    wasp->followingPlayerDuration = 0.2f;
    wasp->chargesCount = 0;
    wasp->minesAmount = 3;
    wasp->attacksCount = 1;
    wasp->timeBetweenAttacks = 0.5f;
    wasp->mineDamageMultiplier = 5.0f;
    wasp->chargeWarningDuration = 1.0f;
    wasp->chargeMovementDuration = 0.5f;
    wasp->chargeMovementSpeed = 4.0f;
    wasp->chargeSpriteDistance = 6.0f;
    root->GetTransform().SetPosition({distance, 0.0f, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*wasp);
    wasp->Play();
    return wasp;
  }

  bool RunUntil(QueenWaspBehavior& wasp, Move move, float seconds = 10.0f) {
    for (int i = 0; i < static_cast<int>(seconds / DT) && wasp.CurrentMove() != move; ++i) Frames(1);
    return wasp.CurrentMove() == move;
  }

  // A mine thrown by hand from `from` at the hero.
  HoneyMineBehavior* Throw(Engine::Vec2 from) {
    Engine::GameObject* object = world->Instantiate(*MakeMineTemplate());
    object->SetActive(true);
    auto* mine = object->GetComponent<HoneyMineBehavior>();
    mine->Damage = 12.0f;
    mine->Spawn(from, {1.0f, 0.0f}, Brannoch::PlayerBehavior::CenterPosition());
    return mine;
  }
};

TEST_F(QueenWaspTest, AMineLandsWhereTheHeroWasAndHurtsOnlyAHeroStillNearWhenItBursts) {
  struct Case {
    const char* name;
    Engine::Vec2 heroAfterStep;  // where the hero is when the second is up
    bool hurt;
  };
  for (const Case& c : {Case{"stays", {0.3f, 0.0f}, true}, Case{"walks out", {1.2f, 0.0f}, false}}) {
    SCOPED_TRACE(c.name);
    if (hero == nullptr) {
      hero = MakePlayer();
      MakeWarningPool();
    }
    PlaceHero({2.0f, 1.0f});
    const Engine::Vec2 target = Brannoch::PlayerBehavior::CenterPosition();
    HoneyMineBehavior* mine = Throw({-3.0f, 2.0f});
    EXPECT_FALSE(mine->mineCollider->IsEnabled()) << "no touch during the flight";
    Seconds(0.6f);
    ASSERT_TRUE(mine->HasLanded());
    EXPECT_NEAR(mine->GetTransform().Position().x, target.x, 1e-5f);
    EXPECT_NEAR(mine->GetTransform().Position().y, target.y, 1e-5f);
    EXPECT_TRUE(mine->mineCollider->IsEnabled());

    mine->OnTriggerEnter2D(*HeroCollider());
    EXPECT_TRUE(mine->IsShaking());
    const float before = HeroHP();
    PlaceHero(target + c.heroAfterStep);
    Seconds(1.1f);
    EXPECT_TRUE(mine->HasBurst());
    EXPECT_FLOAT_EQ(HeroHP(), c.hurt ? before - 12.0f : before);
    mine->OnTriggerEnter2D(*HeroCollider());
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(HeroHP(), c.hurt ? before - 12.0f : before) << "one burst a mine";
  }
}

TEST_F(QueenWaspTest, AVolleyLastsUntilItsShootEventsHaveThrownEnough) {
  QueenWaspBehavior* wasp = MakeWasp(4.0f);
  ASSERT_TRUE(RunUntil(*wasp, Move::Shooting));
  auto* events = wasp->spriteRenderer->GetGameObject().AddComponent<Brannoch::Enemy::QueenWaspEventsHandler>();
  events->queenWasp = wasp;
  for (int shot = 1; shot <= 2; ++shot) {
    events->Shoot();
    Seconds(0.5f);
    EXPECT_TRUE(wasp->enemyAnimator->GetBool("IsShooting")) << shot << " of 3";
    EXPECT_EQ(wasp->PlacedMines(), shot);
  }
  events->Shoot();
  Frames(2);
  EXPECT_FALSE(wasp->enemyAnimator->GetBool("IsShooting"));
  EXPECT_EQ(wasp->ActiveMines().size(), 3u);
  EXPECT_EQ(logs.Count("wasp.volley_without_shots"), 0);
}

TEST_F(QueenWaspTest, ABurstMineIsForgottenAndHerDeathLeavesNoMineFlagOrStripe) {
  StartStage(1.0f, 2.0f);
  QueenWaspBehavior* wasp = MakeWasp(4.0f);
  ASSERT_TRUE(RunUntil(*wasp, Move::Shooting));
  wasp->Shoot();
  wasp->Shoot();
  ASSERT_EQ(wasp->ActiveMines().size(), 2u);
  HoneyMineBehavior* stepped = wasp->ActiveMines()[0].Get();
  HoneyMineBehavior* waiting = wasp->ActiveMines()[1].Get();
  EXPECT_FLOAT_EQ(stepped->Damage, 5.0f * 2.0f) << "mineDamageMultiplier times the stage's enemy damage";
  PlaceHero({0.0f, -6.0f});  // away before they land, so only the step below sets one off
  Seconds(0.6f);
  stepped->OnTriggerEnter2D(*HeroCollider());
  Seconds(6.5f);  // the shake, the burst and the five seconds after it
  EXPECT_FALSE(stepped->GetGameObject().ActiveSelf());
  ASSERT_EQ(wasp->ActiveMines().size(), 1u) << "the burst mine is no longer hers";
  EXPECT_EQ(wasp->ActiveMines()[0].Get(), waiting) << "one nobody stepped on stays";

  wasp->SetHP(0.0f);
  wasp->Die(false);
  EXPECT_TRUE(wasp->ActiveMines().empty());
  EXPECT_FALSE(waiting->GetGameObject().ActiveSelf());
  EXPECT_FALSE(wasp->enemyAnimator->GetBool("IsShooting"));
  EXPECT_FALSE(wasp->enemyAnimator->GetBool("IsCharging"));
  EXPECT_FALSE(wasp->chargeSprite->GetGameObject().ActiveSelf());
  wasp->Shoot();  // her clip's event, arriving late
  EXPECT_TRUE(wasp->ActiveMines().empty()) << "a dead wasp throws nothing";
}

TEST_F(QueenWaspTest, HerChargeGrowsItsStripeTowardTheHeroThenDashesAlongIt) {
  QueenWaspBehavior* wasp = MakeWasp(6.0f);
  wasp->chargesCount = 1;
  ASSERT_TRUE(RunUntil(*wasp, Move::ChargeWarning));
  Seconds(0.5f);
  EXPECT_TRUE(wasp->chargeSprite->GetGameObject().ActiveSelf());
  EXPECT_NEAR(wasp->chargeSprite->size.y, 3.0f, 0.2f) << "half the warning, half the length";
  EXPECT_FLOAT_EQ(wasp->chargeSprite->size.x, 1.2f) << "its width kept";
  EXPECT_LT(wasp->Facing(), 0.0f) << "turned to the hero on her left";
  ASSERT_TRUE(RunUntil(*wasp, Move::Charging, 1.0f));
  EXPECT_FALSE(wasp->chargeSprite->GetGameObject().ActiveSelf());
  EXPECT_TRUE(wasp->enemyAnimator->GetBool("IsCharging"));
  ASSERT_TRUE(RunUntil(*wasp, Move::Following, 1.0f));
  EXPECT_NEAR(wasp->GetTransform().Position().x, 6.0f - 4.0f * 0.5f, 0.15f) << "speed times duration toward the hero";
  EXPECT_FALSE(wasp->enemyAnimator->GetBool("IsCharging"));
}

TEST_F(QueenWaspTest, WithoutAnAnimatorHerVolleysStillThrowTheirMines) {
  QueenWaspBehavior* wasp = MakeWasp(4.0f, false);
  ASSERT_TRUE(RunUntil(*wasp, Move::Shooting));
  Seconds(1.0f);
  EXPECT_EQ(wasp->PlacedMines(), 3);
  EXPECT_EQ(wasp->ActiveMines().size(), 3u);
}

}  // namespace

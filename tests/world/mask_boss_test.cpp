// The mask and its ground hands against a hero standing at the origin: the
// ring's first shot points at the hero and the rest share the circle, a hand
// glides through the hero to the far side in distance / speed seconds, and
// nothing of a use or a life that ended reaches on: a hand put away mid-glide
// is not moved or hidden by that glide in its next use, a dead mask's late
// animation event fires nothing, and its death takes every hand and shot off
// the field and destroys its pools without anything touching them after.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "game/bosses/mask/EnemyMaskBehavior.h"
#include "game/bosses/mask/EnemyMaskHandBehavior.h"
#include "game/bosses/mask/EnemyMaskProjectile.h"
#include "game/bosses/mask/GroundHandPlacement.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::EnemyMaskProjectile;
using Brannoch::Enemy::EnemyMaskBehavior;
using Brannoch::Enemy::EnemyMaskHandBehavior;

constexpr float PI = 3.14159265f;

class MaskBossTest : public Testing::EnemyWorldTest {
 protected:
  // A hand template: no animator, so it rises and sinks at once and only the glide takes time.
  Engine::GameObject* MakeHandTemplate() {
    Engine::GameObject* root = Make("Hand");
    root->SetActive(false);
    root->AddComponent<Engine::CircleCollider2D>()->radius = 0.3f;
    auto* hand = root->AddComponent<EnemyMaskHandBehavior>();
    hand->speed = 0.0f;
    hand->lifetime = 10.0f;
    hand->hideOnHit = false;
    return root;
  }
  Engine::GameObject* MakeShotTemplate() {
    Engine::GameObject* root = Make("Shot");
    root->SetActive(false);
    root->AddComponent<Engine::CircleCollider2D>()->radius = 0.2f;
    auto* shot = root->AddComponent<EnemyMaskProjectile>();
    shot->speed = 4.0f;
    shot->lifetime = 10.0f;
    return root;
  }
  // The mask `x` units right of the hero; off the enemy layer, so only its attacks hurt.
  EnemyMaskBehavior* MakeMask(float x, int projectiles = 4) {
    hero = MakePlayer();
    MakeSpawner();
    Engine::GameObject* root = Make("Mask");
    root->SetActive(false);
    auto* mask = root->AddComponent<EnemyMaskBehavior>();
    mask->hp = 500.0f;
    mask->speed = 0.0f;
    mask->damage = 3.0f;
    mask->handDamage = 2.0f;
    mask->projectilesCount = projectiles;
    mask->projectilePrefab = MakeShotTemplate();
    mask->handPrefab = MakeHandTemplate();
    root->GetTransform().SetPosition({x, 0.0f, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*mask);
    mask->Play();
    return mask;
  }
  template <class T>
  std::vector<T*> Active() {
    std::vector<T*> found;
    world->FindObjectsOfType(found);
    std::erase_if(found, [](const T* t) { return !t->IsActive(); });
    return found;
  }
  // A hand of its own pool, for the hand's own rules.
  EnemyMaskHandBehavior* TakeHand() {
    if (!handPool)
      handPool = std::make_unique<Brannoch::Pool::PoolComponent<EnemyMaskHandBehavior>>(*MakeHandTemplate(), 1);
    return handPool->GetEntity();
  }

  Brannoch::PlayerBehavior* hero = nullptr;
  std::unique_ptr<Brannoch::Pool::PoolComponent<EnemyMaskHandBehavior>> handPool;
};

TEST_F(MaskBossTest, TheRingsFirstShotPointsAtTheHeroAndTheRestShareTheCircle) {
  // Above and to the right: the first shot points down-left, at the hero.
  EnemyMaskBehavior* mask = MakeMask(3.0f);
  mask->GetTransform().SetPosition({3.0f, 3.0f, 0.0f});
  mask->WaveAttack();
  const std::vector<EnemyMaskProjectile*> shots = Active<EnemyMaskProjectile>();
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(mask->InFlight(), 4u);
  std::vector<float> angles;
  const float toHero = std::atan2(-1.0f, -1.0f);
  for (const EnemyMaskProjectile* shot : shots) {
    EXPECT_NEAR(shot->Direction().Magnitude(), 1.0f, 1e-4f);
    float turn = std::atan2(shot->Direction().y, shot->Direction().x) - toHero;
    while (turn < -1e-3f) turn += 2.0f * PI;
    angles.push_back(turn * 180.0f / PI);
    EXPECT_FLOAT_EQ(shot->Damage(), mask->GetDamage()) << "a shot hurts as the mask's touch does";
  }
  std::sort(angles.begin(), angles.end());
  const float expected[] = {0.0f, 90.0f, 180.0f, 270.0f};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(angles[i], expected[i], 0.01f);
}

TEST_F(MaskBossTest, ARingOfNoShotsFiresNothing) {
  EnemyMaskBehavior* mask = MakeMask(3.0f, 0);
  mask->WaveAttack();
  EXPECT_TRUE(Active<EnemyMaskProjectile>().empty());
  EXPECT_EQ(mask->InFlight(), 0u);
}

TEST_F(MaskBossTest, ADeadMasksLateChargingEventFiresNothing) {
  EnemyMaskBehavior* mask = MakeMask(3.0f);
  mask->Kill();
  mask->WaveAttack();  // the charging animation playing out during the dissolve
  EXPECT_TRUE(Active<EnemyMaskProjectile>().empty());
  EXPECT_EQ(mask->InFlight(), 0u);
}

TEST_F(MaskBossTest, AHandGlidesThroughTheHeroToTwoUnitsBeyondInDistanceOverSpeed) {
  MakeMask(6.0f);
  EnemyMaskHandBehavior* hand = TakeHand();
  const Engine::Vec2 start{2.0f, 0.0f};
  hand->GetTransform().SetPosition({start.x, start.y, 0.0f});
  hand->Init({-2.0f, 0.0f, 0.0f}, 5.0f);
  EXPECT_FLOAT_EQ(hand->Duration, 0.8f) << "4 units at 5 a second";
  Seconds(0.7f);
  EXPECT_TRUE(hand->IsActive());
  EXPECT_LT(hand->GetTransform().Position().x, 0.0f) << "past the hero";
  EXPECT_GT(hand->GetTransform().Position().x, -2.0f);
  Seconds(0.14f);
  EXPECT_FALSE(hand->IsActive()) << "it sank at the far side";
  EXPECT_NEAR(hand->GetTransform().Position().x, -2.0f, 1e-3f);
}

TEST_F(MaskBossTest, PlacedHandsRiseTwoUnitsFromTheHeroAndAimTwoUnitsBeyondIt) {
  EnemyMaskBehavior* mask = MakeMask(6.0f);
  for (int i = 0; i < 5; ++i) {
    EnemyMaskHandBehavior* hand = mask->PlaceHand();
    ASSERT_NE(hand, nullptr);
    const Engine::Vec3 at = hand->GetTransform().Position();
    EXPECT_NEAR(std::hypot(at.x, at.y), 2.0f, 1e-4f);
    EXPECT_NEAR(hand->Destination.x, -at.x, 1e-4f);
    EXPECT_NEAR(hand->Destination.y, -at.y, 1e-4f);
    EXPECT_FLOAT_EQ(hand->Damage(), mask->handDamage) << "times the stage's enemy damage, 1 without a stage";
  }
}

TEST_F(MaskBossTest, AHandPutAwayMidGlideIsNotMovedOrHiddenByThatGlideInItsNextUse) {
  MakeMask(6.0f);
  EnemyMaskHandBehavior* hand = TakeHand();
  hand->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
  hand->Init({-2.0f, 0.0f, 0.0f}, 5.0f);
  Seconds(0.4f);
  hand->GetGameObject().SetActive(false);  // its owner died mid-glide
  EXPECT_FALSE(hand->IsGliding());
  EXPECT_FALSE(hand->IsAppearing);
  EXPECT_FALSE(hand->IsHiding);

  // Its next use: a slow glide upward from elsewhere.
  ASSERT_EQ(TakeHand(), hand);
  hand->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
  hand->Init({0.0f, 9.0f, 0.0f}, 1.0f);
  Seconds(1.0f);  // the old glide would have ended, and hidden the hand, by now
  EXPECT_TRUE(hand->IsActive());
  EXPECT_TRUE(hand->IsGliding());
  const Engine::Vec3 at = hand->GetTransform().Position();
  EXPECT_FLOAT_EQ(at.x, 0.0f) << "nothing of the old glide moves it sideways";
  EXPECT_GT(at.y, 5.0f);
  EXPECT_LT(at.y, 9.0f);
}

TEST_F(MaskBossTest, ItsVolleyPlacesThreeHandsSevenTenthsApartAfterItsCooldown) {
  EnemyMaskBehavior* mask = MakeMask(6.0f);
  mask->handSpeed = 1.0f;  // slow hands, all three still out at the end
  Seconds(mask->attackCooldown - 0.1f);
  EXPECT_EQ(Active<EnemyMaskHandBehavior>().size(), 0u);
  Seconds(0.15f);
  EXPECT_EQ(Active<EnemyMaskHandBehavior>().size(), 1u);
  EXPECT_FALSE(mask->IsMoving) << "it stands while it calls them";
  Seconds(0.7f);
  EXPECT_EQ(Active<EnemyMaskHandBehavior>().size(), 2u);
  Seconds(0.7f);
  EXPECT_EQ(Active<EnemyMaskHandBehavior>().size(), 3u);
}

TEST_F(MaskBossTest, ItsDeathTakesEveryHandAndShotOffTheFieldAndItsPoolsWithThem) {
  EnemyMaskBehavior* mask = MakeMask(6.0f);
  mask->handSpeed = 1.0f;
  Seconds(mask->attackCooldown + 0.8f);  // two hands out
  mask->WaveAttack();
  ASSERT_EQ(mask->InFlight(), 6u);
  const float before = hero->Healthbar()->HP();
  mask->Kill();
  EXPECT_EQ(mask->InFlight(), 0u);
  EXPECT_TRUE(Active<EnemyMaskHandBehavior>().empty());
  EXPECT_TRUE(Active<EnemyMaskProjectile>().empty());
  // The pools' objects go at the frame's end; the glides that moved them stopped before.
  Seconds(mask->attackCooldown * 4.0f);
  EXPECT_TRUE(Active<EnemyMaskHandBehavior>().empty());
  EXPECT_TRUE(Active<EnemyMaskProjectile>().empty());
  EXPECT_FLOAT_EQ(hero->Healthbar()->HP(), before);
  std::vector<EnemyMaskHandBehavior*> hands;
  world->FindObjectsOfType(hands, true);
  EXPECT_EQ(hands.size(), 1u) << "only the template is left: the hand pool was destroyed";
}

}  // namespace

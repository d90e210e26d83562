// A ranged enemy against a hero standing still: it fires only with the hero
// near and at most once a cooldown, a ring's shots are evenly spread with the
// first at the hero, a volley's size stays within its bounds, a volley of no
// projectiles fires nothing, and a dead one fires no more.
#include <cmath>
#include <vector>

#include "game/enemies/RangedEnemyBehavior.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::Enemy::RangedEnemyBehavior;
using Brannoch::Enemy::SimpleEnemyProjectileBehavior;

class RangedEnemyTest : public Testing::EnemyWorldTest {
 protected:
  RangedEnemyBehavior* MakeShooter(float distance, const std::function<void(RangedEnemyBehavior&)>& tune = {}) {
    if (shot == nullptr) {
      MakePlayer();
      MakeSpawner();
      shot = Make("Shot");
      shot->SetActive(false);
      shot->AddComponent<SimpleEnemyProjectileBehavior>()->lifetime = 30.0f;
    }
    Engine::GameObject* root = Make("Shooter");
    root->SetActive(false);  // off the enemy layer: only its shots would hurt
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.3f;
    collider->isTrigger = true;
    auto* shooter = root->AddComponent<RangedEnemyBehavior>();
    shooter->enemyCollider = collider;
    shooter->hp = 10.0f;
    shooter->speed = 0.0f;
    shooter->projectilePrefab = shot;
    shooter->rangedAttackCooldown = 3.0f;
    shooter->minDistanceToPlayerForAttacking = 5.0f;
    if (tune) tune(*shooter);
    root->GetTransform().SetPosition({distance, 0.0f, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*shooter);
    shooter->Play();
    return shooter;
  }
  // The shots in flight, as directions.
  std::vector<Engine::Vec2> Flying() const {
    std::vector<SimpleEnemyProjectileBehavior*> all;
    world->FindObjectsOfType(all, false);
    std::vector<Engine::Vec2> out;
    for (auto* p : all) {
      if (p->IsActive()) out.push_back(p->Direction());
    }
    return out;
  }
  Engine::GameObject* shot = nullptr;
};

TEST_F(RangedEnemyTest, ItFiresOnlyWithTheHeroNearAndOnceACooldown) {
  RangedEnemyBehavior* shooter = MakeShooter(6.0f);
  Seconds(10.0f);
  EXPECT_EQ(Flying().size(), 0u) << "a hero six units away is never shot";
  shooter->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
  Seconds(10.0f);
  // At once (the cooldown ran out while the hero was away), then every 3 s: 0, 3, 6, 9.
  EXPECT_EQ(Flying().size(), 4u) << "within five units: once every three seconds";
}

TEST_F(RangedEnemyTest, ARingIsEvenlySpreadAndItsFirstShotGoesAtTheHero) {
  RangedEnemyBehavior* shooter = MakeShooter(4.0f, [](RangedEnemyBehavior& s) {
    s.attackType = RangedEnemyBehavior::AttackType::Circular;
    s.minProjectilesPerAttack = s.maxProjectilesPerAttack = 8;
  });
  shooter->Attack();
  const std::vector<Engine::Vec2> shots = Flying();
  ASSERT_EQ(shots.size(), 8u);
  std::vector<float> angles;
  for (Engine::Vec2 d : shots) angles.push_back(std::atan2(d.y, d.x) * 57.2957795f);
  bool atHero = false;
  for (float a : angles) atHero = atHero || std::fabs(std::fabs(a) - 180.0f) < 0.1f;  // the hero is to its left
  EXPECT_TRUE(atHero);
  std::sort(angles.begin(), angles.end());
  for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 45.0f, 0.1f);
}

TEST_F(RangedEnemyTest, AVolleyStaysWithinItsBoundsAndNoneFiresNothing) {
  std::vector<int> seen;
  RangedEnemyBehavior* bounded = MakeShooter(4.0f, [](RangedEnemyBehavior& s) {
    s.minProjectilesPerAttack = 2;
    s.maxProjectilesPerAttack = 4;
  });
  size_t before = Flying().size();
  for (int i = 0; i < 30; ++i) {
    bounded->Attack();
    const size_t now = Flying().size();
    seen.push_back(static_cast<int>(now - before));
    before = now;
  }
  for (int n : seen) {
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 4);
  }
  RangedEnemyBehavior* none = MakeShooter(4.0f, [](RangedEnemyBehavior& s) {
    s.attackType = RangedEnemyBehavior::AttackType::Circular;
    s.minProjectilesPerAttack = s.maxProjectilesPerAttack = 0;
  });
  before = Flying().size();
  none->Attack();
  EXPECT_EQ(Flying().size(), before) << "a ring of no projectiles fires nothing";

  none->Die(false);
  none->minProjectilesPerAttack = none->maxProjectilesPerAttack = 3;
  none->Attack();
  EXPECT_EQ(Flying().size(), before) << "the dead fire no more";
}

}  // namespace

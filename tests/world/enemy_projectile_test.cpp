// An enemy's projectile: a straight flight for its lifetime, the end on a
// touch unless it passes through, one end however many causes meet, and a
// pooled projectile that flies its authored numbers again after a shot that
// changed them.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::Enemy::SimpleEnemyProjectileBehavior;

class EnemyProjectileTest : public Testing::WorldTest {
 protected:
  SimpleEnemyProjectileBehavior* Make(float speed, float lifetime, bool hideOnHit = true) {
    Engine::GameObject* object = WorldTest::Make("Shot");
    object->SetActive(false);
    auto* shot = object->AddComponent<SimpleEnemyProjectileBehavior>();
    shot->speed = speed;
    shot->lifetime = lifetime;
    shot->hideOnHit = hideOnHit;
    object->SetActive(true);
    shot->onFinished.Add([this](SimpleEnemyProjectileBehavior*) { ++finished; });
    return shot;
  }
  int finished = 0;
};

TEST_F(EnemyProjectileTest, FliesStraightForItsLifetimeThenEndsOnce) {
  SimpleEnemyProjectileBehavior* shot = Make(4.0f, 1.0f);
  shot->Init({1.0f, 2.0f}, {0.0f, 1.0f});
  StepSeconds(0.5f);
  EXPECT_NEAR(shot->GetTransform().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(shot->GetTransform().Position().y, 4.0f, 0.1f);
  StepSeconds(0.6f);
  EXPECT_FALSE(shot->IsActive());
  EXPECT_FALSE(shot->GetGameObject().ActiveSelf()) << "back in its pool";
  EXPECT_EQ(finished, 1);
  shot->Disable();
  shot->SuccessfulHit();
  EXPECT_EQ(finished, 1) << "a second end does nothing";
}

TEST_F(EnemyProjectileTest, ATouchEndsItUnlessItPassesThrough) {
  for (bool hideOnHit : {true, false}) {
    SCOPED_TRACE(hideOnHit);
    finished = 0;
    SimpleEnemyProjectileBehavior* shot = Make(2.0f, 5.0f, hideOnHit);
    shot->Init({}, {1.0f, 0.0f});
    auto* hero = WorldTest::Make("Hero")->AddComponent<Engine::CircleCollider2D>();
    shot->OnTriggerEnter2D(*hero);
    EXPECT_EQ(shot->IsActive(), !hideOnHit);
    EXPECT_EQ(finished, hideOnHit ? 1 : 0);
  }
}

TEST_F(EnemyProjectileTest, AShotsOwnSpeedAndLifetimeDoNotOutliveIt) {
  SimpleEnemyProjectileBehavior* shot = Make(3.0f, 2.0f);
  shot->Speed = 12.0f;
  shot->LifeTime = 0.2f;
  shot->Init({}, {1.0f, 0.0f});
  StepSeconds(0.3f);
  ASSERT_FALSE(shot->IsActive());
  EXPECT_EQ(shot->Speed, 3.0f);
  EXPECT_EQ(shot->LifeTime, 2.0f);

  // Put away from outside mid-flight (a pool cleared by its owner): it ends
  // quietly, its numbers back to the authored ones.
  shot->GetGameObject().SetActive(true);
  shot->Speed = 9.0f;
  shot->Init({}, {1.0f, 0.0f});
  shot->GetGameObject().SetActive(false);
  EXPECT_FALSE(shot->IsActive());
  EXPECT_EQ(shot->Speed, 3.0f);
  EXPECT_EQ(finished, 1);
}

}  // namespace

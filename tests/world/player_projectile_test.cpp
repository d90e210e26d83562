// The straight-flying player projectile: pierce from its own and the hero's
// bonus, life from its lifetime and the hero's duration multiplier, the end
// off screen, and what a launch takes from the hero.
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "game/player/SimplePlayerProjectileBehavior.h"
#include "tests/fixtures/PlayerKit.h"

namespace Testing {
namespace {

using Brannoch::SimplePlayerProjectileBehavior;

// Launches projectiles and watches the two signs that a flight is over: the object goes inactive,
// and onFinished fires, which the fixture counts in finished. MakeProjectile only sets up the
// object and its fields; the flight begins at Init, which takes the hero's bonuses. The hero is
// therefore made in the constructor, and the tests change its multipliers or pierce before they
// launch.
class PlayerProjectileTest : public PlayerWorldTest {
 protected:
  PlayerProjectileTest() { player = MakePlayer(); }
  // Calls tune before returning, so the fields are in place for Init. The projectile comes back
  // not yet launched.
  SimplePlayerProjectileBehavior* MakeProjectile(const std::function<void(SimplePlayerProjectileBehavior&)>& tune) {
    Engine::GameObject* object = Make("Projectile");
    object->SetLayer(8);
    object->AddComponent<Engine::CircleCollider2D>()->radius = 0.1f;
    auto* projectile = object->AddComponent<SimplePlayerProjectileBehavior>();
    tune(*projectile);
    projectile->onFinished.Add([this](SimplePlayerProjectileBehavior*) { ++finished; });
    return projectile;
  }
  Brannoch::PlayerBehavior* player = nullptr;
  int finished = 0;
};

TEST_F(PlayerProjectileTest, PierceFromTheProjectileAndTheHeroDecidesWhichEnemyEndsIt) {
  struct Case {
    const char* name;
    int basePierce;
    int bonus;
    bool selfDestruct;
    int enemiesPassed;  // before the flight ends; -1: never ends by a hit
  };
  const Case cases[] = {
      {"no pierce ends on the first", 0, 0, true, 0},
      {"one of its own and two of the hero's pass three", 1, 2, true, 3},
      {"no self-destruct flies through all", 0, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished = 0;
    // The hero is shared by all cases and AddPierce accumulates. Without the reset the last case
    // would start with the 2 bought for the one before it.
    player->ResetPierce();
    player->AddPierce(c.bonus);
    // Five enemies in a row, far from the hero.
    std::vector<Brannoch::Enemy::EnemyBehavior*> enemies;
    for (int i = 0; i < 5; ++i) enemies.push_back(MakeEnemy(10.0f + static_cast<float>(i), 1.0f));
    auto* projectile = MakeProjectile([&](SimplePlayerProjectileBehavior& p) {
      p.speed = 5.0f;
      p.basePierce = c.basePierce;
      p.selfDestructOnHit = c.selfDestruct;
    });
    projectile->Init({9.0f, 0.0f}, {1.0f, 0.0f});
    EXPECT_EQ(projectile->RemainingPierce(), c.basePierce + c.bonus);
    float endedAt = 0.0f;
    // At fifty frames a second and speed 5, eighty frames carry it 8 units, from x = 9 to 17 and
    // so past the last enemy at 14. A projectile that should pass all of them has really met them
    // all.
    for (int frame = 0; frame < 80 && projectile->GetGameObject().ActiveSelf(); ++frame) {
      Frames(1);
      // Taken in the frame that ends the flight too, as a deactivated projectile keeps its
      // position.
      endedAt = projectile->GetGameObject().GetTransform().Position().x;
    }
    if (c.enemiesPassed < 0) {
      EXPECT_TRUE(projectile->GetGameObject().ActiveSelf());
      EXPECT_EQ(finished, 0);
    } else {
      EXPECT_FALSE(projectile->GetGameObject().ActiveSelf()) << "back to its pool";
      EXPECT_EQ(finished, 1);
      // It ends at the enemy after the ones it passed (radius 0.3 + 0.1 before its centre).
      const float enemyX = 10.0f + static_cast<float>(c.enemiesPassed);
      // With three passed, the fourth enemy stands at 13 and contact begins at 13 - 0.4 = 12.6.
      // One frame moves the projectile 0.1, so the tolerance of 0.15 allows for a hit noticed one
      // step late.
      EXPECT_NEAR(endedAt, enemyX - 0.4f, 0.15f);
    }
    Engine::Destroy(&projectile->GetGameObject());
    for (auto* e : enemies) Engine::Destroy(&e->GetGameObject());
    Frames(1);
  }
}

TEST_F(PlayerProjectileTest, LifetimeTimesTheDurationMultiplierEndsTheFlightWithNews) {
  player->RecalculateDurationMultiplier(2.0f);
  auto* timed = MakeProjectile([](SimplePlayerProjectileBehavior& p) { p.lifetime = 0.5f; });
  timed->Init({0, 0}, {0, 1});
  EXPECT_FLOAT_EQ(timed->LifeTime(), 1.0f);
  // The life is 0.5 * 2 = 1 s. The checks at 0.9 s and 1.1 s lie on either side of it.
  Seconds(0.9f);
  EXPECT_TRUE(timed->GetGameObject().ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(timed->GetGameObject().ActiveSelf());
  EXPECT_EQ(finished, 1);
}

TEST_F(PlayerProjectileTest, WithoutALifetimeItFliesUntilItLeavesTheScreen) {
  Engine::GameObject* cameraObject = Make("Camera");
  auto* camera = cameraObject->AddComponent<Engine::Camera>();
  camera->orthographicSize = 2.0f;
  auto* projectile = MakeProjectile([&](SimplePlayerProjectileBehavior& p) {
    // A negative lifetime sets no time limit, and there are no enemies here, so leaving the screen
    // is the only end left.
    p.lifetime = -1.0f;
    p.speed = 4.0f;
  });
  Engine::Sprite sprite;
  sprite.name = "test_projectile_dot";
  sprite.texture = std::make_shared<Engine::Texture>(1, 1, std::vector<uint8_t>(4, 255));
  sprite.pixels = {0, 0, 1, 1};
  auto* renderer = projectile->GetGameObject().AddComponent<Engine::SpriteRenderer>();
  renderer->SetSprite(Engine::SpriteLibrary::Instance().Add(sprite));
  projectile->spriteRenderer = renderer;
  projectile->Init({0, 0}, {0, 1});
  // At speed 4 it has climbed to y = 1 here, within the orthographic size of 2. After the 2 s that
  // follow it would be at y = 9.
  Seconds(0.25f);
  EXPECT_TRUE(projectile->GetGameObject().ActiveSelf()) << "still on screen";
  Seconds(2.0f);
  EXPECT_FALSE(projectile->GetGameObject().ActiveSelf()) << "off screen ends it";
  // A listener hears of a spent pierce or an expired lifetime, but not of this end; whoever tracks
  // the projectile has to look at its active state as well.
  EXPECT_EQ(finished, 0) << "leaving the screen is not a finish";
}

TEST_F(PlayerProjectileTest, ALaunchTakesTheHerosSizeSpeedAndWalk) {
  player->RecalculateSizeMultiplier(1.5f);
  player->RecalculateProjectileSpeedMultiplier(2.0f);
  auto* projectile = MakeProjectile([](SimplePlayerProjectileBehavior& p) {
    p.speed = 3.0f;
    p.inheritPlayerVelocity = true;
  });
  // Stands for what an earlier flight left on a pooled projectile.
  projectile->Effects.push_back({Brannoch::EffectType::Speed, 0.5f});
  Key(SDL_SCANCODE_W, true);
  // The hero has to be walking already when Init runs, since that is when its velocity is taken.
  Frames(2);
  projectile->Init({1, 2}, {1, 0});
  EXPECT_TRUE(projectile->Effects.empty()) << "a launch starts with no effects";
  EXPECT_FLOAT_EQ(projectile->Speed(), 6.0f);
  EXPECT_EQ(projectile->GetGameObject().GetTransform().LocalScale(), (Engine::Vec3{1.5f, 1.5f, 1.5f}));
  // The hero walks straight up, and 0.3 of its speed is passed on. It is kept apart from the
  // direction, which stays exactly along x.
  EXPECT_NEAR(projectile->InheritedVelocity().y, player->Speed() * 0.3f, 1e-5f);
  EXPECT_EQ(projectile->Direction(), (Engine::Vec3{1, 0, 0}));
}

}  // namespace
}  // namespace Testing

// The bell's three patterns and its end. Bombs gather on their nodes, wait,
// then each flies to where the hero stood at its launch and explodes on the
// hero or there; a spike ring steps 36 degrees whatever its count; the
// spiral's groups turn. Killed while its bombs gather, they go at once, and
// nothing of it flies or waits after; the content check refuses a bomb that
// would never move.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/ContentCheck.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/bosses/bell/EnemyBellBehavior.h"
#include "game/bosses/bell/EnemyBellProjectile.h"
#include "tests/fixtures/BossArenaKit.h"
#include "tests/fixtures/TempFolder.h"

namespace {

using Brannoch::Bossfight::BossType;
using Brannoch::Enemy::EnemyBellBehavior;
using Brannoch::Enemy::EnemyBellProjectile;
using Brannoch::Enemy::SimpleEnemyProjectileBehavior;
using Pattern = EnemyBellBehavior::Pattern;

constexpr int PROJECTILE_LAYER = 9;
constexpr float DEGREES = 0.0174532925f;

class BellBossTest : public Testing::BossArenaTest {
 protected:
  template <class T>
  Engine::GameObject* Shot(const char* name, float speed, float lifetime) {
    Engine::GameObject* root = Make(name);
    root->SetActive(false);
    root->SetLayer(PROJECTILE_LAYER);
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.2f;
    collider->isTrigger = true;
    auto* shot = root->AddComponent<T>();
    shot->speed = speed;
    shot->lifetime = lifetime;
    // The test world's layers all meet: a shot that ended on a touch would
    // end on the bell it leaves. Only the bombs end on the hero.
    shot->hideOnHit = std::is_same_v<T, EnemyBellProjectile>;
    return root;
  }
  // A bell 3 units above the hero, standing still, off the enemy layer,
  // with four bomb nodes around it and an animator that knows "Is Charging".
  EnemyBellBehavior* MakeBell(const std::function<void(EnemyBellBehavior&)>& tune = {}) {
    Engine::GameObject* root = Make("Bell");
    root->SetActive(false);
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.5f;
    collider->isTrigger = true;
    auto* animator = root->AddComponent<Engine::Animator>();
    controller.parameters = {{.name = "Is Charging", .type = Engine::AnimatorParameterType::Bool}};
    controller.states = {{.name = "Float"}};
    controller.defaultState = "Float";
    animator->controller = Engine::AssetRef<Engine::AnimatorControllerData>("bell", &controller);
    auto* bell = root->AddComponent<EnemyBellBehavior>();
    bell->enemyCollider = collider;
    bell->animator = animator;
    bell->hp = 1000.0f;
    bell->speed = 0.0f;
    bell->attackCooldown = 0.5f;
    bell->movementCooldown = 100.0f;
    bell->projectilePrefab = Shot<EnemyBellProjectile>("Bomb", 8.0f, 3.0f);
    bell->spikeProjectilePrefab = Shot<SimpleEnemyProjectileBehavior>("Spike", 2.0f, 3.0f);
    bell->smallProjectilePrefab = Shot<SimpleEnemyProjectileBehavior>("Bolt", 2.0f, 3.0f);
    Engine::GameObject* boom = Make("Boom");
    boom->SetActive(false);
    bell->explosionParticlePrefab = boom;
    for (int i = 0; i < 4; ++i) {
      Engine::GameObject* node = Make("Node");
      node->GetTransform().SetParent(&root->GetTransform());
      node->GetTransform().SetPosition({-1.5f + static_cast<float>(i), 4.0f, 0.0f});
      bell->projectilePositions.emplace_back(&node->GetTransform());
    }
    if (tune) tune(*bell);
    root->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*bell);
    bell->Play();
    return bell;
  }
  // Runs until the bell starts `pattern`.
  void Until(EnemyBellBehavior& bell, Pattern pattern) {
    for (int i = 0; i < 1000 && bell.CurrentPattern() != pattern; ++i) Frames(1);
    ASSERT_EQ(bell.CurrentPattern(), pattern);
  }
  // The directions of the flying shots, in degrees from (0, 1) counter-clockwise, in firing order.
  std::vector<float> Angles(const EnemyBellBehavior& bell) {
    std::vector<float> angles;
    for (const auto& shot : bell.Shots()) {
      const Engine::Vec2 d = shot.projectile->Direction();
      float a = std::atan2(-d.x, d.y) / DEGREES;
      if (a < -0.01f) a += 360.0f;
      angles.push_back(a);
    }
    return angles;
  }
  void BombsLand(bool touchable);
  Engine::AnimatorControllerData controller;
};

// With a hero who is struck the bomb explodes on the hero; with one the
// bombs cannot touch, each explodes on the spot the hero stood at its launch.
void BellBossTest::BombsLand(bool touchable) {
  BuildArena(BossType::Bell);
  hero->GetTransform().SetPosition({2.0f, -1.0f, 0.0f});
  if (!touchable) hero->collisionHelper->GetGameObject().SetActive(false);
  const Engine::Vec2 stood = Brannoch::PlayerBehavior::CenterPosition();
  const float before = HeroHP();
  EnemyBellBehavior* bell = MakeBell([](EnemyBellBehavior& b) { b.simpleAttackWavesCount = 1; });
  Until(*bell, Pattern::Bombs);
  // When the fourth bomb is on its node, the first leaves and the last leaves.
  double gathered = -1.0, first = -1.0, last = -1.0;
  size_t waitingBefore = bell->BombsWaiting();
  for (int i = 1; i < static_cast<int>(3.0f / DT); ++i) {
    Frames(1);
    const size_t waiting = bell->BombsWaiting();
    const double t = static_cast<double>(i) * DT;
    if (waiting == 4 && waitingBefore == 3) gathered = t;
    if (waiting == 3 && waitingBefore == 4) first = t;
    if (waiting == 0 && waitingBefore == 1) last = t;
    waitingBefore = waiting;
  }
  // 0.2 s apart on four nodes, a second's stay, 0.2 s apart again (within
  // the few frames a wait may run over).
  EXPECT_NEAR(gathered, 0.6, 0.1);
  EXPECT_NEAR(first - gathered, 0.2 + 1.0, 0.1);
  EXPECT_NEAR(last - first, 0.6, 0.1);
  Seconds(1.0f);
  ASSERT_EQ(bell->Explosions().size(), 4u);
  for (const auto& explosion : bell->Explosions()) {
    const Engine::Vec3 at = explosion.effect->Position();
    EXPECT_NEAR(at.x, stood.x, 0.2f) << "within a frame's flight";
    EXPECT_NEAR(at.y, stood.y, 0.2f);
  }
  if (touchable) {
    EXPECT_LT(HeroHP(), before) << "struck by the bombs, 2 a bomb";
    EXPECT_FLOAT_EQ(std::fmod(before - HeroHP(), 2.0f), 0.0f);
  } else {
    EXPECT_FLOAT_EQ(HeroHP(), before);
  }
  EXPECT_EQ(CirclesShowing(), 0u) << "every landing mark went with its bomb";
}

TEST_F(BellBossTest, BombsGatherWaitThenEachExplodesOnTheHeroItStruck) {
  BombsLand(true);
}
TEST_F(BellBossTest, BombsGatherWaitThenEachExplodesWhereTheHeroStoodAtItsLaunch) {
  BombsLand(false);
}

TEST_F(BellBossTest, KilledWhileItsBombsGatherTheyGoAtOnceAndNothingOfItStays) {
  BuildArena(BossType::Bell);
  EnemyBellBehavior* bell = MakeBell();
  Until(*bell, Pattern::Bombs);
  Seconds(0.3f);
  ASSERT_EQ(bell->BombsWaiting(), 2u);
  std::vector<Engine::Ref<SimpleEnemyProjectileBehavior>> waiting;
  for (const auto& shot : bell->Shots()) waiting.push_back(shot.projectile);
  const float before = HeroHP();
  bell->SetHP(0.0f);
  bell->Die(false);
  for (const auto& bomb : waiting) {
    EXPECT_TRUE(bomb.Get() == nullptr || !bomb->GetGameObject().ActiveSelf()) << "gone in the same frame";
  }
  EXPECT_EQ(bell->ProjectilesOut(), 0u);
  EXPECT_FALSE(controller.parameters.empty());
  EXPECT_FALSE(bell->animator->GetBool("Is Charging")) << "its death resets the charge";
  Seconds(4.0f);
  EXPECT_EQ(bell->ProjectilesOut(), 0u);
  EXPECT_EQ(bell->ExplosionsOut(), 0u);
  EXPECT_FLOAT_EQ(HeroHP(), before);
}

TEST_F(BellBossTest, ItsDeathTakesBackShotsInFlightAndExplosionsStillShowing) {
  BuildArena(BossType::Bell);
  EnemyBellBehavior* bell = MakeBell([](EnemyBellBehavior& b) { b.simpleAttackWavesCount = 1; });
  Until(*bell, Pattern::Spikes);
  Frames(2);
  ASSERT_GT(bell->ProjectilesOut(), 0u);
  ASSERT_GT(bell->ExplosionsOut(), 0u) << "the bombs' explosions stay five seconds";
  std::vector<Engine::Ref<Engine::Transform>> effects;
  for (const auto& explosion : bell->Explosions()) effects.push_back(explosion.effect);
  bell->SetHP(0.0f);
  bell->Die(false);
  EXPECT_EQ(bell->ProjectilesOut(), 0u);
  EXPECT_EQ(bell->ExplosionsOut(), 0u);
  for (const auto& effect : effects) EXPECT_TRUE(effect.Get() == nullptr || !effect->GetGameObject().ActiveSelf());
  const float before = HeroHP();
  Seconds(4.0f);
  EXPECT_FLOAT_EQ(HeroHP(), before);
}

TEST_F(BellBossTest, ASpikeRingStepsThirtySixDegreesWhateverItsCount) {
  const struct {
    int32_t count;
    std::vector<float> angles;
  } cases[] = {{10, {0, 36, 72, 108, 144, 180, 216, 252, 288, 324}},
               {12, {0, 36, 72, 108, 144, 180, 216, 252, 288, 324, 0, 36}}};
  BuildArena(BossType::Bell);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EnemyBellBehavior* bell = MakeBell([&c](EnemyBellBehavior& b) {
      b.simpleAttackWavesCount = 0;
      b.slowAttackRadialAmount = c.count;
      b.slowAttackWavesAmount = 1;
    });
    Until(*bell, Pattern::Spikes);
    const std::vector<float> angles = Angles(*bell);
    ASSERT_EQ(angles.size(), c.angles.size());
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 0.01f) << i;
    bell->SetHP(0.0f);
    bell->Die(false);
  }
}

TEST_F(BellBossTest, TheSpiralFiresThirtyBoltsOverASecondAndAHalfInTenTurningDirections) {
  BuildArena(BossType::Bell);
  EnemyBellBehavior* bell = MakeBell([](EnemyBellBehavior& b) {
    b.simpleAttackWavesCount = 0;
    b.slowAttackWavesAmount = 0;
    b.spikeProjectilePrefab = {};
  });
  Until(*bell, Pattern::Spiral);
  int frames = 0;
  while (bell->CurrentPattern() == Pattern::Spiral && frames < 500) {
    Frames(1);
    ++frames;
  }
  // Thirty pauses of 0.05 s, each rounded up to whole frames of the test's clock.
  EXPECT_GE(static_cast<float>(frames) * DT, 1.5f - DT);
  EXPECT_LE(static_cast<float>(frames) * DT, 1.5f + 30 * 0.5f * DT);
  const std::vector<float> angles = Angles(*bell);
  ASSERT_EQ(angles.size(), 30u);
  for (size_t i = 0; i < angles.size(); ++i) {
    const float group = static_cast<float>(i / 3);
    EXPECT_NEAR(angles[i], std::fmod(51.0f * group + 15.0f, 360.0f), 0.01f) << i;
  }
}

TEST(BellBombContent, TheContentCheckRefusesABombThatDoesNotMove) {
  Testing::RegisterAllTypesOnce();
  for (const char* speed : {"0", "-2"}) {
    SCOPED_TRACE(speed);
    Testing::TempFolder content;
    std::filesystem::create_directories(content.File("templates"));
    std::ofstream(content.File("templates/bomb.json"))
        << R"({"kind": "Template", "object": {"name": "Bomb", "components": [{"type": "EnemyBellProjectile",
           "fields": {"speed": )"
        << speed << "}}]}}";
    const Engine::ContentCheckResult result = Engine::CheckContent(content.Path());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_NE(result.problems[0].location.find("speed"), std::string::npos) << result.problems[0].location;
  }
}

}  // namespace

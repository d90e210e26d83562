// Trails, lines and particles on a virtual clock, read through the batch.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "tests/fixtures/WorldFixture.h"

namespace Testing {
namespace {

class EffectsTest : public WorldTest {
 protected:
  EffectsTest() { Make("Camera")->AddComponent<Engine::Camera>()->orthographicSize = 20; }
  Engine::RenderSystem& system = game->Renderer();  // the game world's own, on the null device
};

TEST_F(EffectsTest, TrailFollowsExpiresAndIsEmptiedWhenReused) {
  Engine::GameObject* go = Make("projectile");
  auto* trail = go->AddComponent<Engine::TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    go->GetTransform().SetPosition({static_cast<float>(i) * 0.5f, 0, 0});
    Step(1, 0.02f);
  }
  EXPECT_EQ(trail->PointCount(), 10);
  EXPECT_EQ(system.Stats().quads, 9u);  // a ribbon segment between each pair of points
  Step(1, 0.02f);                       // standing still adds nothing
  EXPECT_EQ(trail->PointCount(), 10);
  StepSeconds(0.6f, 0.02f);  // every point outlives the trail's time
  EXPECT_EQ(trail->PointCount(), 1);  // only the current position remains
  go->SetActive(false);  // back to the pool ...
  go->GetTransform().SetPosition({50, 50, 0});
  go->SetActive(true);  // ... and out somewhere else: no streak across the screen
  Step(1, 0.02f);
  EXPECT_EQ(trail->PointCount(), 1);
}

TEST_F(EffectsTest, LineDrawsOneSegmentPerPairWithItsGradient) {
  auto* line = Make("line")->AddComponent<Engine::LineRenderer>();
  line->points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 1};
  Step();
  EXPECT_EQ(system.Stats().quads, 3u);
  const auto& v = system.WorldBatch().Vertices();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v.front().color & 0xFF, 255u);  // red at the start
  EXPECT_EQ((v[v.size() - 2].color >> 16) & 0xFF, 255u);  // blue at the last point
  line->loop = true;
  Step();
  EXPECT_EQ(system.Stats().quads, 4u);
}

TEST_F(EffectsTest, ParticlesBurstLiveTheirLifetimeAndStopWithTheGameClock) {
  Engine::Random::Seed(7);
  Engine::GameObject* go = Make("sparks");
  auto* ps = go->AddComponent<Engine::ParticleSystem>();
  ps->emissionRate = 0;
  ps->bursts = {{0.0f, 30}, {0.5f, 5}};
  ps->loop = false;
  ps->duration = 1.0f;
  ps->lifetime = {0.3f, 0.3f};
  ps->maxParticles = 32;
  ps->Play();
  Step(1, 0.01f);
  EXPECT_EQ(ps->ParticleCount(), 30);
  Engine::Time::SetTimeScale(0.0f);  // a window stops the game: the sparks hang still
  StepSeconds(1.0f, 0.05f);
  EXPECT_EQ(ps->ParticleCount(), 30);
  Engine::Time::SetTimeScale(1.0f);
  StepSeconds(0.35f, 0.01f);
  EXPECT_EQ(ps->ParticleCount(), 0);  // lifetime over
  StepSeconds(0.2f, 0.01f);
  EXPECT_EQ(ps->ParticleCount(), 5);  // the second burst, at 0.5 s of game time
  StepSeconds(0.6f, 0.01f);
  EXPECT_FALSE(ps->IsAlive());  // not looping: done after its duration
}

TEST_F(EffectsTest, ContinuousEmissionIsCappedAndClearStopsEverything) {
  auto* ps = Make("smoke")->AddComponent<Engine::ParticleSystem>();
  ps->emissionRate = 1000;
  ps->maxParticles = 50;
  ps->lifetime = {5, 5};
  ps->Play();
  StepSeconds(0.5f, 0.02f);
  EXPECT_EQ(ps->ParticleCount(), 50);
  ps->Stop(true);
  Step();
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(EffectsTest, LocalSpaceParticlesMoveWithTheirObject) {
  Engine::GameObject* go = Make("aura");
  auto* ps = go->AddComponent<Engine::ParticleSystem>();
  ps->worldSpace = false;
  ps->emissionRate = 0;
  ps->speed = {0, 0};
  ps->lifetime = {10, 10};
  ps->endSize = 1.0f;
  ps->Play();
  ps->EmitNow(1);
  Step();
  const float before = system.WorldBatch().Vertices().front().x;
  go->GetTransform().SetPosition({3, 0, 0});
  Step();
  EXPECT_NEAR(system.WorldBatch().Vertices().front().x, before + 3, 1e-4f);
}

}  // namespace
}  // namespace Testing

// Each world draws from its own random stream: the free functions act on the
// world whose frame runs, two worlds seeded alike give the same numbers
// however their draws interleave, one world's draws never move another's,
// and with no world alive the process stream serves and seeds the next world.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::RandomStream;
using Engine::World;

// Draws through the free functions during its world's frame, as game code does.
class RandomDrawer : public Engine::Behaviour {
  ENGINE_COMPONENT(RandomDrawer)
 public:
  void Update() override {
    for (int i = 0; i < drawsPerFrame; ++i) drawn.push_back(Engine::Random::NextBits());
  }
  int drawsPerFrame = 1;
  std::vector<uint64_t> drawn;
};

RandomDrawer* AddDrawer(World& world, int drawsPerFrame) {
  auto* drawer = world.CreateGameObject("drawer")->AddComponent<RandomDrawer>();
  drawer->drawsPerFrame = drawsPerFrame;
  return drawer;
}

std::vector<uint64_t> Draw(RandomStream stream, size_t count) {
  std::vector<uint64_t> out;
  for (size_t i = 0; i < count; ++i) out.push_back(stream.NextBits());
  return out;
}

RandomStream Seeded(uint64_t seed) {
  RandomStream stream;
  stream.Seed(seed);
  return stream;
}

constexpr float STEP = 1.0f / 60.0f;

TEST(RandomStreamsTest, ASeedGivesTheSequenceItAlwaysHas) {
  // Kept values: seeded runs and their recorded hashes depend on them.
  RandomStream stream = Seeded(7);
  EXPECT_EQ(stream.NextBits(), 0xb358faf74ef9765aull);
  EXPECT_EQ(stream.NextBits(), 0x475c3d964f482cd2ull);
  EXPECT_EQ(stream.NextBits(), 0xd6f1d349952c7996ull);
  stream.Seed(7);
  EXPECT_FLOAT_EQ(stream.Value(), 0.700576484f);
  EXPECT_EQ(stream.Range(100), 27);
  EXPECT_EQ(stream.Range(-5, 5), 3);
}

TEST(RandomStreamsTest, SeededSequencesRepeatAndStayInRange) {
  Engine::Random::Seed(7);
  float first[5];
  for (float& f : first) f = Engine::Random::Value();
  Engine::Random::Seed(7);
  for (float f : first) EXPECT_EQ(Engine::Random::Value(), f);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    const float v = Engine::Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const int n = Engine::Random::Range(3);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3);
    ++counts[n];
    ASSERT_LE(Engine::Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
  }
  for (int c : counts) EXPECT_GT(c, 800);
  EXPECT_EQ(Engine::Random::Range(0), 0);
  EXPECT_EQ(Engine::Random::Range(-4), 0);
}

TEST(RandomStreamsTest, TwoWorldsSeededAlikeDrawAlikeWhenInterleaved) {
  World a;
  World b;
  RandomStream::For(a).Seed(42);
  RandomStream::For(b).Seed(42);
  // Different rates, so the two worlds' draws interleave unevenly.
  RandomDrawer* inA = AddDrawer(a, 3);
  RandomDrawer* inB = AddDrawer(b, 5);
  for (int frame = 0; frame < 12; ++frame) {
    a.Frame(STEP);
    b.Frame(STEP);
    if (frame % 3 == 0) b.Frame(STEP);
  }
  ASSERT_FALSE(inA->drawn.empty());
  ASSERT_GT(inB->drawn.size(), inA->drawn.size());
  EXPECT_EQ(inA->drawn, Draw(Seeded(42), inA->drawn.size()));
  EXPECT_EQ(inB->drawn, Draw(Seeded(42), inB->drawn.size()));
}

TEST(RandomStreamsTest, OneWorldsDrawsAndSeedsNeverMoveAnother) {
  World quiet;
  RandomStream::For(quiet).Seed(1);
  RandomDrawer* drawer = AddDrawer(quiet, 2);
  std::vector<uint64_t> expected;
  {
    World busy;  // the newest world: free calls outside any frame act on it
    RandomStream::For(busy).Seed(2);
    AddDrawer(busy, 100);
    for (int frame = 0; frame < 5; ++frame) {
      quiet.Frame(STEP);
      busy.Frame(STEP);
      Engine::Random::Seed(99);
      Engine::Random::Value();
    }
    // The free calls went to the newest world, which drew once after its last seed.
    EXPECT_EQ(RandomStream::For(busy).NextBits(), Draw(Seeded(99), 2)[1]);
  }
  quiet.Frame(STEP);  // and the other world dying leaves this one's stream where it was
  EXPECT_EQ(drawer->drawn, Draw(Seeded(1), 12));
}

TEST(RandomStreamsTest, ParticlesEmittedOutsideAFrameDrawFromTheirOwnWorld) {
  World home;
  RandomStream::For(home).Seed(3);
  auto* particles = home.CreateGameObject("sparks")->AddComponent<Engine::ParticleSystem>();
  World newest;  // free calls outside any frame would act on this one
  RandomStream::For(newest).Seed(4);
  particles->EmitNow(8);
  ASSERT_GT(particles->ParticleCount(), 0);
  EXPECT_EQ(RandomStream::For(newest).NextBits(), Draw(Seeded(4), 1)[0]) << "the emitter drew from another world";
  EXPECT_NE(RandomStream::For(home).NextBits(), Draw(Seeded(3), 1)[0]) << "the emitter did not draw from its own world";
}

TEST(RandomStreamsTest, WithNoWorldAliveTheProcessStreamServesAndSeedsTheNextWorld) {
  ASSERT_EQ(World::Current(), nullptr);
  Engine::Random::Seed(7);
  EXPECT_EQ(Engine::Random::NextBits(), 0xb358faf74ef9765aull);
  const std::vector<uint64_t> rest = Draw(RandomStream::Process(), 4);
  {
    World world;
    RandomDrawer* drawer = AddDrawer(world, 4);
    world.Frame(STEP);
    // The world took up the sequence where the process stream stood...
    EXPECT_EQ(drawer->drawn, rest);
    // ...without moving the process stream, and a seed now goes to the world.
    Engine::Random::Seed(3);
    EXPECT_EQ(RandomStream::For(world).NextBits(), Seeded(3).NextBits());
  }
  EXPECT_EQ(Engine::Random::NextBits(), rest[0]);
}

TEST(RandomStreamsTest, AWorldMadeWhereADeadOneLivedDrawsFromItsOwnStream) {
  // The free calls remember the last world's stream; a new world at the
  // freed one's address must not be taken for it.
  alignas(World) unsigned char place[sizeof(World)];
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    World* world = new (place) World();
    Engine::Random::Seed(seed);
    EXPECT_EQ(Engine::Random::NextBits(), Seeded(seed).NextBits());
    EXPECT_EQ(&RandomStream::Current(), &RandomStream::For(*world));
    world->~World();
  }
}

TEST(RandomStreamsTest, TheWorldBuilderSeedsEachWorldItBuilds) {
  Brannoch::GameWorldDef def = Testing::TestWorldDef();
  def.seed = 2024;
  auto first = Brannoch::MakeGameWorld(def);
  ASSERT_TRUE(first->IsReady());
  const uint64_t firstDraw = RandomStream::For(first->World()).NextBits();
  // Built while the first is alive: its seeding must not touch the first's stream.
  auto second = Brannoch::MakeGameWorld(def);
  ASSERT_TRUE(second->IsReady());
  EXPECT_EQ(firstDraw, Seeded(2024).NextBits());
  EXPECT_EQ(RandomStream::For(first->World()).NextBits(), Draw(Seeded(2024), 2)[1]);
  EXPECT_EQ(RandomStream::For(second->World()).NextBits(), firstDraw);
  // A renewed world replays from the same seed.
  second->RenewWorld();
  EXPECT_EQ(RandomStream::For(second->World()).NextBits(), firstDraw);
}

}  // namespace

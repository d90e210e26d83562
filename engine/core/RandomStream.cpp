#include "engine/core/RandomStream.h"

#include <chrono>
#include <cmath>

#include "engine/scene/World.h"

namespace Engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct LastWorld {
  const World* world = nullptr;
  RandomStream* stream = nullptr;
};
constinit LastWorld g_lastWorld;
}  // namespace

// Constant-initialised, so a draw during static start-up finds it ready.
constinit RandomStream RandomStream::process_{ProcessTag{}};

RandomStream::RandomStream() : RandomStream(process_) {}

RandomStream& RandomStream::Process() { return process_; }

RandomStream& RandomStream::For(World& world) { return world.Services().GetOrAdd<RandomStream>(); }

RandomStream& RandomStream::Current() {
  World* world = World::Current();
  if (world == nullptr) return process_;
  // The table walk doubled the cost of a draw, and a burst of particles
  // draws thousands; the last world's stream is kept instead. A stream
  // forgets itself here when it dies, which it does with its world, so a
  // new world made at a freed one's address never finds the old stream.
  if (world != g_lastWorld.world) g_lastWorld = {world, &For(*world)};
  return *g_lastWorld.stream;
}

RandomStream::~RandomStream() {
  if (g_lastWorld.stream == this) g_lastWorld = {};
}

void RandomStream::Seed(uint64_t seed) {
  for (uint64_t& s : state_) s = SplitMix(seed);
}

void RandomStream::SeedFromClock() {
  Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
       static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

uint64_t RandomStream::NextBits() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

float RandomStream::Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1); }

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomStream::Range(int n) {
  if (n <= 0) return 0;
  // Multiply-shift keeps the bias below 2^-32 without a loop.
  return static_cast<int>(((NextBits() >> 32) * static_cast<uint64_t>(n)) >> 32);
}

int RandomStream::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const int64_t span = static_cast<int64_t>(maxExclusive) - min;
  return static_cast<int>(min + static_cast<int64_t>(((NextBits() >> 32) * static_cast<uint64_t>(span)) >> 32));
}

Vec2 RandomStream::InsideUnitCircle() {
  // Rejection sampling is exact and needs on average 1.27 tries.
  for (;;) {
    const float x = Value() * 2.0f - 1.0f;
    const float y = Value() * 2.0f - 1.0f;
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

Vec2 RandomStream::OnUnitCircle() {
  const float angle = Value() * 6.2831853f;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace Engine

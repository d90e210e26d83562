#include "engine/core/Random.h"

#include <chrono>
#include <cmath>

namespace Engine::Random {
namespace {
// xoshiro256** seeded through splitmix64: fast, good enough for games, replayable.
uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Seed(uint64_t seed) {
  for (uint64_t& s : g_state) s = SplitMix(seed);
}

void SeedFromClock() {
  Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
       static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

uint64_t NextBits() {
  const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
  const uint64_t t = g_state[1] << 17;
  g_state[2] ^= g_state[0];
  g_state[3] ^= g_state[1];
  g_state[1] ^= g_state[2];
  g_state[0] ^= g_state[3];
  g_state[2] ^= t;
  g_state[3] = Rotl(g_state[3], 45);
  return result;
}

float Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1); }

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int n) {
  if (n <= 0) return 0;
  // Multiply-shift keeps the bias below 2^-32 without a loop.
  return static_cast<int>(((NextBits() >> 32) * static_cast<uint64_t>(n)) >> 32);
}

int Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const int64_t span = static_cast<int64_t>(maxExclusive) - min;
  return static_cast<int>(min + static_cast<int64_t>(((NextBits() >> 32) * static_cast<uint64_t>(span)) >> 32));
}

Vec2 InsideUnitCircle() {
  // Rejection sampling is exact and needs on average 1.27 tries.
  for (;;) {
    const float x = Value() * 2.0f - 1.0f;
    const float y = Value() * 2.0f - 1.0f;
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

Vec2 OnUnitCircle() {
  const float angle = Value() * 6.2831853f;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace Engine::Random

/*
 * Forwards each engine-wide random call to the stream of whichever world is current at that moment
 * and keeps no state of its own, so the same call made under another world draws from another
 * sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

// Each call finds the current world's stream once and draws from it.
namespace Engine::Random {

void Seed(uint64_t seed) { RandomStream::Current().Seed(seed); }
void SeedFromClock() { RandomStream::Current().SeedFromClock(); }
uint64_t NextBits() { return RandomStream::Current().NextBits(); }
float Value() { return RandomStream::Current().Value(); }
float Range(float min, float max) { return RandomStream::Current().Range(min, max); }
int Range(int n) { return RandomStream::Current().Range(n); }
int Range(int min, int maxExclusive) { return RandomStream::Current().Range(min, maxExclusive); }
Vec2 InsideUnitCircle() { return RandomStream::Current().InsideUnitCircle(); }
Vec2 OnUnitCircle() { return RandomStream::Current().OnUnitCircle(); }

}  // namespace Engine::Random

#pragma once
// The game's random source: uniform floats in [0, 1], integers in [0, n) and
// points in the unit disc. The game seeds it from the clock; tests and tools
// seed it to replay a run exactly.
#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine::Random {

void Seed(uint64_t seed);
void SeedFromClock();
float Value();                  // [0, 1]
float Range(float min, float max);  // [min, max]
int Range(int n);               // [0, n); 0 when n <= 0
int Range(int min, int maxExclusive);
Vec2 InsideUnitCircle();
Vec2 OnUnitCircle();
uint64_t NextBits();

}  // namespace Engine::Random

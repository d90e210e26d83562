#pragma once
// The game's random source: uniform floats in [0, 1], integers in [0, n) and
// points in the unit disc, drawn from the current world's stream (see
// RandomStream.h; with no world alive, the process stream). The world
// builder seeds each world's stream from the clock as the game plays, or
// from a fixed seed so tests and tools replay a run exactly.
#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine::Random {

// Seeds the current world's stream; with no world alive, the process
// stream, from which worlds made afterwards start.
void Seed(uint64_t seed);
void SeedFromClock();
float Value();                      // [0, 1]
float Range(float min, float max);  // [min, max]
int Range(int n);                   // [0, n); 0 when n <= 0
int Range(int min, int maxExclusive);
Vec2 InsideUnitCircle();
Vec2 OnUnitCircle();
uint64_t NextBits();

}  // namespace Engine::Random

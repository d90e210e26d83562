#pragma once
// One replayable stream of random numbers. Each world owns one (a service its
// table owns, made on first use), so a world's draws never move another's and
// a seeded run gives the same numbers whatever else runs in the process. The
// free functions in Random.h draw from the current world's stream; code with
// a world at hand can use RandomStream::For(world) directly.
//
// A world's stream starts where the process stream stands when the world
// first draws or seeds; the world builder seeds it at once from its def (or
// the clock), so in practice only bare worlds start from the process stream.
// The process stream serves the draws made with no world alive, and a Seed
// with no world alive seeds it, and so every world made afterwards that is
// not seeded by its builder.
//
// xoshiro256** seeded through splitmix64: four words of state, no
// allocation, good enough for games, and the same sequence for the same seed
// on every platform.
#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine {

class World;

class RandomStream {
 public:
  // Starts where the process stream stands now (a copy; it does not advance it).
  RandomStream();
  ~RandomStream();
  RandomStream(const RandomStream&) = default;
  RandomStream& operator=(const RandomStream&) = default;

  // The stream of `world`, made on first use. It is the one the world's
  // table made; registering another RandomStream on a world is not supported.
  static RandomStream& For(World& world);
  // For a component's world (`GetWorld()`), which is null before its object
  // is in a scene: then the current stream.
  static RandomStream& For(World* world) { return world != nullptr ? For(*world) : Current(); }
  // The current world's stream; with no world alive, the process stream.
  static RandomStream& Current();
  // The stream used when no world is alive, and where new worlds' streams start.
  static RandomStream& Process();

  void Seed(uint64_t seed);
  void SeedFromClock();

  uint64_t NextBits();
  float Value();                         // [0, 1]
  float Range(float min, float max);     // [min, max]
  int Range(int n);                      // [0, n); 0 when n <= 0
  int Range(int min, int maxExclusive);  // [min, maxExclusive); min when empty
  Vec2 InsideUnitCircle();               // uniform in the disc of radius 1
  Vec2 OnUnitCircle();                   // uniform on the circle of radius 1

 private:
  struct ProcessTag {};
  constexpr explicit RandomStream(ProcessTag)
      : state_{0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull} {}

  static RandomStream process_;
  uint64_t state_[4];
};

}  // namespace Engine

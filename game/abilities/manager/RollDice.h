#pragma once
// The draws a roll makes, behind one seam so tests can script them; the game
// draws from the world's random stream.
#include <cstdint>

namespace Brannoch::Abilities {

class RollDice {
 public:
  virtual ~RollDice() = default;
  virtual float Value() = 0;             // uniform in [0, 1], both ends possible
  virtual int32_t Range(int32_t n) = 0;  // uniform in [0, n); 0 when n <= 0
};

// The world's random stream (engine/core/Random.h).
class WorldDice final : public RollDice {
 public:
  float Value() override;
  int32_t Range(int32_t n) override;
};

}  // namespace Brannoch::Abilities

#pragma once
// A bottle of holy lava: it lands as holy water does and then spreads, six
// smaller pools popping up around it one after another (up, down, left,
// right, up-left, up-right), each `spreadDistance` away, `spreadDelay`
// apart. A spread pool hurts like the main one, grows in with a little
// overshoot and clears itself after 0.6 of the main pool's duration.
//
// The spread pools are areas of the same kind taken from the ability's pool
// (ISpreadAreas), so they go back to it when they end and a long run reuses
// them instead of making six new objects per landing.
#include <array>

#include "engine/core/Object.h"
#include "game/abilities/zone/HolyWaterAreaBehavior.h"

namespace Brannoch::Abilities {

class HolyLavaAreaBehavior;

// Where a landing lava pool takes its spread pools from.
class ISpreadAreas {
 public:
  virtual ~ISpreadAreas() = default;
  // A free area, active, or null when none can be had.
  virtual HolyLavaAreaBehavior* TakeSpreadArea() = 0;
};

class HolyLavaAreaBehavior final : public HolyWaterAreaBehavior {
  ENGINE_COMPONENT(HolyLavaAreaBehavior)

 public:
  static constexpr int SPREAD_COUNT = 6;
  static constexpr float SQRT_HALF = 0.707106769f;  // the nearest float to the square root of 1/2
  static constexpr std::array<Engine::Vec2, SPREAD_COUNT> SPREAD_DIRS{{
      {0.0f, 1.0f},
      {0.0f, -1.0f},
      {-1.0f, 0.0f},
      {1.0f, 0.0f},
      {-SQRT_HALF, SQRT_HALF},
      {SQRT_HALF, SQRT_HALF},
  }};
  static constexpr float SPREAD_LIFE_SHARE = 0.6f;  // of the main pool's duration

  // ---- authored ----
  float spreadDistance = 1.2f;  // world units from the main pool
  float spreadDelay = 0.08f;    // game seconds between two spread pools
  float popDuration = 0.1f;     // game seconds of a spread pool's growth

  void Fields(Engine::FieldVisitor& v) override;

  // Set by the ability before the throw; without it the lava does not spread.
  Engine::Ref<ISpreadAreas> spreadSource;

  // A spread pool: placed at `position`, grown in, hurting at once.
  void Pop(Engine::Vec2 position, const HolyAreaNumbers& numbers, float sizeMultiplier);
  bool IsSpreadPool() const { return spreadPool_; }
  int SpreadsDone() const { return spreadIndex_; }

  // The back-out curve of the growth at `t` in [0, 1]: 0 at 0, 1 at 1, a
  // little above 1 between.
  static float PopCurve(float t);

 protected:
  void OnLanded() override;
  void GroundUpdate(float dt) override;
  void OnDisable() override;

 private:
  int spreadIndex_ = SPREAD_COUNT;  // none pending
  float spreadLeft_ = 0.0f;
  float popTimer_ = -1.0f;  // below 0: not growing
  bool spreadPool_ = false;
};

}  // namespace Brannoch::Abilities

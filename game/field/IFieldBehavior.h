#pragma once
// A field layout: how chunks are laid around the hero, what counts as inside,
// where enemies enter and where a boss arena goes. The field manager owns the
// one its stage asks for and forwards every question to it.
#include "engine/math/Vector.h"

namespace Brannoch {

class BossFenceBehavior;
struct StageFieldData;

class IFieldBehavior {
 public:
  virtual ~IFieldBehavior() = default;

  // ---- in slot order ----
  virtual void Init(const StageFieldData& stageFieldData, bool spawnProp) = 0;
  // Once per frame, from the field manager's Update.
  virtual void Update() = 0;
  // True when the 2D position is inside the field.
  virtual bool ValidatePosition(Engine::Vec2 position) const = 0;
  // The centre of a boss arena: the hero plus `offset`, moved to fit a bounded field.
  virtual Engine::Vec2 GetBossSpawnPosition(BossFenceBehavior* fence, Engine::Vec2 offset) = 0;
  // A random point on the field's border.
  virtual Engine::Vec2 GetRandomPositionOnBorder() = 0;
  // Where the path from `start` to `end` leaves the field, `offset` inside it.
  virtual Engine::Vec2 GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const = 0;
  // Beyond that side of the field; `distance` is how far beyond (0 when not).
  virtual bool IsPointOutsideRight(Engine::Vec2 point, float& distance) const = 0;
  virtual bool IsPointOutsideLeft(Engine::Vec2 point, float& distance) const = 0;
  virtual bool IsPointOutsideTop(Engine::Vec2 point, float& distance) const = 0;
  virtual bool IsPointOutsideBottom(Engine::Vec2 point, float& distance) const = 0;
  // Dissolves the props standing inside the arena.
  virtual void RemovePropFromBossFence(const BossFenceBehavior& fence) = 0;
};

}  // namespace Brannoch

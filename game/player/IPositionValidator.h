#pragma once
// Where the hero may stand. The run's field answers through the
// StageFieldManager; a provider of this interface in the world's services
// answers first, which lets a test walk the hero inside a field of its own.
#include "engine/math/Vector.h"

namespace Brannoch {

class IPositionValidator {
 public:
  virtual ~IPositionValidator() = default;
  virtual bool ValidatePosition(Engine::Vec2 position, Engine::Vec2 offset, bool withFence) const = 0;
};

}  // namespace Brannoch

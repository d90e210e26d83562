#pragma once
// What the player object needs of a character's visual: where it is and
// where its centre is, the walk animation's speed and facing, the defeat and
// revive animations, its drawing order and the hit flash.
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/services/easing/EasingCallbacks.h"

namespace Brannoch {

class ICharacterBehavior {
 public:
  virtual ~ICharacterBehavior() = default;
  virtual Engine::Transform& GetTransform() = 0;
  // The centre marker, or null when the visual has none.
  virtual Engine::Transform* CenterTransform() = 0;
  virtual void SetSpeed(float speed) = 0;
  virtual void SetSortingOrder(int order) = 0;
  virtual void PlayReviveAnimation() = 0;
  virtual void PlayDefeatAnimation() = 0;
  // `onFinish` runs when the flash ends; a request during a running flash is dropped.
  virtual void FlashHit(Easing::Action onFinish = {}) = 0;
  virtual void SetDirection(Engine::Vec2 direction) = 0;
};

}  // namespace Brannoch

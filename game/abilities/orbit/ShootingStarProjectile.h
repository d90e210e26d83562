#pragma once
// A star of the shooting stars and the void star: it circles the hero,
// hurting and knocking back what it touches, and grows in and shrinks away
// on a scale tween. Starting a tween stops the star's previous one, and
// deactivation stops it too: a stale shrink must never close a star the
// next ring has just grown.
#include "engine/math/Vector.h"
#include "game/player/ProjectileBehavior.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Abilities {

class ShootingStarProjectile final : public ProjectileBehavior {
  ENGINE_COMPONENT(ShootingStarProjectile)

 public:
  static constexpr float TWEEN_DURATION = 0.5f;  // game seconds

  void OnDisable() override;

  // From scale 0 to `scale`, sine-out.
  void Grow(float scale);
  // To scale 0, sine-in, then back to the pool.
  void Shrink();
  // Ends it without news: tween stopped, scale 1, back to the pool.
  void Stop();

  bool IsTweening() const { return scaleTween_.IsActive(); }

 private:
  Easing::IEasingCoroutine scaleTween_;
};

}  // namespace Brannoch::Abilities

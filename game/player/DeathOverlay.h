#pragma once
// One of the sprites the fallen hero is shown with (the night closing in,
// the ring at its feet): faded in at death and out at the revive on real
// time, so it keeps moving while the failed screen stops the game, and
// switched off once it has faded out. A new fade replaces a running one, so
// a death right after a revive never ends with the overlay switched off.
#include <optional>

#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch {

class DeathOverlay {
 public:
  static constexpr float FADE_DURATION = 0.3f;  // real seconds

  // Switches `sprite` on (at `placeAt`, keeping its depth, when given) and fades it to `alpha` after `delay`.
  void Show(Engine::SpriteRenderer* sprite, float alpha, float delay, std::optional<Engine::Vec2> placeAt);
  // Fades `sprite` out after `delay` and switches it off at the end.
  void Hide(Engine::SpriteRenderer* sprite, float delay);

 private:
  Easing::IEasingCoroutine fade_;
};

}  // namespace Brannoch

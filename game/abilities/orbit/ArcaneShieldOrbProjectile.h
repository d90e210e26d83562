#pragma once
// One orb of the arcane shield: it circles the hero and breaks on the first
// enemy it touches, which takes its contact damage; the shield hears of it
// and refills once every orb is gone.
#include "engine/core/InplaceFunction.h"
#include "game/player/ProjectileBehavior.h"

namespace Brannoch::Abilities {

class ArcaneShieldOrbProjectile final : public ProjectileBehavior {
  ENGINE_COMPONENT(ArcaneShieldOrbProjectile)

 public:
  void OnTriggerEnter2D(Engine::Collider2D& other) override;

  bool IsIntact() const { return active_; }
  void SetIntact(bool intact) { active_ = intact; }
  // Ends it without news (a refill or Clear).
  void Stop();

  Engine::InplaceFunction<void(ArcaneShieldOrbProjectile*)> OnOrbDestroyed;

 private:
  bool active_ = false;
};

}  // namespace Brannoch::Abilities

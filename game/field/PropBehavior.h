#pragma once
// A pooled decoration of the field (a tree, a rock, flowers). When a boss
// arena closes over it, it melts away on a private copy of its material, so
// its neighbours sharing the material stay whole, then goes back to its pool
// with the shared material restored.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/DissolveSettings.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch {

class PropBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(PropBehavior)

 public:
  // Authored. None: the first sprite renderer on the prop.
  Engine::Ref<Engine::SpriteRenderer> sprite;
  DissolveSettings dissolveSettings;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  // Taken out of play mid-dissolve (its chunk cleared, the scene ending): the
  // dissolve stops and the shared material is back before the pool reuses it.
  void OnDisable() override;

  // Melts the prop over dissolveSettings.duration + 0.02 s of game time, then deactivates it.
  void Dissolve();
  bool IsDissolving() const { return dissolving_; }

 private:
  Engine::SpriteRenderer* Renderer() const;
  void FinishDissolve();

  std::shared_ptr<Engine::Material> sharedMaterial_;
  std::shared_ptr<Engine::Material> dissolveMaterial_;
  Easing::IEasingCoroutine dissolve_;
  bool dissolving_ = false;
};

}  // namespace Brannoch

#pragma once
// The flash of one lightning strike: a bolt standing on the struck point
// and a burst of sparks, gone after its lifetime. It keeps its own clock in
// game time, so a paused game holds the bolt in the air, and a flash taken
// back early (the ability cleared, the pool reused) leaves no timer behind
// to end the next strike's.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace Brannoch::Abilities {

class StrikeFlashBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(StrikeFlashBehavior)

 public:
  static constexpr float DEFAULT_LIFETIME = 1.0f;  // game seconds from the strike to the pool

  // ---- authored ----
  float lifetime = DEFAULT_LIFETIME;
  float fadeTime = 0.35f;                      // the bolt's fade at the start of its life, game seconds
  Engine::Ref<Engine::SpriteRenderer> bolt;    // optional: faded out, mirrored at random
  Engine::Ref<Engine::ParticleSystem> sparks;  // optional: restarted at each strike

  void Fields(Engine::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

  // Stands on `at` and plays the strike.
  void Show(Engine::Vec2 at);
  // Back to the pool at once.
  void Stop();

  float Remaining() const { return remaining_; }

 private:
  float remaining_ = 0.0f;
  float shown_ = 0.0f;
};

}  // namespace Brannoch::Abilities

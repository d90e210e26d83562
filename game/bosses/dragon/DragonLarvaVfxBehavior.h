#pragma once
// A burning patch on the ground, left by the black dragon's burning-ground
// attack and by the trail of its wing charges. A red circle announces the
// spot first; then it burns for its lifetime and hurts the hero standing in
// it once every `damageInterval`. Pooled by the dragon: a patch put away (by
// its end, by Clear, or by its pool) keeps nothing of that use, so a late
// circle callback never lights a patch that was already taken back.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/WarningCircleBehavior.h"

namespace Brannoch::Enemy {

class DragonLarvaVfxBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(DragonLarvaVfxBehavior)

 public:
  // The announcement shows this long (grow, then hold) before the patch burns.
  static constexpr float WARNING_GROWTH = 0.3f;  // game seconds
  static constexpr float WARNING_STAY = 0.3f;    // game seconds

  // Authored.
  Engine::Ref<Engine::ParticleSystem> particle;
  Engine::Ref<Engine::Collider2D> damageCollider;  // on while burning
  Engine::Ref<Engine::SpriteRenderer> burnSprite;  // the glowing pool, shown while burning (optional)
  float damageInterval = 0.5f;                     // game seconds between two hurts
  float damageRadius = 0.6f;                       // world units

  // Seconds it burns once lit; 0 or less: until hidden.
  float Lifetime = 0.0f;
  Engine::Event<DragonLarvaVfxBehavior*> onFinished;

  void Fields(Engine::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

  // Announces the spot, then lights it for `lifetime` seconds.
  void Spawn(float lifetime);
  // Lights it now: it burns and hurts.
  void ShowLarva();
  // Ends a burning patch: once, with onFinished, back to its pool.
  void Hide();
  // Takes it away at once, lit or not, with its announcement.
  void Clear();

  bool IsActive() const { return isActive_; }
  bool IsAnnounced() const { return warningCircle_.IsValid(); }

 private:
  void HurtHeroInside();
  void ForgetCircle(bool putAway);

  float damageTimer_ = 0.0f;
  double hideAt_ = 0.0;  // game time; used when Lifetime > 0
  bool isActive_ = false;
  uint32_t use_ = 0;  // bumped every Spawn and every put-away: a stale callback compares it
  Engine::Ref<WarningCircleBehavior> warningCircle_;
};

}  // namespace Brannoch::Enemy

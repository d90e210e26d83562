#pragma once
// A spike that bursts out of the ground where a warning circle showed it
// would, hurts the hero who steps into it (the enemy-shot contact rule) and
// sinks back when told to, or by itself after a lifetime. It never flies:
// it is an enemy shot only so that the hero's contact rule covers it.
//
// The spike holds its warning circle only while the circle plays: once the
// circle has finished it is back in the shared pool and may be someone
// else's, so clearing the spike must not put it away.
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/WarningCircleBehavior.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Enemy {

class EarthSpikeBehavior : public SimpleEnemyProjectileBehavior {
  ENGINE_COMPONENT(EarthSpikeBehavior)

 public:
  // The warning before the spike shows: grown in GROW, held STAY, seconds.
  static constexpr float WARNING_SIZE = 1.0f;
  static constexpr float WARNING_GROW = 0.3f;
  static constexpr float WARNING_STAY = 0.3f;
  // Without the hide clip's "OnHidden" event the spike still goes after this long.
  static constexpr float HIDE_FALLBACK = 1.0f;
  // How wide the bot is told an out spike is, world units.
  static constexpr float DANGER_WIDTH = 0.7f;

  // Authored.
  Engine::Ref<Engine::Animator> animator;  // trigger "Hide"; its hide clip calls "OnHidden" at the end
  Engine::Ref<Engine::SpriteRenderer> visuals;
  Engine::Ref<Engine::Collider2D> spikeCollider;  // the damaging trigger
  Engine::Ref<Engine::ParticleSystem> particle;   // dirt thrown up as it bursts out

  // Seconds it stays out before hiding by itself; 0: until told to.
  float Lifetime = 0.0f;
  Engine::Event<EarthSpikeBehavior*> onHidden;

  void Fields(Engine::FieldVisitor& v) override;
  // A spike stands where it rises and lives as long as the crab says at each
  // spawn: the shot's speed and lifetime are not its own.
  void CheckFields(Engine::ReadContext& /*ctx*/) override {}
  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;

  // Shows the warning circle where it stands; the spike comes out when the circle is done.
  void Spawn(float lifetime);
  void ShowVisuals();
  // Starts sinking; it goes back to its pool at the end of the hide clip.
  void Hide();
  void OnHidden();
  // Away at once, with its circle if that still plays.
  void Clear();

  bool IsHiding() const { return isHiding_; }
  bool IsOut() const;
  const WarningCircleBehavior* WarningCircle() const { return warningCircle_.Get(); }

 private:
  void ReleaseWarningCircle();
  void SetOut(bool out);
  void MarkDanger(bool dangerous);

  bool isHiding_ = false;
  Engine::Ref<WarningCircleBehavior> warningCircle_;
  Easing::IEasingCoroutine lifetimeTimer_;
  Easing::IEasingCoroutine hideFallback_;
};

}  // namespace Brannoch::Enemy

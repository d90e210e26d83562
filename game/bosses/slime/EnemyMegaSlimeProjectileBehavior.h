#pragma once
// The sky sword: a blade that leaves upward off the screen, marks the hero
// with a red circle that trails after them for two seconds, then falls on
// the marked spot and hurts for a moment after it lands. A hero who keeps
// moving is missed; one who stands is struck.
//
// It never flies straight and has no lifetime of its own: its whole flight is
// one routine, and whatever puts it away (its end, its boss's death, a pool
// cleared) stops that routine and takes its circle, so no blade falls from a
// fight that is over.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"
#include "game/bosses/WarningCircleBehavior.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"

namespace Engine {
class Animator;
class Collider2D;
class ParticleSystem;
}  // namespace Engine

namespace Brannoch::Enemy {

class EnemyMegaSlimeProjectileBehavior : public SimpleEnemyProjectileBehavior {
  ENGINE_COMPONENT(EnemyMegaSlimeProjectileBehavior)

 public:
  // The flight's beats, seconds of game time.
  static constexpr float RISE_DURATION = 0.3f;
  static constexpr float MARK_DURATION = 2.0f;
  static constexpr float FALL_DURATION = 0.5f;
  static constexpr float HURT_DURATION = 0.3f;
  static constexpr float FALL_TO_END = 2.0f;  // from the start of the fall to the sword's end
  // It leaves and comes back this far above the top of the view.
  static constexpr float ABOVE_VIEW = 2.0f;
  static constexpr float CIRCLE_SIZE = 1.0f;
  static constexpr float CIRCLE_GROWTH = 0.3f;
  static constexpr float CIRCLE_STAY = 100.0f;  // taken away by the fall, not by time
  // The circle closes this share of the gap to the hero per second of frame time.
  static constexpr float CIRCLE_DRAG = 3.0f;

  // Authored.
  Engine::Ref<Engine::Collider2D> projectileCollider;
  Engine::Ref<Engine::GameObject> visuals;
  Engine::Ref<Engine::Animator> animator;  // "Is Flying Down"
  Engine::Ref<Engine::ParticleSystem> hitParticle;

  enum class Stage { Idle, Rising, Marking, Falling, Striking, Fading };

  EnemyMegaSlimeProjectileBehavior();
  // hideOnHit is read but refused: a sword that ended on its first touch
  // would vanish in the middle of its attack.
  void Fields(Engine::FieldVisitor& v) override;
  // No straight flight and no lifetime: the routine moves it.
  void Update() override {}
  void OnDisable() override;

  // Rises from `position`; the direction is not used.
  void Init(Engine::Vec2 position, Engine::Vec2 direction) override;
  // Ends it (onFinished is raised once), its flight and circle stopped.
  void Disable() override;
  // Stops everything and puts it away without news (its boss died).
  void Clear();

  Stage CurrentStage() const { return stage_; }
  WarningCircleBehavior* Circle() const { return warningCircle_.Get(); }
  bool Hurts() const;

 private:
  Engine::Routine Flight(Engine::Vec2 from);
  void StopFlight();
  void SetHurting(bool hurting);
  void SetFlyingDown(bool flyingDown);
  void ShowVisuals(bool shown);

  Engine::RoutineHandle flight_;
  Engine::Ref<WarningCircleBehavior> warningCircle_;
  Stage stage_ = Stage::Idle;
};

}  // namespace Brannoch::Enemy

#pragma once
// An enemy's projectile: it flies straight for its lifetime and, unless it
// passes through, ends on the first thing it touches; the hero takes its
// Damage on contact. Owners take it from a pool, set Speed, LifeTime and
// Damage for the shot, then Init it. A shot's own settings never leak into
// the pooled projectile's next use, and it ends once however it ends.
//
// In flight it shows the stretch of its path it covers in the next second
// on the world's TelegraphRegistry, as wide as its collider, the way a
// player sees a shot coming (the tool's bot steps aside from it).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Brannoch::Enemy {

class SimpleEnemyProjectileBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(SimpleEnemyProjectileBehavior)

 public:
  // Authored.
  float speed = 5.0f;     // world units a second
  float lifetime = 3.0f;  // seconds
  bool hideOnHit = true;

  // This shot's; reset to the authored values when it ends.
  float Speed = 5.0f;
  float LifeTime = 3.0f;

  Engine::Event<SimpleEnemyProjectileBehavior*> onFinished;

  void Fields(Engine::FieldVisitor& v) override;
  // A shot that never ends (a lifetime of 0 or less, or not a number) is refused.
  void CheckFields(Engine::ReadContext& ctx) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Engine::Collider2D& other) override;
  void OnDisable() override;

  // Places it (depth 0) and sends it along `direction` (a unit vector) from now.
  virtual void Init(Engine::Vec2 position, Engine::Vec2 direction);
  virtual void SuccessfulHit();
  // Ends it: back to the authored numbers, put away, onFinished raised. Once.
  // Put away by anyone else, it ends without the event.
  virtual void Disable();

  // What the hero takes on contact (set by the owner for each shot).
  float Damage() const { return damage_; }
  void SetDamage(float damage) { damage_ = damage; }
  bool IsActive() const { return isActive_; }
  Engine::Vec2 Direction() const { return direction_; }

 private:
  void ShowPath();
  void HidePath();

  float damage_ = 0.0f;
  float pathWidth_ = 0.0f;  // world units, from its circle collider
  Engine::Vec2 direction_{};
  double endTime_ = 0.0;
  bool isActive_ = false;
};

}  // namespace Brannoch::Enemy

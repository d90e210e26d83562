#pragma once
// The bell's bomb: it first waits stuck to a node around the bell, growing
// in and riding along as the bell drifts, and once launched flies like any
// enemy shot. It remembers whether it ended on the hero, so the explosion
// goes off where the hero was struck. A bomb put away while it still waits
// goes at once (the bell died while gathering its bombs).
//
// Its speed must be above 0: a bomb that does not move would never reach
// the end of its flight, which the bell measures in distance ÷ speed.
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Enemy {

class EnemyBellProjectile : public SimpleEnemyProjectileBehavior {
  ENGINE_COMPONENT(EnemyBellProjectile)

 public:
  static constexpr float GROW_DURATION = 0.3f;  // seconds from nothing to full size

  // speed is checked: 0 or less is reported and the default kept.
  void Fields(Engine::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

  // Waits on `node` (it follows the node) until launched by Init.
  void StickToTransform(Engine::Transform& node);
  void Init(Engine::Vec2 position, Engine::Vec2 direction) override;
  void SuccessfulHit() override;
  // Ends a flying bomb (news and all) and puts a waiting one away at once.
  void Disable() override;

  bool Successful = false;
  bool IsWaiting() const { return !IsActive() && hiddenParent_.Get() != nullptr; }

 private:
  void StopGrowing();

  Easing::IEasingCoroutine scale_;
  Engine::Ref<Engine::Transform> hiddenParent_;
  Engine::Vec3 localPosition_{};
};

}  // namespace Brannoch::Enemy

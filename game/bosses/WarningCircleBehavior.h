#pragma once
// The red ellipse that marks where something is about to land: a boss's
// arrival, a slam, a shot. Pooled ("Warning Circle"): Play grows it, holds
// it, calls back and puts it away; it may follow a target meanwhile.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch {

class WarningCircleBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(WarningCircleBehavior)

 public:
  static constexpr const char* POOL_NAME = "Warning Circle";

  // Authored: a sliced sprite drawn as an ellipse of settable size.
  Engine::Ref<Engine::SpriteRenderer> sprite;

  void Fields(Engine::FieldVisitor& v) override { v("sprite", sprite); }
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Grows from nothing to `size` over `spawnDuration` (sine out), stays
  // `stayDuration` of game time, runs `onFinished` and goes back to its pool.
  void Play(float size, float spawnDuration, float stayDuration, std::function<void()> onFinished = {});
  // After every frame's updates, moves a `drag` share (0..1) of the way to
  // the target's position plus `offset`.
  void Follow(const Engine::GameObject& target, Engine::Vec3 offset, float drag);
  void StopFollowing();
  // Twice as wide as high: a circle on the ground seen from above at a slant.
  void SetSize(float size);

  bool IsFollowing() const { return isFollowing_; }
  // Its width on the ground now.
  float Size() const { return size_; }

 private:
  void Finish();

  Easing::IEasingCoroutine action_;
  std::function<void()> onFinished_;
  float size_ = 0.0f;
  bool isFollowing_ = false;
  Engine::Ref<Engine::GameObject> followTarget_;
  Engine::Vec3 followOffset_;
  float followDrag_ = 1.0f;
};

}  // namespace Brannoch

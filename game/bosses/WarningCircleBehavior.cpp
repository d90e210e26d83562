/*
 * Plays a landing mark through a chain of timed actions: Play starts the growth, its end starts
 * the stay, and the end of that runs Finish. action_ holds whichever step is running, so stopping
 * it breaks the chain. Enabling and disabling the object enters it in the world's
 * TelegraphRegistry and takes it out again, and disabling also drops the callback and the target.
 */
#include "game/bosses/WarningCircleBehavior.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch {

void WarningCircleBehavior::SetSize(float size) {
  size_ = size;
  if (Engine::SpriteRenderer* renderer = sprite.Get()) renderer->size = {size, size * 0.5f};
}

void WarningCircleBehavior::OnEnable() {
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).AddCircle(*this);
}

void WarningCircleBehavior::Play(float size, float spawnDuration, float stayDuration,
                                 std::function<void()> onFinished) {
  // A circle played again while still running must not have its earlier growth or stay end the new
  // use.
  action_.Stop();
  onFinished_ = std::move(onFinished);
  SetSize(0.0f);
  const float stay = std::isfinite(stayDuration) ? std::max(0.0f, stayDuration) : 0.0f;
  action_ =
      Easing::EasingManager::DoFloat(*this, 0.0f, size, std::max(0.0f, spawnDuration),
                                     [this](float value) { SetSize(value); })
          .SetEasing(Easing::EasingType::SineOut)
          .SetOnFinish([this, stay] { action_ = Easing::EasingManager::DoAfter(*this, stay, [this] { Finish(); }); });
}

void WarningCircleBehavior::Finish() {
  // The callback may take this very circle again from the pool and play it:
  // put it away first only if the callback did not.
  std::function<void()> finished = std::move(onFinished_);
  onFinished_ = {};
  // Emptied before the callback runs, so an active action_ afterwards can only come from a new
  // Play, and the circle then stays enabled.
  action_ = {};
  if (finished) finished();
  if (!action_.IsActive()) GetGameObject().SetActive(false);
}

void WarningCircleBehavior::Follow(const Engine::GameObject& target, Engine::Vec3 offset, float drag) {
  followTarget_ = const_cast<Engine::GameObject*>(&target);
  followOffset_ = offset;
  // A drag that is not a number falls back to 1, which puts the circle right on its goal.
  followDrag_ = std::isfinite(drag) ? std::clamp(drag, 0.0f, 1.0f) : 1.0f;
  isFollowing_ = true;
}

void WarningCircleBehavior::StopFollowing() {
  isFollowing_ = false;
  followTarget_.Reset();
}

void WarningCircleBehavior::LateUpdate() {
  if (!isFollowing_) return;
  const Engine::GameObject* target = followTarget_.Get();
  if (target == nullptr) {
    StopFollowing();
    return;
  }
  Engine::Transform& t = GetTransform();
  const Engine::Vec3 at = t.Position();
  const Engine::Vec3 goal = target->GetTransform().Position() + followOffset_;
  // The share is taken of what is left, per frame and not per second: with drag 0.5 and a goal 10
  // away it covers 5, then 2.5.
  t.SetPosition(at + (goal - at) * followDrag_);
}

void WarningCircleBehavior::OnDisable() {
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).RemoveCircle(*this);
  // Back in the pool: nothing of this use may reach the next one.
  action_.Stop();
  action_ = {};
  onFinished_ = {};
  StopFollowing();
}

}  // namespace Brannoch

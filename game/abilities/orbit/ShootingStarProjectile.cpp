/*
 * Drives a star's scale through one tween handle, scaleTween_, which each way of growing, closing
 * or ending the star stops first.
 */
#include "game/abilities/orbit/ShootingStarProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/services/easing/EasingExtensions.h"

namespace Brannoch::Abilities {

void ShootingStarProjectile::Grow(float scale) {
  scaleTween_.Stop();
  Engine::Transform& transform = GetGameObject().GetTransform();
  // Zero is set outright because a star may come back at another scale: Stop leaves it at 1, a
  // finished Shrink at 0.
  transform.SetLocalScale({0.0f, 0.0f, 0.0f});
  scaleTween_ = Easing::EasingExtensions::DoLocalScale(transform, {scale, scale, scale}, TWEEN_DURATION);
  scaleTween_.SetEasing(Easing::EasingType::SineOut);
}

void ShootingStarProjectile::Shrink() {
  scaleTween_.Stop();
  scaleTween_ =
      Easing::EasingExtensions::DoLocalScale(GetGameObject().GetTransform(), {0.0f, 0.0f, 0.0f}, TWEEN_DURATION);
  // The star stays active until the tween finishes, so it keeps its place in the ring while it
  // closes.
  scaleTween_.SetEasing(Easing::EasingType::SineIn).SetOnFinish([this] { GetGameObject().SetActive(false); });
}

void ShootingStarProjectile::Stop() {
  scaleTween_.Stop();
  GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  GetGameObject().SetActive(false);
}

void ShootingStarProjectile::OnDisable() {
  scaleTween_.Stop();
}

}  // namespace Brannoch::Abilities

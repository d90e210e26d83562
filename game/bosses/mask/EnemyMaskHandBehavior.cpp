/*
 * Runs one use of a pooled hand as a chain: Init clears the last use, measures the path and plays
 * the rise, OnAppeared starts the glide, the glide's end calls Hide, and OnHidden disables the
 * hand. Without an animator, Init and Hide call the next step directly. IsAppearing and IsHiding
 * make a stray or repeated animation event do nothing. The lane in the telegraph registry stands
 * from Init until the sink starts or the hand is disabled.
 */
#include "game/bosses/mask/EnemyMaskHandBehavior.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/services/easing/EasingExtensions.h"

namespace Brannoch::Enemy {

namespace {
const int HIDE_TRIGGER = Engine::Animator::StringToHash("Hide");
}  // namespace

void EnemyMaskHandBehavior::Fields(Engine::FieldVisitor& v) {
  SimpleEnemyProjectileBehavior::Fields(v);
  v("animator", animator);
  v("telegraphWidth", telegraphWidth);
}

void EnemyMaskHandBehavior::ForgetUse() {
  glide_.Stop();
  glide_ = {};
  IsHiding = false;
  IsAppearing = false;
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(this);
}

void EnemyMaskHandBehavior::Init(Engine::Vec3 destination, float speed) {
  // A hand taken again may still carry its last use (a glide, a sink under way).
  ForgetUse();
  Destination = destination;
  const Engine::Vec3 at = GetTransform().Position();
  const Engine::Vec2 toward{destination.x - at.x, destination.y - at.y};
  const float distance = toward.Magnitude();
  const Engine::Vec2 direction = distance > 1e-5f ? toward / distance : Engine::Vec2{};
  SimpleEnemyProjectileBehavior::Init({at.x, at.y}, direction);
  IsAppearing = true;
  // Distance over speed: 5 units at speed 5 take 1 second. A zero, negative, NaN or infinite speed
  // gives 0.
  Duration = speed > 0.0f && std::isfinite(speed) ? distance / speed : 0.0f;
  MarkLane();
  if (Engine::Animator* a = animator.Get()) {
    // A Hide trigger left set by the last use could sink the hand as soon as it rises.
    a->ResetTrigger(HIDE_TRIGGER);
    a->Play(APPEAR_STATE);
  } else {
    OnAppeared();  // nothing to rise: it glides at once
  }
}

void EnemyMaskHandBehavior::MarkLane() const {
  Engine::World* world = GetWorld();
  if (world == nullptr) return;
  const Engine::Vec3 at = GetTransform().Position();
  const Engine::Vec2 from{at.x, at.y};
  const Engine::Vec2 to{Destination.x, Destination.y};
  const float length = (to - from).Magnitude();
  // A path of almost no length has no direction, so its lane points up.
  TelegraphRegistry::Of(*world).SetLane(this, from, length > 1e-5f ? (to - from) / length : Engine::Vec2{0.0f, 1.0f},
                                        length, telegraphWidth);
}

void EnemyMaskHandBehavior::OnAppeared() {
  if (!IsAppearing || !IsActive()) return;
  IsAppearing = false;
  Engine::Ref<EnemyMaskHandBehavior> self(this);
  glide_ = Easing::EasingExtensions::DoPosition(GetTransform(), Destination, Duration);
  glide_.SetEasing(Easing::EasingType::SineInOut).SetOnFinish([self] {
    if (EnemyMaskHandBehavior* hand = self.Get()) hand->Hide();
  });
}

void EnemyMaskHandBehavior::Hide() {
  if (!IsActive()) return;
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(this);
  // Set before the branch, since OnHidden ignores calls while this is false.
  IsHiding = true;
  if (Engine::Animator* a = animator.Get()) {
    a->SetTrigger(HIDE_TRIGGER);
  } else {
    OnHidden();  // nothing to sink
  }
}

void EnemyMaskHandBehavior::OnHidden() {
  if (!IsHiding) return;
  IsHiding = false;
  Disable();
}

void EnemyMaskHandBehavior::OnDisable() {
  SimpleEnemyProjectileBehavior::OnDisable();
  ForgetUse();
}

}  // namespace Brannoch::Enemy

/*
 * Runs a slash from Init to the moment it is switched off. Init applies the size and starts two
 * timers side by side: one turns the collider off, the other goes through Finish to Disable. Size
 * is read once in Init, so it has to be set before the call.
 */
#include "game/abilities/weapons/SwordSlashBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch {

void SwordSlashBehavior::Init() {
  ProjectileBehavior::Init();
  StopTimers();
  const PlayerBehavior* player = PlayerBehavior::Player();
  const float scale = Size * (player != nullptr ? player->SizeMultiplier() : 1.0f);
  GetGameObject().GetTransform().SetLocalScale({scale, scale, scale});
  if (Engine::Collider2D* collider = slashCollider.Get()) collider->SetEnabled(true);

  Engine::Ref<SwordSlashBehavior> self(this);
  hurtTimer_ = Easing::EasingManager::DoAfter(GetGameObject(), HURT_DURATION, [self] {
    SwordSlashBehavior* slash = self.Get();
    if (slash == nullptr) return;
    slash->hurtTimer_ = {};
    if (Engine::Collider2D* collider = slash->slashCollider.Get()) collider->SetEnabled(false);
  });
  // A negative, infinite or NaN duration becomes 0. With the default 0.3 the slash hurts for 0.1
  // seconds and stays visible for about 0.2 more.
  const float shown = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
  finishTimer_ = Easing::EasingManager::DoAfter(GetGameObject(), shown, [self] {
    SwordSlashBehavior* slash = self.Get();
    if (slash == nullptr) return;
    slash->finishTimer_ = {};  // this one is ending already; Disable must not stop it from inside
    slash->Finish();
  });
}

void SwordSlashBehavior::Finish() {
  // Listeners run before the slash is deactivated.
  onFinished.Raise(this);
  Disable();
}

void SwordSlashBehavior::Disable() {
  StopTimers();
  GetGameObject().SetActive(false);
  if (Engine::Collider2D* collider = slashCollider.Get()) collider->SetEnabled(true);
}

void SwordSlashBehavior::OnDisable() {
  StopTimers();
}

void SwordSlashBehavior::StopTimers() {
  hurtTimer_.Stop();
  finishTimer_.Stop();
}

bool SwordSlashBehavior::IsHurting() const {
  const Engine::Collider2D* collider = slashCollider.Get();
  // Disable leaves the collider switched on for the next use, so the collider's state alone does
  // not tell; the slash must be active as well.
  return collider != nullptr && collider->IsEnabled() && IsActiveAndEnabled();
}

}  // namespace Brannoch

/*
 * Runs one sprite's fades through a single easing handle, which both calls stop before they start
 * a fade of their own.
 */
#include "game/player/DeathOverlay.h"

#include "game/services/easing/EasingExtensions.h"

namespace Brannoch {

void DeathOverlay::Show(Engine::SpriteRenderer* sprite, float alpha, float delay, std::optional<Engine::Vec2> placeAt) {
  // Stopped ahead of the null check, so a call without a sprite still ends the running fade.
  fade_.Stop();
  if (sprite == nullptr) return;
  Engine::GameObject& object = sprite->GetGameObject();
  object.SetActive(true);
  if (placeAt) {
    Engine::Transform& transform = object.GetTransform();
    transform.SetPosition({placeAt->x, placeAt->y, transform.Position().z});
  }
  // Starts from clear even when this cuts a fade-out short.
  sprite->SetAlpha(0.0f);
  fade_ = Easing::EasingExtensions::DoAlpha(*sprite, alpha, FADE_DURATION, delay).SetUnscaledTime(true);
}

void DeathOverlay::Hide(Engine::SpriteRenderer* sprite, float delay) {
  fade_.Stop();
  if (sprite == nullptr) return;
  fade_ = Easing::EasingExtensions::DoAlpha(*sprite, 0.0f, FADE_DURATION, delay).SetUnscaledTime(true);
  fade_.SetOnFinish([sprite] { sprite->GetGameObject().SetActive(false); });
}

}  // namespace Brannoch

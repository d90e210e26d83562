/*
 * Melts a field prop away and resets it for its next use. Awake copies the shared material once,
 * Dissolve swaps the copy in and lets an easing coroutine drive its dissolve value from 0 to 1,
 * and FinishDissolve restores the start state, whether the curve ended, never started or was cut
 * short by OnDisable.
 */
#include "game/field/PropBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch {

namespace {
// A little longer than the curve, so its last value is surely reached.
constexpr float DISSOLVE_EXTRA_SECONDS = 0.02f;
}  // namespace

void PropBehavior::Fields(Engine::FieldVisitor& v) {
  v("sprite", sprite);
  v("dissolveSettings", dissolveSettings);
}

Engine::SpriteRenderer* PropBehavior::Renderer() const {
  if (Engine::SpriteRenderer* authored = sprite.Get()) return authored;
  return GetComponent<Engine::SpriteRenderer>();
}

void PropBehavior::Awake() {
  Engine::SpriteRenderer* renderer = Renderer();
  if (renderer == nullptr) return;
  sharedMaterial_ = renderer->SharedMaterial();
  dissolveMaterial_ = std::make_shared<Engine::Material>(*sharedMaterial_);
}

void PropBehavior::Dissolve() {
  Engine::SpriteRenderer* renderer = Renderer();
  // Without a renderer or a material copy the prop vanishes at once. A second call during a
  // dissolve changes nothing, so the curve is not restarted.
  if (renderer == nullptr || !dissolveMaterial_ || dissolving_) {
    if (!dissolving_) GetGameObject().SetActive(false);
    return;
  }
  dissolving_ = true;
  renderer->SetMaterial(dissolveMaterial_);
  dissolveMaterial_->SetFloat(Engine::Material::DisolveId(), 0.0f);
  dissolve_ = Easing::EasingManager::DoFloat(
      *this, 0.0f, 1.0f, dissolveSettings.duration + DISSOLVE_EXTRA_SECONDS,
      [material = dissolveMaterial_.get()](float value) { material->SetFloat(Engine::Material::DisolveId(), value); });
  if (!dissolve_.IsActive()) {
    // No timing service in this world: gone at once rather than never.
    FinishDissolve();
    return;
  }
  dissolve_.SetEasingCurve(dissolveSettings.dissolveCurve).SetOnFinish([this] { FinishDissolve(); });
}

void PropBehavior::OnDisable() {
  if (!dissolving_) return;
  dissolve_.Stop();
  FinishDissolve();
}

void PropBehavior::FinishDissolve() {
  // Reset before SetActive(false), which can lead to OnDisable; with the flag still set that would
  // enter this method again.
  dissolving_ = false;
  dissolve_ = {};
  if (dissolveMaterial_) {
    dissolveMaterial_->SetColor(Engine::Material::OverlayId(), Engine::Color::Clear());
    dissolveMaterial_->SetFloat(Engine::Material::DisolveId(), 0.0f);
  }
  // Hidden before the shared material returns, so the prop is not shown whole again for a moment.
  GetGameObject().SetActive(false);
  if (Engine::SpriteRenderer* renderer = Renderer()) renderer->SetMaterial(sharedMaterial_);
}

}  // namespace Brannoch

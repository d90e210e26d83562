/*
 * Turns a property of an engine object into a timed action: a function reads the current value,
 * then hands EasingManager the start, the goal and a callback that writes each eased value back.
 * The callbacks hold raw pointers to the animated object, so that same object must also be passed
 * as the owner that ends the action. A moving target is held by Ref and a separate material by
 * shared_ptr, since neither is the owner. DoPositionJob instead hands its work to the position
 * runner. No list of running actions is kept here, so a caller replacing one passes its old handle
 * to StopIfExists first.
 */
#include "game/services/easing/EasingExtensions.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/services/easing/EasingPositionJobRunner.h"

namespace Brannoch::Easing::EasingExtensions {

// The start is read here and not when the delay ends, so moving the transform during the delay
// does not change where the easing starts from.
IEasingCoroutine DoPosition(Engine::Transform& transform, Engine::Vec3 targetPosition, float duration, float delay) {
  Engine::Transform* t = &transform;
  return EasingManager::DoVector3(transform, transform.Position(), targetPosition, duration,
                                  [t](Engine::Vec3 p) { t->SetPosition(p); }, delay);
}

IEasingCoroutine DoPosition(Engine::Transform& transform, Engine::Transform& targetTransform, float duration,
                            float delay) {
  Engine::Transform* t = &transform;
  const Engine::Vec3 start = transform.Position();
  // The target may be destroyed while the owner lives on, so it is held as a Ref and checked at
  // each write.
  Engine::Ref<Engine::Transform> target = &targetTransform;
  // Eases a plain factor rather than a position, because the goal can move between writes and the
  // position has to be worked out from it each time.
  return EasingManager::DoFloat(
      transform, 0.0f, 1.0f, duration,
      [t, start, target, last = targetTransform.Position()](float f) mutable {
        // `last` belongs to the callback and changes between writes, hence the mutable lambda; it
        // begins as the target's position at the call, so there is a goal even if the target is
        // gone by the first write.
        if (const Engine::Transform* live = target.Get()) last = live->Position();
        // With start x = 2, last x = 10 and f = 0.25 this gives x = 4; if the target has moved to
        // x = 18 at the same f, it gives x = 6.
        t->SetPosition(start + (last - start) * f);
      },
      delay);
}

IEasingCoroutine DoLocalScale(Engine::Transform& transform, Engine::Vec3 targetScale, float duration, float delay) {
  Engine::Transform* t = &transform;
  return EasingManager::DoVector3(transform, transform.LocalScale(), targetScale, duration,
                                  [t](Engine::Vec3 s) { t->SetLocalScale(s); }, delay);
}

EasingJobAnimation DoPositionJob(Engine::Transform& transform, Engine::Transform& targetTransform, float duration,
                                 float delay, bool useUnscaledTime, EasingType easingType) {
  EasingManager* manager = EasingManager::InstanceFor(transform);
  // Either the manager or its runner can be missing; both cases end in the one null check below.
  EasingPositionJobRunner* runner = manager != nullptr ? EasingManager::RunnerOf(*manager) : nullptr;
  if (runner == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "easing.no_manager",
                       "EasingManager: no manager in the scene; the timed action was not started");
    // The caller gets a default handle and no callback will run, so code that waits for the finish
    // must not depend on it here.
    return {};
  }
  return runner->Start(transform, targetTransform, duration, delay, useUnscaledTime, easingType);
}

IEasingCoroutine DoAnchorPosition(Engine::UI::RectTransform& rect, Engine::Vec2 targetPosition, float duration,
                                  float delay) {
  Engine::UI::RectTransform* r = &rect;
  return EasingManager::DoVector2(rect, rect.AnchoredPosition(), targetPosition, duration,
                                  [r](Engine::Vec2 p) { r->SetAnchoredPosition(p); }, delay);
}

IEasingCoroutine DoSizeDelta(Engine::UI::RectTransform& rect, Engine::Vec2 targetSizeDelta, float duration,
                             float delay) {
  Engine::UI::RectTransform* r = &rect;
  return EasingManager::DoVector2(rect, rect.SizeDelta(), targetSizeDelta, duration,
                                  [r](Engine::Vec2 s) { r->SetSizeDelta(s); }, delay);
}

IEasingCoroutine DoAlpha(Engine::UI::Graphic& graphic, float targetAlpha, float duration, float delay) {
  Engine::UI::Graphic* g = &graphic;
  return EasingManager::DoFloat(graphic, graphic.color.a, targetAlpha, duration, [g](float a) { g->color.a = a; },
                                delay);
}

// Writes the group's public alpha field directly, as the Graphic overload does with its colour;
// only the sprite overload goes through a setter.
IEasingCoroutine DoAlpha(Engine::UI::CanvasGroup& canvasGroup, float targetAlpha, float duration, float delay) {
  Engine::UI::CanvasGroup* g = &canvasGroup;
  return EasingManager::DoFloat(canvasGroup, canvasGroup.alpha, targetAlpha, duration, [g](float a) { g->alpha = a; },
                                delay);
}

IEasingCoroutine DoAlpha(Engine::SpriteRenderer& spriteRederer, float targetAlpha, float duration, float delay) {
  Engine::SpriteRenderer* s = &spriteRederer;
  return EasingManager::DoFloat(spriteRederer, spriteRederer.color.a, targetAlpha, duration,
                                [s](float a) { s->SetAlpha(a); }, delay);
}

IEasingCoroutine DoColor(Engine::Renderer2D& renderer, int propertyId, Engine::Color color, float duration,
                         float delay) {
  Engine::Renderer2D* r = &renderer;
  // The start comes from the material instance in place now, while the callback asks for the
  // instance again; after a material swap the values still run from the old start.
  return EasingManager::DoColor(renderer, renderer.MaterialInstance().GetColor(propertyId), color, duration,
                                [r, propertyId](Engine::Color c) { r->MaterialInstance().SetColor(propertyId, c); },
                                delay);
}

IEasingCoroutine DoFloat(Engine::Renderer2D& renderer, int propertyId, float value, float duration, float delay) {
  Engine::Renderer2D* r = &renderer;
  return EasingManager::DoFloat(renderer, renderer.MaterialInstance().GetFloat(propertyId), value, duration,
                                [r, propertyId](float v) { r->MaterialInstance().SetFloat(propertyId, v); }, delay);
}

IEasingCoroutine DoColor(const Engine::Object& owner, std::shared_ptr<Engine::Material> material, int propertyId,
                         Engine::Color color, float duration, float delay) {
  // Without a material no action is started, and the caller gets a default handle.
  if (material == nullptr) return {};
  // Read in its own statement because the callback below moves `material` away, and the order in
  // which arguments are evaluated is not fixed; reading it inside the call could use an emptied
  // pointer.
  const Engine::Color start = material->GetColor(propertyId);
  // The callback shares ownership, so the material outlives the last write even if the owner lets
  // go of it first. The owner still decides when the action ends.
  return EasingManager::DoColor(owner, start, color, duration,
                                [m = std::move(material), propertyId](Engine::Color c) { m->SetColor(propertyId, c); },
                                delay);
}

IEasingCoroutine DoFloat(const Engine::Object& owner, std::shared_ptr<Engine::Material> material, int propertyId,
                         float value, float duration, float delay) {
  if (material == nullptr) return {};
  // Read before the move for the same reason as in DoColor above.
  const float start = material->GetFloat(propertyId);
  return EasingManager::DoFloat(owner, start, value, duration,
                                [m = std::move(material), propertyId](float v) { m->SetFloat(propertyId, v); }, delay);
}

// Suits players whose volume nobody else sets. AudioManager recomputes the volume of its music
// every frame, so music is faded through FadeToMusic instead.
IEasingCoroutine DoVolume(Engine::AudioSource& audioSource, float targetVolume, float duration, float delay) {
  Engine::AudioSource* s = &audioSource;
  return EasingManager::DoFloat(audioSource, audioSource.Volume(), targetVolume, duration,
                                [s](float v) { s->SetVolume(v); }, delay);
}

// The handle itself is left as it is, not reset, so it can be passed again.
void StopIfExists(IEasingCoroutine& handle) {
  if (handle.IsActive()) handle.Stop();
}

bool ExistsAndActive(const IEasingCoroutine& handle) { return handle.IsActive(); }

}  // namespace Brannoch::Easing::EasingExtensions

#pragma once
// Eased values applied straight to engine objects. Each reads its start value
// at the moment of the call and writes every eased value to the object; the
// object animated is the action's owner, so once it is destroyed the action
// ends without another write or a finish callback.
//
#include <memory>

#include "engine/core/Transform.h"
#include "game/services/easing/EasingJobAnimation.h"
#include "game/services/easing/EasingManager.h"

namespace Engine {
class AudioSource;
class Material;
class Renderer2D;
class SpriteRenderer;
namespace UI {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace UI
}  // namespace Engine

namespace Brannoch::Easing::EasingExtensions {

// ---- transforms ----
// World position to a fixed point.
IEasingCoroutine DoPosition(Engine::Transform& transform, Engine::Vec3 targetPosition, float duration,
                            float delay = 0.0f);
// World position following a moving target: position = start + (target now - start) * f, f eased 0 -> 1.
// If the target goes away, the last place it was seen stays the goal.
IEasingCoroutine DoPosition(Engine::Transform& transform, Engine::Transform& targetTransform, float duration,
                            float delay = 0.0f);
IEasingCoroutine DoLocalScale(Engine::Transform& transform, Engine::Vec3 targetScale, float duration,
                              float delay = 0.0f);
// Batched world x, y towards a moving target (z becomes 0); see EasingPositionJobRunner.
EasingJobAnimation DoPositionJob(Engine::Transform& transform, Engine::Transform& targetTransform, float duration,
                                 float delay = 0.0f, bool useUnscaledTime = false,
                                 EasingType easingType = EasingType::Linear);

// ---- handles ----
void StopIfExists(IEasingCoroutine& handle);
bool ExistsAndActive(const IEasingCoroutine& handle);

// ---- UI ----
// UI rectangle's anchored position (its z is the transform's and stays).
IEasingCoroutine DoAnchorPosition(Engine::UI::RectTransform& rect, Engine::Vec2 targetPosition, float duration,
                                  float delay = 0.0f);
IEasingCoroutine DoSizeDelta(Engine::UI::RectTransform& rect, Engine::Vec2 targetSizeDelta, float duration,
                             float delay = 0.0f);
// A graphic colour's alpha; r, g, b stay as they are at each write.
IEasingCoroutine DoAlpha(Engine::UI::Graphic& graphic, float targetAlpha, float duration, float delay = 0.0f);
// A group's alpha.
IEasingCoroutine DoAlpha(Engine::UI::CanvasGroup& canvasGroup, float targetAlpha, float duration, float delay = 0.0f);

// ---- rendering ----
// A sprite colour's alpha; r, g, b stay as they are at each write.
IEasingCoroutine DoAlpha(Engine::SpriteRenderer& spriteRederer, float targetAlpha, float duration, float delay = 0.0f);
// A colour or number property of the renderer's own material instance (looked
// up at each write, so a material swapped meanwhile is the one written).
IEasingCoroutine DoColor(Engine::Renderer2D& renderer, int propertyId, Engine::Color color, float duration,
                         float delay = 0.0f);
IEasingCoroutine DoFloat(Engine::Renderer2D& renderer, int propertyId, float value, float duration,
                         float delay = 0.0f);
// A material held elsewhere: `owner` is whatever keeps the material alive;
// the action ends with it.
IEasingCoroutine DoColor(const Engine::Object& owner, std::shared_ptr<Engine::Material> material, int propertyId,
                         Engine::Color color, float duration, float delay = 0.0f);
IEasingCoroutine DoFloat(const Engine::Object& owner, std::shared_ptr<Engine::Material> material, int propertyId,
                         float value, float duration, float delay = 0.0f);

// ---- audio ----
IEasingCoroutine DoVolume(Engine::AudioSource& audioSource, float targetVolume, float duration, float delay = 0.0f);

}  // namespace Brannoch::Easing::EasingExtensions

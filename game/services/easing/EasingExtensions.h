#pragma once
// Eased values applied straight to engine objects. Each reads its start value
// at the moment of the call and writes every eased value to the object; the
// object animated is the action's owner, so once it is destroyed the action
// ends without another write or a finish callback.
//
// Transforms are handled here. Rectangles, graphics, groups, sprites,
// materials and audio players are templates over the few accessors they need
// (see the concepts below), so they work with the UI, render and audio
// components as those provide them.
#include <concepts>

#include "engine/core/Transform.h"
#include "game/services/easing/EasingJobAnimation.h"
#include "game/services/easing/EasingManager.h"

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

// ---- what other components need to offer ----
template <class T>
concept RectLike = std::derived_from<T, Engine::Object> && requires(T& r, Engine::Vec3 p, Engine::Vec2 s) {
  { r.AnchoredPosition3D() } -> std::convertible_to<Engine::Vec3>;
  r.SetAnchoredPosition3D(p);
  { r.SizeDelta() } -> std::convertible_to<Engine::Vec2>;
  r.SetSizeDelta(s);
};
template <class T>
concept ColoredLike = std::derived_from<T, Engine::Object> && requires(T& g, Engine::Color c) {
  { g.GetColor() } -> std::convertible_to<Engine::Color>;
  g.SetColor(c);
};
template <class T>
concept AlphaLike = std::derived_from<T, Engine::Object> && requires(T& g, float a) {
  { g.Alpha() } -> std::convertible_to<float>;
  g.SetAlpha(a);
};
template <class T>
concept MaterialLike = requires(T& m, int id, Engine::Color c, float f) {
  { m.GetColor(id) } -> std::convertible_to<Engine::Color>;
  m.SetColor(id, c);
  { m.GetFloat(id) } -> std::convertible_to<float>;
  m.SetFloat(id, f);
};
template <class T>
concept VolumeLike = std::derived_from<T, Engine::Object> && requires(T& s, float v) {
  { s.Volume() } -> std::convertible_to<float>;
  s.SetVolume(v);
};

// UI rectangle's anchored position: x, y to the target, z kept.
template <RectLike R>
IEasingCoroutine DoAnchorPosition(R& rect, Engine::Vec2 targetPosition, float duration, float delay = 0.0f) {
  const Engine::Vec3 start = rect.AnchoredPosition3D();
  R* r = &rect;
  return EasingManager::DoVector3(rect, start, Engine::Vec3{targetPosition, start.z}, duration,
                                  [r](Engine::Vec3 v) { r->SetAnchoredPosition3D(v); }, delay);
}

template <RectLike R>
IEasingCoroutine DoSizeDelta(R& rect, Engine::Vec2 targetSizeDelta, float duration, float delay = 0.0f) {
  R* r = &rect;
  return EasingManager::DoVector2(rect, rect.SizeDelta(), targetSizeDelta, duration,
                                  [r](Engine::Vec2 v) { r->SetSizeDelta(v); }, delay);
}

// Graphics and sprites: the colour's alpha, r, g, b kept as they are at each write.
template <ColoredLike G>
IEasingCoroutine DoAlpha(G& graphic, float targetAlpha, float duration, float delay = 0.0f) {
  G* g = &graphic;
  return EasingManager::DoFloat(graphic, graphic.GetColor().a, targetAlpha, duration,
                                [g](float a) {
                                  Engine::Color c = g->GetColor();
                                  c.a = a;
                                  g->SetColor(c);
                                },
                                delay);
}

// Groups: the group's own alpha.
template <AlphaLike G>
  requires(!ColoredLike<G>)
IEasingCoroutine DoAlpha(G& group, float targetAlpha, float duration, float delay = 0.0f) {
  G* g = &group;
  return EasingManager::DoFloat(group, group.Alpha(), targetAlpha, duration, [g](float a) { g->SetAlpha(a); }, delay);
}

// Materials are not scene objects: the renderer (or other component) that
// holds the material is the owner.
template <MaterialLike M>
IEasingCoroutine DoColor(const Engine::Object& owner, M& material, int propertyId, Engine::Color color,
                         float duration, float delay = 0.0f) {
  M* m = &material;
  return EasingManager::DoColor(owner, material.GetColor(propertyId), color, duration,
                                [m, propertyId](Engine::Color c) { m->SetColor(propertyId, c); }, delay);
}

template <MaterialLike M>
IEasingCoroutine DoFloat(const Engine::Object& owner, M& material, int propertyId, float value, float duration,
                         float delay = 0.0f) {
  M* m = &material;
  return EasingManager::DoFloat(owner, material.GetFloat(propertyId), value, duration,
                                [m, propertyId](float v) { m->SetFloat(propertyId, v); }, delay);
}

template <VolumeLike S>
IEasingCoroutine DoVolume(S& audioSource, float targetVolume, float duration, float delay = 0.0f) {
  S* s = &audioSource;
  return EasingManager::DoFloat(audioSource, audioSource.Volume(), targetVolume, duration,
                                [s](float v) { s->SetVolume(v); }, delay);
}

}  // namespace Brannoch::Easing::EasingExtensions

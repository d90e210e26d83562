/*
 * Wraps a shared particle simulation as a canvas graphic. Update picks real or game time and steps
 * the simulation, with new particles born at the rect's centre; PopulateMesh then turns the live
 * particles into quads. The object passes itself as the settings on most calls, so edited settings
 * are read from the component itself.
 */
#include "engine/ui/UIParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/RandomStream.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

UIParticleSystem::UIParticleSystem() {
  unscaledTime = true;
  raycastTarget = false;
  worldSpace = false;
}

void UIParticleSystem::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  ParticleFields(v);
}

void UIParticleSystem::Awake() {
  simulation_.Reserve(*this);
}

void UIParticleSystem::OnEnable() {
  // Particles left from before the object was disabled are dropped, even when nothing starts
  // playing.
  Clear();
  if (playOnAwake) Play();
}

void UIParticleSystem::Play() {
  simulation_.Play(*this);
}

void UIParticleSystem::Stop(bool clear) {
  simulation_.Stop(clear);
}

Vec2 UIParticleSystem::Origin() const {
  RectTransform* rect = Rect();
  if (rect == nullptr) return {};
  const Engine::Rect r = rect->GetRect();
  // Local space, as the simulation works in it: a rect with x -50 and width 100 gives a centre x
  // of 0.
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void UIParticleSystem::EmitNow(int count) {
  simulation_.EmitNow(*this, count, Origin(), RandomStream::For(GetWorld()));
}

void UIParticleSystem::Simulate(float dt) {
  simulation_.Simulate(*this, dt, Origin(), RandomStream::For(GetWorld()));
}

void UIParticleSystem::Update() {
  Simulate(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void UIParticleSystem::PopulateMesh(UIMesh& mesh, const DrawState& state) {
  const int count = simulation_.Count();
  if (count == 0) return;
  const Color tint = FinalColor(state.alpha);
  if (tint.a <= 0.0f) return;
  // The sprite is looked up again only when its name or the sprite generation changes, not on
  // every mesh build.
  if (cachedGeneration_ != Sprites::Generation() || cachedPath_ != sprite) {
    cachedGeneration_ = Sprites::Generation();
    cachedPath_ = sprite;
    Sprites::Resolve(sprite, cachedSprite_);
  }
  const UISprite& s = cachedSprite_;
  mesh.Begin(s.texture, state.clip);
  const Transform& transform = GetGameObject().GetTransform();
  const float u0 = s.uv.x, v0 = s.uv.y, u1 = s.uv.XMax(), v1 = s.uv.YMax();
  const Vec2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  for (int i = 0; i < count; ++i) {
    const float half = simulation_.SizeOf(*this, i) * 0.5f;
    // Written as a negated test so that a NaN size is skipped along with zero and negative ones.
    if (!(half > 0.0f)) continue;
    const Vec2 c = simulation_.At(i).position;
    // Corners bl, tl, tr, br, as the mesh takes them.
    const Vec2 p[4] = {
        transform.TransformPoint({c.x - half, c.y - half}), transform.TransformPoint({c.x - half, c.y + half}),
        transform.TransformPoint({c.x + half, c.y + half}), transform.TransformPoint({c.x + half, c.y - half})};
    const Color k = simulation_.ColorOf(*this, i);
    mesh.Quad(p, uv, {k.r * tint.r, k.g * tint.g, k.b * tint.b, k.a * tint.a});
  }
}

}  // namespace Engine::UI

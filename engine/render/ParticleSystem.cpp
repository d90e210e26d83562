/*
 * Ties the particle simulation to a world object: the component is its own settings, handed over
 * as *this with an origin and its world's random stream. Update steps the simulation on the chosen
 * clock, and Emit turns live particles into quads. In object space the particles live around zero
 * and the object's position is added only for bounds and quads, so they follow it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/RandomStream.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/time/Time.h"

namespace Engine {

void ParticleSystem::Fields(FieldVisitor& v) {
  Renderer2D::Fields(v);
  ParticleFields(v);
}

void ParticleSystem::Awake() {
  simulation_.Reserve(*this);
}

void ParticleSystem::OnEnable() {
  Renderer2D::OnEnable();
  // Play keeps live particles, so clearing here lets a re-enabled effect start without leftovers.
  Clear();
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  simulation_.Play(*this);
}

void ParticleSystem::Stop(bool clear) {
  simulation_.Stop(clear);
}

Vec2 ParticleSystem::Origin() const {
  return worldSpace ? GetTransform().Position().XY() : Vec2{};
}

void ParticleSystem::EmitNow(int count) {
  // The emitter's own world's stream, also when it emits outside that world's frame.
  simulation_.EmitNow(*this, count, Origin(), RandomStream::For(GetWorld()));
}

void ParticleSystem::Simulate(float dt) {
  simulation_.Simulate(*this, dt, Origin(), RandomStream::For(GetWorld()));
}

void ParticleSystem::Update() {
  Simulate(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

Rect ParticleSystem::Bounds() const {
  const Vec2 c = GetTransform().Position().XY();
  const int count = simulation_.Count();
  if (count == 0) return {c.x, c.y, 0, 0};
  const Vec2 offset = worldSpace ? Vec2{} : c;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  float big = 0;
  for (int i = 0; i < count; ++i) {
    const ParticleSimulation::Particle& p = simulation_.At(i);
    lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
    hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    big = std::max(big, p.size);
  }
  return {lo.x + offset.x - big, lo.y + offset.y - big, hi.x - lo.x + 2 * big, hi.y - lo.y + 2 * big};
}

void ParticleSystem::Emit(SpriteBatch& batch) {
  const int count = simulation_.Count();
  if (count == 0) return;
  // The library is searched only when the name changes; a name empty from the start is never
  // looked up and leaves the sprite null.
  if (resolvedName_ != sprite) {
    resolvedName_ = sprite;
    resolved_ = SpriteLibrary::Instance().Find(sprite);
  }
  const DrawState state = MakeState(resolved_ != nullptr ? resolved_->texture.get() : nullptr);
  // Only the position is added; the object's rotation and scale do not reach the particles.
  const Vec2 offset = worldSpace ? Vec2{} : GetTransform().Position().XY();
  // Without a sprite all four corners sample the same point, (0.5, 0.5).
  const Vec2 uvMin = resolved_ != nullptr ? resolved_->Uv(0, 0) : Vec2{0.5f, 0.5f};
  const Vec2 uvMax = resolved_ != nullptr ? resolved_->Uv(1, 1) : Vec2{0.5f, 0.5f};
  const Vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
  for (int i = 0; i < count; ++i) {
    const float half = simulation_.SizeOf(*this, i) * 0.5f;
    const Vec2 c = simulation_.At(i).position + offset;
    // The corners run in the same order as uv, so each one meets its own texture corner.
    const Vec2 pos[4] = {
        {c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half}};
    batch.AddQuad(state, pos, uv, simulation_.ColorOf(*this, i));
  }
}

}  // namespace Engine

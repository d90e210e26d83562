#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RandomStream.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
constexpr int PARTICLE_LIMIT = 100000;  // a content typo must not reserve gigabytes
constexpr int MAX_EMIT_PER_STEP = 10000;
}  // namespace

void ParticleSystem::Fields(FieldVisitor& v) {
  Renderer2D::Fields(v);
  v("sprite", sprite, AssetNameKind::Sprite);
  v("duration", duration);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("worldSpace", worldSpace);
  v("maxParticles", maxParticles);
  v("emissionRate", emissionRate);
  v("bursts", bursts);
  v("lifetime", lifetime);
  v("speed", speed);
  v("size", size);
  v("endSize", endSize);
  v("direction", direction);
  v("spread", spread);
  v("radius", radius);
  v("gravity", gravity);
  v("drag", drag);
  v("startColor", startColor);
  v("endColor", endColor);
}

void ParticleSystem::Reserve() {
  const size_t want = static_cast<size_t>(std::clamp(maxParticles, 0, PARTICLE_LIMIT));
  if (particles_.size() != want) particles_.resize(want);
  count_ = std::min(count_, static_cast<int>(want));
}

void ParticleSystem::Awake() { Reserve(); }

void ParticleSystem::OnEnable() {
  Renderer2D::OnEnable();
  Clear();
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  Reserve();
  playing_ = true;
  elapsed_ = 0.0f;
  emitDebt_ = 0.0f;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::EmitNow(int count) {
  const Transform& t = GetTransform();
  const Vec2 origin = worldSpace ? t.Position().XY() : Vec2{};
  count = std::min(count, MAX_EMIT_PER_STEP);
  // The emitter's own world's stream, also when it emits outside that world's frame.
  RandomStream& random = RandomStream::For(GetWorld());
  for (int i = 0; i < count && count_ < static_cast<int>(particles_.size()); ++i) {
    const float angle = (direction + (random.Value() - 0.5f) * spread) * Math::DEG_TO_RAD;
    const float v = random.Range(speed.x, speed.y);
    Particle& p = particles_[static_cast<size_t>(count_++)];
    p.position = origin + random.InsideUnitCircle() * radius;
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    p.age = 0.0f;
    p.life = std::max(random.Range(lifetime.x, lifetime.y), 1e-3f);
    p.size = random.Range(size.x, size.y);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0.0f)) return;
  if (particles_.empty()) Reserve();
  for (int i = 0; i < count_;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.life) {
      p = particles_[static_cast<size_t>(--count_)];  // order does not matter for additive glows
      continue;
    }
    p.velocity += gravity * dt;
    if (drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  const float before = elapsed_;
  elapsed_ += dt;
  // Bursts whose time was passed in this step (sorted by time as authored).
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_) {
    if (bursts[nextBurst_].time >= before || before == 0.0f) EmitNow(bursts[nextBurst_].count);
    ++nextBurst_;
  }
  emitDebt_ += std::max(emissionRate, 0.0f) * dt;
  const int whole = static_cast<int>(std::min(emitDebt_, static_cast<float>(MAX_EMIT_PER_STEP)));
  if (whole > 0) {
    EmitNow(whole);
    emitDebt_ -= static_cast<float>(whole);
  }
  if (elapsed_ >= duration) {
    if (loop && duration > 0.0f) {
      elapsed_ = std::fmod(elapsed_, duration);
      nextBurst_ = 0;
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < elapsed_) ++nextBurst_;
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

Rect ParticleSystem::Bounds() const {
  const Vec2 c = GetTransform().Position().XY();
  if (count_ == 0) return {c.x, c.y, 0, 0};
  const Vec2 offset = worldSpace ? Vec2{} : c;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  float big = 0;
  for (int i = 0; i < count_; ++i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
    hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    big = std::max(big, p.size);
  }
  return {lo.x + offset.x - big, lo.y + offset.y - big, hi.x - lo.x + 2 * big, hi.y - lo.y + 2 * big};
}

void ParticleSystem::Emit(SpriteBatch& batch) {
  if (count_ == 0) return;
  if (resolvedName_ != sprite) {
    resolvedName_ = sprite;
    resolved_ = SpriteLibrary::Instance().Find(sprite);
  }
  const DrawState state = MakeState(resolved_ != nullptr ? resolved_->texture.get() : nullptr);
  const Vec2 offset = worldSpace ? Vec2{} : GetTransform().Position().XY();
  const Vec2 uvMin = resolved_ != nullptr ? resolved_->Uv(0, 0) : Vec2{0.5f, 0.5f};
  const Vec2 uvMax = resolved_ != nullptr ? resolved_->Uv(1, 1) : Vec2{0.5f, 0.5f};
  const Vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
  for (int i = 0; i < count_; ++i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    const float f = p.age / p.life;
    const float half = p.size * Math::Lerp(1.0f, endSize, f) * 0.5f;
    const Vec2 c = p.position + offset;
    const Vec2 pos[4] = {{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half}};
    batch.AddQuad(state, pos, uv, Color::Lerp(startColor, endColor, f));
  }
}

}  // namespace Engine

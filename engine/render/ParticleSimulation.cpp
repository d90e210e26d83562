/*
 * Runs a pool of particles in which the first count_ entries are live. Play rewinds the cycle;
 * each Simulate call ages and moves the live ones, then, while playing, sends due bursts and the
 * steady emission through EmitNow. Settings, origin and random stream come in with the calls, and
 * size and colour are worked out from age when asked for.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RandomStream.h"

namespace Engine {

namespace {
constexpr int PARTICLE_LIMIT = 100000;  // a content typo must not reserve gigabytes
constexpr int MAX_EMIT_PER_STEP = 10000;
}  // namespace

void ParticleSettings::ParticleFields(FieldVisitor& v) {
  v("sprite", sprite, AssetNameKind::Sprite);
  v("duration", duration);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("worldSpace", worldSpace);
  v("unscaledTime", unscaledTime);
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

// A negative maximum gives an empty pool; shrinking drops the live particles past the new end.
void ParticleSimulation::Reserve(const ParticleSettings& settings) {
  const size_t want = static_cast<size_t>(std::clamp(settings.maxParticles, 0, PARTICLE_LIMIT));
  if (particles_.size() != want) particles_.resize(want);
  count_ = std::min(count_, static_cast<int>(want));
}

// Live particles from an earlier run stay; only the clock, the emission debt and the burst index
// restart.
void ParticleSimulation::Play(const ParticleSettings& settings) {
  Reserve(settings);
  playing_ = true;
  elapsed_ = 0.0f;
  emitDebt_ = 0.0f;
  nextBurst_ = 0;
}

void ParticleSimulation::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSimulation::EmitNow(const ParticleSettings& s, int count, Vec2 origin, RandomStream& random) {
  count = std::min(count, MAX_EMIT_PER_STEP);
  // A full pool drops the rest of the count.
  for (int i = 0; i < count && count_ < static_cast<int>(particles_.size()); ++i) {
    // With direction 90 and spread 360, a random value of 0.25 gives 90 - 90 = 0 degrees, along
    // +x.
    const float angle = (s.direction + (random.Value() - 0.5f) * s.spread) * Math::DEG_TO_RAD;
    const float v = random.Range(s.speed.x, s.speed.y);
    Particle& p = particles_[static_cast<size_t>(count_++)];
    p.position = origin + random.InsideUnitCircle() * s.radius;
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    p.age = 0.0f;
    // The floor keeps age / life from dividing by zero.
    p.life = std::max(random.Range(s.lifetime.x, s.lifetime.y), 1e-3f);
    p.size = random.Range(s.size.x, s.size.y);
  }
}

void ParticleSimulation::Simulate(const ParticleSettings& s, float dt, Vec2 origin, RandomStream& random) {
  // Written this way round, the test also turns away NaN.
  if (!(dt > 0.0f)) return;
  if (particles_.empty()) Reserve(s);
  for (int i = 0; i < count_;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.life) {
      // The last live particle fills the gap, and i stays put so that it is stepped in this pass
      // too.
      p = particles_[static_cast<size_t>(--count_)];  // order does not matter for additive glows
      continue;
    }
    p.velocity += s.gravity * dt;
    // The clamp stops strong drag or a long step from reversing the velocity.
    if (s.drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - s.drag * dt);
    p.position += p.velocity * dt;
    ++i;
  }
  // Tested after the loop above, so live particles finish once emission has stopped.
  if (!playing_) return;
  const float before = elapsed_;
  elapsed_ += dt;
  // Bursts whose time was passed in this step (sorted by time as authored).
  while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= elapsed_) {
    if (s.bursts[nextBurst_].time >= before || before == 0.0f) EmitNow(s, s.bursts[nextBurst_].count, origin, random);
    ++nextBurst_;
  }
  // Fractions carry over: at rate 20 and dt 0.03 the debt goes 0.6, then 1.2, which emits one and
  // keeps 0.2.
  emitDebt_ += std::max(s.emissionRate, 0.0f) * dt;
  const int whole = static_cast<int>(std::min(emitDebt_, static_cast<float>(MAX_EMIT_PER_STEP)));
  if (whole > 0) {
    EmitNow(s, whole, origin, random);
    emitDebt_ -= static_cast<float>(whole);
  }
  if (elapsed_ >= s.duration) {
    if (s.loop && s.duration > 0.0f) {
      // The overshoot is kept: 1.25 s in a 1 s cycle resumes at 0.25.
      elapsed_ = std::fmod(elapsed_, s.duration);
      nextBurst_ = 0;
      while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time < elapsed_) ++nextBurst_;
    } else {
      playing_ = false;
    }
  }
}

float ParticleSimulation::SizeOf(const ParticleSettings& s, int i) const {
  const Particle& p = At(i);
  // At half its life, a particle born at 0.3 with endSize 0 measures 0.15.
  return p.size * Math::Lerp(1.0f, s.endSize, p.age / p.life);
}

Color ParticleSimulation::ColorOf(const ParticleSettings& s, int i) const {
  const Particle& p = At(i);
  return Color::Lerp(s.startColor, s.endColor, p.age / p.life);
}

}  // namespace Engine

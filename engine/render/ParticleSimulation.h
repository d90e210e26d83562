#pragma once
// The particles of a small effect, apart from where they are drawn: the
// settings an effect is authored with and the simulation that emits, moves
// and ages them. The world's ParticleSystem draws them with the sprite
// batcher; the UI's UIParticleSystem draws them on a canvas. Storage is
// reserved once for `maxParticles`; emitting and stepping never allocate.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Engine {

class RandomStream;

struct ParticleBurst {
  float time = 0.0f;  // seconds into the effect's cycle
  int count = 10;
  void Fields(FieldVisitor& v) {
    v("time", time);
    v("count", count);
  }
};

// What an effect is authored with. Lengths are the drawer's units: world
// units for the world's effects, canvas units for the UI's.
struct ParticleSettings {
  std::string sprite = "fx_glow";
  float duration = 1.0f;  // seconds of one cycle
  bool loop = true;
  bool playOnAwake = true;
  bool worldSpace = true;     // particles stay where they were born when the emitter moves
  bool unscaledTime = false;  // real time: effects of windows shown while the game is stopped
  int maxParticles = 256;
  float emissionRate = 20.0f;         // per second
  std::vector<ParticleBurst> bursts;  // sorted by time
  Vec2 lifetime{0.6f, 1.0f};          // min, max seconds
  Vec2 speed{1.0f, 2.0f};             // min, max units per second
  Vec2 size{0.2f, 0.3f};              // min, max units at birth
  float endSize = 0.0f;               // times the birth size at the end of life
  float direction = 90.0f;            // degrees; particles leave within +-spread/2 of it
  float spread = 360.0f;              // degrees
  float radius = 0.0f;                // emission circle, units
  Vec2 gravity{0, 0};                 // units per second squared
  float drag = 0.0f;                  // velocity lost per second, as a fraction
  Color startColor = Color::White();
  Color endColor = Color::Clear();

  void ParticleFields(FieldVisitor& v);
};

class ParticleSimulation {
 public:
  struct Particle {
    Vec2 position, velocity;
    float age, life, size;
  };

  // Sizes the storage to the settings (bounded, so a content typo cannot
  // reserve gigabytes).
  void Reserve(const ParticleSettings& settings);
  void Play(const ParticleSettings& settings);
  void Stop(bool clear);  // stops emitting; live particles finish unless cleared
  void Clear() { count_ = 0; }
  // Emits around `origin` (the space the particles live in).
  void EmitNow(const ParticleSettings& settings, int count, Vec2 origin, RandomStream& random);
  // Ages and moves the particles by `dt` seconds and emits what is due.
  void Simulate(const ParticleSettings& settings, float dt, Vec2 origin, RandomStream& random);

  bool IsPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || count_ > 0; }
  int Count() const { return count_; }
  const Particle& At(int i) const { return particles_[static_cast<size_t>(i)]; }
  // Edge length and colour of particle `i` at its present age.
  float SizeOf(const ParticleSettings& settings, int i) const;
  Color ColorOf(const ParticleSettings& settings, int i) const;

 private:
  std::vector<Particle> particles_;
  int count_ = 0;
  bool playing_ = false;
  float elapsed_ = 0.0f;
  float emitDebt_ = 0.0f;
  size_t nextBurst_ = 0;
};

}  // namespace Engine

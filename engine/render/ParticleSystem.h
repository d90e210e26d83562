#pragma once
// A small particle system: continuous emission and timed bursts from a
// circle, particles with a lifetime, speed, size and colour over their life,
// gravity, simulated on game time (so a paused game freezes them) in world
// space or in the object's space. Storage is reserved once for
// `maxParticles`; emitting never allocates.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Renderer2D.h"

namespace Engine {

struct Sprite;

struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
  void Fields(FieldVisitor& v) {
    v("time", time);
    v("count", count);
  }
};

class ParticleSystem final : public Renderer2D {
  ENGINE_COMPONENT(ParticleSystem)

 public:
  std::string sprite = "fx_glow";
  float duration = 1.0f;
  bool loop = true;
  bool playOnAwake = true;
  bool worldSpace = true;
  int maxParticles = 256;
  float emissionRate = 20.0f;  // per second
  std::vector<ParticleBurst> bursts;
  Vec2 lifetime{0.6f, 1.0f};   // min, max seconds
  Vec2 speed{1.0f, 2.0f};
  Vec2 size{0.2f, 0.3f};       // world units at birth
  float endSize = 0.0f;        // times the birth size at the end of life
  float direction = 90.0f;     // degrees; particles leave within +-spread/2 of it
  float spread = 360.0f;
  float radius = 0.0f;         // emission circle
  Vec2 gravity{0, 0};
  float drag = 0.0f;           // velocity lost per second, as a fraction
  Color startColor = Color::White();
  Color endColor = Color::Clear();

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  Rect Bounds() const override;
  void Emit(SpriteBatch& batch) override;

  void Play();
  void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
  void Clear() { count_ = 0; }
  void EmitNow(int count);
  // Steps the simulation by `dt` seconds (Update does it with the frame's game time).
  void Simulate(float dt);
  bool IsPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || count_ > 0; }
  int ParticleCount() const { return count_; }

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, life, size;
  };
  void Reserve();
  std::vector<Particle> particles_;
  int count_ = 0;
  bool playing_ = false;
  float elapsed_ = 0.0f;
  float emitDebt_ = 0.0f;
  size_t nextBurst_ = 0;
  mutable const Sprite* resolved_ = nullptr;
  mutable std::string resolvedName_;
};

}  // namespace Engine

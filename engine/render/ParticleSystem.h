#pragma once
// A small particle system in the world: continuous emission and timed bursts
// from a circle, particles with a lifetime, speed, size and colour over their
// life, gravity, simulated on game time (so a paused game freezes them; real
// time when `unscaledTime` is set) in world space or in the object's space.
// The authored settings and the simulation are ParticleSimulation's, shared
// with the UI's particles.
#include "engine/render/ParticleSimulation.h"
#include "engine/render/Renderer2D.h"

namespace Engine {

struct Sprite;

class ParticleSystem final : public Renderer2D, public ParticleSettings {
  ENGINE_COMPONENT(ParticleSystem)

 public:
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  Rect Bounds() const override;
  void Emit(SpriteBatch& batch) override;

  void Play();
  void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
  void Clear() { simulation_.Clear(); }
  void EmitNow(int count);
  // Steps the simulation by `dt` seconds (Update does it with the frame's game or real time).
  void Simulate(float dt);
  bool IsPlaying() const { return simulation_.IsPlaying(); }
  bool IsAlive() const { return simulation_.IsAlive(); }
  int ParticleCount() const { return simulation_.Count(); }

 private:
  Vec2 Origin() const;
  ParticleSimulation simulation_;
  mutable const Sprite* resolved_ = nullptr;
  mutable std::string resolvedName_;
};

}  // namespace Engine

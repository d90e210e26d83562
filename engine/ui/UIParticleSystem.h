#pragma once
// Particles drawn on a UI canvas, in the order of the canvas tree like any
// image: a burst of coins over a window, sparkles on a button. They live in
// the object's own space (canvas units, born around the centre of its rect)
// and follow it when it moves; `worldSpace` has no meaning here. They run on
// real time by default, since the windows they decorate are shown while the
// game is stopped. The settings and the simulation are the world
// ParticleSystem's; the sprite is named like an Image's.
#include <string>

#include "engine/render/ParticleSimulation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISprite.h"

namespace Engine::UI {

class UIParticleSystem final : public Graphic, public ParticleSettings {
  ENGINE_COMPONENT(UIParticleSystem)

 public:
  UIParticleSystem();

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void PopulateMesh(UIMesh& mesh, const DrawState& state) override;
  // Particles never take pointers: a window under them stays clickable.
  bool HitTest(Vec2) const override { return false; }

  void Play();
  void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
  void Clear() { simulation_.Clear(); }
  void EmitNow(int count);
  // Steps the simulation by `dt` seconds (Update does it with the frame's real or game time).
  void Simulate(float dt);
  bool IsPlaying() const { return simulation_.IsPlaying(); }
  bool IsAlive() const { return simulation_.IsAlive(); }
  int ParticleCount() const { return simulation_.Count(); }

 private:
  Vec2 Origin() const;
  ParticleSimulation simulation_;
  std::string cachedPath_;
  uint32_t cachedGeneration_ = 0;
  UISprite cachedSprite_;
};

}  // namespace Engine::UI

#pragma once
// A background that sways slowly from side to side, so the menu never sits
// quite still behind its windows.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

class UIPanParallax final : public Engine::Behaviour {
  ENGINE_COMPONENT(UIPanParallax)

 public:
  float speed = 0.2f;      // radians of the sway per second of game time
  float distance = 30.0f;  // canvas units either side of the start

  void Fields(Engine::FieldVisitor& v) override {
    v("speed", speed);
    v("distance", distance);
  }

  void Start() override;
  void Update() override;

 private:
  Engine::Vec2 startPos_;
};

#pragma once
// Evaluates every enabled director once per frame, after Update and the
// routines, on the frame's scaled time. The world owns it:
// world.AddOwnedSystem(std::make_unique<TimelineSystem>(world)).
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/FrameSystem.h"

namespace Engine {

class World;

class TimelineSystem final : public FrameSystem {
 public:
  explicit TimelineSystem(World& world) : world_(world) {}
  void OnAfterRoutines() override;

 private:
  World& world_;
  std::vector<ObjectId> directors_;  // a copy: clips may enable or disable directors
};

}  // namespace Engine

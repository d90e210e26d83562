#pragma once
// Puts the physics step into a world's frame: each fixed step, after the
// behaviours' FixedUpdate, bodies move, crowds separate, contacts are found
// and the trigger callbacks run. Loads the physics settings file when the
// content has one, into that world's physics (PhysicsWorld2D) only. The world owns it: world.AddOwnedSystem(
// std::make_unique<PhysicsSystem>(world)) (the game, the tool and the test
// fixture do).
#include <string>

#include "engine/scene/FrameSystem.h"

namespace Engine {

class PhysicsWorld2D;
class World;

class PhysicsSystem final : public FrameSystem {
 public:
  static constexpr const char* SETTINGS_PATH = "data/physics.json";

  explicit PhysicsSystem(World& world, const std::string& settingsPath = SETTINGS_PATH);
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  void OnDetach(World& world) override;
  void OnFixedStep(float dt) override;

 private:
  PhysicsWorld2D* physics_;  // its world's; null once that world is gone
};

}  // namespace Engine

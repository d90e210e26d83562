#include "engine/physics/PhysicsSystem.h"

#include <filesystem>

#include "engine/content/AssetStore.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/scene/World.h"

namespace Engine {

PhysicsSystem::PhysicsSystem(World& world, const std::string& settingsPath) {
  Physics2D::ClearEvents();
  Physics2D::ResetSettings();
  AssetStore& assets = world.Assets();
  const auto full = assets.Resolve(settingsPath);
  std::error_code ec;
  if (full && std::filesystem::exists(*full, ec)) {
    Physics2D::ApplySettings(*assets.Load<PhysicsSettings2D>(settingsPath), settingsPath);
  }
}

void PhysicsSystem::OnFixedStep(float dt) { Physics2D::Step(dt); }

}  // namespace Engine

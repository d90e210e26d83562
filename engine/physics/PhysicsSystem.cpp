#include "engine/physics/PhysicsSystem.h"

#include <filesystem>

#include "engine/content/AssetStore.h"
#include "engine/log/Log.h"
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
    // Null when the settings kind was never registered (a program that skipped RegisterEngineTypes).
    if (const auto* settings = assets.Load<PhysicsSettings2D>(settingsPath)) {
      Physics2D::ApplySettings(*settings, settingsPath);
    } else {
      Log::Write(LogLevel::Warning, "physics.settings_unreadable",
                 settingsPath + " could not be read as PhysicsSettings2D; using the default physics settings");
    }
  }
}

void PhysicsSystem::OnFixedStep(float dt) { Physics2D::Step(dt); }

}  // namespace Engine

#include "engine/physics/PhysicsSystem.h"

#include <filesystem>

#include "engine/content/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/World.h"

namespace Engine {

PhysicsSystem::PhysicsSystem(World& world, const std::string& settingsPath)
    : physics_(&PhysicsWorld2D::For(world)) {
  physics_->ResetSettings();
  AssetStore& assets = world.Assets();
  const auto full = assets.Resolve(settingsPath);
  std::error_code ec;
  if (full && std::filesystem::exists(*full, ec)) {
    // Null when the settings kind was never registered (a program that skipped RegisterEngineTypes).
    if (const auto* settings = assets.Load<PhysicsSettings2D>(settingsPath)) {
      physics_->ApplySettings(*settings, settingsPath);
    } else {
      Log::Write(LogLevel::Warning, "physics.settings_unreadable",
                 settingsPath + " could not be read as PhysicsSettings2D; using the default physics settings");
    }
  }
}

// A physics system serves the one world it was attached to.
void PhysicsSystem::OnDetach(World& /*world*/) { physics_ = nullptr; }

void PhysicsSystem::OnFixedStep(float dt) {
  if (physics_ != nullptr) physics_->Step(dt);
}

}  // namespace Engine

/*
 * Ties a behaviour's enable switch and its routines to the world that runs them. A change of the
 * switch reaches the world only while the object is active there. Routines go to the world's
 * scheduler with this behaviour as owner; without a world, starting one is an error and stopping
 * does nothing.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace Engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the early return, so a behaviour on an inactive object still keeps the new
  // setting.
  enabled_ = enabled;
  World* world = GetWorld();
  if (world == nullptr || gameObjectPtr() == nullptr || !GetGameObject().ActiveInHierarchy()) return;
  if (enabled) {
    world->ActivateBehaviour(*this);
  } else {
    world->DeactivateBehaviour(*this);
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  World* world = GetWorld();
  if (world == nullptr) {
    Log::Write(LogLevel::Error, "routine.no_world", "StartRoutine needs a running world");
    return {};
  }
  if (!IsActiveAndEnabled()) {
    // Like the engines we know: an inactive behaviour cannot run routines.
    Log::Write(LogLevel::Warning, "routine.inactive_owner",
               std::string("routine not started: ") + std::string(GetType().name) + " on '" + GetGameObject().Name() +
                   "' is inactive");
    return {};
  }
  return world->Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (World* world = GetWorld()) world->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (World* world = GetWorld()) world->Routines().StopAll(*this);
}

}  // namespace Engine

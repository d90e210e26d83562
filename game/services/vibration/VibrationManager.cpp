/*
 * Sends haptic pulses either to the gamepad's motors or to the device's vibrator handler. Awake
 * claims the service slot and listens for scene changes, Start then chooses where the on/off
 * setting lives and which handler to use, and Vibrate reads both for every pulse. Until Start
 * runs, the in-memory setting and the silent base handler stand in, so an early call is valid.
 */
#include "game/services/vibration/VibrationManager.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/services/SaveRecordBindings.h"
#include "game/services/input/InputManager.h"

namespace Brannoch::Vibration {

void VibrationManager::Awake() {
  Engine::World* world = GetWorld();
  // The first manager of a world serves for its whole life; one arriving later (a reloaded scene) removes itself.
  if (!world->Services().RegisterSole(*this)) {
    // Start and OnDestroy check this flag. Without it a rejected manager would switch the stored
    // setting on again, and on its way out would stop rumble that belongs to the surviving one.
    duplicate_ = true;
    Engine::Destroy(&GetGameObject());
    return;
  }
  world->DontDestroyOnLoad(GetGameObject());
  sceneLoadedHandle_ = world->Scenes().sceneLoaded.Add([this](Engine::Scene&, Engine::LoadSceneMode) { StopAllMotors(); });
  sceneUnloadedHandle_ = world->Scenes().sceneUnloaded.Add([this](const std::string&) { StopAllMotors(); });
}

void VibrationManager::Start() {
  if (duplicate_) return;
  const Engine::ServiceTable& services = GetWorld()->Services();
  if (IVibrationSettings* settings = services.Get<IVibrationSettings>()) {
    save_ = settings;
  } else if (auto* saves = services.Get<Save::SaveManager>()) {
    if (auto* record = saves->GetSave<Save::VibrationSave>(Save::VIBRATION_SAVE_KEY)) {
      // The adapter must live as long as save_ points at it, so the manager owns it; settings
      // found as a service are only borrowed.
      recordSettings_ = std::make_unique<VibrationSaveSettings>(*record);
      save_ = recordSettings_.get();
    }
  }
  // Every launch starts with vibration on, whatever was stored.
  save_->SetIsVibrationEnabled(true);
  // Only a phone build has a vibrator to reach; the desktop does not try.
  if (IVibrationHandlerFactory* factory = services.Get<IVibrationHandlerFactory>()) {
    // A factory that returns null leaves the base handler in place, so vibrationHandler_ is never
    // null and Vibrate can call it unchecked.
    if (auto handler = factory->MakeHandler()) vibrationHandler_ = std::move(handler);
  }
}

void VibrationManager::OnDestroy() {
  if (duplicate_) return;
  StopAllMotors();
  Engine::World* world = GetWorld();
  // The callbacks capture this, so they must be removed before the manager is gone.
  world->Scenes().sceneLoaded.Remove(sceneLoadedHandle_);
  world->Scenes().sceneUnloaded.Remove(sceneUnloadedHandle_);
  world->Services().Unregister(*this);
}

Engine::InputSystem* VibrationManager::Devices() const {
  const Engine::World* world = GetWorld();
  return world != nullptr ? world->Services().Get<Engine::InputSystem>() : nullptr;
}

void VibrationManager::OnApplicationQuit() { StopAllMotors(); }

void VibrationManager::StopAllMotors() {
  if (Engine::InputSystem* input = Devices()) input->StopAllRumble();
}

void VibrationManager::Vibrate(float duration, float intensity) {
  // Written as a negated comparison so that NaN is rejected along with zero and negative
  // durations; isfinite then rejects infinity.
  if (!(duration > 0.0f) || !std::isfinite(duration) || !IsVibrationEnabled()) return;
  const Engine::World* world = GetWorld();
  const Input::InputManager* inputManager = world != nullptr ? world->Services().Get<Input::InputManager>() : nullptr;
  // With no input manager the pulse goes to the device handler, just as it does for any input
  // other than a gamepad.
  if (inputManager == nullptr || inputManager->ActiveInput() != Input::InputType::Gamepad) {
    vibrationHandler_->Vibrate(duration, intensity);
    return;
  }
  // A new pulse replaces the one running, with its own duration.
  if (Engine::InputSystem* input = Devices()) input->RumbleGamepad(intensity, intensity, duration);
}

}  // namespace Brannoch::Vibration

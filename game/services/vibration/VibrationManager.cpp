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

VibrationManager* VibrationManager::instance = nullptr;
std::function<IVibrationSettings*()> VibrationManager::settingsSource;
std::function<std::unique_ptr<SimpleVibrationHandler>()> VibrationManager::phoneHandlerFactory;

void VibrationManager::Awake() {
  if (instance != nullptr && instance != this) {
    duplicate_ = true;
    Engine::Destroy(&GetGameObject());
    return;
  }
  instance = this;
  Engine::World* world = Engine::World::Current();
  world->DontDestroyOnLoad(GetGameObject());
  sceneLoadedHandle_ = world->Scenes().sceneLoaded.Add([this](Engine::Scene&, Engine::LoadSceneMode) { StopAllMotors(); });
  sceneUnloadedHandle_ = world->Scenes().sceneUnloaded.Add([this](const std::string&) { StopAllMotors(); });
}

void VibrationManager::Start() {
  if (duplicate_) return;
  if (settingsSource) {
    if (IVibrationSettings* s = settingsSource()) save_ = s;
  } else if (Save::SaveManager* saves = Save::SaveManager::Instance()) {
    if (auto* record = saves->GetSave<Save::VibrationSave>(Save::VIBRATION_SAVE_KEY)) {
      recordSettings_ = std::make_unique<VibrationSaveSettings>(*record);
      save_ = recordSettings_.get();
    }
  }
  // Every launch starts with vibration on, whatever was stored.
  save_->SetIsVibrationEnabled(true);
  // Only a phone build has a vibrator to reach; the desktop does not try.
  if (phoneHandlerFactory) {
    if (auto handler = phoneHandlerFactory()) vibrationHandler_ = std::move(handler);
  }
}

void VibrationManager::OnDestroy() {
  if (instance != this) return;
  StopAllMotors();
  if (Engine::World* world = Engine::World::Current()) {
    world->Scenes().sceneLoaded.Remove(sceneLoadedHandle_);
    world->Scenes().sceneUnloaded.Remove(sceneUnloadedHandle_);
  }
  instance = nullptr;
}

void VibrationManager::OnApplicationQuit() { StopAllMotors(); }

void VibrationManager::StopAllMotors() {
  if (Engine::InputSystem* input = Engine::InputSystem::Current()) input->StopAllRumble();
}

void VibrationManager::Vibrate(float duration, float intensity) {
  if (!(duration > 0.0f) || !std::isfinite(duration) || !IsVibrationEnabled()) return;
  const Input::InputManager* inputManager = Input::InputManager::instance;
  if (inputManager == nullptr || inputManager->ActiveInput() != Input::InputType::Gamepad) {
    vibrationHandler_->Vibrate(duration, intensity);
    return;
  }
  // A new pulse replaces the one running, with its own duration.
  if (Engine::InputSystem* input = Engine::InputSystem::Current()) input->RumbleGamepad(intensity, intensity, duration);
}

}  // namespace Brannoch::Vibration

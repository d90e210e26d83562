#pragma once
// The persistent haptics service: light, medium and strong pulses, on the
// gamepad's rumble motors while the player uses a gamepad, else on the
// device's vibrator, and never while the setting is off.
//
// The rumble is started with its duration on the device, which stops it by
// itself on real time: a pause or a level-up right after a hit cannot leave
// the motors running, and a scene change or quitting stops them outright.
//
// At the first start it takes the IVibrationSettings its world's services
// offer (a test's stand-in), else the save manager's "Vibration" record,
// else memory; and the device's vibrator from the IVibrationHandlerFactory
// there (a phone platform layer registers one), else the silent base handler.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/scene/CurrentService.h"
#include "game/services/vibration/IVibrationManager.h"
#include "game/services/vibration/VibrationHandlers.h"

namespace Engine {
class InputSystem;
}

namespace Brannoch::Vibration {

class VibrationManager final : public Engine::Behaviour, public IVibrationManager {
  ENGINE_COMPONENT(VibrationManager)

 public:
  // The current world's surviving manager, or null; see Awake for duplicates.
  static constexpr Engine::CurrentService<VibrationManager> instance{};

  void Fields(Engine::FieldVisitor& v) override {
    v("lightDuration", lightDuration);
    v("lightIntensity", lightIntensity);
    v("mediumDuration", mediumDuration);
    v("mediumIntensity", mediumIntensity);
    v("strongDuration", strongDuration);
    v("strongIntensity", strongIntensity);
  }
  float lightDuration = 0.08f;  // seconds
  float lightIntensity = 0.4f;  // 0..1
  float mediumDuration = 0.1f;
  float mediumIntensity = 0.6f;
  float strongDuration = 0.15f;
  float strongIntensity = 1.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  bool IsVibrationEnabled() const override { return save_->IsVibrationEnabled(); }
  void SetIsVibrationEnabled(bool enabled) override { save_->SetIsVibrationEnabled(enabled); }
  void LightVibration() override { Vibrate(lightDuration, lightIntensity); }
  void MediumVibration() { Vibrate(mediumDuration, mediumIntensity); }
  void StrongVibration() override { Vibrate(strongDuration, strongIntensity); }
  void Vibrate(float duration, float intensity);
  void StopAllMotors();

  SimpleVibrationHandler* Handler() const { return vibrationHandler_.get(); }

 private:
  Engine::InputSystem* Devices() const;  // its world's input system, or null
  MemoryVibrationSettings memorySettings_;
  IVibrationSettings* save_ = &memorySettings_;
  std::unique_ptr<IVibrationSettings> recordSettings_;  // over the "Vibration" record
  std::unique_ptr<SimpleVibrationHandler> vibrationHandler_ = std::make_unique<SimpleVibrationHandler>();
  Engine::EventHandle sceneLoadedHandle_{};
  Engine::EventHandle sceneUnloadedHandle_{};
  bool duplicate_ = false;
};

}  // namespace Brannoch::Vibration

#pragma once
// The persistent input service: which of the three input types the player
// uses (touch stick, keyboard, gamepad), switched automatically when another
// device is touched, the movement vector the player reads every frame, and
// the player's rebound controls, kept in the save. An IMovementSource in its
// world's services (the tool's bot) gives the movement vector instead of the
// devices.
//
// The settings are the IInputSettings its world's services offer when it
// wakes (a test's stand-in), else the save manager's "Input" and "Input
// Bindings" records, else memory for this manager's life.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/scene/CurrentService.h"
#include "game/services/input/HighlightsParentBehavior.h"
#include "game/services/input/IInputManager.h"
#include "game/services/input/InputSettings.h"
#include "game/services/input/JoystickBehavior.h"

namespace Engine {
class InputSystem;
}

namespace Brannoch::Input {

class InputManager final : public Engine::Behaviour, public IInputManager {
  ENGINE_COMPONENT(InputManager)

 public:
  // The current world's surviving manager, or null; see Awake for duplicates.
  static constexpr Engine::CurrentService<InputManager> instance{};

  void Fields(Engine::FieldVisitor& v) override {
    v("highlightsParent", highlightsParent);
    v("inputAsset", inputAsset);
  }
  Engine::Ref<HighlightsParentBehavior> highlightsParent;
  std::string inputAsset = "input/input_actions.json";  // the action set "Input Asset"

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  // IInputManager
  InputType ActiveInput() const override { return activeInput_; }
  Engine::InputActionAsset* InputAsset() const override { return actions_.get(); }
  Engine::Vec2 MovementValue() const override { return movementValue_; }
  HighlightsParentBehavior* Highlights() const override { return highlightsParent.Get(); }
  Engine::EventHandle AddOnInputChanged(std::function<void(InputType, InputType)> handler) override {
    return onInputChanged.Add(std::move(handler));
  }
  void RemoveOnInputChanged(Engine::EventHandle handle) override { onInputChanged.Remove(handle); }
  void RegisterJoystick(UI::JoystickBehavior* joystick) override;
  void RemoveJoystick() override { joystick_.Reset(); }
  UI::JoystickBehavior* Joystick() const { return joystick_.Get(); }

  // Rebinding of keyboard and gamepad controls; stored in the save at once.
  bool Rebind(std::string_view actionPath, size_t bindingIndex, std::string_view part, std::string_view controlPath);
  void ResetBindings();

  Engine::Event<InputType, InputType> onInputChanged;

 private:
  Engine::InputSystem* Devices() const;  // its world's input system, or null
  void BuildActions();
  void SwitchTo(InputType type, const char* logLine);
  void SaveOverrides();
  static Engine::Vec2 Bounded(Engine::Vec2 value);  // at most length 1, zero when not finite

  std::shared_ptr<Engine::InputActionAsset> actions_;
  MemoryInputSettings memorySettings_;
  IInputSettings* save_ = &memorySettings_;
  std::unique_ptr<IInputSettings> recordSettings_;  // over the "Input" and "Input Bindings" records
  Engine::Ref<UI::JoystickBehavior> joystick_;
  InputType activeInput_ = InputType::Keyboard;
  Engine::Vec2 movementValue_;
  Engine::InputAction* movement_ = nullptr;
  Engine::EventHandle detectionHandle_{};
  bool duplicate_ = false;
  bool registered_ = false;
};

}  // namespace Brannoch::Input

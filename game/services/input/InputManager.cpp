/*
 * Runs one input service per world. Waking builds the action set, picks a settings store, applies
 * saved bindings and chooses the starting input type; enabling then hands the actions to the input
 * system. Each Update settles the active type before it computes the movement vector. Later
 * changes of type all pass through SwitchTo, whether they come from Update or from the gamepad
 * detection action.
 */
#include "game/services/input/InputManager.h"

#include <cmath>

#include "engine/content/AssetStore.h"
#include "engine/device/DeviceInfo.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/services/SaveRecordBindings.h"
#include "game/services/input/BuiltInInputActions.h"
#include "game/services/input/IMovementSource.h"

namespace Brannoch::Input {

void InputManager::Awake() {
  Engine::World& world = *GetWorld();
  // The first manager of a world serves for its whole life; one arriving later (a reloaded scene) removes itself.
  if (!world.Services().RegisterSole(*this)) {
    // Turns this object's later callbacks into no-ops; above all, OnDestroy must not unregister
    // the service entry, which belongs to the first manager.
    duplicate_ = true;
    Engine::Destroy(&GetGameObject());
    return;
  }
  world.DontDestroyOnLoad(GetGameObject());
  // The arrows' parent lives as long as the manager that shows and hides them.
  if (HighlightsParentBehavior* highlights = highlightsParent.Get()) {
    world.DontDestroyOnLoad(highlights->GetGameObject());
  }

  BuildActions();
  // save_ already points at the in-memory settings, so it stays usable without a null check when
  // no branch here replaces it.
  if (IInputSettings* settings = world.Services().Get<IInputSettings>()) {
    save_ = settings;
  } else if (auto* saves = world.Services().Get<Save::SaveManager>()) {
    auto* input = saves->GetSave<Save::InputSave>(Save::INPUT_SAVE_KEY);
    auto* bindings = saves->GetSave<Save::InputBindingsSave>(Save::INPUT_BINDINGS_SAVE_KEY);
    if (input != nullptr && bindings != nullptr) {
      recordSettings_ = std::make_unique<InputSaveSettings>(*input, *bindings);
      save_ = recordSettings_.get();
    }
  }
  const std::string overrides = save_->BindingOverrides();
  if (!overrides.empty()) {
    // Parsing without exceptions yields a discarded value for broken text, which counts as one
    // skipped binding. Saving afterwards replaces the stored text with what the action set now
    // holds.
    const Engine::Json saved = Engine::Json::parse(overrides, nullptr, false);
    const int skipped = saved.is_discarded() ? 1 : actions_->LoadBindingOverrides(saved);
    if (skipped > 0) {
      Engine::Log::Write(Engine::LogLevel::Warning, "input.bad_overrides",
                         std::to_string(skipped) + " saved control bindings could not be applied and were dropped");
      SaveOverrides();
    }
  }

  // Recomputed at every start: the stored type is overwritten.
  Engine::InputSystem* input = Devices();
  // A connected gamepad wins even on a touch device, which otherwise starts with the on-screen
  // stick.
  if (input != nullptr && input->IsGamepadConnected()) {
    activeInput_ = InputType::Gamepad;
  } else if (Engine::Device::UsesTouchInterface()) {
    activeInput_ = InputType::UIJoystick;
  } else {
    activeInput_ = InputType::Keyboard;
  }
  save_->SetActiveInput(static_cast<int32_t>(activeInput_));

  movement_ = actions_->FindAction("Gameplay/Movement");
  if (Engine::InputAction* detection = actions_->FindAction("GamepadDetection/Detection")) {
    detectionHandle_ = detection->performed.Add([this](Engine::InputAction&) {
      // Without this check, detection while the gamepad is already active would log, save and
      // notify listeners again.
      if (activeInput_ != InputType::Gamepad) SwitchTo(InputType::Gamepad, "Switching To Gamepad");
    });
  }
}

void InputManager::BuildActions() {
  // This text is reported only if ReadJson returns nothing; otherwise the strict parser is given
  // the string for its own reason.
  std::string error = "the file is missing or is not JSON";
  if (Engine::World* world = GetWorld()) {
    if (auto json = world->Assets().ReadJson(inputAsset)) actions_ = Engine::InputActionAsset::FromJsonStrict(*json, &error);
  }
  if (!actions_) {
    Engine::Log::Write(Engine::LogLevel::Error, "input.asset_broken",
                       "input actions '" + inputAsset + "' cannot be used (" + error + "); the built-in bindings are used");
    std::string builtInError;
    actions_ = Engine::InputActionAsset::FromJsonStrict(Engine::Json::parse(BUILT_IN_INPUT_ACTIONS), &builtInError);
  }
}

void InputManager::OnEnable() {
  if (duplicate_ || !actions_) return;
  actions_->Enable();
  if (Engine::InputSystem* input = Devices()) {
    input->AddActions(actions_.get());
    registered_ = true;
  }
}

void InputManager::OnDisable() {
  if (!actions_) return;
  actions_->Disable();
  if (registered_) {
    if (Engine::InputSystem* input = Devices()) input->RemoveActions(actions_.get());
    registered_ = false;
  }
}

void InputManager::OnDestroy() {
  if (duplicate_) return;
  GetWorld()->Services().Unregister(*this);
}

Engine::InputSystem* InputManager::Devices() const {
  const Engine::World* world = GetWorld();
  return world != nullptr ? world->Services().Get<Engine::InputSystem>() : nullptr;
}

void InputManager::RegisterJoystick(UI::JoystickBehavior* joystick) {
  // Null is stored too and detaches the current stick. A new stick is matched to the active type
  // at once, because SwitchTo reaches it only at the next change.
  joystick_ = joystick;
  if (joystick == nullptr) return;
  if (activeInput_ == InputType::UIJoystick) {
    joystick->Enable();
  } else {
    joystick->Disable();
  }
}

void InputManager::SwitchTo(InputType type, const char* logLine) {
  const InputType previous = activeInput_;
  Engine::Log::Info(logLine);
  activeInput_ = type;
  save_->SetActiveInput(static_cast<int32_t>(type));
  if (UI::JoystickBehavior* joystick = joystick_.Get()) {
    if (type == InputType::UIJoystick) {
      joystick->Enable();
    } else {
      joystick->Disable();
    }
  }
  if (HighlightsParentBehavior* highlights = highlightsParent.Get()) {
    if (type == InputType::UIJoystick) {
      highlights->DisableArrows();
    } else {
      highlights->EnableArrows();
    }
  }
  // Raised last, so a handler that queries the manager already sees the new type, and the stick
  // and arrows already match it.
  onInputChanged.Raise(previous, type);
}

void InputManager::Update() {
  if (duplicate_) return;
  const Engine::InputSystem* input = Devices();
  if (input != nullptr) {
    const Engine::InputDevices& devices = input->Devices();
    // A key pressed (not merely released) this frame.
    if (activeInput_ != InputType::Keyboard && devices.keyboard.changedThisFrame && devices.keyboard.AnyDown()) {
      SwitchTo(InputType::Keyboard, "Switching To Keyboard");
    }
    bool touchSwitch = false;
    // Tests the type as the keyboard check left it: on a touch device, a key press and a touch in
    // the same frame end on the on-screen stick. An unplugged gamepad falls back without waiting
    // for a touch.
    if (Engine::Device::UsesTouchInterface() && activeInput_ != InputType::UIJoystick) {
      if (activeInput_ == InputType::Gamepad && !input->IsGamepadConnected()) {
        touchSwitch = true;
      } else {
        touchSwitch = devices.touch.exists && devices.touch.changedThisFrame;
      }
    }
    if (touchSwitch) SwitchTo(InputType::UIJoystick, "Switching To UI Joystick");
  }
  const UI::JoystickBehavior* joystick = joystick_.Get();
  // Comes after the switches, so the vector belongs to the type active now. If that is the
  // on-screen stick but none is registered, the movement action is read instead.
  if (IMovementSource* source = GetWorld()->Services().Get<IMovementSource>()) {
    movementValue_ = Bounded(source->MovementValue());
  } else if (activeInput_ == InputType::UIJoystick && joystick != nullptr) {
    movementValue_ = joystick->Value();
  } else {
    movementValue_ = movement_ != nullptr ? movement_->ReadVector2() : Engine::Vec2{};
  }
}

Engine::Vec2 InputManager::Bounded(Engine::Vec2 value) {
  // Must come first: a NaN length fails the comparison below and would pass through unchanged. For
  // finite input, (3, 4) has squared length 25 and becomes (0.6, 0.8), while (0.3, 0.4) with 0.25
  // is returned as it is.
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) return {};
  // The devices never give more than full speed; neither may a stand-in.
  return value.SqrMagnitude() > 1.0f ? value.Normalized() : value;
}

bool InputManager::Rebind(std::string_view actionPath, size_t bindingIndex, std::string_view part,
                          std::string_view controlPath) {
  if (!actions_ || !actions_->SetBindingOverride(actionPath, bindingIndex, part, controlPath)) return false;
  SaveOverrides();
  return true;
}

void InputManager::ResetBindings() {
  if (!actions_) return;
  actions_->ClearBindingOverrides();
  SaveOverrides();
}

void InputManager::SaveOverrides() {
  const Engine::Json overrides = actions_->SaveBindingOverrides();
  // Having no overrides is stored as empty text, not as dumped JSON, so Awake skips parsing.
  save_->SetBindingOverrides(overrides.empty() ? std::string() : overrides.dump());
}

}  // namespace Brannoch::Input

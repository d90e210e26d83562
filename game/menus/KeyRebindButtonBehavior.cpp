/*
 * Runs a small two-state cycle for one key binding. BeginWaiting, called by the button's click,
 * puts the prompt on the label; Update then polls the devices until a key is pressed and hands it
 * to Accept, which rebinds or cancels and returns to the idle state. Redraw picks the label from
 * waiting_, so each change of that flag is made before Redraw is called.
 */
#include "game/menus/KeyRebindButtonBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/menus/MenuKit.h"
#include "game/services/input/InputManager.h"
#include "game/services/localization/LocalizationManager.h"

namespace Brannoch::UI {

// Cuts the four characters of "key/"; a path without that prefix is shown whole.
std::string KeyDisplayName(const std::string& keyPath) {
  return keyPath.starts_with("key/") ? keyPath.substr(4) : keyPath;
}

void KeyRebindButtonBehavior::Awake() {
  if (Engine::UI::Button* b = button.Get()) clickHandle_ = b->onClick.Add([this] { BeginWaiting(); });
}

void KeyRebindButtonBehavior::OnDestroy() {
  if (Engine::UI::Button* b = button.Get()) b->onClick.Remove(clickHandle_);
}

void KeyRebindButtonBehavior::OnDisable() {
  // The label is not redrawn here; OnEnable does that when the window is shown again, which
  // replaces the prompt with the key.
  waiting_ = false;  // a window closed while waiting keeps the old key
}

std::string KeyRebindButtonBehavior::BoundPath() const {
  const auto* input = GetWorld()->Services().Get<Input::InputManager>();
  const Engine::InputActionAsset* asset = input != nullptr ? input->InputAsset() : nullptr;
  const Engine::InputAction* action = asset != nullptr ? asset->FindAction(actionPath) : nullptr;
  // An empty result covers a missing service, asset or action as well as an index out of range:
  // with four bindings, 0 to 3 pass. Redraw shows it as "-".
  if (action == nullptr || bindingIndex < 0 || static_cast<size_t>(bindingIndex) >= action->bindings.size()) return {};
  const Engine::InputBinding& b = action->bindings[static_cast<size_t>(bindingIndex)];
  // A player's override counts only when it is not empty; otherwise the authored key stands.
  auto pick = [](const std::string& over, const std::string& authored) { return over.empty() ? authored : over; };
  if (part.empty()) return b.EffectivePath();
  if (part == "up") return pick(b.overrideUp, b.up);
  if (part == "down") return pick(b.overrideDown, b.down);
  if (part == "left") return pick(b.overrideLeft, b.left);
  if (part == "right") return pick(b.overrideRight, b.right);
  return {};
}

bool KeyRebindButtonBehavior::HoldsKeysThisFrame() const {
  // acceptedFrame_ starts at the largest 64-bit value, so no frame matches it before the first key
  // is accepted.
  return waiting_ || acceptedFrame_ == Engine::Time::FrameCount();
}

void KeyRebindButtonBehavior::Redraw() {
  Engine::UI::Text* label = keyLabel.Get();
  if (label == nullptr) return;
  if (waiting_) {
    auto* texts = GetWorld()->Services().Get<LocalizationManager>();
    label->SetText(texts != nullptr ? texts->Get(WAITING_KEY) : std::string(WAITING_KEY));
    return;
  }
  const std::string bound = BoundPath();
  label->SetText(bound.empty() ? "-" : KeyDisplayName(bound));
}

void KeyRebindButtonBehavior::BeginWaiting() {
  PlayButtonClick();
  waiting_ = true;
  // The key that pressed the button is not the one to bind.
  waitingSince_ = Engine::Time::FrameCount();
  Redraw();
}

void KeyRebindButtonBehavior::Update() {
  // A click in frame 100 sets waitingSince_ to 100, and keys are read from frame 101 on.
  if (!waiting_ || Engine::Time::FrameCount() == waitingSince_) return;
  const Engine::InputSystem* devices = Engine::InputSystem::Current();
  if (devices == nullptr) return;
  const std::string key = Engine::KeyPressedThisFrame(devices->Devices());
  if (!key.empty()) Accept(key);
}

void KeyRebindButtonBehavior::Accept(const std::string& keyPath) {
  if (!waiting_) return;
  // Cleared first, so that Redraw below shows the bound key and not the prompt. The frame is noted
  // for the cancel key too, which keeps it from HoldsKeysThisFrame's callers as a key of their
  // own.
  waiting_ = false;
  acceptedFrame_ = Engine::Time::FrameCount();
  if (keyPath != CANCEL_KEY_PATH) {
    auto* input = GetWorld()->Services().Get<Input::InputManager>();
    if (input == nullptr || !input->Rebind(actionPath, static_cast<size_t>(bindingIndex), part, keyPath)) {
      Engine::Log::Write(Engine::LogLevel::Warning, "menu.rebind_refused",
                         "Settings: '" + keyPath + "' could not be bound to " + actionPath + " " +
                             std::to_string(bindingIndex) + " " + part + "; the old key is kept");
    }
  }
  Redraw();
  FocusControl(button.Get());
}

}  // namespace Brannoch::UI

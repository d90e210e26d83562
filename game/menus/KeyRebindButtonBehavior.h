#pragma once
// One rebindable key in the settings: the button shows the key bound now;
// pressed, it waits for the next key and binds it (Escape gives up). The
// input service stores the binding in the save at once, so it holds after a
// restart; "reset" puts the shipped keys back.
//
// It binds a keyboard binding of an action, or one part of a 2D composite
// ("up", "down", "left", "right" of "Gameplay/Movement").
#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Brannoch::UI {

class KeyRebindButtonBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(KeyRebindButtonBehavior)

 public:
  static constexpr std::string_view WAITING_KEY = "ui_press_key";  // the label while waiting
  static constexpr std::string_view CANCEL_KEY_PATH = "key/Escape";

  // Authored.
  Engine::Ref<Engine::UI::Button> button;
  Engine::Ref<Engine::UI::Text> keyLabel;  // the key bound now
  std::string actionPath = "Gameplay/Movement";
  int32_t bindingIndex = 3;
  std::string part;  // "" for a plain binding; up, down, left or right of a composite

  void Fields(Engine::FieldVisitor& v) override {
    v("button", button);
    v("keyLabel", keyLabel);
    v("actionPath", actionPath);
    v("bindingIndex", bindingIndex);
    v("part", part);
  }

  bool IsWaiting() const { return waiting_; }
  // Waiting, or just done with a key this frame: that key (Escape above all)
  // is not also the window's "Back".
  bool HoldsKeysThisFrame() const;
  // The key path bound now ("key/W"), or "" when the binding does not exist.
  std::string BoundPath() const;
  void BeginWaiting();
  // Binds `keyPath` as if it had been pressed while waiting.
  void Accept(const std::string& keyPath);
  void Redraw();

  void Awake() override;
  void OnEnable() override { Redraw(); }
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::EventHandle clickHandle_;
  uint64_t waitingSince_ = 0;
  uint64_t acceptedFrame_ = UINT64_MAX;
  bool waiting_ = false;
};

// "key/Left Shift" -> "Left Shift"; what a key path shows on a button.
std::string KeyDisplayName(const std::string& keyPath);

}  // namespace Brannoch::UI

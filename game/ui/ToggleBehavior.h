#pragma once
// An on/off switch drawn as one image with two sprites (the pause window's
// sound, music and vibration). It is a plain button underneath, so it takes
// focus, clicks, taps and submits like every other button, and the
// navigation arrows find it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Brannoch::UI {

class ToggleBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(ToggleBehavior)

 public:
  Engine::Ref<Engine::UI::Image> toggleImage;
  std::string onSprite;
  std::string offSprite;
  Engine::Ref<Engine::UI::Button> toggleButton;

  void Fields(Engine::FieldVisitor& v) override {
    v("toggleImage", toggleImage);
    v("onSprite", onSprite);
    v("offSprite", offSprite);
    v("toggleButton", toggleButton);
  }

  // Raised with the new value by every SetToggle, a click's included.
  Engine::Event<bool> onChanged;

  bool IsOn() const { return isOn_; }
  // Stores and shows the value, then raises onChanged (also when called from code).
  void SetToggle(bool value);
  // Stores and shows the value without telling anyone: what a window does
  // when it shows a setting as it stands, so showing it never rewrites it.
  void ShowValue(bool value);
  // Gives the toggle's button the UI focus.
  void Select();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
  bool isOn_ = false;
  Engine::EventHandle clickHandle_;
};

}  // namespace Brannoch::UI

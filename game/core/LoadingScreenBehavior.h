#pragma once
// The loading screen's progress bar: a filled image that follows the scene
// change the game controller runs, full when the scene being loaded is ready
// to take over (its load waits at 90 percent until it may activate).
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brannoch {

class LoadingScreenBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(LoadingScreenBehavior)

 public:
  Engine::Ref<Engine::UI::Image> progressBar;   // a Filled image; its fillAmount is set
  Engine::Ref<Engine::UI::Text> progressLabel;  // may be absent: "42%"

  void Fields(Engine::FieldVisitor& v) override {
    v("progressBar", progressBar);
    v("progressLabel", progressLabel);
  }

  // 0 to 1 as shown now.
  float Shown() const { return shown_; }

  void Start() override;
  void Update() override;

 private:
  void Show(float fraction);
  float shown_ = -1.0f;
  int shownPercent_ = -1;
};

}  // namespace Brannoch

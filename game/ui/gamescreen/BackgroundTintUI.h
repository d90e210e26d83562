#pragma once
// The dimming layer behind a window that stops the game: a full-screen image
// faded to its authored alpha on real time (the game's clock stands still
// meanwhile) and switched off once faded out, so it blocks no pointer then.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::UI {

class BackgroundTintUI final : public Engine::Behaviour {
  ENGINE_COMPONENT(BackgroundTintUI)

 public:
  Engine::Ref<Engine::UI::Image> image;  // full screen
  float alpha = 0.6f;                    // shown alpha, 0..1
  float duration = 0.3f;                 // fade, real seconds

  void Fields(Engine::FieldVisitor& v) override {
    v("image", image);
    v("alpha", alpha);
    v("duration", duration);
  }
  void OnDisable() override;

  void Show(bool instantly);
  void Hide(bool instantly);
  // Shown or fading in (for tests and the game screen).
  bool IsShown() const { return shown_; }

 private:
  Easing::IEasingCoroutine alphaCoroutine_;
  bool shown_ = false;
};

}  // namespace Brannoch::UI

#pragma once
// The run's clock on the game screen: the stage timeline's time as "mm:ss"
// (hours are folded into the minutes) while it plays. The text is rewritten
// only when the shown second changes, so a still clock costs no text layout.
// Show and Hide fade it on game time (the boss fight's warning hides it).
//
// The stage record's `time` is kept by the stage controller, not here: the
// run must be resumable even in a scene whose game screen has no clock.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/services/easing/EasingManager.h"  // IEasingCoroutine members need the manager complete
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::UI {

class UITimer final : public Engine::Behaviour {
  ENGINE_COMPONENT(UITimer)

 public:
  static constexpr float FADE_DURATION = 0.3f;  // seconds of game time

  Engine::Ref<Engine::UI::Text> timerText;

  void Fields(Engine::FieldVisitor& v) override { v("timerText", timerText); }
  void Update() override;

  // Activates and fades the text in; Hide fades it out, then deactivates.
  void Show();
  void Hide();

  // "mm:ss" of whole seconds; negative or non-finite times read 00:00, and
  // minutes stop at 999 so the text keeps its width.
  static std::string Format(double seconds);

 private:
  void StopFade();
  Easing::IEasingCoroutine alphaCoroutine_;
  int64_t lastSeconds_ = -1;
};

}  // namespace Brannoch::UI

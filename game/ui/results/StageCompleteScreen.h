#pragma once
// The screen shown when the stage's timeline reaches its end: a fanfare and
// one button back to the main menu (which banks the run's gold). The game
// stands still behind it (the screen takes a time-scale hold while shown)
// and it fades on real time. The button answers once per showing.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/StringHash.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/easing/EasingManager.h"  // IEasingCoroutine members need the manager complete
#include "game/services/easing/IEasingCoroutine.h"
#include "game/ui/WindowButtonsLock.h"

namespace Brannoch::UI {

class StageCompleteScreen final : public Engine::Behaviour {
  ENGINE_COMPONENT(StageCompleteScreen)

 public:
  static constexpr float FADE_DURATION = 0.3f;  // seconds of real time
  static constexpr int32_t STAGE_COMPLETE_HASH = Engine::StringHash("Stage Complete");

  Engine::Ref<Engine::UI::Canvas> canvas;
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::UI::Button> button;

  void Fields(Engine::FieldVisitor& v) override {
    v("canvas", canvas);
    v("canvasGroup", canvasGroup);
    v("button", button);
  }

  // `onFinish` runs when the fade in (or out) has ended.
  void Show(std::function<void()> onFinish = {});
  void Hide(std::function<void()> onFinish = {});
  // The button: back to the main menu.
  void Continue();
  bool IsShown() const { return shown_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Focus();
  void StopListeningForInputChanges();
  void RunFinished();

  bool shown_ = false;
  bool hiding_ = false;
  WindowButtonsLock lock_;
  std::function<void()> onFinish_;
  Easing::IEasingCoroutine fade_;
  Engine::EventHandle clickHandle_, inputChangedHandle_;
};

}  // namespace Brannoch::UI

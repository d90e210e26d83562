#pragma once
// The screen shown when the hero dies: Revive (when a revive is on offer)
// and Exit to the main menu. The game stands still behind it (the screen
// takes a time-scale hold while shown) and it fades on real time.
//
// A revive by the permanent upgrade is granted at once; one by a rewarded
// advertisement is asked of the platform and granted when the platform
// reports the reward. Either way the screen fades out and then asks the
// stage controller to revive the hero. Revive and Exit answer once per
// showing; a reward that arrives when no request of this showing is pending
// (a second report, a report after Exit) is ignored.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/services/easing/EasingManager.h"  // IEasingCoroutine members need the manager complete
#include "game/services/easing/IEasingCoroutine.h"
#include "game/services/input/InputType.h"
#include "game/services/localization/LocalizedText.h"
#include "game/ui/WindowButtonsLock.h"
#include "game/ui/results/ReviveOffer.h"

namespace Brannoch::UI {

class StageFailedScreen final : public Engine::Behaviour {
  ENGINE_COMPONENT(StageFailedScreen)

 public:
  static constexpr float FADE_DURATION = 0.3f;  // seconds of real time
  static constexpr const char* REVIVE_KEY = "ui_Revive";
  static constexpr const char* REVIVE_FALLBACK = "REVIVE";
  static constexpr const char* WATCH_AD_KEY = "ui_watch_ad";
  static constexpr const char* WATCH_AD_FALLBACK = "WATCH AD";

  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::UI::Button> reviveButton;
  Engine::Ref<Engine::UI::Button> exitButton;
  Engine::Ref<Engine::UI::Text> reviveButtonText;  // may be absent
  Engine::Ref<Engine::UI::Canvas> canvas;
  Engine::Ref<LocalizedText> reviveButtonLoc;  // may be absent: the fallback text is written instead

  void Fields(Engine::FieldVisitor& v) override {
    v("canvasGroup", canvasGroup);
    v("reviveButton", reviveButton);
    v("exitButton", exitButton);
    v("reviveButtonText", reviveButtonText);
    v("canvas", canvas);
    v("reviveButtonLoc", reviveButtonLoc);
  }

  void Show();
  void Hide(std::function<void()> onFinish = {});
  // The buttons.
  void Revive();
  void Exit();

  bool FreeReviveUsed() const { return freeReviveUsed_; }
  bool AdReviveUsed() const { return adReviveUsed_; }
  bool IsShown() const { return shown_; }
  // What the screen offers now, as it showed it.
  ReviveKind Offered() const { return offered_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  ReviveState CurrentState() const;
  void Offer();
  void OnAdRewarded(uint32_t request);
  void Revived();
  void FinishHiding();
  void StopListeningForInputChanges();
  static void PlayClick();

  bool freeReviveUsed_ = false;
  bool adReviveUsed_ = false;
  bool shown_ = false;
  bool hiding_ = false;
  bool adRequestPending_ = false;
  uint32_t adRequest_ = 0;  // the request a reward must answer
  ReviveKind offered_ = ReviveKind::None;
  WindowButtonsLock lock_;
  std::function<void()> onHidden_;
  Easing::IEasingCoroutine fade_;
  Engine::EventHandle reviveHandle_, exitHandle_, inputChangedHandle_;
};

}  // namespace Brannoch::UI

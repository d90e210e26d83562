/*
 * Runs the screen from Show to either Exit or a granted revive. Show asks Offer which revive to
 * present; Revive then grants the upgrade's at once or sends a numbered request for an ad, whose
 * reward comes back through OnAdRewarded. Both grants mark their revive as used and pass the
 * resurrection to Hide, which runs it from FinishHiding after the fade. The two used flags are not
 * reset here, so they last as long as this component, across showings.
 */
#include "game/ui/results/StageFailedScreen.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/core/TimeScaleHolds.h"
#include "game/meta/IUpgradeValues.h"
#include "game/platform/PlatformMonetization.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/input/IInputManager.h"

namespace Brannoch::UI {

namespace Ext = Easing::EasingExtensions;

void StageFailedScreen::Awake() {
  if (Engine::UI::Button* button = reviveButton.Get()) reviveHandle_ = button->onClick.Add([this] { Revive(); });
  if (Engine::UI::Button* button = exitButton.Get()) exitHandle_ = button->onClick.Add([this] { Exit(); });
}

void StageFailedScreen::OnDestroy() {
  Ext::StopIfExists(fade_);
  StopListeningForInputChanges();
  TimeScaleHolds::Release(this);
  adRequestPending_ = false;
  if (Engine::UI::Button* button = reviveButton.Get()) button->onClick.Remove(reviveHandle_);
  if (Engine::UI::Button* button = exitButton.Get()) button->onClick.Remove(exitHandle_);
}

// Built afresh for each offer and each press, since ad readiness can change while the screen is
// up. Missing upgrade values count as not bought, and readiness is asked for only where rewarded
// ads are supported.
ReviveState StageFailedScreen::CurrentState() const {
  const IUpgradeValues* upgrades = FindUpgradeValues();
  ReviveState state;
  state.upgradeBought = upgrades != nullptr && upgrades->IsUpgradeAquired(UpgradeType::Revive);
  state.freeReviveUsed = freeReviveUsed_;
  state.adAvailable = PlatformMonetization::SupportsRewardedAds() && PlatformMonetization::IsReviveAdReady();
  state.adReviveUsed = adReviveUsed_;
  return state;
}

void StageFailedScreen::Show() {
  Ext::StopIfExists(fade_);
  GetGameObject().SetActive(true);
  if (Engine::UI::Canvas* layer = canvas.Get()) layer->SetEnabled(true);
  shown_ = true;
  hiding_ = false;
  // A Show that interrupts a fade out discards that Hide's callback, so a resurrection waiting
  // there does not run.
  onHidden_ = {};
  TimeScaleHolds::Take(this);
  Engine::UI::CanvasGroup* group = canvasGroup.Get();
  lock_.Unlock(group);
  if (group != nullptr) {
    group->alpha = 0.0f;
    fade_ = Ext::DoAlpha(*group, 1.0f, FADE_DURATION).SetUnscaledTime(true);
  }
  Offer();
  StopListeningForInputChanges();
  if (Input::IInputManager* input = GameController::InputManager()) {
    const Engine::Ref<StageFailedScreen> self(this);
    inputChangedHandle_ = input->AddOnInputChanged([self](Input::InputType previous, Input::InputType) {
      // A keyboard or gamepad player starts from a focused button.
      StageFailedScreen* screen = self.Get();
      if (screen != nullptr && screen->shown_ && !screen->hiding_ && previous == Input::InputType::UIJoystick) {
        screen->Offer();
      }
    });
  }
}

// Picks the button's label and the focus from the current state. With the upgrade bought and ads
// ready, the first death shows REVIVE_KEY, the second WATCH_AD_KEY, and the third hides the button
// and focuses Exit. The plain text is written only when there is no localized label.
void StageFailedScreen::Offer() {
  offered_ = OfferedRevive(CurrentState());
  Engine::UI::Button* revive = reviveButton.Get();
  Engine::UI::Button* focus = exitButton.Get();
  if (revive != nullptr) {
    revive->GetGameObject().SetActive(offered_ != ReviveKind::None);
    if (offered_ != ReviveKind::None) {
      const bool free = offered_ == ReviveKind::Upgrade;
      if (LocalizedText* localized = reviveButtonLoc.Get()) {
        localized->key = free ? REVIVE_KEY : WATCH_AD_KEY;
        localized->Refresh();
      } else if (Engine::UI::Text* text = reviveButtonText.Get()) {
        text->SetText(free ? REVIVE_FALLBACK : WATCH_AD_FALLBACK);
      }
      focus = revive;
    }
  }
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current(); events != nullptr && focus != nullptr) {
    events->SetSelected(focus);
  }
}

void StageFailedScreen::Revive() {
  // The lock is only looked at here, not taken: an ad may be closed without a reward, and both
  // buttons must still answer then.
  if (!shown_ || hiding_ || lock_.IsLocked()) return;
  PlayClick();
  const ReviveState state = CurrentState();
  if (state.upgradeBought && !freeReviveUsed_) {
    lock_.TryTake(canvasGroup.Get());
    // Marked before the fade, so the next showing no longer offers it.
    freeReviveUsed_ = true;
    Hide([] { StageController::ResurrectPlayer(); });
    return;
  }
  if (adReviveUsed_) return;
  // A new request replaces one the viewer abandoned (closed the ad early):
  // only the newest request's reward counts.
  const uint32_t request = ++adRequest_;
  // Set before the platform is called, so a reward reported from inside that call is still
  // accepted. If request 1 was abandoned and a second press made request 2, a late reward for 1
  // fails the number check.
  adRequestPending_ = true;
  const Engine::Ref<StageFailedScreen> self(this);
  const bool showing = PlatformMonetization::ShowReviveAd([self, request] {
    if (StageFailedScreen* screen = self.Get()) screen->OnAdRewarded(request);
  });
  // Pending is checked again because the callback may already have run inside the call and settled
  // the request.
  if (!showing && adRequestPending_ && request == adRequest_) {
    adRequestPending_ = false;
    Engine::Log::Write(Engine::LogLevel::Warning, "revive.ad_refused",
                       "[StageFailedScreen] Rewarded revive tak dapat dibuka.");
  }
}

void StageFailedScreen::OnAdRewarded(uint32_t request) {
  if (!adRequestPending_ || request != adRequest_ || !shown_ || hiding_ || lock_.IsLocked()) {
    Engine::Log::Write(Engine::LogLevel::Info, "revive.reward_ignored",
                       "StageFailedScreen: a revive reward arrived with no request of this screen pending; ignored");
    return;
  }
  // Cleared first, so a repeat of the same report is turned away by the check above.
  adRequestPending_ = false;
  adReviveUsed_ = true;
  lock_.TryTake(canvasGroup.Get());
  Hide([] { StageController::ResurrectPlayer(); });
}

void StageFailedScreen::Exit() {
  if (!shown_ || hiding_ || !lock_.TryTake(canvasGroup.Get())) return;
  PlayClick();
  adRequestPending_ = false;
  StopListeningForInputChanges();
  TimeScaleHolds::Release(this);
  StageController::ReturnToMainMenu();
}

void StageFailedScreen::Hide(std::function<void()> onFinish) {
  if (!shown_ || hiding_) return;
  hiding_ = true;
  // An ad still pending loses its claim once the screen starts to leave.
  adRequestPending_ = false;
  // The result is ignored: the revive paths already hold the lock, and a direct Hide takes it
  // here.
  lock_.TryTake(canvasGroup.Get());
  onHidden_ = std::move(onFinish);
  Ext::StopIfExists(fade_);
  Engine::UI::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) {
    FinishHiding();
    return;
  }
  const Engine::Ref<StageFailedScreen> self(this);
  fade_ = Ext::DoAlpha(*group, 0.0f, FADE_DURATION).SetUnscaledTime(true).SetOnFinish([self] {
    if (StageFailedScreen* screen = self.Get()) screen->FinishHiding();
  });
}

void StageFailedScreen::FinishHiding() {
  // Does nothing if a Show has cancelled the hiding in the meantime.
  if (!hiding_) return;
  hiding_ = false;
  shown_ = false;
  StopListeningForInputChanges();
  GetGameObject().SetActive(false);
  TimeScaleHolds::Release(this);
  // The callback runs after the hold is released and the object is inactive, so the hero is
  // revived with this screen no longer stopping time.
  std::function<void()> finished = std::move(onHidden_);
  onHidden_ = {};
  if (finished) finished();
}

void StageFailedScreen::StopListeningForInputChanges() {
  if (inputChangedHandle_.IsNull()) return;
  if (Input::IInputManager* input = GameController::InputManager()) input->RemoveOnInputChanged(inputChangedHandle_);
  inputChangedHandle_ = {};
}

void StageFailedScreen::PlayClick() {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) {
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
  }
}

}  // namespace Brannoch::UI

/*
 * Fades one image in and out. Show and Hide first stop the running fade, so an old one cannot work
 * against the new one or switch the image off late. shown_ changes at the call, not when the fade
 * ends, and does so even without an image.
 */
#include "game/ui/gamescreen/BackgroundTintUI.h"

#include "game/services/easing/EasingExtensions.h"

namespace Brannoch::UI {

void BackgroundTintUI::OnDisable() {
  Easing::EasingExtensions::StopIfExists(alphaCoroutine_);
}

void BackgroundTintUI::Show(bool instantly) {
  Easing::EasingExtensions::StopIfExists(alphaCoroutine_);
  shown_ = true;
  Engine::UI::Image* tint = image.Get();
  if (tint == nullptr) return;
  tint->SetEnabled(true);
  if (instantly || !(duration > 0.0f)) {
    tint->color.a = alpha;
    return;
  }
  alphaCoroutine_ = Easing::EasingExtensions::DoAlpha(*tint, alpha, duration).SetUnscaledTime(true);
}

void BackgroundTintUI::Hide(bool instantly) {
  Easing::EasingExtensions::StopIfExists(alphaCoroutine_);
  shown_ = false;
  Engine::UI::Image* tint = image.Get();
  if (tint == nullptr) return;
  if (instantly || !(duration > 0.0f)) {
    tint->color.a = 0.0f;
    tint->SetEnabled(false);
    return;
  }
  // The finish callback holds a Ref, not the raw pointer, so an image destroyed during the fade is
  // skipped.
  const Engine::Ref<Engine::UI::Image> target(tint);
  alphaCoroutine_ =
      Easing::EasingExtensions::DoAlpha(*tint, 0.0f, duration).SetUnscaledTime(true).SetOnFinish([target] {
        if (Engine::UI::Image* i = target.Get()) i->SetEnabled(false);
      });
}

}  // namespace Brannoch::UI

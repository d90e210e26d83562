/*
 * Shows the stage timeline's time as minutes and seconds, and fades the text in and out. Update
 * rewrites the text only when the whole second changes. Show and Hide share one fade handle, and
 * each stops the running fade before starting its own.
 */
#include "game/ui/UITimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/timeline/PlayableDirector.h"
#include "game/core/StageController.h"
#include "game/services/easing/EasingExtensions.h"

namespace Brannoch::UI {

std::string UITimer::Format(double seconds) {
  constexpr double MAX_SHOWN = 999.0 * 60.0 + 59.0;
  const double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, MAX_SHOWN) : 0.0;
  // Rounded down, so a second shows once it is complete: 3725.9 becomes 3725 and reads 62:05.
  const auto whole = static_cast<int64_t>(std::floor(clamped));
  char text[48];  // room for any two numbers, though minutes stop at 999
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(whole / 60),
                static_cast<long long>(whole % 60));
  return text;
}

void UITimer::Update() {
  Engine::UI::Text* text = timerText.Get();
  const Engine::PlayableDirector* director = StageController::Director();
  // A paused timeline (a boss fight) keeps its time; a stopped one has
  // rewound, and the clock keeps showing where the run ended.
  if (text == nullptr || director == nullptr || director->State() != Engine::PlayState::Playing) return;
  const double time = director->Time();
  // NaN, infinite and negative times count as 0, and the cap keeps the cast in range.
  const int64_t second = std::isfinite(time) && time > 0.0 ? static_cast<int64_t>(std::min(time, 1e9)) : 0;
  if (second == lastSeconds_) return;
  lastSeconds_ = second;
  text->SetText(Format(time));
}

void UITimer::StopFade() {
  Easing::EasingExtensions::StopIfExists(alphaCoroutine_);
}

void UITimer::Show() {
  // A fade-out left running would switch the object off at its end, after it was shown again.
  StopFade();
  GetGameObject().SetActive(true);
  if (Engine::UI::Text* text = timerText.Get()) {
    alphaCoroutine_ = Easing::EasingExtensions::DoAlpha(*text, 1.0f, FADE_DURATION);
  }
}

void UITimer::Hide() {
  StopFade();
  Engine::UI::Text* text = timerText.Get();
  if (text == nullptr) {
    GetGameObject().SetActive(false);
    return;
  }
  // The fade may outlast this timer, so its end goes through a reference that is checked, not
  // through this.
  const Engine::Ref<UITimer> self(this);
  alphaCoroutine_ = Easing::EasingExtensions::DoAlpha(*text, 0.0f, FADE_DURATION).SetOnFinish([self] {
    if (UITimer* timer = self.Get()) timer->GetGameObject().SetActive(false);
  });
}

}  // namespace Brannoch::UI

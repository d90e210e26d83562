#include "game/core/LoadingScreenBehavior.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

namespace Brannoch {

void LoadingScreenBehavior::Start() {
  Show(0.0f);
}

void LoadingScreenBehavior::Update() {
  if (!GameController::IsLoading()) return;  // the last value stays until the screen goes
  const float progress = GameController::LoadingProgress() / GameController::ACTIVATION_PROGRESS;
  // Never backwards: one change may load more than one scene.
  Show(std::max(shown_, std::clamp(progress, 0.0f, 1.0f)));
}

void LoadingScreenBehavior::Show(float fraction) {
  if (fraction == shown_) return;
  shown_ = fraction;
  if (Engine::UI::Image* bar = progressBar.Get()) bar->fillAmount = fraction;
  const int percent = static_cast<int>(std::lround(fraction * 100.0f));
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  if (Engine::UI::Text* label = progressLabel.Get()) label->SetText(std::to_string(percent) + "%");
}

}  // namespace Brannoch

/*
 * Shows progress by setting a mask's right padding from a stored fraction. SetProgress stores the
 * value and applies it; LateUpdate compares the mask's width with the one last used and applies
 * the stored value again when they differ.
 */
#include "game/player/ExperienceUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Brannoch {

void ExperienceUI::Awake() { GetWorld()->Services().Register(*this); }

void ExperienceUI::OnDestroy() {
  if (Engine::World* world = GetWorld()) world->Services().Unregister(*this);
}

void ExperienceUI::SetProgress(float progress) {
  // NaN is handled first because clamp would hand it back unchanged.
  progress_ = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
  ApplyProgress();
}

void ExperienceUI::LateUpdate() {
  // Until the first SetProgress the authored insets stand.
  if (appliedWidth_ < 0.0f) return;
  Engine::UI::RectMask* mask = rectMask.Get();
  if (mask == nullptr) return;
  auto* rect = mask->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  if (rect != nullptr && rect->GetRect().width != appliedWidth_) ApplyProgress();
}

void ExperienceUI::ApplyProgress() {
  Engine::UI::RectMask* mask = rectMask.Get();
  if (mask == nullptr) return;
  auto* rect = mask->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  if (rect == nullptr) return;
  appliedWidth_ = rect->GetRect().width;
  // At progress 0.25 and a width of 200 the inset is 150.
  mask->padding.right = (1.0f - progress_) * appliedWidth_;
}

void ExperienceUI::SetLevelText(int32_t levelNumber) {
  if (Engine::UI::Text* text = levelText.Get()) text->SetText("LVL " + std::to_string(levelNumber));
}

}  // namespace Brannoch

/*
 * Moves the rect horizontally along a sine of the time since start; each frame is computed anew
 * from the position stored in Start, so the sway never drifts.
 */
#include "game/menus/UIPanParallax.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

void UIPanParallax::Start() {
  if (auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>()) startPos_ = rect->AnchoredPosition();
}

void UIPanParallax::Update() {
  auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>();
  if (rect == nullptr) return;
  const float sway = distance * static_cast<float>(std::sin(Engine::Time::TimeSinceStart() * speed));
  rect->SetAnchoredPosition(startPos_ + Engine::Vec2{sway, 0.0f});
}

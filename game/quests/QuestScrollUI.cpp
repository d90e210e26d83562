/*
 * Moves and turns an arrow icon towards a target. LateUpdate converts the target's world position
 * to a 0..1 viewport position, Place converts that to an offset from the canvas centre and an
 * angle, and the icon receives both. Show and Hide keep the flag that LateUpdate tests in step
 * with the icon's active state. The target is set separately; without one the icon stays where it
 * was.
 */
#include "game/quests/QuestScrollUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/scene/World.h"

namespace Game::Quests {

namespace {

constexpr float RADIANS_TO_DEGREES = 57.2957795f;

}  // namespace

void QuestScrollUI::Fields(Engine::FieldVisitor& v) {
  v("icon", icon);
  v("worldCamera", worldCamera);
  v("edgePadding", edgePadding);
}

void QuestScrollUI::Awake() {
  registered_ = GetWorld()->Services().RegisterSole<IQuestArrow>(*this);
  if (Engine::UI::RectTransform* i = icon.Get()) i->GetGameObject().SetActive(false);
}

void QuestScrollUI::OnDestroy() {
  if (registered_) GetWorld()->Services().Unregister<IQuestArrow>(*this);
}

void QuestScrollUI::Show() {
  isVisible_ = true;
  if (Engine::UI::RectTransform* i = icon.Get()) i->GetGameObject().SetActive(true);
}

void QuestScrollUI::Hide() {
  isVisible_ = false;
  if (Engine::UI::RectTransform* i = icon.Get()) i->GetGameObject().SetActive(false);
}

// For viewport (1.5, 0.5), size 1000 x 600 and padding 50, the point is (1500, 300), the direction
// from the centre is (1, 0) and k is 450, so the result is (450, 0) at 0 degrees.
Engine::Vec2 QuestScrollUI::Place(Engine::Vec2 viewport, Engine::Vec2 size, float padding, float& degrees) {
  const Engine::Vec2 half = size * 0.5f;
  const Engine::Vec2 point{viewport.x * size.x, viewport.y * size.y};
  Engine::Vec2 at;
  if (viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f) {
    // std::clamp needs its upper bound no smaller than the lower one, hence the inner max. With a
    // width of 80 and padding 50 both bounds become 50.
    at = {std::clamp(point.x, padding, std::max(padding, size.x - padding)),
          std::clamp(point.y, padding, std::max(padding, size.y - padding))};
  } else {
    Engine::Vec2 d = point - half;
    // On a canvas of almost no size the point and the centre coincide and give no direction to
    // normalize; up is used instead.
    if (d.SqrMagnitude() < 1e-4f) d = {0.0f, 1.0f};
    d = d.Normalized();
    const float dx = std::fabs(d.x) > 0.0f ? d.x : 1e-4f;
    const float dy = std::fabs(d.y) > 0.0f ? d.y : 1e-4f;
    // The smaller distance is the padded edge that the ray from the centre meets first.
    const float k = std::min(std::fabs((half.x - padding) / dx), std::fabs((half.y - padding) / dy));
    at = half + d * k;
  }
  Engine::Vec2 v = at - half;
  // An icon at the centre has no direction, so it gets 0 degrees.
  if (v.SqrMagnitude() < 1e-4f) v = {1.0f, 0.0f};
  degrees = std::atan2(v.y, v.x) * RADIANS_TO_DEGREES;
  return at - half;
}

void QuestScrollUI::LateUpdate() {
  Engine::UI::RectTransform* i = icon.Get();
  Engine::GameObject* target = target_.Get();
  if (!isVisible_ || i == nullptr || target == nullptr) return;
  Engine::Camera* camera = worldCamera.Get() != nullptr ? worldCamera.Get() : Engine::Camera::Main();
  Engine::UI::RectTransform* screen = i->ParentRect();
  if (camera == nullptr || screen == nullptr) return;
  const Engine::Rect view = camera->ViewRect();
  // Guards the divisions below; written as a negated comparison so that NaN also returns.
  if (!(view.width > 0.0f) || !(view.height > 0.0f)) return;
  const Engine::Vec3 world = target->GetTransform().Position();
  const Engine::Vec2 viewport{(world.x - view.x) / view.width, (world.y - view.y) / view.height};
  float degrees = 0.0f;
  const Engine::Vec2 at = Place(viewport, screen->Size(), edgePadding, degrees);
  // The icon is anchored at the screen's centre.
  i->SetAnchoredPosition(at);
  i->GetTransform().SetRotation(degrees);
}

}  // namespace Game::Quests

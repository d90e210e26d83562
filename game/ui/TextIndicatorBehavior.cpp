#include "game/ui/TextIndicatorBehavior.h"

#include <string>

#include "engine/core/GameObject.h"

namespace Brannoch::UI {

Engine::UI::RectTransform* TextIndicatorBehavior::Rect() {
  if (Engine::UI::RectTransform* r = rectTransform.Get()) return r;
  Engine::UI::RectTransform* own = GetGameObject().GetComponent<Engine::UI::RectTransform>();
  rectTransform = own;
  return own;
}

void TextIndicatorBehavior::SetText(std::string_view text) {
  // Damage numbers are a few digits: the strings stay in place, no allocation.
  if (Engine::UI::Text* fill = textComponent.Get()) fill->SetText(std::string(text));
  for (const Engine::Ref<Engine::UI::Text>& layer : outlineTexts) {
    if (Engine::UI::Text* t = layer.Get()) t->SetText(std::string(text));
  }
}

std::string_view TextIndicatorBehavior::ShownText() const {
  const Engine::UI::Text* fill = textComponent.Get();
  return fill != nullptr ? std::string_view(fill->GetText()) : std::string_view();
}

void TextIndicatorBehavior::SetAnchors(Engine::Vec2 viewportPosition) {
  if (Engine::UI::RectTransform* r = Rect()) r->SetAnchors(viewportPosition, viewportPosition);
}

void TextIndicatorBehavior::SetPosition(Engine::Vec2 position) {
  if (Engine::UI::RectTransform* r = Rect()) r->SetAnchoredPosition(position);
}

void TextIndicatorBehavior::SetScale(float scale) {
  // Most of a number's life is on the flat part of its scale curve: an
  // unchanged scale leaves the transforms below clean.
  Engine::Transform& t = GetTransform();
  const Engine::Vec3 now = t.LocalScale();
  if (now.x == scale && now.y == scale && now.z == scale) return;
  t.SetLocalScale({scale, scale, scale});
}

void TextIndicatorBehavior::SetAlpha(float alpha) {
  if (Engine::UI::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

void TextIndicatorBehavior::SetAnimationParameters(const TextAnimationParameters& p) {
  SetScale(p.scale);
  if (Engine::UI::RectTransform* r = Rect()) {
    r->SetAnchoredPosition({0.0f, p.positionY});
    r->SetAnchors(p.anchor, p.anchor);
  }
  SetAlpha(p.alpha);
}

}  // namespace Brannoch::UI

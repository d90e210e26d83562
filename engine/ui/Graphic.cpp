/*
 * Shared behaviour of drawn UI elements: it mixes their colour, tests pointer hits against their
 * rect and marks the UI's lists stale when one is disabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

void Graphic::OnDisable() {
  // Its own world's lists; with no world there are none to refresh.
  if (UISystem* ui = UISystem::Of(*this)) ui->MarkStale();
}

void Graphic::Fields(FieldVisitor& v) {
  v("color", color);
  v("raycastTarget", raycastTarget);
}

Color Graphic::FinalColor(float groupAlpha) const {
  // Group alpha scales only the alpha: 0.8 x 0.5 x 0.5 gives 0.2.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

RectTransform* Graphic::Rect() const { return Find<RectTransform>(GetGameObject()); }

bool Graphic::HitTest(Vec2 worldPoint) const {
  RectTransform* rect = Rect();
  // Without a RectTransform nothing can hit it.
  return rect != nullptr && rect->ContainsWorldPoint(worldPoint);
}

}  // namespace Engine::UI

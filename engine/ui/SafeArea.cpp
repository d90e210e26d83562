/*
 * Anchors a rect to the safe area's fractions of the screen, which fits only if the parent rect
 * covers the whole screen.
 */
#include "engine/ui/SafeArea.h"
#include "engine/ui/Lookup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"

namespace Engine::UI {

void SafeArea::Fields(FieldVisitor& v) {
  v("fitHorizontal", fitHorizontal);
  v("fitVertical", fitVertical);
}

void SafeArea::Fit() {
  RectTransform* rect = Find<RectTransform>(GetGameObject());
  if (rect == nullptr) return;
  const ScreenInfo& screen = Screen::Get();
  Vec2 min{0, 0}, max{1, 1};
  if (fitHorizontal) {
    // A safe area from x = 50 to 950 on a 1000 pixel wide screen gives anchors 0.05 and 0.95.
    min.x = screen.safeArea.x / screen.size.x;
    max.x = screen.safeArea.XMax() / screen.size.x;
  }
  if (fitVertical) {
    min.y = screen.safeArea.y / screen.size.y;
    max.y = screen.safeArea.YMax() / screen.size.y;
  }
  rect->SetAnchors(min, max);
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
}

}  // namespace Engine::UI

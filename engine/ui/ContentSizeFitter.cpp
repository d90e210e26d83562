/*
 * Sizes the object's own rect, one axis per call, to the min or preferred size its content
 * reports.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void ContentSizeFitter::Fields(FieldVisitor& v) {
  v("horizontalFit", horizontalFit);
  v("verticalFit", verticalFit);
}

// Both modes go into the signature, in a fixed order, so a changed mode counts as a changed input.
void ContentSizeFitter::AddSettings(LayoutSignature& s) const {
  s.Add(static_cast<int>(horizontalFit));
  s.Add(static_cast<int>(verticalFit));
}

void ContentSizeFitter::FitAxis(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  // An unconstrained axis keeps its size and skips the measuring.
  if (mode == FitMode::Unconstrained) return;
  RectTransform* rect = Find<RectTransform>(GetGameObject());
  if (rect == nullptr) return;
  const AxisSizes s = LayoutSizesOf(GetGameObject(), axis);
  rect->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? s.min : s.preferred);
}

}  // namespace Engine::UI

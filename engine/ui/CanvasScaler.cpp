/*
 * Turns the screen size into a scale factor and stores it in the canvas on the same object, where
 * that canvas's next FitToScreen uses it.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Lookup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

void CanvasScaler::Fields(FieldVisitor& v) {
  v("uiScaleMode", uiScaleMode);
  v("scaleFactor", scaleFactor);
  v("referenceResolution", referenceResolution);
  v("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ComputeScale(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    return std::isfinite(scaleFactor) && scaleFactor > 0.0f ? scaleFactor : 1.0f;
  }
  // A zero or broken reference would divide by zero; treat it as "no scaling".
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(screen.x > 0.0f) ||
      !(screen.y > 0.0f)) {
    // The negated comparisons above also catch NaN, which fails every comparison.
    return 1.0f;
  }
  const float match = std::isfinite(matchWidthOrHeight) ? Math::Clamp01(matchWidthOrHeight) : 0.5f;
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  // A 3840x1080 screen against 1920x1080 gives logs 1 and 0; at match 0.5 the blend is 0.5 and the
  // scale 2^0.5, about 1.41.
  return std::exp2(Math::Lerp(logWidth, logHeight, match));
}

void CanvasScaler::Apply(Vec2 screen) {
  if (Canvas* canvas = Find<Canvas>(GetGameObject()); canvas != nullptr && canvas->IsRootCanvas() &&
                                                                canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
    canvas->SetScaleFactor(ComputeScale(screen));
  }
}

}  // namespace Engine::UI

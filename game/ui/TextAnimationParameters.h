#pragma once
// What one frame of a damage number's animation sets on its text: written by
// the animation job, applied on the main thread after it completes.
#include "engine/math/Vector.h"

namespace Brannoch::UI {

struct TextAnimationParameters {
  float scale = 0.0f;      // local scale on all axes
  float positionY = 0.0f;  // anchored position's y, canvas units above the anchor
  Engine::Vec2 anchor;     // anchor min and max, viewport 0..1 of the canvas
  float alpha = 1.0f;      // 0..1
};

}  // namespace Brannoch::UI

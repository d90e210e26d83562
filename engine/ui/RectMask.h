#pragma once
// Clips everything below it to its rect, so a scroll list shows only the rows
// inside its viewport and pointers miss the rows scrolled out of it. Masks
// nest by intersection. The clip is the axis-aligned world bounds of the rect
// shrunk by `padding`, so a bar reveals part of its fill by moving one edge
// of its mask (ExperienceUI sets the right inset from the progress) without
// stretching the fill's art.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Engine::UI {

class RectTransform;

// Insets from each edge of the mask's rect, in the rect's own units (canvas
// units on a canvas). Positive shrinks the clip, negative grows it past the
// rect; a clip whose insets meet or cross is empty.
struct RectPadding {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  bool operator==(const RectPadding&) const = default;
  void Fields(FieldVisitor& v) {
    v("left", left);
    v("bottom", bottom);
    v("right", right);
    v("top", top);
  }
};

class RectMask final : public Behaviour {
  ENGINE_COMPONENT(RectMask)

 public:
  // Read at every UI refresh, so a change shows on the next drawn frame.
  RectPadding padding;

  void Fields(FieldVisitor& v) override { v("padding", padding); }

  // The world-space clip of `rect` (this mask's own rect) with the padding
  // taken off. A padding that is not a finite number counts as 0.
  Rect ClipRect(RectTransform& rect) const;
};

}  // namespace Engine::UI

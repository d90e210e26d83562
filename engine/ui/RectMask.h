#pragma once
// Clips everything below it to its rect, so a scroll list shows only the rows
// inside its viewport and pointers miss the rows scrolled out of it. Masks
// nest by intersection. The clip is the rect's axis-aligned world bounds.
#include "engine/core/Behaviour.h"

namespace Engine::UI {

class RectMask final : public Behaviour {
  ENGINE_COMPONENT(RectMask)

 public:
  void Fields(FieldVisitor&) override {}
};

}  // namespace Engine::UI

#pragma once
// Overrides what a layout group reads from an element: its minimum, preferred
// and flexible size on each axis (a negative value keeps what the element's
// own content says), or leaves it out of the layout altogether.
#include "engine/core/Behaviour.h"

namespace Engine::UI {

class LayoutElement final : public Behaviour {
  ENGINE_COMPONENT(LayoutElement)

 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;

  void Fields(FieldVisitor& v) override;
};

}  // namespace Engine::UI

#pragma once
// Fits its rect to the screen's safe area, so that buttons never sit under a
// notch or a gesture bar. Put it on a full-screen child of an overlay canvas
// and lay the window out inside it; backgrounds stay outside and still reach
// the screen's edges.
#include "engine/core/Behaviour.h"

namespace Engine::UI {

class SafeArea final : public Behaviour {
  ENGINE_COMPONENT(SafeArea)

 public:
  // Sets the anchors to the safe area's share of the screen and zero offsets.
  void Fit();
  void Fields(FieldVisitor& v) override;

  bool fitHorizontal = true;  // off: keep the full width (landscape bars left alone)
  bool fitVertical = true;
};

}  // namespace Engine::UI

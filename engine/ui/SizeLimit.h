#pragma once
// Caps a stretched rect: it follows its anchors and margins until it would
// grow past `maxSize`, then stays that size around its pivot. A window keeps
// its margins on a narrow phone and a readable width on a wide monitor.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace Engine::UI {

class SizeLimit final : public Behaviour {
  ENGINE_COMPONENT(SizeLimit)

 public:
  Vec2 maxSize{0, 0};  // canvas units; 0 on an axis: no limit there

  // Sets the size delta from the authored one; called by the UI update.
  void Apply();
  void Awake() override;
  void Fields(FieldVisitor& v) override;

 private:
  Vec2 authoredDelta_;
  bool captured_ = false;
};

}  // namespace Engine::UI

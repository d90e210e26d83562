#pragma once
// A rectangular mask in the world: renderers that name it in their `mask`
// field are drawn only inside its rectangle (its size at its object's position
// and scale, around its pivot). Health bars move and scale a mask over their
// fill. The clip is done on the quads themselves, so masked sprites still
// batch with everything else; rotated quads are not clipped.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Engine {

class SpriteMask final : public Component {
  ENGINE_COMPONENT(SpriteMask)

 public:
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};

  void Fields(FieldVisitor& v) override;
  Rect WorldRect() const;
};

}  // namespace Engine

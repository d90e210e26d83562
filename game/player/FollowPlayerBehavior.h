#pragma once
// Keeps a scene object (a ground light, a spawner anchor) at a fixed offset
// from the hero, after the hero moved this frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Brannoch {

class FollowPlayerBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(FollowPlayerBehavior)

 public:
  Engine::Vec3 offset;  // world units from the player's position

  void Fields(Engine::FieldVisitor& v) override { v("offset", offset); }
  void LateUpdate() override;
};

}  // namespace Brannoch

#pragma once
// Hands other than the player's on the movement controls: when its world's
// services hold one, the input service takes the movement vector from it
// instead of the devices (the tool's bot; a test that walks the hero). The
// input type still follows the devices, and everything else (menus, the UI
// actions) still reads them. Asked once per frame, in the input service's
// Update, before the player reads the vector.
#include "engine/math/Vector.h"

namespace Brannoch::Input {

class IMovementSource {
 public:
  virtual ~IMovementSource() = default;
  // The wanted direction and strength; longer than 1 is cut to 1, and a value
  // that is not finite counts as no movement.
  virtual Engine::Vec2 MovementValue() = 0;
};

}  // namespace Brannoch::Input

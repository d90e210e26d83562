#pragma once
// What the ability manager holds of a live ability: its type and data, the
// binding to a level, and the way out. The manager acquires an ability by
// instantiating its data's template and calling Init on the behaviour it
// carries; an evolution replacing it calls Clear.
#include <cstdint>

#include "game/abilities/AbilityType.h"

namespace Brannoch {

namespace Abilities {
class AbilityData;
}

class IAbilityBehavior {
 public:
  virtual ~IAbilityBehavior() = default;
  virtual AbilityType GetAbilityType() const = 0;
  virtual Abilities::AbilityData* GetAbilityData() const = 0;
  // Binds to `data` at the level index `level`, and follows its level-ups.
  virtual void Init(Abilities::AbilityData* data, int32_t level) = 0;
  // Undoes the ability's effect and removes it from the world.
  virtual void Clear() = 0;
};

}  // namespace Brannoch

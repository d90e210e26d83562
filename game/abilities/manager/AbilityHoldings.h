#pragma once
// What the run holds: each held ability's data and level index in order of
// acquisition, and the types evolutions took away in this scene. The roll
// reads only this, so it can be tested without live abilities; the manager
// keeps it in step with its live objects and the save record.
#include <cstdint>
#include <vector>

#include "game/abilities/AbilityType.h"

namespace Brannoch::Abilities {

class AbilityData;

struct HeldAbility {
  AbilityData* data = nullptr;  // never null in a holdings list
  int32_t level = 0;
};

class AbilityHoldings {
 public:
  const std::vector<HeldAbility>& Held() const { return held_; }
  const std::vector<AbilityType>& Removed() const { return removed_; }

  // The level index of the first held ability of `type`; -1 when none is held.
  int32_t Level(AbilityType type) const;
  bool IsHeld(AbilityType type) const { return Find(type) != nullptr; }
  bool IsRemoved(AbilityType type) const;
  // A and P: held abilities that take an active, or a passive, slot.
  int32_t ActiveCount() const;
  int32_t PassiveCount() const;

  void Add(AbilityData& data, int32_t level);
  // Ignored when `type` is not held.
  void SetLevel(AbilityType type, int32_t level);
  // Drops the held ability and remembers its type as taken by an evolution.
  void RemoveByEvolution(AbilityType type);

 private:
  const HeldAbility* Find(AbilityType type) const;

  std::vector<HeldAbility> held_;
  std::vector<AbilityType> removed_;
};

}  // namespace Brannoch::Abilities

#pragma once
// Where a collected drop's effect lands: the hero's experience, the run's
// gold, the hero's health, the horde and the chest reward. The drop kinds
// only decide how much; this is the one place that knows which feature
// receives it. The drop manager uses the IPickUpEffects its world's services
// offer (a test's recorder), else RunPickUpEffects, which talks to the run's
// real managers.
#include <cstdint>

namespace Brannoch {

class IPickUpEffects {
 public:
  virtual ~IPickUpEffects() = default;
  virtual void AddExperience(float xp) = 0;         // raw, before the hero's multiplier
  virtual void DepositGold(int32_t amount) = 0;     // whole coins, the multiplier already applied
  virtual void Heal(float hp) = 0;                  // hit points
  virtual void DamageAllEnemies(float damage) = 0;  // dealt to every enemy alive
  virtual void ShowChest() = 0;                     // the chest reward window
};

}  // namespace Brannoch

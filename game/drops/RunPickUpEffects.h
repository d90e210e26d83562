#pragma once
// The effects of collected drops as a real run applies them: experience to
// the experience manager, gold into this run's "temp_gold", healing to the
// hero. The horde's mass damage and the chest window belong to features that
// do not exist yet; until they do, a bomb hurts nobody and a chest grants
// nothing (said once in the log).
#include "game/drops/IPickUpEffects.h"

namespace Brannoch {

class RunPickUpEffects final : public IPickUpEffects {
 public:
  void AddExperience(float xp) override;
  void DepositGold(int32_t amount) override;
  void Heal(float hp) override;
  void DamageAllEnemies(float damage) override;
  void ShowChest() override;

 private:
  bool chestReported_ = false;
};

}  // namespace Brannoch

#pragma once
// What the rolling stone and the mace ball share: a companion that is part
// of the ability's own object, set at the hero's centre when the ability is
// acquired and given each level's size, damage and speed. It goes when the
// ability's object does.
#include <cstdint>

#include "engine/core/Fields.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/HeroStats.h"
#include "game/abilities/zone/BoulderProjectileBehavior.h"

namespace Brannoch::Abilities {

template <class T, class K>
class CompanionAbilityBehavior : public AbilityBehavior<T, K> {
 public:
  Engine::Ref<BoulderProjectileBehavior> boulderProjectileBehavior;

  void Fields(Engine::FieldVisitor& v) override { v("boulderProjectileBehavior", boulderProjectileBehavior); }

  void Init(AbilityData* data, int32_t levelId) override {
    AbilityBehavior<T, K>::Init(data, levelId);
    if (this->Data() == nullptr) return;
    BoulderProjectileBehavior* boulder = boulderProjectileBehavior.Get();
    if (boulder == nullptr) {
      Engine::Log::Write(Engine::LogLevel::Warning, "ability.no_companion",
                         std::string(this->TypeName()) + " has no companion; it does nothing");
      return;
    }
    boulder->Init();
    boulder->Place(HeroStats::Read().center);
    PlayAbilitySound(LaunchSound());
  }

  void SetAbilityLevel(int32_t levelId) override {
    AbilityBehavior<T, K>::SetAbilityLevel(levelId);
    const K* level = this->AbilityLevel();
    BoulderProjectileBehavior* boulder = boulderProjectileBehavior.Get();
    if (level == nullptr || boulder == nullptr) return;
    const float size = level->Size();
    boulder->GetGameObject().GetTransform().SetLocalScale({size, size, size});
    boulder->Size = size;
    boulder->DamageMultiplier = level->Damage();
    boulder->KickBack = boulder->kickBack;
    boulder->Speed = level->Speed();
    boulder->AngularSpeed = 0.0f;
    boulder->SourceAbility = this->GetAbilityType();
  }

 protected:
  virtual int32_t LaunchSound() const = 0;
};

}  // namespace Brannoch::Abilities

#pragma once
// One ability as authored: its texts, icon, template, flags, evolution
// requirements and per-level records. Each kind of ability is its own class
// (AbilityDataKinds.h) with its own level record, so a file's "kind" picks
// the class and the class fixes the ability's type; a file cannot make a
// fireball out of a magnet.
//
// Data assets live as long as their asset store and are shared by every run.
// The one mutable part is onAbilityUpgraded: a live ability subscribes on
// creation and must unsubscribe when it is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/abilities/AbilityLevel.h"
#include "game/abilities/AbilityType.h"
#include "game/abilities/EvolutionRequirement.h"

namespace Brannoch::Abilities {

class AbilityData {
 public:
  AbilityData() = default;
  // One asset, one identity: live abilities watch this one's lifetime.
  AbilityData(const AbilityData&) = delete;
  AbilityData& operator=(const AbilityData&) = delete;
  virtual ~AbilityData() = default;

  // ---- authored ----
  AbilityType type{};
  std::string title;        // shown when no localized text exists
  std::string description;  // the same
  std::string titleLocalizationKey;
  std::string descriptionLocalizationKey;
  std::string icon;                        // sprite on cards, indicators and chest slots
  Engine::Ref<Engine::GameObject> prefab;  // instantiated on acquisition; carries the behaviour
  bool isActiveAbility = false;            // takes an active slot, else a passive one
  bool isWeaponAbility = false;            // gained only by the weapon choice, a character or evolution
  bool isEndgameAbility = false;           // offered only when nothing else is left
  bool isEvolution = false;
  std::vector<EvolutionRequirement> evolutionRequirements;

  // Raised by Upgrade with the new level index.
  Engine::Event<int32_t> onAbilityUpgraded;

  AbilityType GetAbilityType() const { return type; }
  const std::string& Title() const { return title; }
  const std::string& Description() const { return description; }
  const std::string& TitleLocalizationKey() const { return titleLocalizationKey; }
  const std::string& DescriptionLocalizationKey() const { return descriptionLocalizationKey; }
  const std::string& Icon() const { return icon; }
  Engine::GameObject* Prefab() const { return prefab.Get(); }
  bool IsActiveAbility() const { return isActiveAbility; }
  bool IsWeaponAbility() const { return isWeaponAbility; }
  bool IsEndgameAbility() const { return isEndgameAbility; }
  bool IsEvolution() const { return isEvolution; }
  const std::vector<EvolutionRequirement>& EvolutionRequirements() const { return evolutionRequirements; }

  virtual int32_t LevelsCount() const = 0;
  // The record at `index`; the caller keeps it inside [0, LevelsCount()).
  virtual const AbilityLevel& GetLevel(int32_t index) const = 0;
  // The level index clamped into the levels, for callers that read a number
  // they cannot trust (a save file). 0 when there are no levels.
  int32_t ClampLevel(int32_t level) const;

  // Raises onAbilityUpgraded(level) when 0 <= `level` < LevelsCount(); stores nothing.
  void Upgrade(int32_t level);

  // The localized text of the key, else the authored fallback.
  std::string GetLocalizedTitle() const;
  std::string GetLocalizedDescription() const;

  // The concrete class's kind name ("FireballAbilityData").
  virtual std::string_view Kind() const = 0;
  // The type the class stands for, and whether it is one of the weapons.
  virtual AbilityType ClassType() const = 0;
  virtual bool ClassIsWeapon() const = 0;

  void Fields(Engine::FieldVisitor& v);

  // Expires when this asset is destroyed, so an ability that outlives its
  // data (an asset store replaced under a running scene) lets go of it
  // instead of reaching into freed memory.
  std::weak_ptr<const void> LifetimeToken() const { return lifetime_; }

 protected:
  virtual void LevelsField(Engine::FieldVisitor& v) = 0;

 private:
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

// Adds the typed levels of one kind.
template <class T>
class GenericAbilityData : public AbilityData {
 public:
  std::vector<T> levels;

  int32_t LevelsCount() const override { return static_cast<int32_t>(levels.size()); }
  const T& GetLevel(int32_t index) const override { return levels[static_cast<size_t>(index)]; }
  const std::vector<T>& Levels() const { return levels; }

 protected:
  void LevelsField(Engine::FieldVisitor& v) override { v("levels", levels); }
};

}  // namespace Brannoch::Abilities

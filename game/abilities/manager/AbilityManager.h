#pragma once
// The run's one owner of abilities: it creates the live ability objects,
// keeps the held list and its levels in the "Abilities Save" record, and
// decides what is offered: the weapon choice at the start of a run, the
// three cards of each level-up, and the contents of a chest.
//
// Cards go to the world's IAbilityWindows. While the game has no such window
// the manager holds the offer itself and answers the run's card probe, so a
// bot (or a test) picks a card; a card nobody picked by the next frame is
// taken as the first one, so an unattended run still grows.
//
// Every change of a level or of the held set is written to the record at
// once; the save manager flushes it. Whatever the record holds is checked
// against the catalogue on resume: an unknown type is dropped from it, a
// level outside the ability's levels is clamped.
//
// One per game scene; while it lives it is its world's AbilityManager
// service. The stage controller calls Init at the start of a run, after the
// field and before the camera.
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/manager/AbilityHoldings.h"
#include "game/abilities/manager/ChestRoll.h"
#include "game/abilities/manager/RollDice.h"
#include "game/core/RunProbes.h"
#include "game/save/AbilitiesSave.h"

namespace Brannoch {

struct CharacterData;
struct PresetData;
class ExperienceManager;
class IAbilityBehavior;

class AbilityManager : public Engine::Behaviour, public ICardOffer {
  ENGINE_COMPONENT(AbilityManager)

 public:
  static constexpr float WEAPON_CHOICE_DELAY = 0.3f;  // game seconds after the run starts

  // The manager of the current world's game scene, or null.
  static AbilityManager* Instance();

  // ---- authored ----
  Engine::AssetRef<Abilities::AbilitiesDatabase> abilitiesDatabase;
  float chestChanceTier5 = 0.1f;
  float chestChanceTier3 = 0.3f;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  int32_t ActiveAbilitiesCapacity() const;
  int32_t PassiveAbilitiesCapacity() const;

  // ---- the run's operations, in slot order ----
  // `preset` and `character` may be null (no preset; no hero, so no
  // starting ability and the weapon choice).
  virtual void Init(const PresetData* preset, const CharacterData* character);
  // Creates the live ability at a level index (clamped into its levels); an
  // evolution takes away its ingredients. Null, after an error, when the
  // data has no template with an ability behaviour on it.
  virtual IAbilityBehavior* AddAbility(Abilities::AbilityData* abilityData, int32_t level);
  virtual int32_t GetActiveAbilitiesCount() const;
  virtual int32_t GetPassiveAbilitiesCount() const;
  virtual void ShowWeaponSelectScreen();
  virtual void OnXpLevelChanged(int32_t level);
  virtual std::vector<Abilities::AbilityData*> GetAvailableAbilities() const;
  virtual int32_t GetAbilityLevel(AbilityType type) const;
  virtual IAbilityBehavior* GetAquiredAbility(AbilityType type) const;
  virtual bool IsAbilityAquired(AbilityType type) const;
  virtual bool IsRequiredForAquiredEvolution(AbilityType type) const;
  virtual bool HasEvolution(AbilityType type, AbilityType& otherRequiredAbilityType) const;
  virtual bool HasAvailableAbilities() const;
  virtual Abilities::AbilityData* GetAbilityData(AbilityType type) const;
  virtual std::vector<AbilityType> GetAquiredAbilityTypes() const;
  // A chest's rewards, granted at once and shown by the chest window when
  // there is one. With nothing available it warns and opens nothing.
  virtual void ShowChest();

  // Up to three distinct cards for the level index `level`.
  std::vector<Abilities::AbilityData*> RollAbilities(int32_t level);
  // Up to three weapons to start the run with (the weapon choice and its rerolls).
  std::vector<Abilities::AbilityData*> RollWeaponChoice();
  // A chest granting the evolution `evoType`; an ordinary chest when the
  // type is not an evolution of the catalogue.
  void ShowQuestEvoChest(AbilityType evoType);

  // Grants a chosen card: a held ability goes up one level (an endgame
  // reward stays and acts again), a new one is added at its first level.
  void ChooseAbility(Abilities::AbilityData* abilityData);

  // The held abilities with their level indices, in order of acquisition.
  const std::vector<Abilities::HeldAbility>& Held() const { return holdings_.Held(); }
  const std::vector<AbilityType>& RemovedAbilities() const { return holdings_.Removed(); }

  // The run's card probe while the manager holds an offer itself.
  int32_t OfferedCardCount() const override;
  CardKind OfferedCardKind(int32_t index) const override;
  void ChooseCard(int32_t index) override;

  // Where the roll draws from (tests script it); the world's stream when unset.
  void SetDice(std::unique_ptr<Abilities::RollDice> dice) { dice_ = std::move(dice); }

  // Raised after each change of the held set or a level (the indicators).
  Engine::Event<> onAbilitiesChanged;

 private:
  struct Offer {
    std::vector<Abilities::AbilityData*> cards;
    bool isLevelUp = true;
    uint64_t frame = 0;
  };

  const Abilities::AbilitiesDatabase* Database() const { return abilitiesDatabase.Get(); }
  Abilities::RollDice& Dice();
  // The catalogue entry of `type`, or null after a warning naming `source`.
  Abilities::AbilityData* CheckedAbility(AbilityType type, std::string_view source) const;
  void AddChecked(AbilityType type, int32_t level, std::string_view source);
  void AddPreset(const PresetData& preset);
  void StartNewRun(const CharacterData* character);
  void Resume(const CharacterData* character);
  void OpenAbilitiesPanel(std::vector<Abilities::AbilityData*> cards, bool isLevelUp);
  void GrantChestReward(Abilities::AbilityData* reward);
  void StoreLevel(AbilityType type, int32_t level);
  void ForgetLevel(AbilityType type);
  void UnsubscribeFromExperience();

  Abilities::AbilityHoldings holdings_;
  std::vector<Engine::Ref<Engine::GameObject>> liveObjects_;  // aligned with holdings_.Held()
  Save::AbilitiesSave* save_ = nullptr;
  std::unique_ptr<Save::AbilitiesSave> localSave_;  // when no save manager serves
  bool resetAbilities_ = true;
  std::unique_ptr<Abilities::RollDice> dice_;
  std::deque<Offer> offers_;
  float weaponChoiceIn_ = -1.0f;  // game seconds until the weapon choice; < 0 when none is due
  Engine::EventHandle xpLevelChanged_;
  Engine::Ref<ExperienceManager> experience_;
  bool chestWarned_ = false;
};

}  // namespace Brannoch

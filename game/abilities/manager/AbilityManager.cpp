/*
 * Runs the abilities of one game scene from three stores kept in step: the holdings, the live
 * objects at the same indices, and the save record. Awake binds the record and must come before
 * Init, which fills the held set from a preset, a new start or the record. Level-ups, the delayed
 * weapon choice and chests roll through free functions of the Abilities namespace, and a picked
 * card ends in ChooseAbility, which adds or upgrades. Update runs the weapon countdown and settles
 * offers that found no window.
 */
#include "game/abilities/manager/AbilityManager.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/IAbilityBehavior.h"
#include "game/abilities/manager/AbilityRoll.h"
#include "game/abilities/manager/CardKindOf.h"
#include "game/abilities/manager/IAbilityWindows.h"
#include "game/abilities/manager/RunStartingAbilities.h"
#include "game/core/GameController.h"
#include "game/core/StageData.h"
#include "game/player/CharacterData.h"
#include "game/player/ExperienceManager.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveKeys.h"
#include "game/save/StageSave.h"

namespace Brannoch {

using Abilities::AbilityData;

namespace {

std::string TypeText(AbilityType type) {
  const std::string_view name = AbilityTypeName(type);
  return name.empty() ? "ability type " + std::to_string(static_cast<int>(type)) : std::string(name);
}

void Warn(std::string_view id, const std::string& text) {
  Engine::Log::Write(Engine::LogLevel::Warning, id, "AbilityManager: " + text);
}

}  // namespace

AbilityManager* AbilityManager::Instance() {
  return Engine::FindCurrentService<AbilityManager>();
}

void AbilityManager::Fields(Engine::FieldVisitor& v) {
  v("abilitiesDatabase", abilitiesDatabase);
  v("chestChanceTier5", chestChanceTier5);
  v("chestChanceTier3", chestChanceTier3);
}

void AbilityManager::Awake() {
  Engine::World& world = *GetWorld();
  world.Services().Register(*this);
  world.Services().Register<ICardOffer>(*this);
  Save::ISaveManager* saveManager = GameController::SaveManager();
  save_ = saveManager != nullptr ? saveManager->GetSave<Save::AbilitiesSave>(Save::ABILITIES_SAVE_KEY) : nullptr;
  const Save::StageSave* stage =
      saveManager != nullptr ? saveManager->GetSave<Save::StageSave>(Save::STAGE_SAVE_KEY) : nullptr;
  if (save_ == nullptr) {
    // A game scene played by itself (a test, the tool's scene runs): the
    // run still holds abilities, and none of them is kept.
    localSave_ = std::make_unique<Save::AbilitiesSave>();
    save_ = localSave_.get();
  }
  // No stage record counts as a reset, so a scene played alone starts fresh. Clearing here, before
  // Init, keeps an old run's levels out of the new one.
  resetAbilities_ = stage == nullptr || stage->ResetStageData();
  if (resetAbilities_) save_->Clear();
}

void AbilityManager::OnDestroy() {
  UnsubscribeFromExperience();
  if (Engine::World* world = GetWorld()) {
    world->Services().Unregister<ICardOffer>(*this);
    world->Services().Unregister(*this);
  }
}

// The empty reference left behind makes a second call do nothing, so Init and OnDestroy can both
// call this whether or not a subscription stands.
void AbilityManager::UnsubscribeFromExperience() {
  if (ExperienceManager* experience = experience_.Get()) experience->onXpLevelChanged.Remove(xpLevelChanged_);
  xpLevelChanged_ = {};
  experience_.Reset();
}

Abilities::RollDice& AbilityManager::Dice() {
  if (!dice_) dice_ = std::make_unique<Abilities::WorldDice>();
  return *dice_;
}

int32_t AbilityManager::ActiveAbilitiesCapacity() const {
  return Database() != nullptr ? Database()->ActiveAbilitiesCapacity() : 0;
}

int32_t AbilityManager::PassiveAbilitiesCapacity() const {
  return Database() != nullptr ? Database()->PassiveAbilitiesCapacity() : 0;
}

// ---------------------------------------------------------------- start of a run

void AbilityManager::Init(const PresetData* preset, const CharacterData* character) {
  // Dropped first so that a repeated Init does not leave two handlers, which would roll two offers
  // for one level.
  UnsubscribeFromExperience();
  if (ExperienceManager* experience = ExperienceManager::Instance()) {
    experience_ = experience;
    // The handler holds a reference it checks at each call instead of a bare this, so a level
    // raised after the manager is gone does nothing.
    const Engine::Ref<AbilityManager> self(this);
    xpLevelChanged_ = experience->onXpLevelChanged.Add([self](int32_t level) {
      if (AbilityManager* manager = self.Get()) manager->OnXpLevelChanged(level);
    });
  }
  if (Database() == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "abilities.no_database",
                       "AbilityManager: no abilities database; this run holds no abilities");
    return;
  }
  // A preset with entries wins over both the reset and the saved run; an empty one counts as none.
  if (preset != nullptr && !preset->Abilities().empty()) {
    AddPreset(*preset);
  } else if (resetAbilities_) {
    StartNewRun(character);
  } else {
    Resume(character);
  }
}

AbilityData* AbilityManager::CheckedAbility(AbilityType type, std::string_view source) const {
  AbilityData* data = Database() != nullptr ? Database()->GetAbility(type) : nullptr;
  if (data != nullptr) return data;
  if (!IsKnownAbilityType(type)) {
    Warn("abilities.unknown_type",
         std::string(source) + " names " + TypeText(type) + ", which is no ability; it is skipped");
  } else {
    // A member whose behaviour this build does not have yet: the catalogue
    // lists only the abilities that can be played.
    Engine::Log::Write(Engine::LogLevel::Info, "abilities.not_in_catalogue",
                       "AbilityManager: " + std::string(source) + " names " + TypeText(type) +
                           ", which the abilities database does not list; it is skipped");
  }
  return nullptr;
}

void AbilityManager::AddChecked(AbilityType type, int32_t level, std::string_view source) {
  AbilityData* data = CheckedAbility(type, source);
  if (data == nullptr) return;
  // The level is clamped here as well as in AddAbility because only here is the source known for
  // the warning. An ability with levels 0 to 4 saved at 9 comes in at 4.
  const int32_t clamped = data->ClampLevel(level);
  if (clamped != level) {
    Warn("abilities.level_out_of_range", std::string(source) + " holds " + TypeText(type) + " at level " +
                                             std::to_string(level) + "; level " + std::to_string(clamped) + " is used");
  }
  AddAbility(data, clamped);
}

void AbilityManager::AddPreset(const PresetData& preset) {
  for (const AbilityDev& entry : preset.Abilities()) AddChecked(entry.ability, entry.level, "the testing preset");
}

void AbilityManager::StartNewRun(const CharacterData* character) {
  bool armed = false;
  if (character != nullptr && character->HasStartingAbility()) {
    if (AbilityData* data = CheckedAbility(character->StartingAbility(), "the hero's starting ability")) {
      armed = AddAbility(data, 0) != nullptr;
    }
  }
  // A hero without a weapon of its own (or whose weapon the catalogue
  // lacks) chooses one.
  if (!armed) weaponChoiceIn_ = WEAPON_CHOICE_DELAY;
  if (const auto* extra = GetWorld()->Services().Get<Abilities::RunStartingAbilities>()) {
    for (const AbilityType type : extra->types) {
      // AddAbility does not look for duplicates, so this test keeps a type listed twice, or one
      // the hero already started with, from being held twice.
      if (!IsAbilityAquired(type)) AddChecked(type, 0, "the run's starting abilities");
    }
  }
}

void AbilityManager::Resume(const CharacterData* character) {
  const std::vector<AbilityType> saved = save_->GetSavedAbilities();
  for (const AbilityType type : saved) {
    AbilityData* data = CheckedAbility(type, "the saved run");
    if (data == nullptr) {
      // Dropped from the record too, so the next save is clean.
      save_->RemoveAbility(type);
      continue;
    }
    AddChecked(type, save_->GetAbilityLevel(type), "the saved run");
  }
  if (!saved.empty()) return;
  StartNewRun(character);
  // StartNewRun may have added Pierce already, as the hero's weapon or an extra, hence the test. A
  // weapon choice it scheduled still comes.
  if (!IsAbilityAquired(AbilityType::Pierce)) AddChecked(AbilityType::Pierce, 0, "a resumed run with no abilities");
}

// ---------------------------------------------------------------- held abilities

IAbilityBehavior* AbilityManager::AddAbility(AbilityData* abilityData, int32_t level) {
  if (abilityData == nullptr) {
    Warn("abilities.no_data", "asked to add an ability without data; nothing is added");
    return nullptr;
  }
  const AbilityType type = abilityData->GetAbilityType();
  Engine::GameObject* prefab = abilityData->Prefab();
  Engine::GameObject* object = prefab != nullptr ? GetWorld()->Instantiate(*prefab) : nullptr;
  IAbilityBehavior* behaviour = object != nullptr ? object->GetComponent<IAbilityBehavior>() : nullptr;
  if (behaviour == nullptr) {
    Engine::Log::Write(
        Engine::LogLevel::Error, "abilities.no_behaviour",
        "AbilityManager: " + TypeText(type) + " has no template with an ability behaviour on it; it is not added");
    // The object was already created in the world, so a failed add has to take it out again;
    // nothing has been recorded yet.
    if (object != nullptr) GetWorld()->Destroy(object);
    return nullptr;
  }
  level = abilityData->ClampLevel(level);
  // Init runs before the holdings and the record change: a behaviour that asks the manager during
  // it finds this add not yet listed and the ingredients still there.
  behaviour->Init(abilityData, level);

  if (abilityData->IsEvolution()) {
    for (const Abilities::EvolutionRequirement& requirement : abilityData->EvolutionRequirements()) {
      const AbilityType ingredient = requirement.GetAbilityType();
      if (!requirement.ShouldRemoveAfterEvolution() || !IsAbilityAquired(ingredient)) continue;
      const auto& held = holdings_.Held();
      // The index is looked up while both lists still match. Dropping index 1 of three from
      // liveObjects_ and then from the holdings leaves the old index 2 at 1 in both.
      for (size_t i = 0; i < held.size(); ++i) {
        if (held[i].data->GetAbilityType() != ingredient) continue;
        if (Engine::GameObject* live = liveObjects_[i].Get()) {
          if (IAbilityBehavior* old = live->GetComponent<IAbilityBehavior>()) old->Clear();
        }
        liveObjects_.erase(liveObjects_.begin() + static_cast<std::ptrdiff_t>(i));
        // The lists are out of step from the erase until RemoveByEvolution below, so the scan must
        // stop here.
        break;
      }
      holdings_.RemoveByEvolution(ingredient);
      ForgetLevel(ingredient);
    }
  }
  // Both lists grow at the end together, which keeps their indices aligned, and listeners are told
  // last, when record, holdings and live objects agree.
  StoreLevel(type, level);
  holdings_.Add(*abilityData, level);
  liveObjects_.emplace_back(object);
  onAbilitiesChanged.Raise();
  return behaviour;
}

void AbilityManager::StoreLevel(AbilityType type, int32_t level) {
  save_->SetAbilityLevel(type, level);
}

void AbilityManager::ForgetLevel(AbilityType type) {
  save_->RemoveAbility(type);
}

int32_t AbilityManager::GetActiveAbilitiesCount() const {
  return holdings_.ActiveCount();
}

int32_t AbilityManager::GetPassiveAbilitiesCount() const {
  return holdings_.PassiveCount();
}

int32_t AbilityManager::GetAbilityLevel(AbilityType type) const {
  return holdings_.Level(type);
}

// Finds the live object through the shared index of the two lists. Null means either that the type
// is not held or that its object or behaviour is gone.
IAbilityBehavior* AbilityManager::GetAquiredAbility(AbilityType type) const {
  const auto& held = holdings_.Held();
  for (size_t i = 0; i < held.size(); ++i) {
    if (held[i].data->GetAbilityType() != type) continue;
    const Engine::GameObject* live = liveObjects_[i].Get();
    return live != nullptr ? live->GetComponent<IAbilityBehavior>() : nullptr;
  }
  return nullptr;
}

bool AbilityManager::IsAbilityAquired(AbilityType type) const {
  return holdings_.IsHeld(type);
}

bool AbilityManager::IsRequiredForAquiredEvolution(AbilityType type) const {
  return Abilities::IsRequiredForAquiredEvolution(holdings_, type);
}

bool AbilityManager::HasEvolution(AbilityType type, AbilityType& otherRequiredAbilityType) const {
  otherRequiredAbilityType = type;
  return Database() != nullptr && Abilities::HasEvolution(*Database(), type, otherRequiredAbilityType);
}

std::vector<AbilityData*> AbilityManager::GetAvailableAbilities() const {
  return Database() != nullptr ? Abilities::AvailableAbilities(*Database(), holdings_) : std::vector<AbilityData*>{};
}

// Stays true with every ordinary ability maxed as long as the catalogue lists an endgame reward,
// since the available list falls back to those.
bool AbilityManager::HasAvailableAbilities() const {
  return !GetAvailableAbilities().empty();
}

AbilityData* AbilityManager::GetAbilityData(AbilityType type) const {
  return Database() != nullptr ? Database()->GetAbility(type) : nullptr;
}

std::vector<AbilityType> AbilityManager::GetAquiredAbilityTypes() const {
  std::vector<AbilityType> types;
  types.reserve(holdings_.Held().size());
  for (const Abilities::HeldAbility& held : holdings_.Held()) types.push_back(held.data->GetAbilityType());
  return types;
}

void AbilityManager::ChooseAbility(AbilityData* abilityData) {
  if (abilityData == nullptr) return;
  const AbilityType type = abilityData->GetAbilityType();
  if (!IsAbilityAquired(type)) {
    AddAbility(abilityData, 0);
    return;
  }
  // With levels 0 to 4, a held 2 becomes 3 and a held 4 stays 4 after clamping. An endgame reward
  // keeps its level, yet the calls below still run, which is how it acts again.
  const int32_t step = abilityData->IsEndgameAbility() ? 0 : 1;
  // The roll never offers a maxed ability; a chest or a window that asks
  // anyway still gets no level past the last.
  const int32_t level = abilityData->ClampLevel(holdings_.Level(type) + step);
  // Holdings and record are updated before Upgrade and the event, so code that reacts to either
  // reads the new level from the manager.
  holdings_.SetLevel(type, level);
  StoreLevel(type, level);
  abilityData->Upgrade(level);
  onAbilitiesChanged.Raise();
}

// ---------------------------------------------------------------- offers

std::vector<AbilityData*> AbilityManager::RollAbilities(int32_t level) {
  if (Database() == nullptr) return {};
  return Abilities::RollAbilities(*Database(), holdings_, level, Dice());
}

std::vector<AbilityData*> AbilityManager::RollWeaponChoice() {
  if (Database() == nullptr) return {};
  return Abilities::RollWeaponChoice(*Database(), Dice());
}

void AbilityManager::OnXpLevelChanged(int32_t level) {
  std::vector<AbilityData*> cards = RollAbilities(level);
  if (!cards.empty()) OpenAbilitiesPanel(std::move(cards), true);
}

void AbilityManager::ShowWeaponSelectScreen() {
  if (Database() == nullptr) return;
  std::vector<AbilityData*> offer = RollWeaponChoice();
  if (offer.empty()) {
    Engine::Log::Write(Engine::LogLevel::Info, "abilities.no_weapons",
                       "AbilityManager: the abilities database lists no weapon to choose from; the run starts "
                       "unarmed");
    return;
  }
  OpenAbilitiesPanel(std::move(offer), false);
}

void AbilityManager::OpenAbilitiesPanel(std::vector<AbilityData*> cards, bool isLevelUp) {
  if (auto* windows = GetWorld()->Services().Get<Abilities::IAbilityWindows>()) {
    windows->ShowAbilitiesPanel(cards, isLevelUp);
    return;
  }
  // A queue, so two level-ups in one frame wait their turn instead of one replacing the other. The
  // frame stamp lets Update leave an offer open for the rest of its frame.
  offers_.push_back({std::move(cards), isLevelUp, Engine::Time::FrameCount()});
}

int32_t AbilityManager::OfferedCardCount() const {
  return offers_.empty() ? 0 : static_cast<int32_t>(offers_.front().cards.size());
}

CardKind AbilityManager::OfferedCardKind(int32_t index) const {
  if (offers_.empty() || index < 0 || index >= OfferedCardCount()) return CardKind::Passive;
  return Abilities::CardKindOf(offers_.front().cards[static_cast<size_t>(index)]);
}

void AbilityManager::ChooseCard(int32_t index) {
  if (offers_.empty() || index < 0 || index >= OfferedCardCount()) return;
  AbilityData* chosen = offers_.front().cards[static_cast<size_t>(index)];
  // Popped before the choice is applied, because ChooseAbility raises onAbilitiesChanged and a
  // listener asking for the offer must not see the one just taken.
  offers_.pop_front();
  ChooseAbility(chosen);
}

void AbilityManager::Update() {
  // Below zero means nothing is due, so firing also disarms the timer. From 0.3 with frames of
  // 0.125 s it goes to 0.175, 0.05 and -0.075, and the choice opens on the third.
  if (weaponChoiceIn_ >= 0.0f) {
    weaponChoiceIn_ -= Engine::Time::DeltaTime();
    if (weaponChoiceIn_ < 0.0f) ShowWeaponSelectScreen();
  }
  // An offer that nobody took within its frame: no window, no bot.
  if (!offers_.empty() && Engine::Time::FrameCount() > offers_.front().frame) {
    // The log reads the offer first, since ChooseCard pops it and the reference dies with it.
    // Reading the front card relies on empty lists never being queued.
    const Offer& offer = offers_.front();
    Engine::Log::Write(Engine::LogLevel::Info, "abilities.card_taken",
                       std::string("AbilityManager: no window for the ") +
                           (offer.isLevelUp ? "level-up" : "weapon choice") + "; " +
                           TypeText(offer.cards.front()->GetAbilityType()) + " is taken");
    // One offer is settled per call: two made in frame 100 are taken in frames 101 and 102.
    ChooseCard(0);
  }
}

// ---------------------------------------------------------------- chests

void AbilityManager::ShowChest() {
  if (Database() == nullptr) return;
  Abilities::ChestContents chest =
      Abilities::RollChest(*Database(), holdings_, {chestChanceTier5, chestChanceTier3}, Dice());
  if (chest.selected.empty()) {
    // A catalogue without endgame rewards can run dry; the game goes on.
    Warn("abilities.empty_chest", "a chest was opened with no ability left to grant; nothing is opened");
    return;
  }
  auto* windows = GetWorld()->Services().Get<Abilities::IAbilityWindows>();
  // The window gets the contents before they are granted, so the levels it can read from the
  // manager at this call are those from before the chest.
  if (windows != nullptr) {
    windows->ShowChestWindow(chest.tierId, chest.available, chest.selected);
  } else if (!chestWarned_) {
    chestWarned_ = true;
    Engine::Log::Write(Engine::LogLevel::Info, "abilities.chest_granted",
                       "AbilityManager: no chest window; chest rewards are granted without one");
  }
  std::string granted;
  // Granted in order, each against the held set the previous one left. An ordinary ability listed
  // twice and not yet held enters at level 0 and then rises to 1, if it has that level.
  for (AbilityData* reward : chest.selected) {
    GrantChestReward(reward);
    if (!granted.empty()) granted += ", ";
    granted += TypeText(reward->GetAbilityType());
  }
  Engine::Log::Write(Engine::LogLevel::Info, "abilities.chest",
                     "AbilityManager: a chest of tier " + std::to_string(chest.tierId) + " grants " + granted);
}

void AbilityManager::GrantChestReward(AbilityData* reward) {
  // Held at this moment: an evolution earlier in the same chest may have
  // taken an ingredient away, which then comes back new.
  ChooseAbility(reward);
}

void AbilityManager::ShowQuestEvoChest(AbilityType evoType) {
  AbilityData* evolution = GetAbilityData(evoType);
  if (evolution == nullptr || !evolution->IsEvolution()) {
    ShowChest();
    return;
  }
  if (auto* windows = GetWorld()->Services().Get<Abilities::IAbilityWindows>()) {
    const std::vector<AbilityData*> only{evolution};
    windows->ShowChestWindow(0, only, only);
  }
  // Added without checking the evolution's requirements: ingredients need not be held, and those
  // that are held and marked for removal go.
  AddAbility(evolution, 0);
}

}  // namespace Brannoch

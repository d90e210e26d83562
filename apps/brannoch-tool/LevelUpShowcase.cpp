/*
 * Gives the ability manager a set list of held abilities at start, then counts real time and opens
 * the game screen's ability window once, with a set list of cards. The scene's fields supply both
 * lists and the delay, and the types become cards through the manager's ability data.
 */
#include "apps/brannoch-tool/LevelUpShowcase.h"

#include "engine/content/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/ui/gamescreen/GameScreenBehavior.h"

namespace Tool {

void ShowcaseLevelUpBehavior::Start() {
  Brannoch::AbilityManager* manager = Brannoch::AbilityManager::Instance();
  if (manager == nullptr) return;
  for (size_t i = 0; i < heldTypes.size(); ++i) {
    Brannoch::Abilities::AbilityData* data = manager->GetAbilityData(static_cast<Brannoch::AbilityType>(heldTypes[i]));
    // A type without a level of its own gets index 0: three types with levels {2} are added at 2,
    // 0 and 0.
    if (data != nullptr) manager->AddAbility(data, i < heldLevels.size() ? heldLevels[i] : 0);
  }
}

void ShowcaseLevelUpBehavior::Update() {
  if (opened_) return;
  waited_ += Engine::Time::UnscaledDeltaTime();
  if (waited_ < delay) return;
  // Set before the lookups, so a missing manager or screen is logged once and not on every later
  // frame.
  opened_ = true;
  Brannoch::AbilityManager* manager = Brannoch::AbilityManager::Instance();
  Brannoch::UI::GameScreenBehavior* screen = Brannoch::UI::GameScreenBehavior::Instance();
  if (manager == nullptr || screen == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "showcase.no_window",
                       "ShowcaseLevelUpBehavior: no ability manager or game screen; no window to show");
    return;
  }
  std::vector<Brannoch::Abilities::AbilityData*> cards;
  for (const int32_t type : cardTypes) {
    if (auto* data = manager->GetAbilityData(static_cast<Brannoch::AbilityType>(type))) cards.push_back(data);
  }
  screen->ShowAbilitiesPanel(cards, isLevelUp);
}

void RegisterLevelUpShowcaseTypes() {
  Engine::TypeRegistry::Instance().RegisterComponent<ShowcaseLevelUpBehavior>();
}

}  // namespace Tool

/*
 * Fills a row of slots from the run's held abilities and fades the row in and out. Init creates
 * slots up to the manager's capacity, Refresh writes the abilities of the row's own kind into
 * them, and Show and Hide share fade_, stopping a running fade before they go on. Init has to come
 * before Refresh, which does nothing while there are no slots.
 */
#include "game/abilities/window/AbilitiesIndicatorsListBehavior.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/services/easing/EasingExtensions.h"

namespace Brannoch::UI {

void AbilitiesIndicatorsListBehavior::OnDisable() {
  Easing::EasingExtensions::StopIfExists(fade_);
}

void AbilitiesIndicatorsListBehavior::Init() {
  if (initialized_) return;
  // Set before the checks below, so an Init that fails is not tried again by a later call.
  initialized_ = true;
  if (Engine::UI::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
  const AbilityManager* manager = AbilityManager::Instance();
  Engine::GameObject* prefab = abilityIndicatorPrefab.Get();
  if (manager == nullptr || prefab == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "abilities.indicators_unset",
                       "AbilitiesIndicatorsListBehavior: '" + GetGameObject().Name() + "' has " +
                           (prefab == nullptr ? "no slot template" : "no ability manager") + "; the row stays empty");
    return;
  }
  const int32_t capacity =
      std::max(0, isActiveaAbilities ? manager->ActiveAbilitiesCapacity() : manager->PassiveAbilitiesCapacity());
  indicators_.reserve(static_cast<size_t>(capacity));
  for (int32_t i = 0; i < capacity; ++i) {
    Engine::GameObject* slot = GetWorld()->Instantiate(*prefab, &GetTransform());
    auto* indicator = slot != nullptr ? slot->GetComponent<AbilityIndicatorBehavior>() : nullptr;
    if (indicator == nullptr) {
      Engine::Log::Write(Engine::LogLevel::Warning, "abilities.indicator_template",
                         "AbilitiesIndicatorsListBehavior: the slot template '" + prefab->Name() +
                             "' has no AbilityIndicatorBehavior; the row stays empty");
      // A slot without the indicator component is destroyed, so no stray child stays in the row.
      if (slot != nullptr) GetWorld()->Destroy(slot);
      break;
    }
    slot->GetTransform().ResetLocal();
    indicators_.emplace_back(indicator);
  }
}

void AbilitiesIndicatorsListBehavior::Refresh() {
  if (indicators_.empty()) return;
  const AbilityManager* manager = AbilityManager::Instance();
  size_t filled = 0;
  if (manager != nullptr) {
    for (const Abilities::HeldAbility& held : manager->Held()) {
      if (filled >= indicators_.size()) break;
      if (held.data == nullptr || held.data->IsActiveAbility() != isActiveaAbilities) continue;
      if (AbilityIndicatorBehavior* slot = indicators_[filled].Get()) {
        // A held level of 0 is shown as 1.
        slot->Show(held.data->Icon(), held.level + 1, !held.data->IsEvolution());
      }
      // Advances even when the slot object is gone, so the abilities after it keep their places.
      ++filled;
    }
  }
  // With 5 slots and 3 matching abilities, the slots at index 3 and 4 are shown without an
  // ability. When the manager is missing, this covers the whole row.
  for (size_t i = filled; i < indicators_.size(); ++i) {
    if (AbilityIndicatorBehavior* slot = indicators_[i].Get()) slot->Show();
  }
}

void AbilitiesIndicatorsListBehavior::Show() {
  GetGameObject().SetActive(true);
  Easing::EasingExtensions::StopIfExists(fade_);
  Engine::UI::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) return;
  fade_ = Easing::EasingExtensions::DoAlpha(*group, 1.0f, FADE_DURATION).SetUnscaledTime(true);
}

void AbilitiesIndicatorsListBehavior::Hide() {
  Easing::EasingExtensions::StopIfExists(fade_);
  Engine::UI::CanvasGroup* group = canvasGroup.Get();
  // A row that is inactive, or has no group to fade, is put away at once, with alpha at 0 ready
  // for the next fade-in.
  if (group == nullptr || !GetGameObject().ActiveInHierarchy()) {
    if (group != nullptr) group->alpha = 0.0f;
    GetGameObject().SetActive(false);
    return;
  }
  const Engine::Ref<AbilitiesIndicatorsListBehavior> self(this);
  // The object is switched off after the fade and not before, since OnDisable would stop it.
  // Unscaled time lets the fade run while game time stands still.
  fade_ = Easing::EasingExtensions::DoAlpha(*group, 0.0f, FADE_DURATION).SetUnscaledTime(true).SetOnFinish([self] {
    if (AbilitiesIndicatorsListBehavior* row = self.Get()) row->GetGameObject().SetActive(false);
  });
}

}  // namespace Brannoch::UI

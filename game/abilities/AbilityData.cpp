#include "game/abilities/AbilityData.h"

#include <algorithm>

#include "game/services/localization/LocalizationManager.h"

namespace Brannoch::Abilities {

namespace {

std::string Localized(const std::string& key, const std::string& fallback) {
  if (key.empty()) return fallback;
  LocalizationManager* localization = LocalizationManager::I;
  if (localization == nullptr) return fallback;
  std::string text = localization->Get(key);
  // A key no table has comes back as itself; the authored text reads better
  // on a card than the key does.
  if (text.empty() || text == key) return fallback;
  return text;
}

}  // namespace

int32_t AbilityData::ClampLevel(int32_t level) const {
  const int32_t count = LevelsCount();
  if (count <= 0) return 0;
  return std::clamp(level, 0, count - 1);
}

void AbilityData::Upgrade(int32_t level) {
  // A negative index would reach a live ability as a record before the first.
  if (level >= 0 && level < LevelsCount()) onAbilityUpgraded.Raise(level);
}

std::string AbilityData::GetLocalizedTitle() const {
  return Localized(titleLocalizationKey, title);
}

std::string AbilityData::GetLocalizedDescription() const {
  return Localized(descriptionLocalizationKey, description);
}

void AbilityData::Fields(Engine::FieldVisitor& v) {
  v("type", type);
  v("title", title);
  v("description", description);
  v("titleLocalizationKey", titleLocalizationKey);
  v("descriptionLocalizationKey", descriptionLocalizationKey);
  v("icon", icon, Engine::AssetNameKind::Sprite);
  v("prefab", prefab);
  v("isActiveAbility", isActiveAbility);
  v("isWeaponAbility", isWeaponAbility);
  v("isEndgameAbility", isEndgameAbility);
  v("isEvolution", isEvolution);
  v("evolutionRequirements", evolutionRequirements);
  LevelsField(v);
}

}  // namespace Brannoch::Abilities

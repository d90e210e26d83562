/*
 * Holds two text maps, one for the current language and one for English as the fallback, and
 * answers lookups from them in that order. Awake claims the world's single manager slot, fills the
 * English map and then picks the starting language. SetLanguage refills only the current map and
 * writes the choice to the world's preferences.
 */
#include "game/services/localization/LocalizationManager.h"

#include "engine/device/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace {
constexpr int32_t ENGLISH = static_cast<int32_t>(SystemLanguage::English);
}

IPreferences& LocalizationManager::PreferencesOf(Engine::World& world) {
  if (IPreferences* preferences = world.Services().Get<IPreferences>()) return *preferences;
  return world.Services().GetOrAdd<MemoryPreferences>();
}

int32_t LocalizationManager::DeviceLanguage() { return LanguageFromTag(Engine::Device::SystemLanguageTag()); }

void LocalizationManager::Awake() {
  Engine::World& world = *GetWorld();
  // The first manager of a world serves for its whole life; one arriving later (a reloaded scene) removes itself.
  if (!world.Services().RegisterSole(*this)) {
    // OnDestroy reads this flag, so a rejected manager leaves the surviving one's registration
    // alone.
    duplicate_ = true;
    Engine::Destroy(&GetGameObject());
    return;
  }
  world.DontDestroyOnLoad(GetGameObject());
  Load(Find(ENGLISH), english_);
  const IPreferences& prefs = PreferencesOf(world);
  const std::string key(PLAYER_PREFS_LANG_KEY);
  // SetLanguage also stores what it is given, so the device's language is consulted only while no
  // choice is stored; after the first start the stored code decides.
  SetLanguage(prefs.HasKey(key) ? prefs.GetInt(key, ENGLISH) : DeviceLanguage());
}

void LocalizationManager::OnDestroy() {
  if (!duplicate_) GetWorld()->Services().Unregister(*this);
}

const LocalizationTable* LocalizationManager::Find(int32_t lang) const {
  for (const auto& table : tables) {
    // If two tables carry the same language code, the first in the list is used and empty
    // references are skipped.
    if (table && table->language == lang) return table.Get();
  }
  return nullptr;
}

void LocalizationManager::Load(const LocalizationTable* table, std::unordered_map<std::string, std::string>& into) {
  into.clear();
  if (table == nullptr) return;
  // A later entry with the same key replaces an earlier one.
  for (const LocalizationTable::Entry& e : table->entries) into[e.key] = e.value;
}

void LocalizationManager::SetLanguage(int32_t lang) {
  const LocalizationTable* table = Find(lang);
  if (table == nullptr) {
    // The code itself is replaced too, so CurrentLanguage and the stored preference name the
    // language really shown. If there is no English table either, the map ends up empty and Get
    // returns the keys.
    lang = ENGLISH;
    table = Find(ENGLISH);
  }
  Load(table, map_);
  // Missing keys are reported afresh after each language change.
  warned_.clear();
  currentLanguage_ = lang;
  IPreferences& prefs = PreferencesOf(*GetWorld());
  prefs.SetInt(PLAYER_PREFS_LANG_KEY, lang);
  prefs.Save();
}

std::string LocalizationManager::Get(std::string_view key) {
  const std::string k(key);
  if (auto it = map_.find(k); it != map_.end()) return it->second;
  // When English is current, both maps come from the same table, so a second search could find
  // nothing new.
  if (currentLanguage_ != ENGLISH) {
    if (auto it = english_.find(k); it != english_.end()) {
      if (warned_.insert(k).second) {
        Engine::Log::Write(Engine::LogLevel::Warning, "localization.missing_key",
                           "text '" + k + "' has no translation for language " + std::to_string(currentLanguage_) +
                               "; English is shown");
      }
      return it->second;
    }
  }
  return k;
}

FontChoice LocalizationManager::FontFor(int32_t lang) const { return fonts ? fonts->FontFor(lang) : FontChoice{}; }

// Unlike FontFor, this passes on a missing entry as an unset font, which lets callers tell a
// language's own font from the default.
FontChoice LocalizationManager::OwnFontFor(int32_t lang) const {
  const FontChoice* own = fonts ? fonts->LanguageFontOf(lang) : nullptr;
  return own != nullptr ? *own : FontChoice{};
}

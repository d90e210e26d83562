#pragma once
// UI texts by key in the player's language. The language is the player's
// stored choice, else the device's, else English; a language without a table
// is English. A key missing from the current table shows the English text
// (one warning per key), and a key missing everywhere shows itself. The
// choice is kept in its own world's preference store, so two worlds never
// read each other's.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/CurrentService.h"
#include "engine/ui/FontTable.h"
#include "game/services/localization/LocalizationTable.h"
#include "game/services/localization/Preferences.h"
#include "game/services/localization/SystemLanguage.h"

namespace Engine {
class World;
}

class LocalizationManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(LocalizationManager)

 public:
  // The current world's surviving manager, or null; see Awake for duplicates.
  static constexpr Engine::CurrentService<LocalizationManager> I{};
  static constexpr std::string_view PLAYER_PREFS_LANG_KEY = "language";
  // The preference store of `world`: the IPreferences its services offer
  // (the world builder registers the data folder's; a test its stand-in),
  // else one in memory that lives as long as that world.
  static IPreferences& PreferencesOf(Engine::World& world);
  // The device language code: from the system locale.
  static int32_t DeviceLanguage();

  void Fields(Engine::FieldVisitor& v) override {
    v("tables", tables);
    v("fonts", fonts);
  }
  std::vector<Engine::AssetRef<LocalizationTable>> tables;
  Engine::AssetRef<Engine::UI::FontTable> fonts;  // the UI font table, for its faces per language

  void Awake() override;
  void OnDestroy() override;

  std::string Get(std::string_view key);
  void SetLanguage(int32_t lang);
  int32_t CurrentLanguage() const { return currentLanguage_; }
  // The font a language is drawn with; unset when no font list is authored.
  FontChoice FontFor(int32_t lang) const;
  // The font the table names for this language itself; unset when the
  // language has no line of its own (it is drawn with the default).
  FontChoice OwnFontFor(int32_t lang) const;

 private:
  const LocalizationTable* Find(int32_t lang) const;
  static void Load(const LocalizationTable* table, std::unordered_map<std::string, std::string>& into);

  std::unordered_map<std::string, std::string> map_;
  std::unordered_map<std::string, std::string> english_;
  std::unordered_set<std::string> warned_;
  int32_t currentLanguage_ = static_cast<int32_t>(SystemLanguage::English);
  bool duplicate_ = false;
};

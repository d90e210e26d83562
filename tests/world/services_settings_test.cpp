// Each world's services take their settings from that world: the stand-ins
// its own services offer, else its own save manager's records (or, for the
// language, a store of its own). Two worlds alive at once never read or write
// each other's settings, and nothing a world registered outlives it.
#include "engine/content/AssetStore.h"
#include "engine/device/DeviceInfo.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/save/SettingsSaves.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/input/InputBindingsSave.h"
#include "game/services/input/InputManager.h"
#include "game/services/localization/LocalizationManager.h"
#include "game/services/localization/LocalizedText.h"
#include "game/services/vibration/VibrationManager.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::Audio::AudioManager;
using Brannoch::Input::InputManager;
using Brannoch::Vibration::VibrationManager;

constexpr int32_t FRENCH = 14;
constexpr int32_t GERMAN = 15;

// What a test or a platform layer offers a world in place of the save records.
struct StandIns {
  Brannoch::Audio::MemoryAudioVolumes volumes;
  Brannoch::Input::MemoryInputSettings input;
  Brannoch::Vibration::MemoryVibrationSettings vibration;
  MemoryPreferences preferences;

  void RegisterIn(Engine::World& world) {
    world.Services().Register<Brannoch::Audio::IAudioVolumes>(volumes);
    world.Services().Register<Brannoch::Input::IInputSettings>(input);
    world.Services().Register<Brannoch::Vibration::IVibrationSettings>(vibration);
    world.Services().Register<IPreferences>(preferences);
  }
};

struct Managers {
  AudioManager* audio = nullptr;
  InputManager* input = nullptr;
  VibrationManager* vibration = nullptr;
  LocalizationManager* localization = nullptr;
};

class ServicesSettingsTest : public Testing::WorldTest {
 protected:
  ServicesSettingsTest() {
    Engine::Storage::SetPersistentDataPath(dir.Path());
    Engine::PreferenceStore::ResetDefault();
    Engine::Device::OverrideSystemLanguageTag("de");
  }
  ~ServicesSettingsTest() override {
    second.reset();
    first.reset();
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
    Engine::Device::OverrideSystemLanguageTag(std::nullopt);
  }
  // A bare world with nothing registered but the content folder.
  static std::unique_ptr<Engine::World> BareWorld() {
    auto made = std::make_unique<Engine::World>();
    made->SetContentRoot(BRANNOCH_CONTENT_DIR);
    return made;
  }
  // Adds components to an inactive object, then wakes them together.
  static void AddWoken(Engine::World& into, const char* name, auto add) {
    Engine::GameObject* object = into.CreateGameObject(name);
    object->SetActive(false);
    add(*object);
    object->SetActive(true);
  }
  // The four services woken in `into` and started by one frame.
  static Managers Wake(Engine::World& into) {
    Managers made;
    made.audio = into.CreateGameObject("Audio")->AddComponent<AudioManager>();
    made.input = into.CreateGameObject("Input")->AddComponent<InputManager>();
    made.vibration = into.CreateGameObject("Vibration")->AddComponent<VibrationManager>();
    AddWoken(into, "Localization", [&](Engine::GameObject& object) {
      made.localization = object.AddComponent<LocalizationManager>();
      for (const char* language : {"english", "french", "german"}) {
        const std::string path = std::string("localization/") + language + ".json";
        made.localization->tables.emplace_back(path, into.Assets().Load<LocalizationTable>(path));
      }
    });
    into.Frame(1.0f / 60.0f);
    return made;
  }
  static Brannoch::Save::SaveManager* WakeSaveManager(Engine::World& into) {
    Brannoch::Save::SaveManager* saves = nullptr;
    AddWoken(into, "Save Manager", [&](Engine::GameObject& object) {
      saves = object.AddComponent<Brannoch::Save::SaveManager>();
      saves->clearSave = true;
    });
    return saves;
  }
  static Engine::UI::Text* LocalizedLabel(Engine::World& into, const char* key) {
    Engine::UI::Text* shown = nullptr;
    AddWoken(into, "Label", [&](Engine::GameObject& object) {
      shown = object.AddComponent<Engine::UI::Text>();
      object.AddComponent<LocalizedText>()->key = key;
    });
    return shown;
  }

  Testing::TempFolder dir;
  // Declared before the worlds, so they outlive them.
  StandIns firstStandIns;
  StandIns secondStandIns;
  std::unique_ptr<Engine::World> first;
  std::unique_ptr<Engine::World> second;
};

TEST_F(ServicesSettingsTest, TwoWorldsEachSeeOnlyTheirOwnStandIns) {
  firstStandIns.volumes.soundVolume = 0.2f;
  firstStandIns.volumes.musicVolume = 0.3f;
  firstStandIns.preferences.values["language"] = FRENCH;
  firstStandIns.vibration.isVibrationEnabled = false;
  secondStandIns.volumes.soundVolume = 0.7f;
  secondStandIns.volumes.musicVolume = 0.9f;
  secondStandIns.preferences.values["language"] = GERMAN;
  secondStandIns.vibration.isVibrationEnabled = false;

  first = BareWorld();
  second = BareWorld();
  firstStandIns.RegisterIn(*first);
  secondStandIns.RegisterIn(*second);
  const Managers a = Wake(*first);
  const Managers b = Wake(*second);

  EXPECT_FLOAT_EQ(a.audio->SoundVolume(), 0.2f);
  EXPECT_FLOAT_EQ(a.audio->MusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(b.audio->SoundVolume(), 0.7f);
  EXPECT_FLOAT_EQ(b.audio->MusicVolume(), 0.9f);
  EXPECT_EQ(a.localization->CurrentLanguage(), FRENCH);
  EXPECT_EQ(b.localization->CurrentLanguage(), GERMAN);
  // Every launch turns vibration on, in its own settings.
  EXPECT_TRUE(firstStandIns.vibration.isVibrationEnabled);
  EXPECT_TRUE(secondStandIns.vibration.isVibrationEnabled);

  // What one world's player changes lands in that world's settings only.
  a.audio->SetSoundVolume(0.0f);
  a.vibration->SetIsVibrationEnabled(false);
  ASSERT_TRUE(a.input->Rebind("Gameplay/Movement", 3, "up", "key/I"));
  b.localization->SetLanguage(FRENCH);
  EXPECT_FLOAT_EQ(firstStandIns.volumes.soundVolume, 0.0f);
  EXPECT_FLOAT_EQ(secondStandIns.volumes.soundVolume, 0.7f);
  EXPECT_FLOAT_EQ(b.audio->SoundVolume(), 0.7f);
  EXPECT_FALSE(firstStandIns.vibration.isVibrationEnabled);
  EXPECT_TRUE(b.vibration->IsVibrationEnabled());
  EXPECT_FALSE(firstStandIns.input.bindingOverrides.empty());
  EXPECT_TRUE(secondStandIns.input.bindingOverrides.empty());
  EXPECT_EQ(secondStandIns.preferences.values["language"], FRENCH);
  EXPECT_EQ(a.localization->CurrentLanguage(), FRENCH);
  b.localization->SetLanguage(GERMAN);
  EXPECT_EQ(firstStandIns.preferences.values["language"], FRENCH);

  // A text shows its own world's language, also when refreshed from outside
  // any frame or callback, where the newest world (the German one) is current.
  Engine::UI::Text* label = LocalizedLabel(*first, "ui_play");
  EXPECT_EQ(label->GetText(), "JOUER");
  label->SetText("");
  label->GetGameObject().GetComponent<LocalizedText>()->Refresh();
  EXPECT_EQ(label->GetText(), "JOUER");
}

TEST_F(ServicesSettingsTest, AWorldWithoutStandInsUsesItsOwnSaveRecords) {
  firstStandIns.volumes.soundVolume = 0.2f;
  firstStandIns.preferences.values["language"] = FRENCH;
  first = BareWorld();
  firstStandIns.RegisterIn(*first);
  const Managers a = Wake(*first);

  // Nothing registered here but a save manager; the language has no record,
  // so it keeps a store of its own and starts from the device's.
  second = BareWorld();
  Brannoch::Save::SaveManager* saves = WakeSaveManager(*second);
  const Managers b = Wake(*second);
  auto* audioRecord = saves->GetSave<Brannoch::Save::AudioSave>(Brannoch::Save::AUDIO_SAVE_KEY);
  auto* vibrationRecord = saves->GetSave<Brannoch::Save::VibrationSave>(Brannoch::Save::VIBRATION_SAVE_KEY);
  auto* bindingsRecord = saves->GetSave<Brannoch::Save::InputBindingsSave>(Brannoch::Save::INPUT_BINDINGS_SAVE_KEY);
  ASSERT_NE(audioRecord, nullptr);
  ASSERT_NE(vibrationRecord, nullptr);
  ASSERT_NE(bindingsRecord, nullptr);

  b.audio->SetSoundVolume(0.4f);
  b.vibration->SetIsVibrationEnabled(false);
  ASSERT_TRUE(b.input->Rebind("Gameplay/Movement", 3, "up", "key/I"));
  EXPECT_FLOAT_EQ(audioRecord->SoundVolume(), 0.4f);
  EXPECT_FALSE(vibrationRecord->IsVibrationEnabled());
  EXPECT_FALSE(bindingsRecord->bindingOverrides.empty());
  EXPECT_EQ(b.localization->CurrentLanguage(), GERMAN);

  // The world with stand-ins kept its own, and wrote nothing into the records.
  EXPECT_FLOAT_EQ(a.audio->SoundVolume(), 0.2f);
  EXPECT_FLOAT_EQ(firstStandIns.volumes.soundVolume, 0.2f);
  EXPECT_TRUE(firstStandIns.vibration.isVibrationEnabled);
  EXPECT_TRUE(firstStandIns.input.bindingOverrides.empty());
  EXPECT_EQ(a.localization->CurrentLanguage(), FRENCH);
  a.audio->SetSoundVolume(0.9f);
  EXPECT_FLOAT_EQ(audioRecord->SoundVolume(), 0.4f);
  EXPECT_EQ(firstStandIns.preferences.values["language"], FRENCH);
}

TEST_F(ServicesSettingsTest, TheBuiltGameWorldKeepsTheLanguageInTheBuildersStore) {
  // The fixture's world comes from the world builder, which registers its
  // preference store; a renewed world gets the same store again.
  world->SetContentRoot(BRANNOCH_CONTENT_DIR);
  Engine::GameObject* object = Make("Localization");
  object->SetActive(false);
  auto* manager = object->AddComponent<LocalizationManager>();
  for (const char* language : {"english", "french"}) {
    const std::string path = std::string("localization/") + language + ".json";
    manager->tables.emplace_back(path, world->Assets().Load<LocalizationTable>(path));
  }
  object->SetActive(true);
  manager->SetLanguage(FRENCH);
  IPreferences* builders = world->Services().Get<IPreferences>();
  ASSERT_NE(builders, nullptr);
  EXPECT_EQ(builders->GetInt("language", -1), FRENCH);

  game->RenewWorld();
  EXPECT_EQ(world->Services().Get<IPreferences>(), builders);
  EXPECT_EQ(LocalizationManager::PreferencesOf(*world).GetInt("language", -1), FRENCH);
}

}  // namespace

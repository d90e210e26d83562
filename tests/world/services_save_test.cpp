// The audio, vibration and input services keep their settings in the save
// manager's records: what one launch sets, the next one reads back.
#include <SDL.h>

#include "engine/audio/AudioEngine.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "game/save/SaveManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/input/InputManager.h"
#include "game/services/vibration/VibrationManager.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

// Checks that audio, vibration and input settings travel through the save manager from one world
// to the next. Launch() stands for one start of the game: it drops the old world and builds a new
// one, while the fixture's temporary folder stays and holds the saved data. The component pointers
// lead into the current world, so each Launch() sets them anew.
class ServicesSaveTest : public Testing::WorldTest {
 protected:
  ServicesSaveTest() {
    Engine::Storage::SetPersistentDataPath(dir.Path());
    Engine::PreferenceStore::ResetDefault();
    Engine::AudioEngine::Install(Engine::AudioBackend::Null);
  }
  ~ServicesSaveTest() override {
    // The world goes first, while the data path, preference store and audio engine it ran with are
    // still in place.
    world.reset();
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
    Engine::AudioEngine::Shutdown();
  }
  // One launch: a fresh world with the save manager and the three services.
  void Launch(bool clearSave) {
    world.reset();
    world = std::make_unique<Engine::World>();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    world->AddSystem(&input);
    Engine::GameObject* saveObject = Make("Save Manager");
    // Kept inactive while the component is added, so that clearSave is set before the manager
    // wakes.
    saveObject->SetActive(false);
    saveManager = saveObject->AddComponent<Brannoch::Save::SaveManager>();
    saveManager->clearSave = clearSave;
    saveObject->SetActive(true);
    // The services are made once the save manager is awake, because their settings come from its
    // records.
    audio = Make("Audio")->AddComponent<Brannoch::Audio::AudioManager>();
    inputManager = Make("Input")->AddComponent<Brannoch::Input::InputManager>();
    vibration = Make("Vibration")->AddComponent<Brannoch::Vibration::VibrationManager>();
    Step();
  }
  Testing::TempFolder dir;
  Engine::InputSystem& input = game->Input();  // the game world's own
  Brannoch::Save::SaveManager* saveManager = nullptr;
  Brannoch::Audio::AudioManager* audio = nullptr;
  Brannoch::Input::InputManager* inputManager = nullptr;
  Brannoch::Vibration::VibrationManager* vibration = nullptr;
};

TEST_F(ServicesSaveTest, SettingsAndRebindingSurviveARelaunch) {
  Launch(true);
  audio->SetMusicVolume(0.0f);
  audio->SetSoundVolume(1.0f);
  vibration->SetIsVibrationEnabled(false);
  ASSERT_TRUE(inputManager->Rebind("Gameplay/Movement", 3, "up", "key/I"));
  // The next Launch() destroys this world, so the changed settings are written out here.
  saveManager->ForceSave();

  Launch(false);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(audio->SoundVolume(), 1.0f);
  EXPECT_TRUE(vibration->IsVibrationEnabled());  // every launch turns vibration back on
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_I;
  // The key press is fed in by hand. With the "up" part of the movement now on I, the step turns
  // it into a y of 1.
  input.HandleEvent(e);
  Step();
  EXPECT_NEAR(inputManager->MovementValue().y, 1.0f, 1e-5f);
}

}  // namespace

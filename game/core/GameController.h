#pragma once
// The persistent root of the game: where process-wide services and the two
// gold records are found, and the flow between the loading screen, the main
// menu and the game scene.
//
// It lives in the first scene of the build list beside the other persistent
// services (templates/core/game_controller.json) and survives every scene
// change. Its registry is the world's service table: the save, audio, input
// and vibration managers register themselves there when they wake, and the
// static accessors below read the current world's. A controller arriving
// later with a reloaded scene finds one serving, destroys itself and clears
// the first-load flag, which is how the lobby knows the main menu is shown
// again.
//
// Scene changes run as routines of the surviving controller through the
// scene manager's background loads: each load is held at 90 percent until
// the routine lets it activate, so the loading screen's progress bar has
// something to show (LoadingProgress). One change runs at a time; a second
// request while one runs is ignored, so a double press of Play never loads
// the game twice.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "game/core/ProjectSettings.h"
#include "game/currency/CurrenciesManager.h"

namespace Engine {
class AudioSource;
}

namespace Brannoch {

namespace Save {
class ISaveManager;
class CurrencySave;
class StageSave;
}  // namespace Save
namespace Audio {
class IAudioManager;
struct SoundContainer;
}
namespace Input {
class IInputManager;
}
namespace Vibration {
class IVibrationManager;
}

class GameController : public Engine::Behaviour {
  ENGINE_COMPONENT(GameController)

 public:
  static constexpr std::string_view MAIN_MENU_MUSIC_NAME = "Main Menu Music";
  static constexpr int TARGET_FRAME_RATE = 60;
  static constexpr float MAIN_MENU_MUSIC_DELAY = 0.2f;  // seconds of game time after the first start
  static constexpr float MUSIC_FADE_DURATION = 0.3f;    // seconds, each of the fade out and the fade in
  static constexpr float ACTIVATION_PROGRESS = 0.9f;    // a background load waits here until allowed

  // Authored.
  Engine::Ref<Currency::CurrenciesManager> currenciesManager;
  Engine::AssetRef<ProjectSettings> projectSettings;  // may be absent: the default names are used

  void Fields(Engine::FieldVisitor& v) override {
    v("currenciesManager", currenciesManager);
    v("projectSettings", projectSettings);
  }

  // The surviving controller of the current world, or null.
  static GameController* Instance();

  // ---- the registry (the current world's services) ----
  // Null when the world has none: callers skip what needs it.
  static Save::ISaveManager* SaveManager();
  static Audio::IAudioManager* AudioManager();
  static Input::IInputManager* InputManager();
  static Vibration::IVibrationManager* VibrationManager();
  static Currency::CurrenciesManager* CurrenciesManager();
  // The controller's settings asset, or null.
  static const ProjectSettings* GetProjectSettings();

  // ---- the records ----
  // Live records of the save manager; null without one. Without a controller
  // they are still the save manager's records, so a scene played alone
  // banks and spends the same gold.
  static Save::CurrencySave* Gold();      // banked, "gold"
  static Save::CurrencySave* TempGold();  // this run's, "temp_gold"
  static Save::StageSave* StageSave();    // "Stage"
  // The music playing now, or null.
  static Engine::AudioSource* Music();
  // True while the main menu is shown for the first time in this process:
  // the lobby offers to continue an interrupted run only then.
  static bool FirstTimeLoaded();

  // ---- the scene flow ----
  // Main menu -> game scene, through the loading screen. The caller has set
  // the stage record for a fresh run (resetAbilities true: this run's gold
  // starts from 0) or a continued one. Saves at once.
  static void LoadStage();
  // Game scene -> main menu: banks this run's gold into "gold" and saves at once.
  static void LoadMainMenu();
  // The scene names to use, or "" (logged) when the build has none of that name.
  static std::string GetLoadingScreenSceneName();
  static std::string GetMainMenuSceneName();
  static std::string GetGameSceneName();
  static bool SceneExists(std::string_view sceneName) { return SceneExistsInBuildSettings(sceneName); }
  static bool SceneExistsInBuildSettings(std::string_view sceneName);

  // True while a scene change runs; LoadingProgress is its current
  // background load's progress, 0 to 1 (0.9 while a load waits to activate).
  static bool IsLoading();
  static float LoadingProgress();

  // ---- music ----
  // Fades the music playing now out and the music of that name in, each
  // over 0.3 s. An unknown name keeps the music that plays.
  static void ChangeMusic(std::string_view musicName);
  // The same with the music given as an entry of its own (volume 1, pitch 1
  // on top of its ranges), for a scene that brings music the database lacks.
  static void ChangeMusic(const Audio::SoundContainer& music);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Routine BootLoadingCoroutine();
  Engine::Routine StageLoadingCoroutine();
  Engine::Routine MainMenuLoadingCoroutine();
  // `reportsProgress`: its progress is what LoadingProgress shows (the scene
  // the change leads to, not the loading screen that covers it).
  Engine::Routine LoadAsyncScene(std::string sceneName, Engine::LoadSceneMode mode, bool reportsProgress = true);
  Engine::Routine UnloadAsyncScene(std::string sceneName);
  // Runs `routine` as the one scene change; false (and nothing runs) when one runs already.
  bool BeginSceneChange(Engine::Routine routine);
  // A run that ended without a return to the menu (closed on its result
  // screen) left its gold in "temp_gold": banked at start.
  void BankLeftoverRunGold();
  void FetchRecords();
  bool duplicate_ = false;
  bool firstTimeLoaded_ = false;
  Engine::RoutineHandle sceneChange_;  // the scene change running, if any
  // The load LoadingProgress reads; kept after it is done, so a finished change reads 1.
  std::shared_ptr<Engine::AsyncOperation> reportedLoad_;
};

}  // namespace Brannoch

#include "game/core/GameController.h"

#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/currency/CurrenciesManager.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/InputManager.h"
#include "game/services/vibration/VibrationManager.h"

namespace Brannoch {

namespace Log = Engine::Log;

namespace {

const ProjectSettings DEFAULT_NAMES;

const ProjectSettings& NamesOf(const GameController* controller) {
  const ProjectSettings* settings = controller != nullptr ? controller->projectSettings.Get() : nullptr;
  return settings != nullptr ? *settings : DEFAULT_NAMES;
}

// The authored name when the build has it, else the default when the build has that, else "".
std::string FindSceneName(const std::string& authored, const std::string& fallback) {
  if (GameController::SceneExistsInBuildSettings(authored)) return authored;
  if (GameController::SceneExistsInBuildSettings(fallback)) return fallback;
  return {};
}

}  // namespace

// ---------------------------------------------------------------- registry

GameController* GameController::Instance() {
  return Engine::FindCurrentService<GameController>();
}

Save::ISaveManager* GameController::SaveManager() {
  // A test's stand-in registered as the interface wins over the real manager.
  if (auto* saves = Engine::FindCurrentService<Save::ISaveManager>()) return saves;
  return Engine::FindCurrentService<Save::SaveManager>();
}

Audio::IAudioManager* GameController::AudioManager() {
  if (auto* audio = Engine::FindCurrentService<Audio::IAudioManager>()) return audio;
  return Engine::FindCurrentService<Audio::AudioManager>();
}

Input::IInputManager* GameController::InputManager() {
  if (auto* input = Engine::FindCurrentService<Input::IInputManager>()) return input;
  return Engine::FindCurrentService<Input::InputManager>();
}

Vibration::IVibrationManager* GameController::VibrationManager() {
  if (auto* vibration = Engine::FindCurrentService<Vibration::IVibrationManager>()) return vibration;
  return Engine::FindCurrentService<Vibration::VibrationManager>();
}

Currency::CurrenciesManager* GameController::CurrenciesManager() {
  return Currency::CurrenciesManager::Instance();
}

const ProjectSettings* GameController::GetProjectSettings() {
  const GameController* controller = Instance();
  return controller != nullptr ? controller->projectSettings.Get() : nullptr;
}

// Records are asked for each time rather than kept: they belong to the save
// manager, which may go before the controller when the world shuts down.
Save::CurrencySave* GameController::Gold() {
  Save::ISaveManager* saves = SaveManager();
  return saves != nullptr ? saves->GetSave<Save::CurrencySave>(Save::GOLD_SAVE_KEY) : nullptr;
}

Save::CurrencySave* GameController::TempGold() {
  Save::ISaveManager* saves = SaveManager();
  return saves != nullptr ? saves->GetSave<Save::CurrencySave>(Save::TEMP_GOLD_SAVE_KEY) : nullptr;
}

Save::StageSave* GameController::StageSave() {
  Save::ISaveManager* saves = SaveManager();
  return saves != nullptr ? saves->GetSave<Save::StageSave>(Save::STAGE_SAVE_KEY) : nullptr;
}

Engine::AudioSource* GameController::Music() {
  Audio::AudioManager* audio = Engine::FindCurrentService<Audio::AudioManager>();
  return audio != nullptr ? audio->CurrentMusic() : nullptr;
}

bool GameController::FirstTimeLoaded() {
  const GameController* controller = Instance();
  return controller != nullptr && controller->firstTimeLoaded_;
}

// ---------------------------------------------------------------- lifecycle

void GameController::Awake() {
  Engine::World& world = *GetWorld();
  if (!world.Services().RegisterSole(*this)) {
    // A reloaded scene's copy: the first controller, its records, music and
    // services stay as they are. Its whole object goes, with the copies of
    // the services it carries.
    duplicate_ = true;
    if (GameController* first = world.Services().Get<GameController>()) first->firstTimeLoaded_ = false;
    Engine::Destroy(&GetGameObject());
    return;
  }
  firstTimeLoaded_ = true;
  if (Currency::CurrenciesManager* currencies = currenciesManager.Get()) currencies->Init();
  world.DontDestroyOnLoad(GetGameObject());
  world.GetTime().targetFrameRate = TARGET_FRAME_RATE;
}

void GameController::Start() {
  if (duplicate_) return;
  FetchRecords();
  BankLeftoverRunGold();
  Easing::EasingManager::DoAfter(*this, MAIN_MENU_MUSIC_DELAY, [] {
    // A music chosen meanwhile (a stage started within the delay) is kept.
    if (Music() != nullptr) return;
    if (Audio::IAudioManager* audio = AudioManager()) audio->PlayMusic(Engine::StringHash(MAIN_MENU_MUSIC_NAME));
  });
  // Started on the loading screen (the first scene of the build): the main menu takes its place.
  const ProjectSettings& names = NamesOf(this);
  const Engine::Scene* active = GetWorld()->ActiveScene();
  const std::string loading = FindSceneName(names.loadingSceneName, DEFAULT_NAMES.loadingSceneName);
  if (active != nullptr && !loading.empty() && active->Name() == loading) BeginSceneChange(BootLoadingCoroutine());
}

void GameController::OnDestroy() {
  if (duplicate_) return;
  GetWorld()->Services().Unregister(*this);
}

void GameController::FetchRecords() {
  Save::ISaveManager* saves = SaveManager();
  if (saves == nullptr) {
    Log::Write(Engine::LogLevel::Warning, "game.no_save_manager",
               "GameController: no save manager in this world; gold and stage progress are not kept");
    return;
  }
  // Asked once here so the records exist from the start; see Gold().
  Gold();
  TempGold();
  if (Save::StageSave* stage = StageSave()) {
    if (!stage->loadedBefore) stage->loadedBefore = true;
  }
}

void GameController::BankLeftoverRunGold() {
  Save::StageSave* stage = StageSave();
  Save::CurrencySave* gold = Gold();
  Save::CurrencySave* tempGold = TempGold();
  if (stage == nullptr || gold == nullptr || tempGold == nullptr) return;
  // A run in progress keeps its gold until it is continued and left, or
  // replaced by a fresh run; any other leftover is a finished run's.
  if (stage->isPlaying || tempGold->Amount() <= 0) return;
  const int32_t leftover = tempGold->Amount();
  gold->Deposit(leftover);
  tempGold->Withdraw(leftover);
  Log::Write(Engine::LogLevel::Info, "game.banked_leftover_gold",
             "GameController: banked " + std::to_string(leftover) + " gold left from a finished run");
  if (Save::ISaveManager* saves = SaveManager()) saves->Save(false);
}

// ---------------------------------------------------------------- scene flow

void GameController::LoadStage() {
  GameController* controller = Instance();
  if (controller == nullptr) {
    Log::Write(Engine::LogLevel::Warning, "game.no_controller",
               "GameController: no game controller in this world; the stage is not loaded");
    return;
  }
  if (IsLoading()) return;  // a second press while the first change runs
  Save::StageSave* stage = StageSave();
  if (stage != nullptr && stage->resetAbilities) {
    // A fresh run: gold an interrupted run left is given up with that run.
    if (Save::CurrencySave* tempGold = TempGold()) tempGold->Withdraw(tempGold->Amount());
  }
  controller->BeginSceneChange(controller->StageLoadingCoroutine());
  if (Save::ISaveManager* saves = SaveManager()) saves->Save(false);
}

void GameController::LoadMainMenu() {
  Save::CurrencySave* gold = Gold();
  Save::CurrencySave* tempGold = TempGold();
  if (gold != nullptr && tempGold != nullptr) {
    const int32_t runGold = tempGold->Amount();
    gold->Deposit(runGold);
    tempGold->Withdraw(runGold);
  }
  if (GameController* controller = Instance()) {
    if (!IsLoading()) controller->BeginSceneChange(controller->MainMenuLoadingCoroutine());
  }
  if (Save::ISaveManager* saves = SaveManager()) saves->Save(false);
}

bool GameController::BeginSceneChange(Engine::Routine routine) {
  if (IsLoading()) return false;
  reportedLoad_.reset();
  sceneChange_ = StartRoutine(std::move(routine));
  return true;
}

bool GameController::IsLoading() {
  const GameController* controller = Instance();
  if (controller == nullptr || controller->sceneChange_.IsNull()) return false;
  return controller->GetWorld()->Routines().IsRunning(controller->sceneChange_);
}

float GameController::LoadingProgress() {
  const GameController* controller = Instance();
  if (controller == nullptr || controller->reportedLoad_ == nullptr) return 0.0f;
  return controller->reportedLoad_->Progress();
}

bool GameController::SceneExistsInBuildSettings(std::string_view sceneName) {
  // Scenes are listed by name in content/scenes/build.json, so the name is
  // compared as listed rather than taken from the file's name.
  Engine::World* world = Engine::World::Current();
  if (world == nullptr || sceneName.empty()) return false;
  for (const Engine::BuildScene& scene : world->Scenes().BuildList()) {
    if (scene.name == sceneName) return true;
  }
  return false;
}

std::string GameController::GetLoadingScreenSceneName() {
  const ProjectSettings& names = NamesOf(Instance());
  std::string name = FindSceneName(names.loadingSceneName, DEFAULT_NAMES.loadingSceneName);
  if (name.empty()) {
    Log::Warning(
        "Loading screen scene not found. Please add a loading screen scene to the project settings or ensure it "
        "exists in the build settings.");
  }
  return name;
}

std::string GameController::GetMainMenuSceneName() {
  const ProjectSettings& names = NamesOf(Instance());
  std::string name = FindSceneName(names.mainMenuSceneName, DEFAULT_NAMES.mainMenuSceneName);
  if (name.empty()) {
    Log::Error(
        "Main menu scene not found. Please add a main menu scene to the project settings or ensure it exists in "
        "the build settings.");
  }
  return name;
}

std::string GameController::GetGameSceneName() {
  const ProjectSettings& names = NamesOf(Instance());
  std::string name = FindSceneName(names.gameSceneName, DEFAULT_NAMES.gameSceneName);
  if (name.empty()) {
    Log::Error(
        "Game scene not found. Please add a game scene to the project settings or ensure it exists in the build "
        "settings.");
  }
  return name;
}

Engine::Routine GameController::BootLoadingCoroutine() {
  const std::string mainMenu = GetMainMenuSceneName();
  co_await LoadAsyncScene(mainMenu, Engine::LoadSceneMode::Single);
}

Engine::Routine GameController::StageLoadingCoroutine() {
  const std::string loading = GetLoadingScreenSceneName();
  const std::string mainMenu = GetMainMenuSceneName();
  const std::string game = GetGameSceneName();
  co_await LoadAsyncScene(loading, Engine::LoadSceneMode::Additive, false);
  co_await UnloadAsyncScene(mainMenu);
  // Single replaces every loaded scene, the loading screen included.
  co_await LoadAsyncScene(game, Engine::LoadSceneMode::Single);
}

Engine::Routine GameController::MainMenuLoadingCoroutine() {
  const std::string loading = GetLoadingScreenSceneName();
  const std::string mainMenu = GetMainMenuSceneName();
  const std::string game = GetGameSceneName();
  co_await LoadAsyncScene(loading, Engine::LoadSceneMode::Additive, false);
  co_await UnloadAsyncScene(game);
  co_await LoadAsyncScene(mainMenu, Engine::LoadSceneMode::Single);
  // The stage data outlives the game scene; a stage with its own music hands back the menu's.
  const StageData* played = StageController::Stage();
  if (played != nullptr && played->useCustomMusic) ChangeMusic(MAIN_MENU_MUSIC_NAME);
}

Engine::Routine GameController::LoadAsyncScene(std::string sceneName, Engine::LoadSceneMode mode,
                                               bool reportsProgress) {
  if (sceneName.empty()) co_return;
  std::shared_ptr<Engine::AsyncOperation> operation = GetWorld()->Scenes().LoadSceneAsync(sceneName, mode);
  if (operation == nullptr) co_return;
  operation->allowSceneActivation = false;
  if (reportsProgress) reportedLoad_ = operation;
  while (true) {
    if (operation->IsDone()) co_return;
    if (operation->Progress() >= ACTIVATION_PROGRESS) operation->allowSceneActivation = true;
    co_await Engine::NextFrame{};
  }
}

Engine::Routine GameController::UnloadAsyncScene(std::string sceneName) {
  if (sceneName.empty()) co_return;
  Engine::SceneManager& scenes = GetWorld()->Scenes();
  if (scenes.GetSceneByName(sceneName) == nullptr) co_return;  // not loaded: nothing to do
  std::shared_ptr<Engine::AsyncOperation> operation = scenes.UnloadSceneAsync(sceneName);
  if (operation == nullptr) co_return;
  while (!operation->IsDone()) co_await Engine::NextFrame{};
}

// ---------------------------------------------------------------- music

void GameController::ChangeMusic(std::string_view musicName) {
  // The audio manager owns the music's volume (setting x fade, every frame),
  // so the change is its fade: the old music out, then the new one in.
  Audio::AudioManager* audio = Engine::FindCurrentService<Audio::AudioManager>();
  if (audio == nullptr) return;
  audio->FadeToMusic(Engine::StringHash(musicName), MUSIC_FADE_DURATION, MUSIC_FADE_DURATION);
}

void GameController::ChangeMusic(const Audio::SoundContainer& music) {
  Audio::AudioManager* audio = Engine::FindCurrentService<Audio::AudioManager>();
  if (audio == nullptr) return;
  audio->FadeToMusic(music, MUSIC_FADE_DURATION, MUSIC_FADE_DURATION);
}

}  // namespace Brannoch

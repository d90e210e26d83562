// The headless game. Its frames are stepped here rather than by
// Engine::Application because the application paces a window's platform to
// the wall clock, and this run must go as fast as the machine allows on the
// virtual clock whether it draws (--screenshot, the SDL platform's GL context)
// or not: every frame is exactly 1/target-fps seconds, so a picture never
// changes the run. Otherwise it does what the application does: events, the
// world's frame, present, focus and pause news, and the quit at the end.
#include "apps/brannoch-tool/GameRun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "apps/brannoch-tool/GameRunOptions.h"
#include "apps/brannoch-tool/RunBot.h"
#include "apps/brannoch-tool/RunSummary.h"
#include "apps/brannoch-tool/ToolArguments.h"
#include "engine/content/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/app/GameWorld.h"
#include "game/core/GameController.h"
#include "game/core/ProjectSettings.h"
#include "game/core/RunProbes.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/player/CharacterData.h"
#include "game/player/ExperienceManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"

namespace Tool {

namespace {

// Game seconds the loading screen and the menus get to bring up the stage;
// the real game takes a few.
constexpr double STAGE_START_LIMIT_SECONDS = 120.0;
// Game seconds played on after the run ended, so the game's deferred save
// and the result screen's first moments happen as they would for a player.
constexpr double END_HOLD_SECONDS = 1.0;
// The databases the game's scenes name (the lobby and the stage controller,
// the player template): --stage and --character are checked against them
// before anything is written into the save.
constexpr const char* STAGES_DATABASE = "stages/stages_database.json";
constexpr const char* CHARACTERS_DATABASE = "player/characters_database.json";
constexpr int SCREENSHOT_WIDTH = 1280;
constexpr int SCREENSHOT_HEIGHT = 720;

// A fresh folder under $TMPDIR (or /tmp) for a run given no --data-dir,
// removed with everything in it when the run is over.
class TemporaryDataFolder {
 public:
  TemporaryDataFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/brannoch-run-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryDataFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;
  const std::string& Path() const { return path_; }  // empty: none could be made

 private:
  std::string path_;
};

void LogError(std::string_view id, const std::string& text) {
  Engine::Log::Write(Engine::LogLevel::Error, id, text);
}

enum class Phase { Starting, Menu, Loading, Playing, Ending, Done };

// Steps through the phases after every frame and collects the summary.
class HeadlessRun {
 public:
  HeadlessRun(Engine::World& world, const GameRunOptions& options) : world_(world), options_(options) {
    if (auto* settings = world.Assets().Load<Brannoch::ProjectSettings>("data/project_settings.json")) {
      scenes_ = *settings;
    }
  }

  const RunSummary& Summary() const { return summary_; }

  // After every frame: moves the run on; false once it is over.
  bool AfterFrame() {
    const double now = world_.GetTime().unscaledTime;
    switch (phase_) {
      case Phase::Starting:
        // The first scene has loaded (its objects woke at the end of the first
        // frame): the records are written before any menu reads them.
        phase_ = Phase::Menu;
        WriteSelections();
        break;
      case Phase::Menu:
        if (MenuIsUp()) {
          PressLobby();
          phase_ = Phase::Loading;
        }
        break;
      case Phase::Loading:
        if (LobbyRefused()) {
          LogError("run.lobby_refused", std::string("the lobby's ") + (options_.continueRun ? "Continue" : "Play") +
                                            " started nothing: the selected stage is not reached or not playable");
          Collect();
          phase_ = Phase::Done;
        } else if (StageIsUp()) {
          stageStartUnscaled_ = now;
          stageStartScaled_ = world_.GetTime().time;
          phase_ = Phase::Playing;
          WhilePlaying(now);  // --seconds 0 stops at the stage's first moment
        }
        break;
      case Phase::Playing:
        WhilePlaying(now);
        break;
      case Phase::Ending:
        if (now - endUnscaled_ >= END_HOLD_SECONDS) phase_ = Phase::Done;
        break;
      case Phase::Done:
        break;
    }
    if ((phase_ == Phase::Menu || phase_ == Phase::Loading) && now >= STAGE_START_LIMIT_SECONDS) {
      LogError("run.stage_not_started", "the stage did not start within " +
                                            std::to_string(static_cast<int>(STAGE_START_LIMIT_SECONDS)) +
                                            " s of game time (the game stood in the " +
                                            (phase_ == Phase::Menu ? "menus" : "loading screen") + ")");
      Collect();
      phase_ = Phase::Done;
    }
    return phase_ != Phase::Done;
  }

  void WhilePlaying(double now) {
    RememberStageTime();
    const bool ended = Outcome() != Brannoch::RunOutcome::Running;
    if (ended || now - stageStartUnscaled_ >= options_.seconds) {
      Collect();
      endUnscaled_ = now;
      phase_ = ended ? Phase::Ending : Phase::Done;
    }
  }

  // A run that ended before its stage started still reports what it has.
  void CollectIfMissing() {
    if (!collected_) Collect();
  }

 private:
  Brannoch::Save::SaveManager* Saves() const { return world_.Services().Get<Brannoch::Save::SaveManager>(); }
  Brannoch::Save::StageSave* StageRecord() const {
    Brannoch::Save::SaveManager* saves = Saves();
    return saves != nullptr ? saves->GetSave<Brannoch::Save::StageSave>(Brannoch::Save::STAGE_SAVE_KEY) : nullptr;
  }

  // --stage and --character, as the stage select and the characters window
  // leave them: selected, and reachable (a stage not reached yet is
  // unlocked, a hero not owned yet is owned), or the lobby would refuse them.
  void WriteSelections() {
    if (!options_.stage && !options_.character && !options_.continueRun) return;
    Brannoch::Save::SaveManager* saves = Saves();
    if (saves == nullptr) {
      LogError("run.no_save_manager",
               "the first scene has no save manager: --stage, --character and --continue cannot be honoured");
      return;
    }
    if (!SelectionsExist()) {
      phase_ = Phase::Done;
      return;
    }
    if (options_.stage) {
      if (Brannoch::Save::StageSave* stage = StageRecord()) {
        if (stage->MaxReachedStageId() < *options_.stage) stage->SetMaxReachedStageId(*options_.stage);
        stage->SetSelectedStageId(*options_.stage);
      }
    }
    if (options_.character) {
      if (auto* characters = saves->GetSave<Brannoch::Save::CharactersSave>(Brannoch::Save::CHARACTERS_SAVE_KEY)) {
        if (!characters->HasCharacterBeenBought(*options_.character)) {
          characters->AddBoughtCharacter(*options_.character);
        }
        characters->SetSelectedCharacterId(*options_.character);
      }
    }
    if (options_.continueRun) {
      const Brannoch::Save::StageSave* stage = StageRecord();
      if (stage == nullptr || !stage->IsPlaying()) {
        LogError("run.nothing_to_continue", "--continue: the data folder holds no run in progress");
        phase_ = Phase::Done;
      }
    }
  }

  // Unlocking a stage or owning a hero the game does not have would leave
  // the save claiming it (a stage reached that a later build adds, a hero
  // never bought): such an id is refused with nothing written. A database
  // that does not load leaves the check to the game's own fallbacks.
  bool SelectionsExist() const {
    if (options_.stage) {
      const auto* stages = world_.Assets().Load<Brannoch::StagesDatabase>(STAGES_DATABASE);
      if (stages != nullptr && *options_.stage >= stages->StagesCount()) {
        LogError("run.unknown_stage", "--stage " + std::to_string(*options_.stage) + ": " + STAGES_DATABASE + " has " +
                                          std::to_string(stages->StagesCount()) + " stages (0 to " +
                                          std::to_string(stages->StagesCount() - 1) + "); nothing was played");
        return false;
      }
    }
    if (options_.character) {
      const auto* characters = world_.Assets().Load<Brannoch::CharactersDatabase>(CHARACTERS_DATABASE);
      if (characters != nullptr && *options_.character >= characters->CharactersCount()) {
        LogError("run.unknown_character",
                 "--character " + std::to_string(*options_.character) + ": " + CHARACTERS_DATABASE + " has " +
                     std::to_string(characters->CharactersCount()) + " characters (0 to " +
                     std::to_string(characters->CharactersCount() - 1) + "); nothing was played");
        return false;
      }
    }
    return true;
  }

  bool SceneIsUp(const std::string& name) const {
    const Engine::Scene* scene = world_.Scenes().GetSceneByName(name);
    return scene != nullptr && scene->IsLive() && !world_.Scenes().IsLoading();
  }

  // One frame after the lobby woke, so that it has started (clamped the
  // selection, shown the continue popup) as it has for a player.
  bool MenuIsUp() {
    if (Brannoch::UI::LobbyWindowBehavior::Instance() == nullptr || world_.Scenes().IsLoading()) {
      menuFrames_ = 0;
      return false;
    }
    return ++menuFrames_ > 1;
  }

  // The game scene is live and its timeline plays: --seconds counts from the
  // stage's first moment, not from the frame the scene woke in (the director
  // starts in the controller's Start, a frame later). A game scene without a
  // director counts from its waking.
  bool StageIsUp() const {
    if (!SceneIsUp(scenes_.GameSceneName())) return false;
    const Engine::PlayableDirector* director = Brannoch::StageController::Director();
    return director == nullptr || director->State() != Engine::PlayState::Stopped;
  }

  // What the lobby's Play and Continue buttons do.
  void PressLobby() {
    Brannoch::UI::LobbyWindowBehavior* lobby = Brannoch::UI::LobbyWindowBehavior::Instance();
    if (options_.continueRun) {
      lobby->Continue();
    } else {
      lobby->Play();
    }
    pressedFrame_ = world_.GetTime().frameCount;
  }

  // The lobby refuses a stage not reached or not playable with a click and
  // nothing else: say so instead of waiting for a stage that never comes.
  bool LobbyRefused() const {
    return world_.GetTime().frameCount > pressedFrame_ + 2 && !Brannoch::GameController::IsLoading() &&
           !world_.Scenes().IsLoading() && Brannoch::UI::LobbyWindowBehavior::Instance() != nullptr &&
           world_.Scenes().LoadedSceneCount() == 1;
  }

  Brannoch::RunOutcome Outcome() const {
    const Brannoch::StageController* stage = Brannoch::StageController::Instance();
    return stage != nullptr ? stage->Outcome() : Brannoch::RunOutcome::Running;
  }

  // The timeline's head while it plays; it stays where the run stopped (a
  // death stops the game, not the head).
  void RememberStageTime() {
    const Engine::PlayableDirector* director = Brannoch::StageController::Director();
    if (director != nullptr && director->State() == Engine::PlayState::Playing) stageTime_ = director->Time();
  }

  void Collect() {
    collected_ = true;
    switch (Outcome()) {
      case Brannoch::RunOutcome::Completed:
        summary_.result = RunSummary::COMPLETED;
        break;
      case Brannoch::RunOutcome::Failed:
        summary_.result = RunSummary::FAILED;
        break;
      case Brannoch::RunOutcome::Running:
        summary_.result = RunSummary::RUNNING;
        break;
    }
    const Brannoch::Save::StageSave* record = StageRecord();
    if (Brannoch::StageController::Instance() != nullptr) {
      summary_.stage = Brannoch::StageController::CurrentStageId();
    } else {
      summary_.stage = record != nullptr ? record->SelectedStageId() : options_.stage.value_or(0);
    }
    const Engine::PlayableDirector* director = Brannoch::StageController::Director();
    if (director != nullptr && Outcome() == Brannoch::RunOutcome::Completed) {
      // The director rewinds as it stops at the end; the run got to the end.
      summary_.time = director->Duration();
    } else if (director != nullptr) {
      summary_.time = stageTime_;
    } else if (phase_ == Phase::Playing) {
      summary_.time = world_.GetTime().time - stageStartScaled_;
    }
    if (const Brannoch::ExperienceManager* xp = Brannoch::ExperienceManager::Instance()) {
      summary_.level = xp->Level() + 1;
    }
    // The spawner's counter, not the record's: a record holds the kills of
    // an earlier run until a spawner starts this one.
    const auto* kills = world_.Services().Get<Brannoch::IKillCounter>();
    summary_.kills = kills != nullptr ? kills->KillCount() : 0;
    if (Brannoch::Save::SaveManager* saves = Saves()) {
      if (auto* gold = saves->GetSave<Brannoch::Save::CurrencySave>(Brannoch::Save::TEMP_GOLD_SAVE_KEY)) {
        summary_.gold = gold->Amount();
      }
    }
    if (phase_ == Phase::Playing) CheckSelectionsPlayed();
  }

  // The game falls back to stage 0 or hero 0 for an id it does not have
  // (with a line in the log); a run of something else than was asked for
  // must not pass for the one asked for.
  void CheckSelectionsPlayed() const {
    if (options_.stage && summary_.stage != *options_.stage) {
      LogError("run.other_stage", "--stage " + std::to_string(*options_.stage) + " was asked for but stage " +
                                      std::to_string(summary_.stage) + " was played (see the log above)");
    }
    const Brannoch::PlayerBehavior* player = Brannoch::PlayerBehavior::Player();
    if (!options_.character || player == nullptr) return;
    const Brannoch::CharactersDatabase* characters = player->charactersDatabase.Get();
    if (characters != nullptr && characters->GetCharacterData(*options_.character) != player->Data()) {
      LogError("run.other_character", "--character " + std::to_string(*options_.character) +
                                          " was asked for but the game has " +
                                          std::to_string(characters->CharactersCount()) +
                                          " characters and played another one (see the log above)");
    }
  }

  Engine::World& world_;
  const GameRunOptions& options_;
  Brannoch::ProjectSettings scenes_;
  Phase phase_ = Phase::Starting;
  RunSummary summary_;
  bool collected_ = false;
  uint64_t pressedFrame_ = 0;
  int menuFrames_ = 0;
  double stageStartUnscaled_ = 0.0;
  double stageStartScaled_ = 0.0;
  double endUnscaled_ = 0.0;
  double stageTime_ = 0.0;
};

Brannoch::GameWorldDef RunWorldDef(const GameRunOptions& options, const std::string& dataFolder) {
  Brannoch::GameWorldDef def = Brannoch::HeadlessGameDef(BRANNOCH_CONTENT_DIR, BRANNOCH_ASSET_DIR);
  if (!options.contentRoot.empty()) def.contentRoot = options.contentRoot;
  def.dataFolder = dataFolder;
  def.seed = options.seed;
  if (!options.screenshot.empty()) {
    // Drawing needs a GL context; SDL's offscreen driver gives one without a
    // display. A driver the caller chose is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    def.platform = Brannoch::PlatformKind::Sdl;
    def.renderer = Brannoch::RendererKind::Gl;
    def.window = {.title = "Brannoch run", .width = SCREENSHOT_WIDTH, .height = SCREENSHOT_HEIGHT, .hidden = true};
  }
  return def;
}

}  // namespace

int RunGame(const std::vector<std::string>& args) {
  const GameRunArguments read = ReadGameRunOptions(args);
  if (!read.error.empty()) return ArgumentError("run", read.error);
  const GameRunOptions& options = read.options;

  std::optional<TemporaryDataFolder> temporary;
  std::string dataFolder = options.dataDir;
  if (dataFolder.empty()) {
    temporary.emplace();
    dataFolder = temporary->Path();
    if (dataFolder.empty()) {
      std::fprintf(stderr, "run: no temporary data folder could be made; name one with --data-dir\n");
      return 1;
    }
  } else if (const std::string refused = RefuseDataFolder(dataFolder, PlayersDataFolder()); !refused.empty()) {
    return ArgumentError("run", refused);
  }

  Engine::LogCapture log;
  const auto finish = [&](const RunSummary& summary, uint64_t frames, double seconds, bool failed) {
    std::printf("run: %llu frames, %.2f s of game time, data folder %s%s\n", static_cast<unsigned long long>(frames),
                seconds, dataFolder.c_str(), temporary ? " (temporary, removed now)" : "");
    const int errors = log.CountLevel(Engine::LogLevel::Error);
    std::printf("run: %d warnings, %d errors\n", log.CountLevel(Engine::LogLevel::Warning), errors);
    std::printf("%s\n", SummaryLine(summary).c_str());
    std::fflush(stdout);
    return failed || errors > 0 ? 1 : 0;
  };

  auto game = Brannoch::MakeGameWorld(RunWorldDef(options, dataFolder));
  if (!game->IsReady()) {
    std::fprintf(stderr, "run: %s\n", game->Problem().c_str());
    return finish({}, 0, 0.0, true);
  }
  Engine::World& world = game->World();
  Engine::Platform& platform = game->Platform();
  if (!world.Scenes().LoadBuildList("scenes/build.json") || world.Scenes().BuildList().empty()) {
    LogError("run.no_scenes", "no scenes to start with; check scenes/build.json");
    return finish({}, 0, 0.0, true);
  }
  if (world.Scenes().LoadScene(world.Scenes().BuildList().front().name)->Failed()) {
    return finish({}, 0, 0.0, true);
  }

  // Declared after the world's owner so that it leaves the world's services first.
  std::unique_ptr<Bot> bot;
  if (options.bot) bot = std::make_unique<Bot>(world, MakeGameSenses(world), BotSteeringDef{.seed = options.seed});

  const Engine::EventHandle focus = platform.onFocusChanged.Add([&](bool on) { world.SendApplicationFocus(on); });
  const Engine::EventHandle pause = platform.onPauseChanged.Add([&](bool on) { world.SendApplicationPause(on); });
  auto* headless = dynamic_cast<Engine::HeadlessPlatform*>(&platform);
  HeadlessRun run(world, options);
  uint64_t frames = 0;
  bool more = true;
  // The game may ask to quit (a settings window's exit button): it stops as a window closed by the player would.
  while (more && !world.IsQuitRequested() && platform.PumpEvents()) {
    const int fps = world.GetTime().targetFrameRate;
    const float frameSeconds = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    if (headless != nullptr) headless->Advance(frameSeconds);
    world.Frame(frameSeconds);
    ++frames;
    more = run.AfterFrame();
    if (bot != nullptr) bot->AfterFrame();
    // The last frame stays in the back buffer for the picture.
    if (more) platform.Present();
  }
  run.CollectIfMissing();

  bool failed = false;
  if (!options.screenshot.empty()) {
    std::string error;
    if (Engine::WriteScreenshot(game->Device(), options.screenshot, &error)) {
      std::printf("run: the last frame -> %s\n", options.screenshot.c_str());
    } else {
      std::fprintf(stderr, "run: %s not written: %s\n", options.screenshot.c_str(), error.c_str());
      failed = true;
    }
  }
  world.SendApplicationQuit();
  platform.onFocusChanged.Remove(focus);
  platform.onPauseChanged.Remove(pause);
  const double seconds = world.GetTime().time;
  bot.reset();
  game.reset();  // the save manager writes the save as the world closes
  return finish(run.Summary(), frames, seconds, failed);
}

}  // namespace Tool

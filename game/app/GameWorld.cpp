#include "game/app/GameWorld.h"

#include <filesystem>

#include "engine/EngineTypes.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/content/AssetStore.h"
#include "engine/core/RandomStream.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/ui/DeviceUIInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontTable.h"
#include "game/GameTypes.h"
#include "game/services/localization/Preferences.h"

namespace Brannoch {

namespace {
constexpr const char* FONTS_FILE = "ui/fonts.json";
}

GameWorldDef DesktopGameDef(std::string contentRoot, std::string assetRoot) {
  // The window's icon is the one the install gives the desktop's menus.
  std::string icon = assetRoot.empty() ? std::string() : assetRoot + "/icons/brannoch_128.png";
  return {
      .platform = PlatformKind::Sdl,
      .renderer = RendererKind::Gl,
      .audio = AudioKind::Device,
      .preferences = PreferencesKind::DataFolder,
      .window = {.iconFile = std::move(icon)},
      .contentRoot = std::move(contentRoot),
      .assetRoot = std::move(assetRoot),
  };
}

GameWorldDef HeadlessGameDef(std::string contentRoot, std::string assetRoot) {
  return {
      .platform = PlatformKind::Headless,
      .renderer = RendererKind::Null,
      .audio = AudioKind::Null,
      .preferences = PreferencesKind::DataFolder,
      .contentRoot = std::move(contentRoot),
      .assetRoot = std::move(assetRoot),
      .seed = 1,
  };
}

void RegisterGameTypesOnce() {
  static const bool done = [] {
    Engine::RegisterEngineTypes();
    RegisterTypes();
    return true;
  }();
  (void)done;
}

std::unique_ptr<GameWorld> MakeGameWorld(const GameWorldDef& def) {
  std::unique_ptr<GameWorld> game(new GameWorld());
  game->def_ = def;
  RegisterGameTypesOnce();
  game->Step("types");

  if (!def.dataFolder.empty()) {
    // A folder named on the command line may not exist yet, as the per-user one may not.
    std::error_code error;
    std::filesystem::create_directories(def.dataFolder, error);
    if (error) {
      Engine::Log::Error("data folder " + def.dataFolder + " could not be made: " + error.message());
    }
    Engine::Storage::SetPersistentDataPath(def.dataFolder);
    Engine::PreferenceStore::ResetDefault();
  }
  game->Step("data folder");

  if (def.platform == PlatformKind::Sdl) {
    auto sdl = std::make_unique<Engine::SdlPlatform>(def.window);
    game->sdl_ = sdl.get();
    game->platform_ = std::move(sdl);
    if (!game->sdl_->IsReady()) {
      game->problem_ = "no window or GL context (see the log above)";
      return game;
    }
  } else {
    game->platform_ =
        std::make_unique<Engine::HeadlessPlatform>(Engine::ScreenSize{def.window.width, def.window.height});
  }
  game->Step("platform");

  // Clips are looked up in the built assets first, then beside the content.
  Engine::AudioEngine::ClearSearchRoots();
  if (!def.assetRoot.empty()) Engine::AudioEngine::AddSearchRoot(def.assetRoot);
  Engine::AudioEngine::AddSearchRoot(def.contentRoot);
  Engine::AudioEngine::Install(def.audio == AudioKind::Device ? Engine::AudioBackend::Auto
                                                              : Engine::AudioBackend::Null);
  game->audioInstalled_ = true;
  game->Step("audio");

  if (def.preferences == PreferencesKind::DataFolder) {
    game->preferences_ = std::make_unique<StorePreferences>();
  } else {
    game->preferences_ = std::make_unique<MemoryPreferences>();
  }
  game->Step("preferences");

  if (def.renderer == RendererKind::Gl) {
    if (game->sdl_ == nullptr) {
      game->problem_ = "the GL renderer needs the SDL platform";
      Engine::Log::Error(game->problem_);
      return game;
    }
    auto gl = std::make_unique<Engine::GlRenderDevice>();
    if (!gl->IsReady()) {
      game->problem_ = "the GL renderer could not start (see the log above)";
      return game;
    }
    game->device_ = std::move(gl);
  } else {
    game->device_ = std::make_unique<Engine::NullRenderDevice>();
  }
  game->Step("renderer");

  if (!def.assetRoot.empty()) Engine::SpriteLibrary::Instance().LoadAtlas(def.assetRoot + "/sprites.json");
  game->Step("sprite atlas");

  game->animation_ = std::make_unique<Engine::AnimationSystem>();
  game->renderer_ = std::make_unique<Engine::RenderSystem>(*game->device_, game->platform_.get());
  game->input_ = std::make_unique<Engine::InputSystem>();
  if (game->sdl_ != nullptr) {
    game->input_->EnableGamepads();
    Engine::InputSystem* input = game->input_.get();
    game->inputEventHandle_ =
        game->sdl_->onEvent.Add([input](const SDL_Event& event) { input->HandleEvent(event); }).id;
  }
  // Offered to each world as it is built: there is no world yet to take it.
  game->uiInput_ = std::make_unique<Engine::UI::DeviceUIInput>(*game->input_);
  game->Step("ui input");

  game->setupStepCount_ = game->steps_.size();
  game->BuildWorld();
  return game;
}

void GameWorld::BuildWorld() {
  world = std::make_unique<Engine::World>();
  // Seeded before anything in the world can draw; a renewed world replays
  // from the same seed, so a benchmark's every size sees the same numbers.
  Engine::RandomStream& random = Engine::RandomStream::For(*world);
  if (def_.seed) {
    random.Seed(*def_.seed);
  } else {
    random.SeedFromClock();
  }
  Step("seed");
  world->SetContentRoot(def_.contentRoot);
  // Outlives the world (destroyed after it), so it never unregisters.
  world->Services().Register<IPreferences>(*preferences_);
  // The event systems of every scene read the devices through it; without it no menu answers a click or a key.
  Engine::UI::EventSystem::SetDefaultInput(*world, uiInput_.get());
  // A content folder without a font table draws with the built-in font.
  if (std::filesystem::is_regular_file(std::filesystem::path(def_.contentRoot) / FONTS_FILE)) {
    if (auto* fonts = world->Assets().Load<Engine::UI::FontTable>(FONTS_FILE)) fonts->Apply();
  }
  Step("fonts");
  systemNames_.clear();
  // Frame order: animation and rendering register first, as the game always
  // has; each runs in its own phase, so only same-phase order matters.
  AddSystem("animation", animation_.get());
  AddSystem("render", renderer_.get());
  AddSystem("physics", world->AddOwnedSystem(std::make_unique<Engine::PhysicsSystem>(*world)));
  AddSystem("input", input_.get());
  AddSystem("timeline", world->AddOwnedSystem(std::make_unique<Engine::TimelineSystem>(*world)));
}

void GameWorld::AddSystem(const char* name, Engine::FrameSystem* system) {
  world->AddSystem(system);
  systemNames_.emplace_back(name);
  steps_.emplace_back(std::string("system ") + name);
}

void GameWorld::RenewWorld() {
  world.reset();
  steps_.resize(setupStepCount_);
  BuildWorld();
}

GameWorld::~GameWorld() {
  // Objects first: their OnDestroy may still reach input, audio or preferences.
  world.reset();
  if (sdl_ != nullptr && inputEventHandle_ != 0) sdl_->onEvent.Remove({inputEventHandle_});
  // The UI input left the services with the world; another world (a test's) keeps its own.
  uiInput_.reset();
  input_.reset();
  renderer_.reset();
  animation_.reset();
  device_.reset();
  platform_.reset();
  preferences_.reset();
  if (audioInstalled_) Engine::AudioEngine::Shutdown();
}

}  // namespace Brannoch

#pragma once
// The one place a running game world is put together. The game, the tool's
// headless runs and screenshots, the world test fixture and the benchmarks all
// build through MakeGameWorld, so that a headless run is the game minus its
// window: the same systems in the same frame order, the same built assets, the
// same preference binding. Only the backends differ (platform, renderer,
// audio device) and the folders the data comes from.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"

class IPreferences;

namespace Engine {
class AnimationSystem;
class FrameSystem;
class InputSystem;
class Platform;
class RenderDevice;
class RenderSystem;
class World;
namespace UI {
class DeviceUIInput;
}
}  // namespace Engine

namespace Brannoch {

enum class PlatformKind { Headless, Sdl };
enum class RendererKind { Null, Gl };   // Gl needs the SDL platform's context
enum class AudioKind { Null, Device };  // Device tries the sound card, silent when none opens
// Where the localization reads and keeps the chosen language.
enum class PreferencesKind { DataFolder, Memory };

struct GameWorldDef {
  PlatformKind platform = PlatformKind::Headless;
  RendererKind renderer = RendererKind::Null;
  AudioKind audio = AudioKind::Null;
  PreferencesKind preferences = PreferencesKind::DataFolder;
  Engine::SdlPlatformDef window;  // used by the SDL platform only
  std::string contentRoot;        // the content/ folder; required
  // The built assets (sprites.json, audio/): empty leaves the sprite library
  // as it is and searches clips under contentRoot only (tests bring their own).
  std::string assetRoot;
  std::string dataFolder;        // save and preferences; empty: as set before (at first the platform's per-user folder)
  // The seed of the world's random stream (and of every renewed world); nullopt:
  // from the clock, as the game plays.
  std::optional<uint64_t> seed;
};

// What the desktop game plays with: a window, the GL renderer, the sound
// card, the player's data folder, a seed from the clock.
GameWorldDef DesktopGameDef(std::string contentRoot, std::string assetRoot);
// The same game minus the window, as `brannoch-tool run` plays it: the
// headless platform, the null renderer, silence, a fixed seed.
GameWorldDef HeadlessGameDef(std::string contentRoot, std::string assetRoot);

// Engine and game component types, registered once per process whoever asks first.
void RegisterGameTypesOnce();

// Owns everything a world needs around it. Destroyed in the reverse order of
// building: the world (and its objects) first, then its systems, the
// renderer, the platform, the audio device.
class GameWorld {
 public:
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // False when the window, the GL context or the renderer could not be made;
  // Problem() says which. The world is then not built.
  bool IsReady() const { return world != nullptr; }
  const std::string& Problem() const { return problem_; }

  Engine::World& World() { return *world; }
  Engine::Platform& Platform() { return *platform_; }
  // Null for the headless platform.
  Engine::SdlPlatform* Sdl() { return sdl_; }
  Engine::RenderDevice& Device() { return *device_; }
  Engine::RenderSystem& Renderer() { return *renderer_; }
  Engine::InputSystem& Input() { return *input_; }
  Engine::AnimationSystem& Animation() { return *animation_; }

  // What was built, in order: set-up steps and then the frame systems as
  // they were added. Two builds with different backends give the same list.
  const std::vector<std::string>& Steps() const { return steps_; }
  // Only the frame systems, in frame order.
  const std::vector<std::string>& SystemNames() const { return systemNames_; }

  // Destroys the world and builds a fresh one with the same systems on the
  // same platform and renderer (a benchmark's next size, a test's second world).
  void RenewWorld();

  // Public so a test can replace it by a bare world; the systems are then
  // simply absent from the new one.
  std::unique_ptr<Engine::World> world;

 private:
  friend std::unique_ptr<GameWorld> MakeGameWorld(const GameWorldDef& def);
  GameWorld() = default;
  void BuildWorld();
  void AddSystem(const char* name, Engine::FrameSystem* system);
  void Step(const char* name) { steps_.emplace_back(name); }

  GameWorldDef def_;
  std::string problem_;
  std::unique_ptr<Engine::Platform> platform_;
  Engine::SdlPlatform* sdl_ = nullptr;
  std::unique_ptr<Engine::RenderDevice> device_;
  std::unique_ptr<Engine::AnimationSystem> animation_;
  std::unique_ptr<Engine::RenderSystem> renderer_;
  std::unique_ptr<Engine::InputSystem> input_;
  std::unique_ptr<Engine::UI::DeviceUIInput> uiInput_;
  std::unique_ptr<IPreferences> preferences_;
  uint64_t inputEventHandle_ = 0;
  bool audioInstalled_ = false;
  std::vector<std::string> steps_;
  size_t setupStepCount_ = 0;
  std::vector<std::string> systemNames_;
};

// Builds the platform, renderer, audio and a world with every system. Check
// IsReady(): a machine without a display fails here, with the reason logged.
std::unique_ptr<GameWorld> MakeGameWorld(const GameWorldDef& def);

}  // namespace Brannoch

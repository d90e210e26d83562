// The per-frame cost of the device layers: evaluating the shipped input
// actions with keys and a stick held, and the audio service playing a burst
// of sounds every frame on the silent device. Prints heap allocations per
// frame in steady state (0 expected).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/InputActions.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/services/audio/AudioManager.h"

namespace {

void BM_InputActionsEvaluate(benchmark::State& state) {
  std::ifstream in(std::string(BRANNOCH_BENCH_CONTENT_DIR) + "/input/input_actions.json");
  std::string error;
  auto actions = Engine::InputActionAsset::FromJsonStrict(Engine::Json::parse(in), &error);
  if (!actions) {
    state.SkipWithError(error.c_str());
    return;
  }
  actions->Enable();
  Engine::InputDevices devices;
  devices.keyboard.down[SDL_SCANCODE_W] = true;
  devices.keyboard.down[SDL_SCANCODE_D] = true;
  Engine::GamepadState pad;
  pad.axes[SDL_CONTROLLER_AXIS_LEFTX] = 0.6f;
  devices.gamepads.push_back(pad);
  actions->Evaluate(devices);
  const uint64_t before = Bench::Allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    actions->Evaluate(devices);
    benchmark::DoNotOptimize(actions->FindAction("Gameplay/Movement")->ReadVector2());
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_InputActionsEvaluate)->Unit(benchmark::kMicrosecond);

void BM_AudioBurstPerFrame(benchmark::State& state) {
  Engine::Log::SetStderrEnabled(false);
  // The builder installs the silent audio engine; clips are made after it.
  auto game = Bench::MakeBenchWorld();
  Engine::PcmData pcm;
  pcm.samples.assign(4410, 0);  // 0.1 s at 44.1 kHz
  Engine::AudioEngine::Get().CreateClip("bench/hit", pcm);
  Brannoch::Audio::AudioDatabase db;
  for (int i = 0; i < 8; ++i) {
    Brannoch::Audio::SoundContainer s;
    s.name = "Sound " + std::to_string(i);
    s.audioClip.audioClip = "bench/hit";
    db.sounds.push_back(s);
  }
  db.maxSoundPlayers = 24;
  {
    Engine::World& world = game->World();
    Engine::GameObject* object = world.CreateGameObject("Audio");
    object->SetActive(false);
    auto* audio = object->AddComponent<Brannoch::Audio::AudioManager>();
    audio->database = Engine::AssetRef<Brannoch::Audio::AudioDatabase>("bench", &db);
    object->SetActive(true);
    std::vector<int32_t> hashes;
    for (const auto& s : db.sounds) hashes.push_back(Engine::StringHash(s.name));
    const int perFrame = static_cast<int>(state.range(0));
    auto frame = [&] {
      for (int i = 0; i < perFrame; ++i) audio->PlaySound(hashes[static_cast<size_t>(i) % hashes.size()]);
      world.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame();  // the pool and lists reach their working size
    const uint64_t before = Bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
      frame();
      ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["players"] = audio->PlayersMade();
  }
}
BENCHMARK(BM_AudioBurstPerFrame)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Keeps the one installed audio engine, finds and caches its clips, and lends out a limited number
 * of device voices. The engine, the search roots and the generation counter are function-local
 * statics, so the roots and the counter outlast any single engine. Each engine built takes the
 * next generation number, by which a voice's holder can tell that its engine was replaced.
 * LoadClip goes from the cache to the search roots to the decoder. AcquireVoice and ReleaseVoice
 * have to be paired, because the budget is checked against the count they keep.
 */
#include "engine/audio/AudioEngine.h"

#include <fstream>
#include <iterator>

#include "engine/audio/null/NullAudioDevice.h"
#include "engine/audio/openal/OpenAlAudioDevice.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

std::unique_ptr<AudioEngine>& Installed() {
  static std::unique_ptr<AudioEngine> engine;
  return engine;
}
std::vector<std::filesystem::path>& SearchRoots() {
  static std::vector<std::filesystem::path> roots;
  return roots;
}
uint64_t& GenerationCounter() {
  static uint64_t counter = 0;
  return counter;
}

// Content paths stay inside their roots.
bool IsSafeRelative(const std::filesystem::path& p) {
  // On Windows a path such as "C:x" has a root name without being absolute, so both are checked.
  // The loop below also turns away "a/../b", though it would end inside the root.
  if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
  // Only regular files: opening a pipe in a clip's place would wait for a writer.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

AudioEngine& AudioEngine::Get() {
  if (!Installed()) Install(AudioBackend::Null);
  return *Installed();
}

AudioEngine& AudioEngine::Install(AudioBackend backend) {
  std::shared_ptr<AudioDevice> device;
  if (backend == AudioBackend::Auto) device = OpenAlAudioDevice::Open();
  if (!device) device = std::make_shared<NullAudioDevice>();
  return InstallDevice(std::move(device));
}

AudioEngine& AudioEngine::InstallDevice(std::shared_ptr<AudioDevice> device) {
  // The old engine is destroyed before the new one is built, so references obtained from Get()
  // earlier are invalid from here on.
  Installed().reset();
  Installed() = std::make_unique<AudioEngine>(std::move(device));
  return *Installed();
}

void AudioEngine::Shutdown() { Installed().reset(); }

void AudioEngine::AddSearchRoot(const std::filesystem::path& root) { SearchRoots().push_back(root); }
void AudioEngine::ClearSearchRoots() { SearchRoots().clear(); }

AudioEngine::AudioEngine(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {
  if (!device_) device_ = std::make_shared<NullAudioDevice>();
  // The first engine gets 1, so a generation of 0 matches no engine.
  generation_ = ++GenerationCounter();
}

AudioEngine::~AudioEngine() {
  for (const uint32_t voice : freeVoices_) device_->DeleteVoice(voice);
  // Voices still held by sources die with the device; their owners see a new generation.
  clips_.clear();
}

std::shared_ptr<AudioClip> AudioEngine::CreateClip(std::string name, const PcmData& pcm) {
  auto clip = std::make_shared<AudioClip>(name, pcm, device_);
  // An entry of the same name is replaced; whoever still holds the old clip keeps it alive.
  clips_[std::move(name)] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioEngine::LoadClip(std::string_view path) {
  const std::string key(path);
  // Failed clips are found here too, so a missing file is searched for and warned about once per
  // engine.
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;

  std::shared_ptr<AudioClip> clip;
  const std::filesystem::path relative(key);
  std::string problem = "not found";
  if (!IsSafeRelative(relative)) {
    problem = "the path must stay inside the asset folders";
  } else {
    std::vector<std::filesystem::path> candidates;
    if (relative.has_extension()) {
      candidates.push_back(relative);
    } else {
      candidates.push_back(std::filesystem::path(key + ".ogg"));
      candidates.push_back(std::filesystem::path(key + ".wav"));
    }
    for (const auto& root : SearchRoots()) {
      for (const auto& candidate : candidates) {
        auto bytes = ReadFile(root / candidate);
        if (!bytes) continue;
        std::string error;
        auto pcm = DecodeAudio(bytes->data(), bytes->size(), &error);
        if (!pcm) {
          problem = (root / candidate).string() + ": " + error;
          // A damaged file ends the search in this root only: a bad "hit.ogg" hides the "hit.wav"
          // beside it, but the next root is still tried.
          break;
        }
        clip = CreateClip(key, *pcm);
        break;
      }
      if (clip) break;
    }
  }
  if (!clip) {
    Log::Write(LogLevel::Warning, "audio.clip_missing", "audio clip '" + key + "' plays silence: " + problem);
    clip = AudioClip::MakeFailed(key);
  }
  clips_[key] = clip;
  return clip;
}

uint32_t AudioEngine::AcquireVoice() {
  // Lowering the maximum takes no voice away; new requests are refused until enough voices have
  // come back.
  if (voicesInUse_ >= maxVoices_) {
    if (!warnedVoices_) {
      Log::Write(LogLevel::Warning, "audio.voices_spent",
                 "all " + std::to_string(maxVoices_) + " voices are playing; further sounds are skipped");
      warnedVoices_ = true;
    }
    return 0;
  }
  uint32_t voice = 0;
  if (!freeVoices_.empty()) {
    voice = freeVoices_.back();
    freeVoices_.pop_back();
  } else {
    voice = device_->CreateVoice();
    // A voice the device could not give is not counted against the budget.
    if (voice == 0) return 0;
  }
  ++voicesInUse_;
  return voice;
}

void AudioEngine::ReleaseVoice(uint32_t voice) {
  // 0 is what a failed AcquireVoice returns, so handing it back must not change the count.
  if (voice == 0) return;
  device_->Stop(voice);
  // An idle voice must not keep a clip's buffer attached: OpenAL refuses to delete a buffer that
  // is still in use by a source.
  device_->SetBuffer(voice, 0);
  freeVoices_.push_back(voice);
  --voicesInUse_;
}

}  // namespace Engine

#pragma once
// The process's sound output: one device (OpenAL, or silence when none opens
// or a test asks for it), the clips loaded from the asset folders, and the
// budget of voices. Game code reaches it through AudioSource components.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace Engine {

enum class AudioBackend { Auto, Null };

class AudioEngine {
 public:
  // The installed engine; a silent one is made on first use when none was.
  static AudioEngine& Get();
  // Auto tries OpenAL Soft and falls back to silence after one log line.
  static AudioEngine& Install(AudioBackend backend);
  static AudioEngine& InstallDevice(std::shared_ptr<AudioDevice> device);
  // Stops every voice and closes the device; Get() makes a silent one again.
  static void Shutdown();

  // Folders searched for clip paths, in order (the built assets, content/).
  // They outlive engines: set them once at start-up.
  static void AddSearchRoot(const std::filesystem::path& root);
  static void ClearSearchRoots();

  explicit AudioEngine(std::shared_ptr<AudioDevice> device);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  AudioDevice& Device() { return *device_; }
  bool IsSilent() const { return device_->IsNull(); }
  // Bumped by every Install: voices of an older engine are never touched.
  uint64_t Generation() const { return generation_; }

  // "audio/hit" tries "audio/hit.ogg" then "audio/hit.wav" under each root.
  // A missing or damaged file gives a Failed clip after one warning.
  std::shared_ptr<AudioClip> LoadClip(std::string_view path);
  // A clip from samples in memory; later loads of `name` find it.
  std::shared_ptr<AudioClip> CreateClip(std::string name, const PcmData& pcm);

  // Voices are the scarce resource; 0 when the budget is spent.
  uint32_t AcquireVoice();
  void ReleaseVoice(uint32_t voice);
  int VoicesInUse() const { return voicesInUse_; }
  int MaxVoices() const { return maxVoices_; }
  void SetMaxVoices(int count) { maxVoices_ = count > 0 ? count : 1; }

 private:
  std::shared_ptr<AudioDevice> device_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::vector<uint32_t> freeVoices_;
  int voicesInUse_ = 0;
  int maxVoices_ = 64;
  uint64_t generation_ = 0;
  bool warnedVoices_ = false;
};

}  // namespace Engine

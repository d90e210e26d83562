#pragma once
// Decoded sound data ready to play. A clip that failed to load is still a
// valid clip in the Failed state: it plays silence (the warning was given
// once, when it was loaded), so callers never test for null.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioDevice;

// Interleaved signed 16-bit samples.
struct PcmData {
  int channels = 1;        // 1 or 2
  int sampleRate = 44100;  // frames per second
  std::vector<int16_t> samples;

  size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  float DurationSeconds() const {
    return sampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

// RIFF/WAVE, PCM 8/16-bit or IEEE float 32-bit, mono or stereo. Nothing on a
// damaged file; `error` says why.
std::optional<PcmData> DecodeWav(const uint8_t* data, size_t size, std::string* error = nullptr);
// Ogg Vorbis through stb_vorbis.
std::optional<PcmData> DecodeOgg(const uint8_t* data, size_t size, std::string* error = nullptr);
// Picks the decoder by the file's magic bytes.
std::optional<PcmData> DecodeAudio(const uint8_t* data, size_t size, std::string* error = nullptr);
// WAV writer for tools and tests (16-bit PCM).
std::vector<uint8_t> EncodeWav(const PcmData& pcm);

class AudioClip {
 public:
  enum class State { Ready, Failed };

  AudioClip(std::string name, const PcmData& pcm, std::shared_ptr<AudioDevice> device);
  static std::shared_ptr<AudioClip> MakeFailed(std::string name);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  State GetState() const { return state_; }
  bool IsReady() const { return state_ == State::Ready; }
  float Length() const { return length_; }  // seconds
  int Channels() const { return channels_; }
  int Frequency() const { return sampleRate_; }
  // The device's buffer, 0 for a failed clip.
  uint32_t Buffer() const { return buffer_; }
  const AudioDevice* Device() const { return device_.get(); }

 private:
  AudioClip() = default;
  std::string name_;
  State state_ = State::Failed;
  float length_ = 0.0f;
  int channels_ = 0;
  int sampleRate_ = 0;
  uint32_t buffer_ = 0;
  std::shared_ptr<AudioDevice> device_;
};

}  // namespace Engine

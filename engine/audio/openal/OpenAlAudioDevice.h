#pragma once
// The desktop's sound: OpenAL Soft on the default output. Open() gives
// nothing when no device opens; the caller falls back to silence.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  // Nothing (after one log line) when no output device or context can be made.
  static std::unique_ptr<OpenAlAudioDevice> Open();
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  std::string_view Name() const override { return "openal"; }
  bool IsNull() const override { return false; }
  uint32_t CreateBuffer(const PcmData& pcm) override;
  void DeleteBuffer(uint32_t buffer) override;
  uint32_t CreateVoice() override;
  void DeleteVoice(uint32_t voice) override;
  void SetBuffer(uint32_t voice, uint32_t buffer) override;
  void SetLoop(uint32_t voice, bool loop) override;
  void SetPitch(uint32_t voice, float pitch) override;
  void SetGain(uint32_t voice, float gain) override;
  void Play(uint32_t voice) override;
  void Stop(uint32_t voice) override;
  bool IsPlaying(uint32_t voice) const override;

 private:
  OpenAlAudioDevice(void* device, void* context) : device_(device), context_(context) {}
  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  std::vector<uint32_t> voices_;
};

}  // namespace Engine

#pragma once
// The audio backend contract: buffers of decoded sound and voices that play
// them. OpenAL Soft serves the desktop; the null device serves tests, tools
// and machines without sound (it keeps time so that sounds still end).
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string_view Name() const = 0;
  virtual bool IsNull() const = 0;

  // 0 when the device refuses the data.
  virtual uint32_t CreateBuffer(const PcmData& pcm) = 0;
  virtual void DeleteBuffer(uint32_t buffer) = 0;

  // A voice plays one buffer at a time. 0 when the device has none left.
  virtual uint32_t CreateVoice() = 0;
  virtual void DeleteVoice(uint32_t voice) = 0;
  virtual void SetBuffer(uint32_t voice, uint32_t buffer) = 0;  // stops the voice
  virtual void SetLoop(uint32_t voice, bool loop) = 0;
  virtual void SetPitch(uint32_t voice, float pitch) = 0;  // playback rate, > 0
  virtual void SetGain(uint32_t voice, float gain) = 0;    // linear, >= 0
  virtual void Play(uint32_t voice) = 0;                   // from the start
  virtual void Stop(uint32_t voice) = 0;
  virtual bool IsPlaying(uint32_t voice) const = 0;
};

}  // namespace Engine

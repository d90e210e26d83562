#pragma once
// Silence that keeps time: a voice "plays" for its buffer's length divided by
// its pitch on the clock it is given (the world's real time by default), so
// game code that waits for sounds to end behaves as with a real device.
#include <functional>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(std::function<double()> clock = {});
  std::string_view Name() const override { return "null"; }
  bool IsNull() const override { return true; }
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

  // For tests: what a voice would sound like now.
  float Gain(uint32_t voice) const;
  float Pitch(uint32_t voice) const;
  uint32_t BufferOf(uint32_t voice) const;

 private:
  struct Voice {
    bool used = false;
    bool playing = false;
    bool loop = false;
    uint32_t buffer = 0;
    float pitch = 1.0f;
    float gain = 1.0f;
    double playedBefore = 0.0;  // seconds of clip played before `since`
    double since = 0.0;         // clock time of the last start or pitch change
  };
  const Voice* Find(uint32_t voice) const;
  Voice* Find(uint32_t voice);
  double Played(const Voice& v) const;

  std::function<double()> clock_;
  std::vector<float> bufferLengths_;  // index = buffer - 1; < 0 when deleted
  std::vector<Voice> voices_;         // index = voice - 1
};

}  // namespace Engine

#pragma once
// An audio player on a scene object: one clip, looping or not, with pitch and
// volume. Every sound is heard alike wherever its object is. The voice is
// taken from the engine's budget when it plays and given back when it stops
// being needed (Stop, a new clip, destruction).
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

class AudioSource final : public Component {
  ENGINE_COMPONENT(AudioSource)

 public:
  AudioSource() = default;
  ~AudioSource() override;

  void Fields(FieldVisitor& v) override {
    v("clip", clipPath, AssetNameKind::Sound);
    v("loop", loop_);
    v("pitch", pitch_);
    v("volume", volume_);
  }

  // Authored clip path ("audio/hit"); loaded on first play when no clip was set.
  std::string clipPath;

  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);    // playback rate; clamped to [0.05, 4]
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // linear; clamped to [0, 1]

  // False when nothing can sound (failed clip, no voice left).
  bool Play();
  void Stop();
  bool IsPlaying() const;
  // The device voice, 0 when none is held (for tests of the mix).
  uint32_t Voice() const;

 private:
  void Release();
  void ApplyAll();
  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  uint32_t voice_ = 0;
  uint64_t generation_ = 0;  // of the engine the voice belongs to
};

}  // namespace Engine

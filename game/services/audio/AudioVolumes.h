#pragma once
// Where the audio service keeps the player's two volume settings. The "Audio"
// save record implements it; until one is bound the service keeps them in
// memory at 1.
namespace Brannoch::Audio {

class IAudioVolumes {
 public:
  virtual ~IAudioVolumes() = default;
  virtual float SoundVolume() const = 0;
  virtual void SetSoundVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
};

class MemoryAudioVolumes final : public IAudioVolumes {
 public:
  float SoundVolume() const override { return soundVolume; }
  void SetSoundVolume(float volume) override { soundVolume = volume; }
  float MusicVolume() const override { return musicVolume; }
  void SetMusicVolume(float volume) override { musicVolume = volume; }

  float soundVolume = 1.0f;
  float musicVolume = 1.0f;
};

}  // namespace Brannoch::Audio

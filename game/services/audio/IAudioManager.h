#pragma once
// What the rest of the game asks of the audio service: the two volume
// settings and sounds or music by the hash of their name. Every play returns
// the player used, or null (unknown name, cooldown, no free player).
#include <cstdint>

namespace Engine {
class AudioSource;
}

namespace Brannoch::Audio {

struct AudioClipData;

class IAudioManager {
 public:
  virtual ~IAudioManager() = default;
  virtual float SoundVolume() const = 0;
  virtual void SetSoundVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual Engine::AudioSource* PlaySound(int32_t hash, float volume = 1.0f, float pitch = 1.0f) = 0;
  virtual Engine::AudioSource* PlaySound(AudioClipData& clipData, float volume = 1.0f, float pitch = 1.0f) = 0;
  virtual Engine::AudioSource* PlayMusic(AudioClipData& clipData) = 0;
  virtual Engine::AudioSource* PlayMusic(int32_t hash) = 0;
  // Lowers the playing music for a while (a window's fanfare over it):
  // 0..1 times what it would play at. The player's music setting, and so
  // the save, never sees it; 1 plays it as set.
  virtual float MusicDuck() const { return 1.0f; }
  virtual void SetMusicDuck(float factor) { (void)factor; }
};

}  // namespace Brannoch::Audio

#pragma once
// The game's sounds and music as authored content: a name (looked up by its
// hash), a cooldown, a clip and ranges of volume and pitch drawn per play.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Brannoch::Audio {

struct AudioClipData {
  std::string audioClip;           // clip path under the asset folders, "audio/hit"
  Engine::Vec2 volume{1.0f, 1.0f};  // min, max, linear 0..1
  Engine::Vec2 pitch{1.0f, 1.0f};   // min, max, playback rate

  // Resolved once by the audio service; a Failed clip plays silence.
  std::shared_ptr<Engine::AudioClip> clip;

  const std::shared_ptr<Engine::AudioClip>& AudioClip() const { return clip; }
  Engine::Vec2 Volume() const { return volume; }
  Engine::Vec2 Pitch() const { return pitch; }

  void Fields(Engine::FieldVisitor& v) {
    v("audioClip", audioClip, Engine::AssetNameKind::Sound);
    v("volume", volume);
    v("pitch", pitch);
  }
};

struct SoundContainer {
  std::string name;
  float cooldown = 0.0f;  // seconds of real time between plays; 0: none
  AudioClipData audioClip;
  float lastTimePlayed = -1.0f;  // unscaled seconds since start; -1: never

  void Init() { lastTimePlayed = -1.0f; }
  void Fields(Engine::FieldVisitor& v) {
    v("name", name);
    v("cooldown", cooldown);
    v("audioClip", audioClip);
  }
};

struct AudioDatabase {
  static constexpr std::string_view KIND = "AudioDatabase";

  std::vector<SoundContainer> sounds;
  SoundContainer music;
  // Sound effects audible at once; a request beyond it is skipped. Music
  // never counts against it.
  int maxSoundPlayers = 24;

  void Init() { music.Init(); }
  void Fields(Engine::FieldVisitor& v) {
    v("sounds", sounds);
    v("music", music);
    v("maxSoundPlayers", maxSoundPlayers);
  }
};

}  // namespace Brannoch::Audio

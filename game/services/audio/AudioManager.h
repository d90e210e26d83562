#pragma once
// The persistent sound service: short sounds and looping music through a
// pool of players, sounds found by the hash of their authored name, per-sound
// cooldowns, the two volume settings applied to everything playing, and the
// cross-fade from one music to the next.
//
// The volume settings are the IAudioVolumes its world's services offer at
// the first start (a test's stand-in), else the save manager's "Audio"
// record, else memory for this manager's life.
//
// Music volume is always recorded volume x fade factor (0..1) x the current
// music setting, recomputed every frame, so a setting changed in the middle
// of a fade holds when the fade ends.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/StringHash.h"
#include "engine/scene/CurrentService.h"
#include "game/services/audio/AudioDatabase.h"
#include "game/services/audio/AudioVolumes.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Audio {

class AudioManager final : public Engine::Behaviour, public IAudioManager {
  ENGINE_COMPONENT(AudioManager)

 public:
  static constexpr int32_t BUTTON_CLICK_HASH = Engine::StringHash("Button Click");
  // The current world's surviving manager, or null; see Awake for duplicates.
  static constexpr Engine::CurrentService<AudioManager> instance{};

  void Fields(Engine::FieldVisitor& v) override {
    v("database", database);
    v("audioSource", audioSource);
  }
  Engine::AssetRef<AudioDatabase> database;
  Engine::Ref<Engine::GameObject> audioSource;  // player template; a bare player when unset

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // IAudioManager
  float SoundVolume() const override { return volumes_->SoundVolume(); }
  void SetSoundVolume(float volume) override;
  float MusicVolume() const override { return volumes_->MusicVolume(); }
  void SetMusicVolume(float volume) override;
  Engine::AudioSource* PlaySound(int32_t hash, float volume = 1.0f, float pitch = 1.0f) override;
  Engine::AudioSource* PlaySound(AudioClipData& clipData, float volume = 1.0f, float pitch = 1.0f) override;
  Engine::AudioSource* PlayMusic(AudioClipData& clipData) override;
  Engine::AudioSource* PlayMusic(int32_t hash) override;

  AudioDatabase* GetAudioDatabase() const { return database.Get(); }
  Engine::AudioSource* PlaySound(const std::shared_ptr<Engine::AudioClip>& clip, float volume = 1.0f,
                                 float pitch = 1.0f);
  void FadeToMusic(int32_t hash, float fadeOutDuration = 1.0f, float fadeInDuration = 1.0f);
  // The same with music that is not in the database (a scene's own, the
  // narrative's): the manager keeps a copy, so the caller's entry may go
  // while the fade runs. Its clip is loaded here when the entry has none yet.
  void FadeToMusic(const SoundContainer& music, float fadeOutDuration = 1.0f, float fadeInDuration = 1.0f);
  // Stops a music player at once and returns it to the pool.
  void StopMusic(Engine::AudioSource* player);

  // Binds the volume settings (tests, or the save layer after loading).
  void UseVolumes(IAudioVolumes* volumes) { volumes_ = volumes != nullptr ? volumes : &memoryVolumes_; }
  Engine::AudioSource* CurrentMusic() const;
  bool IsFading() const { return fade_.active; }
  int AlivePlayers() const { return static_cast<int>(aliveSources_.size()); }
  int PlayersMade() const { return audioSourcePool_ ? static_cast<int>(audioSourcePool_->Count()) : 0; }

 private:
  struct AudioData {
    Engine::Ref<Engine::AudioSource> source;
    float volume = 1.0f;  // before the setting
    float fade = 1.0f;    // cross-fade factor, 0..1
  };
  struct Fade {
    bool active = false;
    bool fadingOut = false;
    int32_t next = 0;
    bool nextIsOwn = false;  // `ownMusic_` comes next, not the database's `next`
    float t = 0.0f;
    float outDuration = 0.0f;
    float inDuration = 0.0f;
    float outFrom = 1.0f;  // the old music's factor when its fade-out began
  };

  SoundContainer* Find(int32_t hash);
  Engine::AudioSource* PlayEntry(SoundContainer& entry, bool music, float volume, float pitch);
  Engine::AudioSource* TakePlayer();
  void ReturnPlayer(Engine::AudioSource& player);
  AudioData* Record(const Engine::AudioSource* player);
  void ApplyVolume(AudioData& data);
  void BeginFade(int32_t hash, bool own, float fadeOutDuration, float fadeInDuration);
  void StepFade(float dt);
  void FinishFadeOut();
  int SoundsAlive() const;

  std::unordered_map<int32_t, SoundContainer*> sounds_;
  std::unordered_set<int32_t> warnedHashes_;
  std::vector<AudioData> aliveSources_;
  // Pool "audio source": a player is free while its object is inactive.
  std::unique_ptr<Pool::PoolComponent<Engine::AudioSource>> audioSourcePool_;
  Engine::Ref<Engine::GameObject> defaultPlayer_;  // the template when none is authored
  Engine::Ref<Engine::AudioSource> currentMusic_;
  MemoryAudioVolumes memoryVolumes_;
  std::unique_ptr<IAudioVolumes> recordVolumes_;  // over the "Audio" record
  IAudioVolumes* volumes_ = &memoryVolumes_;
  Fade fade_;
  SoundContainer ownMusic_;  // the last music given as an entry rather than by name
  bool duplicate_ = false;
  bool warnedFull_ = false;
};

}  // namespace Brannoch::Audio

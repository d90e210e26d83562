/*
 * Plays sounds and music on pooled audio sources and keeps a record of every player in use. A
 * request by hash finds its authored entry, passes the cooldown test, takes a player, draws pitch
 * and volume, and adds the player to aliveSources_. Update then advances the music fade, refreshes
 * the music volume and returns finished players to the pool. Music changes go through a fade-out
 * followed by a fade-in, which only alter the fade factor in the music's record; ApplyVolume
 * combines it with the drawn volume and the player's setting.
 */
#include "game/services/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomStream.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/services/SaveRecordBindings.h"

namespace Brannoch::Audio {

namespace {
// Drawn from the manager's own world's stream, so a sound asked for outside
// that world's frame does not move another world's numbers.
float Uniform(Engine::Vec2 range, Engine::RandomStream& random) { return range.x + (range.y - range.x) * random.Value(); }
// The finite test comes first because std::clamp would let a NaN through; NaN and infinities
// become 0, which is silence.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void AudioManager::Awake() {
  Engine::World& world = *GetWorld();
  // The first manager of a world serves for its whole life; one arriving later (a reloaded scene) removes itself.
  if (!world.Services().RegisterSole(*this)) {
    // Start, Update and OnDestroy test this flag, so the rejected manager never touches the
    // registration or players of the first one.
    duplicate_ = true;
    Engine::Destroy(&GetGameObject());
    return;
  }
  world.DontDestroyOnLoad(GetGameObject());

  Engine::GameObject* templ = audioSource.Get();
  // The pool needs a template carrying an AudioSource. When the authored one is missing or lacks
  // it, a bare inactive object is built and placed under this manager, which survives scene loads.
  if (templ == nullptr || templ->GetComponent<Engine::AudioSource>() == nullptr) {
    Engine::GameObject* bare = world.CreateGameObject("audio source");
    bare->AddComponent<Engine::AudioSource>();
    bare->SetActive(false);
    bare->GetTransform().SetParent(&GetTransform(), false);
    defaultPlayer_ = bare;
    templ = bare;
  }
  // Starting size 2: the pool makes three players at once.
  audioSourcePool_ = std::make_unique<Pool::PoolComponent<Engine::AudioSource>>("audio source", *templ, 2, nullptr, true);

  if (AudioDatabase* db = database.Get()) {
    db->Init();
    for (SoundContainer& entry : db->sounds) {
      const int32_t key = Engine::StringHash(entry.name);
      // Entries are keyed by hash, so the first one with a given hash wins and later ones are
      // reported and left without a clip.
      if (sounds_.contains(key)) {
        Engine::Log::Error("Audio clip with the name " + entry.name +
                           " has already been added. You should rename one of the entries with this name.");
        continue;
      }
      entry.Init();
      entry.audioClip.clip = Engine::AudioEngine::Get().LoadClip(entry.audioClip.audioClip);
      // Points into the database's own vector: adding or removing entries in db->sounds while this
      // manager lives would leave these pointers dangling.
      sounds_[key] = &entry;
    }
    // The music entry only gets its clip here. It is not put in sounds_, so a request by hash does
    // not reach it.
    if (!db->music.audioClip.audioClip.empty()) {
      db->music.audioClip.clip = Engine::AudioEngine::Get().LoadClip(db->music.audioClip.audioClip);
    }
  }
}

void AudioManager::Start() {
  if (duplicate_) return;
  const Engine::ServiceTable& services = GetWorld()->Services();
  // Volumes bound in the world's services win over the save record, which is looked up only when
  // none are bound. recordVolumes_ owns the adapter, since UseVolumes is given a bare pointer.
  if (IAudioVolumes* volumes = services.Get<IAudioVolumes>()) {
    UseVolumes(volumes);
  } else if (auto* saves = services.Get<Save::SaveManager>()) {
    if (auto* record = saves->GetSave<Save::AudioSave>(Save::AUDIO_SAVE_KEY)) {
      recordVolumes_ = std::make_unique<AudioSaveVolumes>(*record);
      UseVolumes(recordVolumes_.get());
    }
  }
}

void AudioManager::OnDestroy() {
  if (duplicate_) return;
  GetWorld()->Services().Unregister(*this);
  for (AudioData& data : aliveSources_) {
    if (Engine::AudioSource* s = data.source.Get()) s->Stop();
  }
}

SoundContainer* AudioManager::Find(int32_t hash) {
  auto it = sounds_.find(hash);
  if (it != sounds_.end()) return it->second;
  // One line per unknown name, not one per frame of a caller that keeps asking.
  if (warnedHashes_.insert(hash).second) {
    Engine::Log::Warning("There are no sound with hash " + std::to_string(hash) + " in the AudioDatabase");
  }
  return nullptr;
}

Engine::AudioSource* AudioManager::PlaySound(int32_t hash, float volume, float pitch) {
  SoundContainer* entry = Find(hash);
  return entry != nullptr ? PlayEntry(*entry, false, volume, pitch) : nullptr;
}

Engine::AudioSource* AudioManager::PlayMusic(int32_t hash) {
  SoundContainer* entry = Find(hash);
  return entry != nullptr ? PlayEntry(*entry, true, 1.0f, 1.0f) : nullptr;
}

Engine::AudioSource* AudioManager::PlayEntry(SoundContainer& entry, bool music, float volume, float pitch) {
  const float now = static_cast<float>(Engine::Time::UnscaledTimeSinceStart());
  // A negative lastTimePlayed means never played, so the first request passes. With a cooldown of
  // 0.5 and a last play at 10.0, a request at 10.4 is refused and one at 10.6 plays. Music entries
  // obey the same test.
  if (entry.cooldown != 0.0f && entry.lastTimePlayed >= 0.0f && !(now > entry.lastTimePlayed + entry.cooldown)) {
    return nullptr;
  }
  Engine::AudioSource* player = music ? PlayMusic(entry.audioClip) : PlaySound(entry.audioClip, volume, pitch);
  // Only a sound that got a player starts its cooldown: one refused while
  // every player was busy may play as soon as one frees up.
  if (player != nullptr) entry.lastTimePlayed = now;
  return player;
}

// Looping players are music and are left out. A sound that has finished still counts until the
// next Update removes its record.
int AudioManager::SoundsAlive() const {
  int count = 0;
  for (const AudioData& data : aliveSources_) {
    const Engine::AudioSource* s = data.source.Get();
    if (s != nullptr && !s->Loop()) ++count;
  }
  return count;
}

Engine::AudioSource* AudioManager::PlaySound(AudioClipData& clipData, float volume, float pitch) {
  const int limit = database ? database->maxSoundPlayers : 24;
  if (SoundsAlive() >= limit) {
    // Logged once in this manager's life, not for each skipped sound.
    if (!warnedFull_) {
      Engine::Log::Write(Engine::LogLevel::Warning, "audio.sound_players_full",
                         "all " + std::to_string(limit) + " sound players are busy; further sounds are skipped");
      warnedFull_ = true;
    }
    return nullptr;
  }
  Engine::AudioSource* player = TakePlayer();
  if (player == nullptr) return nullptr;
  player->SetClip(clipData.clip);
  // Must come before ApplyVolume, which reads the loop flag to choose between the sound and music
  // settings. The pool may hand out a player that last looped.
  player->SetLoop(false);
  Engine::RandomStream& random = Engine::RandomStream::For(GetWorld());
  // The range gives the variation and the argument scales it: a range of 0.8 to 1.2 with a draw of
  // 0.5 gives 1.0, and a pitch argument of 1.5 makes it 1.5. Pitch is drawn before volume;
  // swapping them changes what a given random stream produces.
  player->SetPitch(Uniform(clipData.pitch, random) * pitch);
  const float v = Uniform(clipData.volume, random) * volume;
  aliveSources_.push_back({player, v, 1.0f});
  ApplyVolume(aliveSources_.back());
  player->Play();
  return player;
}

// Plays a bare clip without a database entry, so no cooldown applies. Both ranges stay at 1..1 and
// only the arguments decide volume and pitch, but the player limit still holds.
Engine::AudioSource* AudioManager::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip, float volume,
                                             float pitch) {
  AudioClipData data;
  data.clip = clip;
  return PlaySound(data, volume, pitch);
}

// Does not stop music that is already playing; currentMusic_ simply moves to the new player. Use
// FadeToMusic to replace one music with another. The sound player limit is not tested here.
Engine::AudioSource* AudioManager::PlayMusic(AudioClipData& clipData) {
  Engine::AudioSource* player = TakePlayer();
  if (player == nullptr) return nullptr;
  player->SetClip(clipData.clip);
  player->SetLoop(true);
  Engine::RandomStream& random = Engine::RandomStream::For(GetWorld());
  player->SetPitch(Uniform(clipData.pitch, random));
  aliveSources_.push_back({player, Uniform(clipData.volume, random), 1.0f});
  ApplyVolume(aliveSources_.back());
  currentMusic_ = player;
  player->Play();
  return player;
}

void AudioManager::ApplyVolume(AudioData& data) {
  Engine::AudioSource* s = data.source.Get();
  if (s == nullptr) return;
  const float setting = s->Loop() ? volumes_->MusicVolume() : volumes_->SoundVolume();
  // Three factors multiply: a drawn volume of 0.8, a fade of 0.5 and a setting of 0.5 give 0.2.
  s->SetVolume(data.volume * Clamp01(data.fade) * setting);
}

void AudioManager::SetSoundVolume(float volume) {
  volumes_->SetSoundVolume(volume);
  // Update refreshes only looping players, so without this loop a sound already playing would keep
  // its old volume to the end.
  for (AudioData& data : aliveSources_) {
    if (data.source && !data.source->Loop()) ApplyVolume(data);
  }
}

void AudioManager::SetMusicVolume(float volume) {
  volumes_->SetMusicVolume(volume);
  for (AudioData& data : aliveSources_) {
    if (data.source && data.source->Loop()) ApplyVolume(data);
  }
}

Engine::AudioSource* AudioManager::CurrentMusic() const { return currentMusic_.Get(); }

// The pointer leads into aliveSources_ and is valid only until a record is added or erased, so
// look it up again after starting or stopping a player.
AudioManager::AudioData* AudioManager::Record(const Engine::AudioSource* player) {
  for (AudioData& data : aliveSources_) {
    if (data.source.Get() == player) return &data;
  }
  return nullptr;
}

Engine::AudioSource* AudioManager::TakePlayer() {
  return audioSourcePool_ ? audioSourcePool_->GetEntity() : nullptr;
}

void AudioManager::ReturnPlayer(Engine::AudioSource& player) {
  player.Stop();  // gives its voice back
  player.GetGameObject().SetActive(false);  // free again in the pool
}

void AudioManager::StopMusic(Engine::AudioSource* player) {
  if (player == nullptr) return;
  auto it = std::find_if(aliveSources_.begin(), aliveSources_.end(),
                         [&](const AudioData& d) { return d.source.Get() == player; });
  // A player without a record is not in use by this manager; returning it anyway could silence one
  // that is no longer the caller's.
  if (it == aliveSources_.end()) return;
  aliveSources_.erase(it);
  if (currentMusic_.Get() == player) currentMusic_.Reset();
  ReturnPlayer(*player);
}

void AudioManager::FadeToMusic(int32_t hash, float fadeOutDuration, float fadeInDuration) {
  // Checked before the fade begins, so an unknown name leaves the current music playing.
  if (Find(hash) == nullptr) return;
  BeginFade(hash, false, fadeOutDuration, fadeInDuration);
}

void AudioManager::FadeToMusic(const SoundContainer& music, float fadeOutDuration, float fadeInDuration) {
  if (duplicate_) return;
  // Keeps a copy, because the fade needs the entry later, when the caller's object may be gone.
  // Init clears the copied play time so that a cooldown cannot refuse the new music.
  ownMusic_ = music;
  ownMusic_.Init();
  if (ownMusic_.audioClip.clip == nullptr && !ownMusic_.audioClip.audioClip.empty()) {
    ownMusic_.audioClip.clip = Engine::AudioEngine::Get().LoadClip(ownMusic_.audioClip.audioClip);
  }
  BeginFade(0, true, fadeOutDuration, fadeInDuration);
}

// Replaces any fade in progress, so the latest request decides what plays next. With no looping
// music playing, or a fade-out of zero or less, the next music starts within this call.
void AudioManager::BeginFade(int32_t hash, bool own, float fadeOutDuration, float fadeInDuration) {
  fade_ = Fade{.active = true, .fadingOut = true, .next = hash, .nextIsOwn = own, .t = 0.0f,
               .outDuration = fadeOutDuration, .inDuration = fadeInDuration};
  Engine::AudioSource* music = currentMusic_.Get();
  // A music still fading in fades out from where it is, without a jump.
  if (const AudioData* data = Record(music)) fade_.outFrom = data->fade;
  if (music == nullptr || !music->IsPlaying() || !music->Loop() || fadeOutDuration <= 0.0f) FinishFadeOut();
}

// Ends the old music, starts the requested one and either sets up the fade-in or closes the fade.
// Time restarts at 0, so any overshoot of the fade-out is not carried into the fade-in.
void AudioManager::FinishFadeOut() {
  if (Engine::AudioSource* old = currentMusic_.Get()) {
    if (AudioData* data = Record(old)) data->fade = 0.0f;
    StopMusic(old);
  }
  // StopMusic leaves currentMusic_ alone when the player has no record, so it is cleared here in
  // any case.
  currentMusic_.Reset();
  fade_.fadingOut = false;
  fade_.t = 0.0f;
  SoundContainer* entry = fade_.nextIsOwn ? &ownMusic_ : Find(fade_.next);
  if (entry != nullptr) PlayEntry(*entry, true, 1.0f, 1.0f);
  AudioData* next = Record(currentMusic_.Get());
  // No record means the new music did not start, for instance because no player was available; the
  // fade ends there.
  if (next == nullptr) {
    fade_.active = false;
    return;
  }
  if (fade_.inDuration <= 0.0f) {
    next->fade = 1.0f;
    ApplyVolume(*next);
    fade_.active = false;
    return;
  }
  // PlayMusic started the player at full fade. Dropping it to 0 at once makes the fade-in begin
  // from silence.
  next->fade = 0.0f;
  ApplyVolume(*next);
}

// Only changes the fade factor; the loop in Update applies it to the player in the same frame.
// Durations of zero or less are settled in BeginFade and FinishFadeOut, so neither division here
// meets a zero.
void AudioManager::StepFade(float dt) {
  if (!fade_.active) return;
  fade_.t += dt;
  AudioData* data = Record(currentMusic_.Get());
  if (fade_.fadingOut) {
    // Music that lost its record during the fade-out has nothing left to fade, so the next one
    // starts without waiting.
    if (data == nullptr || fade_.t >= fade_.outDuration) {
      FinishFadeOut();
      return;
    }
    // Falls in a straight line from the starting level: from 0.4 over 2 seconds, it is 0.2 after 1
    // second.
    data->fade = fade_.outFrom * (1.0f - std::clamp(fade_.t / fade_.outDuration, 0.0f, 1.0f));
    return;
  }
  if (data == nullptr) {
    fade_.active = false;
    return;
  }
  data->fade = std::clamp(fade_.t / fade_.inDuration, 0.0f, 1.0f);
  if (fade_.t >= fade_.inDuration) {
    data->fade = 1.0f;
    fade_.active = false;
  }
}

void AudioManager::Update() {
  if (duplicate_) return;
  // Runs before the loop so that this frame's fade value is the one applied below.
  StepFade(Engine::Time::UnscaledDeltaTime());
  // Music follows the current setting every frame; finished players go back
  // to the pool. A looping player that is not playing was stopped by its
  // owner: it is returned too, so no music change leaks a player.
  for (size_t i = 0; i < aliveSources_.size();) {
    AudioData& data = aliveSources_[i];
    Engine::AudioSource* s = data.source.Get();
    if (s == nullptr) {
      // The index stays put after an erase, because the next record has moved into this place.
      aliveSources_.erase(aliveSources_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!s->IsPlaying()) {
      // Cleared before the player goes back: the pool may hand it out again for a sound, which
      // CurrentMusic would then report as music.
      if (currentMusic_.Get() == s) currentMusic_.Reset();
      aliveSources_.erase(aliveSources_.begin() + static_cast<std::ptrdiff_t>(i));
      // Uses the pointer `s`, since the erase above has invalidated `data`.
      ReturnPlayer(*s);
      continue;
    }
    if (s->Loop()) ApplyVolume(data);
    ++i;
  }
}

}  // namespace Brannoch::Audio

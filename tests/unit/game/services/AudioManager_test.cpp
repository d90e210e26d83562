/*
 * Runs the audio manager in a test world over a null sound device, so playback is judged by gains,
 * clip names and player counts. The fixture builds the clips and the database first; a test may
 * then edit the database or register a volume record, and after that calls MakeManager, which
 * switches the manager on. From there requests to play, fade or change a volume alternate with
 * Step and StepSeconds, because cooldowns, fades and the return of finished players advance with
 * world time.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioDevice.h"
#include "game/services/audio/AudioManager.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::Audio::AudioDatabase;
using Brannoch::Audio::AudioManager;
using Brannoch::Audio::MemoryAudioVolumes;
using Brannoch::Audio::SoundContainer;
using Engine::StringHash;

// Both ends of the volume pair get the same value, so the expected gain is one exact number. The
// clip path must match the names the fixture passes to CreateClip: Entry("Zap") points at
// "test/Zap".
SoundContainer Entry(const std::string& name, float cooldown = 0.0f, float volume = 1.0f) {
  SoundContainer s;
  s.name = name;
  s.cooldown = cooldown;
  s.audioClip.audioClip = "test/" + name;
  s.audioClip.volume = {volume, volume};
  return s;
}

class AudioManagerTest : public Testing::WorldTest {
 protected:
  // The device is installed first because the clips are created through the engine that
  // InstallDevice returns.
  AudioManagerTest() {
    device = std::make_shared<Engine::NullAudioDevice>();
    Engine::AudioEngine& engine = Engine::AudioEngine::InstallDevice(device);
    Engine::PcmData shortClip, longClip;
    // At 1000 samples a second, the sample counts below read as milliseconds.
    shortClip.sampleRate = longClip.sampleRate = 1000;
    shortClip.samples.assign(300, 0);   // 0.3 s
    longClip.samples.assign(10000, 0);  // 10 s
    for (const char* name : {"Hit", "Click", "Zap", "Boom", "Ping", "Pong"}) {
      engine.CreateClip(std::string("test/") + name, shortClip);
    }
    for (const char* name : {"Menu Music", "Stage Music"}) engine.CreateClip(std::string("test/") + name, longClip);
    // Order matters: tests reach "Hit" as sounds[0] and "Zap" as sounds[2]. Only "Hit" has a
    // cooldown unless a test sets one. The two music tracks have different volumes, 0.8 and 0.5,
    // so a gain also tells which track is heard.
    db.sounds = {Entry("Hit", 0.1f), Entry("Click"), Entry("Zap"), Entry("Boom"), Entry("Ping"), Entry("Pong"),
                 Entry("Menu Music", 0.0f, 0.8f), Entry("Stage Music", 0.0f, 0.5f)};
    // One fewer than the five short sounds without a cooldown, so a test can fill every player
    // with different sounds and still have one to be refused.
    db.maxSoundPlayers = 4;
  }
  // The world goes first, while the audio engine is still up and while db and save, which the
  // manager may still use, are alive. Members are destroyed only after this body has run.
  ~AudioManagerTest() override {
    world.reset();
    Engine::AudioEngine::Shutdown();
  }
  // The object is inactive while the component is added, so the database is already set when
  // activation starts the manager. Changes to db and registration of a volume record therefore
  // belong before this call.
  AudioManager* MakeManager() {
    Engine::GameObject* object = Make("Audio");
    object->SetActive(false);
    auto* manager = object->AddComponent<AudioManager>();
    manager->database = Engine::AssetRef<AudioDatabase>("audio/test.json", &db);
    object->SetActive(true);
    Step();
    return manager;
  }
  // A missing source gives -1, which no equality or nearness check here expects, so such a check
  // fails instead of crashing. Checks for "less than" would accept it and need their own null
  // test.
  float Gain(Engine::AudioSource* s) const { return s != nullptr ? device->Gain(s->Voice()) : -1.0f; }

  std::shared_ptr<Engine::NullAudioDevice> device;
  AudioDatabase db;
  MemoryAudioVolumes save;  // a stand-in for the save record, for tests that register it
};

// "Zap" gets a cooldown far longer than the time since the start, "Hit" keeps its 0.1 s. Each is
// asked for twice with no frame between.
TEST_F(AudioManagerTest, CooldownBlocksTheSecondRequestUntilItHasPassed) {
  db.sounds[2].cooldown = 2.0f;  // "Zap"
  AudioManager* audio = MakeManager();
  // Never played: a long cooldown does not block the first request after start.
  EXPECT_NE(audio->PlaySound(StringHash("Zap")), nullptr);
  EXPECT_EQ(audio->PlaySound(StringHash("Zap")), nullptr);
  EXPECT_NE(audio->PlaySound(StringHash("Hit")), nullptr);
  EXPECT_EQ(audio->PlaySound(StringHash("Hit")), nullptr);  // same frame
  // 0.2 s is past the 0.1 s cooldown while the first "Hit", 0.3 s long, is still sounding: the
  // cooldown decides, not the end of the clip.
  StepSeconds(0.2f);
  EXPECT_NE(audio->PlaySound(StringHash("Hit")), nullptr);
}

TEST_F(AudioManagerTest, UnknownNamesWarnOncePerNameAndDuplicatesKeepTheFirst) {
  // The duplicate is much quieter, 0.1 against 1.0, so the gain at the end shows which of the two
  // entries was kept.
  db.sounds.push_back(Entry("Click", 0.0f, 0.1f));
  AudioManager* audio = MakeManager();
  EXPECT_EQ(logs.CountContaining("Audio clip with the name Click has already been added."), 1);
  // 30 frames with three failing requests each make 90 misses, but only two different names, so
  // two warnings are expected. "Nope" is asked for as a sound and as music and still counts once.
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_EQ(audio->PlaySound(StringHash("Nope")), nullptr);
    EXPECT_EQ(audio->PlayMusic(StringHash("Nope")), nullptr);
    audio->FadeToMusic(StringHash("Nothing"), 0, 0);
    Step();
  }
  EXPECT_EQ(logs.Count("There are no sound with hash " + std::to_string(StringHash("Nope")) + " in the AudioDatabase"), 1);
  EXPECT_EQ(logs.CountContaining("There are no sound with hash"), 2);
  EXPECT_FLOAT_EQ(Gain(audio->PlaySound(StringHash("Click"))), 1.0f);  // the first entry's volume
}

TEST_F(AudioManagerTest, VolumesComeFromTheBoundRecordAndReachPlayingSounds) {
  save.soundVolume = 0.0f;
  save.musicVolume = 0.5f;
  // Registered before the manager is made, so that it starts with this record's volumes.
  world->Services().Register<Brannoch::Audio::IAudioVolumes>(save);
  AudioManager* audio = MakeManager();

  Engine::AudioSource* music = audio->PlayMusic(StringHash("Menu Music"));
  // The 0.5 is kept as the sound's own volume although the setting of 0 silences it now. Raising
  // the setting to 1 later gives 1.0 * 0.5 = 0.5.
  Engine::AudioSource* sound = audio->PlaySound(StringHash("Click"), 0.5f);
  ASSERT_NE(sound, nullptr);  // a muted sound still starts and takes a player
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_FLOAT_EQ(Gain(sound), 0.0f);
  EXPECT_FLOAT_EQ(Gain(music), 0.8f * 0.5f);

  // The setter has to do two things: write the value to the record and apply it to sounds already
  // playing.
  audio->SetSoundVolume(1.0f);
  EXPECT_FLOAT_EQ(save.soundVolume, 1.0f);
  EXPECT_FLOAT_EQ(Gain(sound), 0.5f);        // its recorded volume
  EXPECT_FLOAT_EQ(Gain(music), 0.8f * 0.5f);  // music untouched by the sound setting
  audio->SetMusicVolume(0.0f);
  EXPECT_FLOAT_EQ(Gain(music), 0.0f);
  EXPECT_FLOAT_EQ(Gain(sound), 0.5f);
}

TEST_F(AudioManagerTest, CrossFadeLowersTheOldMusicReturnsItsPlayerAndRaisesTheNew) {
  AudioManager* audio = MakeManager();
  Engine::AudioSource* menu = audio->PlayMusic(StringHash("Menu Music"));
  Step();
  // The first duration is the fade-out, the second the fade-in, and they run one after the other:
  // the new track starts only when the old one has gone.
  audio->FadeToMusic(StringHash("Stage Music"), 1.0f, 1.0f);
  StepSeconds(0.5f);
  audio->SetMusicVolume(0.5f);  // a setting change in the fade-out counts at once
  // Entry volume 0.8, half faded out, setting 0.5: 0.8 * 0.5 * 0.5 = 0.2. With the setting back at
  // 1 it is 0.4. The tolerance covers the length of a frame.
  EXPECT_NEAR(Gain(menu), 0.8f * 0.5f * 0.5f, 0.05f);
  audio->SetMusicVolume(1.0f);
  EXPECT_NEAR(Gain(menu), 0.8f * 0.5f, 0.05f);
  const int made = audio->PlayersMade();
  // 1.05 s in all, so the fade-in is about 0.05 s old and the new track near 0.5 * 0.05 = 0.025,
  // well below the limit of 0.2.
  StepSeconds(0.55f);
  Engine::AudioSource* stage = audio->CurrentMusic();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->Clip()->Name(), "test/Stage Music");
  EXPECT_EQ(audio->AlivePlayers(), 1);        // the old music's record is gone...
  EXPECT_EQ(audio->PlayersMade(), made);      // ...and its player came back for reuse
  EXPECT_LT(Gain(stage), 0.2f);
  StepSeconds(1.1f);
  EXPECT_FALSE(audio->IsFading());
  EXPECT_FLOAT_EQ(Gain(audio->CurrentMusic()), 0.5f);
}

TEST_F(AudioManagerTest, MusicMutedDuringAFadeStaysMutedWhenTheFadeEnds) {
  AudioManager* audio = MakeManager();
  audio->PlayMusic(StringHash("Menu Music"));
  Step();
  audio->FadeToMusic(StringHash("Stage Music"), 0.5f, 1.0f);
  // 0.5 s of fade-out and then 0.3 s of the 1 s fade-in.
  StepSeconds(0.8f);  // in the fade-in
  audio->SetMusicVolume(0.0f);
  EXPECT_FLOAT_EQ(Gain(audio->CurrentMusic()), 0.0f);
  StepSeconds(1.0f);
  EXPECT_FALSE(audio->IsFading());
  EXPECT_FLOAT_EQ(Gain(audio->CurrentMusic()), 0.0f);
  // Unmuting must bring back the entry's full 0.5, which shows that the mute did not overwrite the
  // track's own volume.
  audio->SetMusicVolume(1.0f);
  EXPECT_FLOAT_EQ(Gain(audio->CurrentMusic()), 0.5f);
}

TEST_F(AudioManagerTest, ANewFadeDuringAFadeInStartsFromTheCurrentVolume) {
  AudioManager* audio = MakeManager();
  audio->FadeToMusic(StringHash("Menu Music"), 0.0f, 1.0f);
  StepSeconds(0.25f);
  const float before = Gain(audio->CurrentMusic());
  // A quarter of the 1 s fade-in towards 0.8 gives 0.2. The next fade has to go down from there,
  // not from 0.8.
  EXPECT_NEAR(before, 0.8f * 0.25f, 0.03f);
  audio->FadeToMusic(StringHash("Stage Music"), 1.0f, 1.0f);
  Step();
  EXPECT_LE(Gain(audio->CurrentMusic()), before + 1e-4f);  // no jump back to full volume
}

TEST_F(AudioManagerTest, FadeWithoutMusicOrWithZeroDurations) {
  AudioManager* audio = MakeManager();
  audio->FadeToMusic(StringHash("Menu Music"), 1.0f, 0.0f);  // nothing playing: starts at once
  ASSERT_NE(audio->CurrentMusic(), nullptr);
  EXPECT_FLOAT_EQ(Gain(audio->CurrentMusic()), 0.8f);
  // No Step follows before the checks: with both durations zero the whole switch must be done
  // inside the call.
  audio->FadeToMusic(StringHash("Stage Music"), 0.0f, 0.0f);  // instant switch
  ASSERT_NE(audio->CurrentMusic(), nullptr);
  EXPECT_EQ(audio->CurrentMusic()->Clip()->Name(), "test/Stage Music");
  EXPECT_FLOAT_EQ(Gain(audio->CurrentMusic()), 0.5f);
  EXPECT_EQ(audio->AlivePlayers(), 1);
}

TEST_F(AudioManagerTest, MusicStoppedByItsOwnerGoesBackToThePool) {
  AudioManager* audio = MakeManager();
  for (int change = 0; change < 20; ++change) {
    // The tracks alternate, so each round is a real change of music. Were stopped players not
    // taken back, 20 rounds would need 20 of them.
    Engine::AudioSource* music = audio->PlayMusic(StringHash(change % 2 ? "Menu Music" : "Stage Music"));
    ASSERT_NE(music, nullptr);
    Step(3);
    music->Stop();  // a music change that only stops the old player
    Step();
  }
  EXPECT_EQ(audio->AlivePlayers(), 0);
  EXPECT_LE(audio->PlayersMade(), 3);
  EXPECT_EQ(audio->CurrentMusic(), nullptr);
}

TEST_F(AudioManagerTest, AtMostThePoolsNumberOfSoundsPlayAtOnceAndPlayersAreReused) {
  AudioManager* audio = MakeManager();
  audio->PlayMusic(StringHash("Menu Music"));  // music does not count against the sound limit
  const char* names[] = {"Click", "Zap", "Boom", "Ping", "Pong"};
  for (int round = 0; round < 3; ++round) {
    int started = 0;
    // Five requests meet four players, so "Pong", the last, is refused in each round.
    for (const char* name : names) {
      if (audio->PlaySound(StringHash(name)) != nullptr) ++started;
    }
    EXPECT_EQ(started, 4) << round;
    StepSeconds(0.5f);  // they all end and go back
  }
  EXPECT_EQ(audio->PlayersMade(), 5);  // four sounds and the music, made once
  // Three rounds refuse a sound three times, but the warning is logged once.
  EXPECT_EQ(logs.Count("audio.sound_players_full"), 1);
}

TEST_F(AudioManagerTest, ASoundRefusedForWantOfAPlayerKeepsItsCooldownUnstarted) {
  db.sounds[0].cooldown = 5.0f;  // "Hit": far longer than a sound lasts
  AudioManager* audio = MakeManager();
  // These four occupy every player, so "Hit" is refused for lack of one and not because of its
  // cooldown.
  for (const char* name : {"Click", "Zap", "Boom", "Ping"}) ASSERT_NE(audio->PlaySound(StringHash(name)), nullptr);
  EXPECT_EQ(audio->PlaySound(StringHash("Hit")), nullptr) << "every player is busy";
  StepSeconds(0.5f);  // the four end and free their players, well inside Hit's cooldown
  EXPECT_NE(audio->PlaySound(StringHash("Hit")), nullptr) << "the refused request did not start the cooldown";
  EXPECT_EQ(audio->PlaySound(StringHash("Hit")), nullptr) << "the one that played did";
}

TEST_F(AudioManagerTest, MusicGivenAsAContainerCrossFadesLikeMusicByName) {
  AudioManager* audio = MakeManager();
  audio->FadeToMusic(StringHash("Menu Music"), 0.0f, 0.0f);
  // 0.6 differs from the 0.5 of the database entry with the same name, so the final gain proves
  // that the container given was used.
  SoundContainer intro = Entry("Stage Music", 0.0f, 0.6f);  // not the database's entry: a scene's own
  audio->FadeToMusic(intro, 0.3f, 0.3f);
  intro.audioClip.audioClip = "test/Hit";  // the caller's copy may change or go: the manager holds its own
  StepSeconds(0.35f);
  ASSERT_NE(audio->CurrentMusic(), nullptr);
  EXPECT_EQ(audio->CurrentMusic()->Clip()->Name(), "test/Stage Music");
  EXPECT_TRUE(audio->CurrentMusic()->Loop());
  // 0.75 s in all, past the 0.3 s out and 0.3 s in.
  StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(Gain(audio->CurrentMusic()), 0.6f);
  EXPECT_EQ(audio->AlivePlayers(), 1) << "the menu's music was stopped and returned";
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItself) {
  AudioManager* first = MakeManager();
  // This pointer must not be used after the Step, since its object is destroyed by then. Only the
  // first manager is compared.
  AudioManager* second = MakeManager();
  Step();
  EXPECT_EQ(AudioManager::instance, first);
  (void)second;
  std::vector<AudioManager*> all;
  world->FindObjectsOfType(all, true);
  EXPECT_EQ(all.size(), 1u);
}

}  // namespace

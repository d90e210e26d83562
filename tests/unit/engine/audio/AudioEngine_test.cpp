/*
 * Plays clips through audio sources and checks the voices they use, how long they sound and what
 * the device is told. The fixture installs a null device in the shared AudioEngine, so gain and
 * pitch can be read back by voice and time passes only when a test steps the world. Clips come
 * from generated silence or from the test data folder. The last test leaves the engine out and
 * drives an OpenAL device directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioDevice.h"
#include "engine/audio/openal/OpenAlAudioDevice.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

// At 1000 samples a second the sample count is the length in milliseconds: 0.5 s gives 500
// samples.
Engine::PcmData Silence(float seconds) {
  Engine::PcmData pcm;
  pcm.sampleRate = 1000;
  pcm.samples.assign(static_cast<size_t>(seconds * 1000.0f), 0);
  return pcm;
}

// The engine is reached through static calls, so the device is installed before each test and shut
// down after it. The destructor body runs before the base fixture is torn down. The test keeps its
// own shared pointer to the device to read back what reached it.
class AudioEngineTest : public Testing::WorldTest {
 protected:
  AudioEngineTest() {
    device = std::make_shared<Engine::NullAudioDevice>();
    Engine::AudioEngine::InstallDevice(device);
  }
  ~AudioEngineTest() override { Engine::AudioEngine::Shutdown(); }
  Engine::AudioSource* MakeSource() { return Make("Player")->AddComponent<Engine::AudioSource>(); }
  std::shared_ptr<Engine::NullAudioDevice> device;
};

TEST_F(AudioEngineTest, ASoundEndsAfterItsLengthOverPitchAndALoopDoesNot) {
  auto clip = Engine::AudioEngine::Get().CreateClip("beep", Silence(0.5f));
  Engine::AudioSource* sound = MakeSource();
  sound->SetClip(clip);
  sound->SetPitch(2.0f);
  ASSERT_TRUE(sound->Play());
  Engine::AudioSource* music = MakeSource();
  music->SetClip(clip);
  music->SetLoop(true);
  ASSERT_TRUE(music->Play());

  // 0.2 s at pitch 2 uses 0.4 s of the 0.5 s clip, so the sound is still on.
  StepSeconds(0.2f);
  EXPECT_TRUE(sound->IsPlaying());
  StepSeconds(0.1f);  // 0.3 s at pitch 2 plays 0.6 s of a 0.5 s clip
  EXPECT_FALSE(sound->IsPlaying());
  // The loop has now run 2.3 s, more than four times the clip's length, and ends only by Stop.
  StepSeconds(2.0f);
  EXPECT_TRUE(music->IsPlaying());
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioEngineTest, VolumeAndPitchReachTheDeviceClamped) {
  Engine::AudioSource* source = MakeSource();
  source->SetClip(Engine::AudioEngine::Get().CreateClip("beep", Silence(1.0f)));
  ASSERT_TRUE(source->Play());
  source->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(device->Gain(source->Voice()), 0.25f);
  source->SetVolume(7.0f);
  EXPECT_FLOAT_EQ(device->Gain(source->Voice()), 1.0f);
  // NaN fails every ordered comparison, so a plain min and max may let it through; it has to
  // arrive as silence.
  source->SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(device->Gain(source->Voice()), 0.0f);
  source->SetPitch(0.0f);  // a device refuses pitch 0
  EXPECT_GT(device->Pitch(source->Voice()), 0.0f);
}

TEST_F(AudioEngineTest, TheVoiceBudgetCapsSoundsAtOnceAndWarnsOnce) {
  Engine::AudioEngine::Get().SetMaxVoices(3);
  auto clip = Engine::AudioEngine::Get().CreateClip("beep", Silence(1.0f));
  int playing = 0;
  // No time passes in this loop, so the first three sources keep their voices and the other three
  // are refused, with one log line between them.
  for (int i = 0; i < 6; ++i) {
    Engine::AudioSource* source = MakeSource();
    source->SetClip(clip);
    if (source->Play()) ++playing;
  }
  EXPECT_EQ(playing, 3);
  EXPECT_EQ(Engine::AudioEngine::Get().VoicesInUse(), 3);
  EXPECT_EQ(logs.Count("audio.voices_spent"), 1);
}

TEST_F(AudioEngineTest, StoppedAndDestroyedSourcesGiveTheirVoiceBack) {
  Engine::AudioEngine::Get().SetMaxVoices(1);
  auto clip = Engine::AudioEngine::Get().CreateClip("beep", Silence(1.0f));
  Engine::AudioSource* first = MakeSource();
  first->SetClip(clip);
  ASSERT_TRUE(first->Play());
  // With a budget of one voice, the second Play can succeed only if Stop gave the first voice
  // back.
  first->Stop();
  Engine::AudioSource* second = MakeSource();
  second->SetClip(clip);
  ASSERT_TRUE(second->Play());
  world->Destroy(&second->GetGameObject());
  // The count is read after a step, so the voice need not be back at the moment Destroy is called.
  Step();
  EXPECT_EQ(Engine::AudioEngine::Get().VoicesInUse(), 0);
}

TEST_F(AudioEngineTest, MissingAndEscapingClipPathsPlaySilenceAfterOneWarning) {
  // The search roots are set through static calls; they are cleared here so that only the data
  // folder is searched, and again at the end so that later tests do not inherit it.
  Engine::AudioEngine::ClearSearchRoots();
  Engine::AudioEngine::AddSearchRoot(DataDir());
  for (const char* path : {"audio/nothing_here", "../../etc/passwd", "/etc/passwd"}) {
    Engine::AudioSource* source = MakeSource();
    source->clipPath = path;
    EXPECT_FALSE(source->Play()) << path;
    EXPECT_FALSE(source->Play()) << path;
  }
  // Three paths were each played twice: six refusals, but one line per path.
  EXPECT_EQ(logs.Count("audio.clip_missing"), 3);
  auto tone = Engine::AudioEngine::Get().LoadClip("audio/tone");  // found as .ogg
  EXPECT_TRUE(tone->IsReady());
  EXPECT_NEAR(tone->Length(), 0.25f, 0.02f);
  Engine::AudioEngine::ClearSearchRoots();
}

TEST(OpenAlAudioDevice, PlaysOnTheNullOutputWithoutHardware) {
  // OpenAL Soft's own "null" output needs no sound card, so this runs in CI.
  setenv("ALSOFT_DRIVERS", "null", 1);
  Engine::LogCapture logs;
  auto device = Engine::OpenAlAudioDevice::Open();
  // The variable matters while the device opens; removing it keeps it from later tests in the
  // process.
  unsetenv("ALSOFT_DRIVERS");
  if (!device) GTEST_SKIP() << "this OpenAL build has no null output";
  Engine::PcmData pcm;
  // Long enough that the voice is still playing when it is asked right after Play.
  pcm.samples.assign(44100, 0);
  const uint32_t buffer = device->CreateBuffer(pcm);
  ASSERT_NE(buffer, 0u);
  const uint32_t voice = device->CreateVoice();
  ASSERT_NE(voice, 0u);
  device->SetBuffer(voice, buffer);
  device->SetGain(voice, 0.5f);
  device->Play(voice);
  EXPECT_TRUE(device->IsPlaying(voice));
  device->Stop(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
  // The voice goes first, because OpenAL refuses to delete a buffer that is still attached to a
  // source.
  device->DeleteVoice(voice);
  device->DeleteBuffer(buffer);
}

}  // namespace

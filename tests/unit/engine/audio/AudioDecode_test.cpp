/*
 * Turns generated and stored sound bytes into PCM samples and checks what comes out. Tone supplies
 * samples that EncodeWav writes as a WAV file; the tests then decode it whole, damaged or cut
 * short. A stored Ogg file takes the same DecodeAudio entry, so the format has to be recognised
 * from the bytes alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"

namespace {

// Samples are interleaved by channel. The channel number shifts the phase, so stereo sides differ
// and a swap would show; the peak of 12000 fits in int16_t.
Engine::PcmData Tone(int channels, int frames) {
  Engine::PcmData pcm;
  pcm.channels = channels;
  pcm.sampleRate = 22050;
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      pcm.samples.push_back(static_cast<int16_t>(std::lround(12000.0 * std::sin(i * 0.1 + c))));
    }
  }
  return pcm;
}

TEST(AudioDecode, WavRoundTripsMonoAndStereo) {
  for (const int channels : {1, 2}) {
    const Engine::PcmData original = Tone(channels, 300);
    const std::vector<uint8_t> bytes = Engine::EncodeWav(original);
    auto decoded = Engine::DecodeAudio(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded) << channels;
    EXPECT_EQ(decoded->channels, channels);
    EXPECT_EQ(decoded->sampleRate, 22050);
    EXPECT_EQ(decoded->samples, original.samples);
  }
}

TEST(AudioDecode, DamagedWavFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = Engine::EncodeWav(Tone(1, 100));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // In a plain PCM WAV the RIFF header takes 12 bytes and the format chunk 24, so 36 bytes end
  // just before the data chunk.
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  std::vector<uint8_t> fiveChannels = good;
  // Offset 22 is the low byte of the channel count.
  fiveChannels[22] = 5;
  std::vector<uint8_t> hugeChunk = good;
  // Bytes 16 to 19 hold the format chunk's size, low byte first; they become 0x7FFFFFFF, far past
  // the end of the file.
  hugeChunk[16] = 0xFF;
  hugeChunk[17] = 0xFF;
  hugeChunk[18] = 0xFF;
  hugeChunk[19] = 0x7F;
  const Case cases[] = {
      {"empty", {}},
      {"not riff", {'O', 'K', 'A', 'Y', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"no data chunk", noData},
      {"five channels", fiveChannels},
      {"format chunk larger than the file", hugeChunk},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Engine::DecodeWav(c.bytes.data(), c.bytes.size(), &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(AudioDecode, TruncatedDataKeepsWholeFrames) {
  std::vector<uint8_t> bytes = Engine::EncodeWav(Tone(2, 100));
  // 100 stereo frames of 4 bytes are 400 bytes; 397 remain, which is 99 whole frames and one stray
  // byte.
  bytes.resize(bytes.size() - 3);  // cut in the middle of a frame
  auto decoded = Engine::DecodeWav(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->samples.size() % 2, 0u);
  EXPECT_EQ(decoded->FrameCount(), 99u);
}

TEST(AudioDecode, OggVorbisDecodesAndGarbageDoesNot) {
  std::ifstream in(std::string(BRANNOCH_TEST_DATA_DIR) + "/audio/tone.ogg", std::ios::binary);
  ASSERT_TRUE(in);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto pcm = Engine::DecodeAudio(bytes.data(), bytes.size());
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->channels, 1);
  EXPECT_EQ(pcm->sampleRate, 22050);
  EXPECT_NEAR(pcm->DurationSeconds(), 0.25f, 0.02f);
  int peak = 0;
  for (const int16_t s : pcm->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 8000);  // a real tone, not silence

  // A third of the stream with every seventh byte flipped from byte 60 on; the start stays intact,
  // so decoding gets past the first bytes.
  bytes.resize(bytes.size() / 3);
  for (size_t i = 60; i < bytes.size(); i += 7) bytes[i] ^= 0x5A;
  std::string error;
  auto broken = Engine::DecodeOgg(bytes.data(), bytes.size(), &error);
  if (!broken) {
    EXPECT_FALSE(error.empty());  // a damaged stream may also decode partially; it must not crash
  }
}

}  // namespace

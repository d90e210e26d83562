// The synthesizer's output, as the game will play it: every entry of the
// shipped audio database has a file, and every file is clean and balanced.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace {

// The levels start at -120 dB, the floor that Db returns for silence, so an empty clip reads as
// silent and not as full scale, which is 0 dB.
struct Levels {
  float seconds = 0;
  float peakDb = -120;
  float loudestDb = -120;  // RMS of the loudest 100 ms
  float rmsDb = -120;
  float firstAbs = 0, lastAbs = 0;
  float mean = 0;  // DC offset
  float first = 0, last = 0;
};

// Turns an amplitude into decibels: 1.0 gives 0 dB and 0.5 about -6 dB. The floor keeps log10 away
// from zero, where it is minus infinity.
float Db(double v) { return v > 1e-9 ? static_cast<float>(20.0 * std::log10(v)) : -120.0f; }

// Measures the first channel only. An empty clip is allowed: the divisors are at least 1 and the
// first and last samples are read only if there are any.
Levels Measure(const Engine::PcmData& pcm) {
  Levels l;
  std::vector<double> x;
  // Samples of the channels are interleaved, so stepping by the channel count stays on one of
  // them. Dividing by 32768 maps 16-bit values to -1..1.
  for (size_t i = 0; i < pcm.samples.size(); i += static_cast<size_t>(pcm.channels)) x.push_back(pcm.samples[i] / 32768.0);
  l.seconds = pcm.DurationSeconds();
  double peak = 0, sum = 0;
  for (const double s : x) {
    peak = std::max(peak, std::fabs(s));
    sum += s * s;
  }
  l.peakDb = Db(peak);
  double total = 0;
  for (const double s : x) total += s;
  l.mean = static_cast<float>(total / static_cast<double>(std::max<size_t>(1, x.size())));
  l.rmsDb = Db(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, x.size()))));
  const size_t window = static_cast<size_t>(pcm.sampleRate / 10);
  double loudest = 0;
  // The window moves by a quarter of its length, so a short burst is not missed by falling across
  // two windows.
  for (size_t start = 0; start < x.size(); start += window / 4) {
    double w = 0;
    for (size_t i = start; i < std::min(x.size(), start + window); ++i) w += x[i] * x[i];
    // Divides by the full window even where fewer samples are left. A steady sound of only 50 ms
    // therefore reads about 3 dB lower than one that fills the 100 ms.
    loudest = std::max(loudest, w / static_cast<double>(window));
  }
  l.loudestDb = Db(std::sqrt(loudest));
  if (!x.empty()) {
    l.first = static_cast<float>(x.front());
    l.last = static_cast<float>(x.back());
    l.firstAbs = std::fabs(l.first);
    l.lastAbs = std::fabs(l.last);
  }
  return l;
}

// The first extension that opens wins, .ogg before .wav. A file that opens but fails to decode
// does not lead to a try of the next one; nullopt also means that neither was found.
std::optional<Engine::PcmData> Load(const std::string& clipPath) {
  for (const char* ext : {".ogg", ".wav"}) {
    std::ifstream in(std::string(BRANNOCH_ASSET_OUTPUT_DIR) + "/" + clipPath + ext, std::ios::binary);
    if (!in) continue;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Engine::DecodeAudio(bytes.data(), bytes.size());
  }
  return std::nullopt;
}

TEST(GeneratedAudio, EveryDatabaseEntryIsRenderedCleanAndAtTheCommonLevel) {
  std::ifstream in(std::string(BRANNOCH_CONTENT_DIR) + "/audio/audio_database.json");
  ASSERT_TRUE(in);
  const nlohmann::json db = nlohmann::json::parse(in);
  // Starting at opposite ends lets the first sound effect set both values.
  float quietest = 0, loudest = -120;
  int musicCount = 0;
  for (const auto& entry : db.at("sounds")) {
    const std::string name = entry.at("name");
    const std::string path = entry.at("audioClip").at("audioClip");
    auto pcm = Load(path);
    ASSERT_TRUE(pcm) << name << ": " << path << " was not rendered";
    const Levels l = Measure(*pcm);
    // -0.8 dB is about 0.91 of full scale, which leaves a little headroom.
    EXPECT_LE(l.peakDb, -0.8f) << name << " clips";
    EXPECT_LT(std::fabs(l.mean), 0.005f) << name << " carries a DC offset";
    const bool music = path.find("audio/music/") == 0;
    // Music loops, so its two ends have to meet each other rather than be near zero, and it is
    // judged by its RMS over the whole track. The continue keeps it out of the effects' limits and
    // balance.
    if (music) {
      ++musicCount;
      EXPECT_GE(l.seconds, 20.0f) << name;
      EXPECT_GT(l.rmsDb, -26.0f) << name;
      EXPECT_LT(l.rmsDb, -13.0f) << name;
      EXPECT_LT(std::fabs(l.last - l.first), 0.1f) << name << " jumps where the loop wraps";
      continue;
    }
    EXPECT_GT(l.seconds, 0.03f) << name;
    EXPECT_LT(l.seconds, name == "Chest In Progress" ? 6.0f : 1.6f) << name << " is not short";
    EXPECT_GT(l.peakDb, -14.0f) << name << " is too quiet";
    EXPECT_GT(l.loudestDb, -22.0f) << name;
    EXPECT_LT(l.loudestDb, -10.0f) << name;
    EXPECT_LT(l.firstAbs, 0.01f) << name << " starts with a click";
    EXPECT_LT(l.lastAbs, 0.01f) << name << " ends with a click";
    quietest = std::min(quietest, l.loudestDb);
    loudest = std::max(loudest, l.loudestDb);
  }
  EXPECT_GE(musicCount, 3);
  // The limits above let single effects lie up to 12 dB apart, from -22 to -10. This one is
  // tighter and holds for the set as a whole.
  EXPECT_LT(loudest - quietest, 8.0f) << "sound effects are out of balance";
}

}  // namespace

// brannoch-synth: renders the game's sound effects and music loops from the
// recipes in assets/audio into WAV files.
//   brannoch-synth <recipes folder> <output folder>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Synth.h"
#include "engine/audio/AudioClip.h"

namespace {

bool WriteWav(const std::filesystem::path& path, const Synth::Buffer& buffer) {
  Engine::PcmData pcm;
  pcm.channels = 1;
  pcm.sampleRate = Synth::SAMPLE_RATE;
  pcm.samples.reserve(buffer.size());
  for (const float s : buffer) {
    // Clamping comes first because a value beyond 16 bits would not survive the cast. Full scale
    // maps to plus or minus 32767.
    pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  }
  // Also creates the subfolders when a recipe's file name contains a path.
  std::filesystem::create_directories(path.parent_path());
  const std::vector<uint8_t> bytes = Engine::EncodeWav(pcm);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // False if the file could not be opened or the write failed.
  return static_cast<bool>(out);
}

bool ReadJson(const std::filesystem::path& path, Synth::Json& out) {
  std::ifstream in(path);
  if (!in) return false;
  // With exceptions off, bad JSON comes back as a discarded value instead of throwing.
  out = Synth::Json::parse(in, nullptr, false);
  return !out.is_discarded();
}

}  // namespace

// Exits with 2 for wrong usage and 1 for a failed read or write. Both recipe files are parsed
// before any output is written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: brannoch-synth <recipes folder> <output folder>\n");
    return 2;
  }
  const std::filesystem::path recipes = argv[1];
  const std::filesystem::path output = argv[2];
  Synth::Json sfx, music;
  if (!ReadJson(recipes / "sfx.json", sfx) || !ReadJson(recipes / "music.json", music)) {
    std::fprintf(stderr, "brannoch-synth: cannot read sfx.json or music.json in %s\n", recipes.string().c_str());
    return 1;
  }
  const float sfxTarget = sfx.value("target", -14.0f);
  // The ceiling from the effects recipe also applies to the music.
  const float ceiling = sfx.value("ceiling", -1.0f);
  int written = 0;
  for (const Synth::Json& sound : sfx.at("sounds")) {
    Synth::Buffer buffer;
    uint32_t seed = 1;
    // Seeds restart for each sound and step per layer, so noise layers differ from each other, yet
    // adding a sound leaves the others unchanged.
    for (const Synth::Json& layer : sound.at("layers")) Synth::Render(Synth::LayerFromJson(layer), buffer, 0.0f, ++seed);
    // level is an offset in dB: -3 on a target of -14 gives -17.
    Synth::Master(buffer, sfxTarget + sound.value("level", 0.0f), ceiling, true);
    if (!WriteWav(output / "sfx" / (sound.at("file").get<std::string>() + ".wav"), buffer)) return 1;
    ++written;
  }
  for (const Synth::Json& song : music.at("songs")) {
    Synth::Buffer buffer = Synth::RenderMusic(song);
    // No edge fades here: they would put a dip at the loop point.
    Synth::Master(buffer, music.value("target", -16.0f), ceiling, false);
    if (!WriteWav(output / "music" / (song.at("file").get<std::string>() + ".wav"), buffer)) return 1;
    ++written;
  }
  std::printf("brannoch-synth: %d files in %s\n", written, output.string().c_str());
  return 0;
}

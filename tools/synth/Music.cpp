/*
 * Turns a JSON song description into one buffer of samples that can repeat without a gap. Each
 * track is walked bar by bar: pads hold whole chords, while other types step through a pattern of
 * sixteenth notes. Pitches are semitone offsets from the song's root, converted to hertz just
 * before a Layer is handed to Render. All tracks share the output buffer, which is longer than the
 * loop until its tail is folded back at the end.
 */
#include <algorithm>
#include <cmath>

#include "Synth.h"

namespace Synth {
namespace {

// Note 69 is 440 Hz and every 12 notes double it, so 57 gives 220 Hz; fractional notes work too.
float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Chord tone `index` of `chord`, continuing into higher octaves.
float ChordTone(const std::vector<float>& chord, int index) {
  const int n = static_cast<int>(chord.size());
  // Rounds towards minus infinity, so negative indexes step down through lower octaves. With three
  // tones, index 4 gives octave 1 and tone 1; index -1 gives octave -1 and tone 2.
  const int octave = index >= 0 ? index / n : -((-index + n - 1) / n);
  const int i = index - octave * n;
  return chord[static_cast<size_t>(i)] + 12.0f * static_cast<float>(octave);
}

// Kick and snare are two layers started at the same moment; a type not listed here renders
// nothing.
void Drum(const std::string& type, float gain, Buffer& out, float at, uint32_t seed) {
  Layer l;
  if (type == "kick") {
    l = {.wave = "sine", .freqStart = 160.0f, .freqEnd = 42.0f, .length = 0.32f, .attack = 0.002f, .decayPower = 1.6f, .gain = gain};
    Render(l, out, at, seed);
    Layer click{.wave = "noise", .length = 0.012f, .attack = 0.0005f, .decayPower = 2.0f, .gain = gain * 0.3f,
                .lowpassStart = 3000.0f, .lowpassEnd = 1000.0f};
    Render(click, out, at, seed);
  } else if (type == "snare") {
    l = {.wave = "noise", .length = 0.2f, .attack = 0.001f, .decayPower = 2.5f, .gain = gain * 0.8f,
         .lowpassStart = 7000.0f, .lowpassEnd = 2500.0f};
    Render(l, out, at, seed);
    Layer body{.wave = "triangle", .freqStart = 220.0f, .freqEnd = 160.0f, .length = 0.1f, .attack = 0.001f, .decayPower = 2.0f, .gain = gain * 0.5f};
    Render(body, out, at, seed);
  } else if (type == "hat") {
    l = {.wave = "noise", .length = 0.045f, .attack = 0.0005f, .decayPower = 3.0f, .gain = gain * 0.35f,
         .lowpassStart = 12000.0f, .lowpassEnd = 9000.0f, .resonance = 0.5f};
    Render(l, out, at, seed);
  }
}

}  // namespace

Buffer RenderMusic(const Json& song) {
  const float tempo = song.value("tempo", 100.0f);
  const int bars = song.value("bars", 8);
  const float root = song.value("root", 57.0f);
  // A beat is 60 / tempo seconds and holds four steps: at tempo 100 a step is 0.15 s and a bar 2.4
  // s.
  const float stepSeconds = 60.0f / tempo / 4.0f;  // sixteenth notes
  const float barSeconds = stepSeconds * 16.0f;
  const size_t loopSamples = static_cast<size_t>(barSeconds * static_cast<float>(bars) * SAMPLE_RATE);
  const auto chords = song.at("chords").get<std::vector<std::vector<float>>>();

  // Three spare seconds give notes near the end room to ring out past the loop.
  Buffer out(loopSamples + static_cast<size_t>(3 * SAMPLE_RATE), 0.0f);
  uint32_t seed = 7;
  for (const Json& track : song.at("tracks")) {
    const std::string type = track.at("type");
    const std::string pattern = track.value("pattern", std::string("x..............."));
    const float gain = track.value("gain", 0.2f);
    const float octave = track.value("octave", 0.0f);
    const std::vector<int> contour = track.value("contour", std::vector<int>{0});
    const int everyBars = std::max(1, track.value("everyBars", 1));
    // Advances only on steps that sound and carries on across bars, so a contour need not match
    // the pattern's length.
    size_t contourIndex = 0;
    for (int bar = 0; bar < bars; ++bar) {
      const std::vector<float>& chord = chords[static_cast<size_t>(bar) % chords.size()];
      if (type == "pad") {
        if (bar % everyBars != 0) continue;
        for (const float tone : chord) {
          Layer l = LayerFromJson(track);
          l.freqStart = l.freqEnd = MidiToHz(root + tone + 12.0f * octave);
          l.length = barSeconds * static_cast<float>(everyBars) + 0.25f;  // overlaps the next chord's rise
          l.attack = track.value("attack", 0.35f);
          l.decayPower = track.value("decay", 0.6f);
          l.gain = gain;
          Render(l, out, barSeconds * static_cast<float>(bar), ++seed);
        }
        continue;
      }
      for (int step = 0; step < 16; ++step) {
        // Counts steps from the song's start, so a 32-character pattern spans two bars: bar 1,
        // step 0 reads character 16.
        const size_t at = static_cast<size_t>(bar * 16 + step) % pattern.size();
        const char c = pattern[at];
        if (c == '.' || c == ' ') continue;
        const float when = barSeconds * static_cast<float>(bar) + stepSeconds * static_cast<float>(step);
        // Any character other than a dot, a space or X plays at three quarters of the gain.
        const float accent = c == 'X' ? 1.0f : 0.75f;
        if (type == "kick" || type == "snare" || type == "hat") {
          Drum(type, gain * accent, out, when, ++seed);
          continue;
        }
        Layer l = LayerFromJson(track);
        float tone = 0.0f;
        if (type == "bass") {
          tone = chord.front();
        } else {
          tone = ChordTone(chord, contour[contourIndex % contour.size()]);
          ++contourIndex;
        }
        l.freqStart = l.freqEnd = MidiToHz(root + tone + 12.0f * octave);
        l.length = stepSeconds * track.value("steps", 2.0f);
        l.gain = gain * accent;
        Render(l, out, when, ++seed);
      }
    }
  }
  // The tail past the loop's end plays over its start, so the loop is seamless.
  for (size_t i = loopSamples; i < out.size(); ++i) out[i - loopSamples] += out[i];
  out.resize(loopSamples);
  return out;
}

}  // namespace Synth

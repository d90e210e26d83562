#pragma once
// A small offline synthesizer for the game's sound effects and music loops:
// oscillators with pitch sweeps and vibrato, clickless envelopes, a resonant
// low-pass, and a mastering step that sets every sound to the same loudness
// under a peak ceiling. Everything is float mono at one sample rate.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Synth {

constexpr int SAMPLE_RATE = 44100;

using Buffer = std::vector<float>;
using Json = nlohmann::json;

// One voice of a sound effect or one note of music.
struct Layer {
  std::string wave = "sine";    // sine, triangle, square, saw, noise
  float freqStart = 440.0f;     // Hz
  float freqEnd = 440.0f;       // Hz, reached exponentially at the end
  float start = 0.0f;           // seconds into the sound
  float length = 0.2f;          // seconds
  float attack = 0.004f;        // seconds of linear rise
  float decayPower = 2.0f;      // shape of the fall to exactly 0: 1 linear, 2 punchy, 0.5 held
  float gain = 0.5f;            // linear
  float duty = 0.5f;            // square wave duty
  float lowpassStart = 0.0f;    // Hz, 0: off
  float lowpassEnd = 0.0f;      // Hz
  float resonance = 0.2f;       // 0..0.9
  float vibratoRate = 0.0f;     // Hz
  float vibratoDepth = 0.0f;    // semitones
  std::vector<float> notes;     // arpeggio: semitone steps played in turn
  float noteLength = 0.06f;     // seconds per arpeggio step
  float detune = 0.0f;          // cents of a second, detuned copy (chorus)
};

Layer LayerFromJson(const Json& j);
// Adds the layer into `out` (grown as needed), from `offsetSeconds`.
void Render(const Layer& layer, Buffer& out, float offsetSeconds = 0.0f, uint32_t seed = 1);

struct Loudness {
  float peakDb = -120.0f;      // dBFS of the largest sample
  float loudestDb = -120.0f;   // dBFS RMS of the loudest 100 ms window
  float rmsDb = -120.0f;       // dBFS RMS of the whole sound
};
Loudness Measure(const Buffer& b);
// Scales to `targetDb` loudest-window RMS, soft-limits peaks to `ceilingDb`,
// and fades the first and last milliseconds so nothing clicks.
void Master(Buffer& b, float targetDb, float ceilingDb, bool fadeEdges);

// Music: a loop of bars rendered so that its end flows into its start.
Buffer RenderMusic(const Json& song);

}  // namespace Synth

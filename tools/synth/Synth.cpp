/*
 * Turns layer descriptions into float samples and brings the finished mix to a set loudness.
 * LayerFromJson fills a Layer, Render adds it into the caller's buffer, and Master works on the
 * whole mix. Master belongs last, because its gain comes from what Measure finds in everything
 * added so far. Oscillator phase, filter memory and noise state live inside a single Render call,
 * so nothing carries over between layers.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Synth {
namespace {

constexpr float PI = 3.14159265358979f;

// The floor is continuous: 1e-6 is exactly -120 dB, and silence never reaches log10(0).
float Db(float linear) { return linear > 1e-6f ? 20.0f * std::log10(linear) : -120.0f; }
float FromDb(float db) { return std::pow(10.0f, db / 20.0f); }

struct Noise {
  // Xorshift: a state of 0 would stay 0, so it has to start nonzero.
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Band-limited enough for our pitches: PolyBLEP edges on square and saw.
float PolyBlep(float t, float dt) {
  // t is the phase in 0..1 and dt its step per sample. The correction is nonzero only within one
  // step of the wrap: a saw at t = 0 gets -1 - (-1) = 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float Oscillate(const std::string& wave, float phase, float dt, float duty, Noise& noise) {
  if (wave == "sine") return std::sin(2.0f * PI * phase);
  if (wave == "triangle") return 1.0f - 4.0f * std::fabs(phase - 0.5f);
  if (wave == "saw") return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
  if (wave == "square") {
    float v = phase < duty ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    float shifted = phase - duty;
    // The falling edge sits at duty, so the phase is measured from there and wrapped: phase 0.1
    // with duty 0.5 gives 0.6.
    if (shifted < 0.0f) shifted += 1.0f;
    v -= PolyBlep(shifted, dt);
    return v;
  }
  return noise.Next();  // noise
}

// A key that is missing or not a number quietly yields the fallback.
float Get(const Json& j, const char* key, float fallback) {
  return j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
}

}  // namespace

Layer LayerFromJson(const Json& j) {
  Layer l;
  l.wave = j.value("wave", l.wave);
  if (j.contains("freq")) {
    if (j["freq"].is_array()) {
      l.freqStart = j["freq"][0].get<float>();
      // A single-element array holds one pitch, like a bare number.
      l.freqEnd = j["freq"].size() > 1 ? j["freq"][1].get<float>() : l.freqStart;
    } else {
      l.freqStart = l.freqEnd = j["freq"].get<float>();
    }
  }
  l.start = Get(j, "start", l.start);
  l.length = Get(j, "length", l.length);
  l.attack = Get(j, "attack", l.attack);
  l.decayPower = Get(j, "decay", l.decayPower);
  l.gain = Get(j, "gain", l.gain);
  l.duty = Get(j, "duty", l.duty);
  if (j.contains("lowpass")) {
    l.lowpassStart = j["lowpass"][0].get<float>();
    l.lowpassEnd = j["lowpass"].size() > 1 ? j["lowpass"][1].get<float>() : l.lowpassStart;
  }
  l.resonance = Get(j, "resonance", l.resonance);
  if (j.contains("vibrato")) {
    l.vibratoRate = j["vibrato"][0].get<float>();
    l.vibratoDepth = j["vibrato"][1].get<float>();
  }
  if (j.contains("notes")) l.notes = j["notes"].get<std::vector<float>>();
  l.noteLength = Get(j, "noteLength", l.noteLength);
  l.detune = Get(j, "detune", l.detune);
  return l;
}

void Render(const Layer& layer, Buffer& out, float offsetSeconds, uint32_t seed) {
  const int begin = static_cast<int>((offsetSeconds + layer.start) * SAMPLE_RATE);
  // At least one sample, so the division by count below is defined.
  const int count = std::max(1, static_cast<int>(layer.length * SAMPLE_RATE));
  if (begin < 0) return;
  // Only ever grows, so layers mixed earlier keep their samples.
  if (out.size() < static_cast<size_t>(begin + count)) out.resize(static_cast<size_t>(begin + count), 0.0f);
  // The odd multiplier maps each seed to a different state. Both detuned copies draw from this one
  // sequence, so the second does not repeat the first.
  Noise noise{seed * 2654435761u + 1u};
  const int copies = layer.detune != 0.0f ? 2 : 1;
  for (int copy = 0; copy < copies; ++copy) {
    const float detune = copy == 0 ? 1.0f : std::pow(2.0f, layer.detune / 1200.0f);
    // The second copy starts at another phase, so the two do not begin in step and simply double
    // up.
    float phase = copy == 0 ? 0.0f : 0.37f;
    float low = 0.0f, band = 0.0f;  // state-variable filter
    for (int i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) / SAMPLE_RATE;
      const float u = static_cast<float>(i) / static_cast<float>(count);
      // Equal ratios in equal times: 800 to 200 Hz passes 400 Hz halfway.
      float freq = layer.freqStart * std::pow(layer.freqEnd / layer.freqStart, u);
      if (!layer.notes.empty()) {
        // With three notes of 0.06 s, t = 0.2 falls in step 3, which wraps to note 0.
        const size_t step = static_cast<size_t>(t / layer.noteLength) % layer.notes.size();
        freq *= std::pow(2.0f, layer.notes[step] / 12.0f);
      }
      if (layer.vibratoDepth != 0.0f) {
        freq *= std::pow(2.0f, layer.vibratoDepth * std::sin(2.0f * PI * layer.vibratoRate * t) / 12.0f);
      }
      freq *= detune;
      // With at most half a cycle per sample, one subtraction is enough to bring the phase back
      // below 1.
      const float dt = std::min(freq / SAMPLE_RATE, 0.5f);
      float v = Oscillate(layer.wave, phase, dt, layer.duty, noise);
      phase += dt;
      if (phase >= 1.0f) phase -= 1.0f;
      if (layer.lowpassStart > 0.0f) {
        const float cutoff = layer.lowpassStart * std::pow(layer.lowpassEnd / layer.lowpassStart, u);
        // This filter form turns unstable at high cutoffs, hence the cap at a fifth of the sample
        // rate (8820 Hz).
        const float f = 2.0f * std::sin(PI * std::min(cutoff, SAMPLE_RATE * 0.2f) / SAMPLE_RATE);
        // q is the damping; the clamp leaves at least 0.1 so the resonance dies away.
        const float q = 1.0f - std::clamp(layer.resonance, 0.0f, 0.9f);
        low += f * band;
        const float high = v - low - q * band;
        band += f * high;
        v = low;
      }
      // Linear rise, then a fall that reaches exactly 0 at the end: no clicks.
      float env = 1.0f;
      if (t < layer.attack) {
        env = t / layer.attack;
      } else {
        // The floor avoids dividing by zero when the attack fills the layer. With the defaults, t
        // = 0.102 gives a fall of 0.5 and an envelope of 0.25.
        const float fall = (t - layer.attack) / std::max(layer.length - layer.attack, 1e-4f);
        env = std::pow(std::max(0.0f, 1.0f - fall), layer.decayPower);
      }
      out[static_cast<size_t>(begin + i)] += v * env * layer.gain / static_cast<float>(copies);
    }
  }
}

Loudness Measure(const Buffer& b) {
  Loudness l;
  if (b.empty()) return l;
  float peak = 0.0f;
  double sum = 0.0;
  for (const float s : b) {
    peak = std::max(peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
  }
  l.peakDb = Db(peak);
  l.rmsDb = Db(static_cast<float>(std::sqrt(sum / static_cast<double>(b.size()))));
  const size_t window = SAMPLE_RATE / 10;
  double loudest = 0.0;
  for (size_t start = 0; start < b.size(); start += window / 4) {
    const size_t end = std::min(b.size(), start + window);
    double w = 0.0;
    for (size_t i = start; i < end; ++i) w += static_cast<double>(b[i]) * b[i];
    // Divides by the full window even at a shorter tail, so a steady 50 ms sound reads 3 dB below
    // its own RMS.
    loudest = std::max(loudest, w / static_cast<double>(window));
  }
  l.loudestDb = Db(static_cast<float>(std::sqrt(loudest)));
  return l;
}

void Master(Buffer& b, float targetDb, float ceilingDb, bool fadeEdges) {
  // No DC: narrow pulse waves carry an offset that wastes headroom and thumps
  // when a sound starts. Sounds get a gentle high-pass; a loop only loses its
  // mean, so its end still meets its start.
  if (fadeEdges) {
    float previousIn = 0.0f, previousOut = 0.0f;
    for (float& s : b) {
      // One-pole high-pass: a constant input of 1 comes out as 1, 0.997, 0.994 and so on towards
      // 0.
      const float out = s - previousIn + 0.997f * previousOut;
      previousIn = s;
      previousOut = out;
      s = out;
    }
  } else if (!b.empty()) {
    double mean = 0.0;
    for (const float s : b) mean += s;
    mean /= static_cast<double>(b.size());
    for (float& s : b) s -= static_cast<float>(mean);
  }
  // Measured after the offset is gone, or it would count as loudness.
  const Loudness before = Measure(b);
  const float gain = FromDb(targetDb - before.loudestDb);
  const float ceiling = FromDb(ceilingDb);
  for (float& s : b) {
    // Soft knee from 70% of the ceiling: peaks bend instead of clipping.
    float v = s * gain;
    const float knee = ceiling * 0.7f;
    const float a = std::fabs(v);
    if (a > knee) {
      const float over = (a - knee) / (ceiling - knee);
      // tanh has slope 1 at 0, so the curve leaves the knee without a kink and cannot pass the
      // ceiling.
      v = std::copysign(knee + (ceiling - knee) * std::tanh(over), v);
    }
    s = v;
  }
  if (fadeEdges) {
    // The quarter limit keeps the two ramps from overlapping in very short buffers, and skips the
    // loop for an empty one.
    const size_t edge = std::min(b.size() / 4, static_cast<size_t>(SAMPLE_RATE / 500));  // 2 ms
    for (size_t i = 0; i < edge; ++i) {
      const float g = static_cast<float>(i) / static_cast<float>(edge);
      b[i] *= g;
      b[b.size() - 1 - i] *= g;
    }
  }
}

}  // namespace Synth

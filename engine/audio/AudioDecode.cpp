/*
 * Turns WAV or Ogg Vorbis bytes in memory into interleaved 16-bit samples, and writes such samples
 * back out as WAV. DecodeAudio chooses the decoder by the first four bytes, and a failure in
 * either decoder leaves through Fail, which fills the optional error text and returns nothing. WAV
 * numbers are put together byte by byte, so the host's byte order and alignment do not matter.
 * DecodeWav first walks the chunks and converts only afterwards, so the format chunk may also
 * follow the data.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"

// The decoder itself comes compiled from the system's stb library.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {
namespace {

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::optional<PcmData> Fail(std::string* error, const char* why) {
  if (error != nullptr) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<PcmData> DecodeWav(const uint8_t* data, size_t size, std::string* error) {
  if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return Fail(error, "not a RIFF/WAVE file");
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* samples = nullptr;
  size_t sampleBytes = 0;
  size_t pos = 12;
  // A chunk is a four-byte tag, a four-byte size and a body. Trailing bytes too few for that
  // 8-byte header are ignored.
  while (pos + 8 <= size) {
    const uint32_t chunkSize = ReadU32(data + pos + 4);
    const uint8_t* body = data + pos + 8;
    const size_t available = size - pos - 8;
    if (std::memcmp(data + pos, "fmt ", 4) == 0) {
      if (chunkSize < 16 || available < 16) return Fail(error, "the format chunk is cut short");
      format = ReadU16(body);
      channels = ReadU16(body + 2);
      rate = ReadU32(body + 4);
      bits = ReadU16(body + 14);
      // In the extensible form the real format code is the first two bytes of the sub-format GUID,
      // which starts 24 bytes into the chunk.
      if (format == 0xFFFE && chunkSize >= 26 && available >= 26) format = ReadU16(body + 24);  // extensible
    } else if (std::memcmp(data + pos, "data", 4) == 0) {
      samples = body;
      sampleBytes = std::min<size_t>(chunkSize, available);  // a truncated file keeps what it has
    }
    // A chunk claiming more than is left must be the last one; stepping past it would leave the
    // data.
    if (chunkSize > available) break;
    // Chunks are padded to an even length and the size leaves the pad byte out: a 5-byte body
    // moves pos by 8 + 5 + 1 = 14.
    pos += 8 + chunkSize + (chunkSize & 1u);
  }
  if (channels == 0) return Fail(error, "no format chunk");
  if (samples == nullptr) return Fail(error, "no data chunk");
  if (channels > 2) return Fail(error, "only mono and stereo are supported");
  if (rate == 0 || rate > 384000) return Fail(error, "the sample rate is out of range");

  PcmData pcm;
  pcm.channels = channels;
  pcm.sampleRate = static_cast<int>(rate);
  if (format == 1 && bits == 16) {
    const size_t n = sampleBytes / 2;
    pcm.samples.resize(n);
    for (size_t i = 0; i < n; ++i) pcm.samples[i] = static_cast<int16_t>(ReadU16(samples + 2 * i));
  } else if (format == 1 && bits == 8) {
    pcm.samples.resize(sampleBytes);
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < sampleBytes; ++i) pcm.samples[i] = static_cast<int16_t>((samples[i] - 128) << 8);
  } else if (format == 3 && bits == 32) {
    const size_t n = sampleBytes / 4;
    pcm.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
      float f = 0.0f;
      const uint32_t raw = ReadU32(samples + 4 * i);
      std::memcpy(&f, &raw, 4);
      // clamp lets NaN through, so it is replaced by silence before the conversion to an integer;
      // infinities go the same way.
      if (!std::isfinite(f)) f = 0.0f;
      // The scale is the same on both sides of zero: 1.0 gives 32767, -1.0 gives -32767 and 0.5
      // gives 16384.
      pcm.samples[i] = static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    }
  } else {
    return Fail(error, "only 8/16-bit PCM and 32-bit float samples are supported");
  }
  // Five stereo samples make two whole frames, so four samples are kept.
  pcm.samples.resize(pcm.FrameCount() * static_cast<size_t>(pcm.channels));  // whole frames only
  return pcm;
}

std::optional<PcmData> DecodeOgg(const uint8_t* data, size_t size, std::string* error) {
  // stb_vorbis takes the length as an int, hence the upper bound.
  if (data == nullptr || size < 4 || size > static_cast<size_t>(INT32_MAX)) return Fail(error, "not an Ogg file");
  int channels = 0, rate = 0;
  short* output = nullptr;
  // The result counts frames per channel and is negative on failure. The output is allocated by
  // stb_vorbis and belongs to the caller, so every path below frees it.
  const int frames = stb_vorbis_decode_memory(data, static_cast<int>(size), &channels, &rate, &output);
  if (frames < 0 || output == nullptr) {
    std::free(output);
    return Fail(error, "the Ogg Vorbis stream could not be decoded");
  }
  if (channels < 1 || channels > 2 || rate <= 0) {
    std::free(output);
    return Fail(error, "only mono and stereo Vorbis streams are supported");
  }
  PcmData pcm;
  pcm.channels = channels;
  pcm.sampleRate = rate;
  pcm.samples.assign(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  std::free(output);
  return pcm;
}

std::optional<PcmData> DecodeAudio(const uint8_t* data, size_t size, std::string* error) {
  // Data without the Ogg tag, null included, goes to DecodeWav, which then supplies the error
  // text.
  if (data != nullptr && size >= 4 && std::memcmp(data, "OggS", 4) == 0) return DecodeOgg(data, size, error);
  return DecodeWav(data, size, error);
}

std::vector<uint8_t> EncodeWav(const PcmData& pcm) {
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  // Sized up front and written by index: simpler than appending, and it keeps
  // the optimiser's overflow analysis quiet.
  std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
  size_t at = 0;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    out[at++] = static_cast<uint8_t>(v);
    out[at++] = static_cast<uint8_t>(v >> 8);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out the first 8 of the 44 header bytes: 100 bytes of samples give 136.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(pcm.channels));
  u32(static_cast<uint32_t>(pcm.sampleRate));
  // Bytes per second: 44100 Hz in stereo gives 176400.
  u32(static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2));
  u16(static_cast<uint16_t>(pcm.channels * 2));
  u16(16);
  tag("data");
  u32(dataBytes);
  for (const int16_t sample : pcm.samples) u16(static_cast<uint16_t>(sample));
  return out;
}

}  // namespace Engine

/*
 * Makes no sound but keeps time, so that a voice that does not loop still ends after its clip's
 * length. Buffers are stored only as lengths in seconds and voices as slots; both are numbered by
 * index plus one, which leaves 0 to mean none. The position is worked out from the clock when
 * asked for, so nothing has to be updated each frame. Calls on an unknown or deleted voice do
 * nothing, or answer false or zero.
 */
#include "engine/audio/null/NullAudioDevice.h"

#include "engine/time/Time.h"

namespace Engine {

NullAudioDevice::NullAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return Time::UnscaledTimeSinceStart(); };
}

uint32_t NullAudioDevice::CreateBuffer(const PcmData& pcm) {
  bufferLengths_.push_back(pcm.DurationSeconds());
  return static_cast<uint32_t>(bufferLengths_.size());
}

void NullAudioDevice::DeleteBuffer(uint32_t buffer) {
  // The slot stays so that other buffers keep their numbers, and the negative length ends a voice
  // that still plays it without looping.
  if (buffer >= 1 && buffer <= bufferLengths_.size()) bufferLengths_[buffer - 1] = -1.0f;
}

uint32_t NullAudioDevice::CreateVoice() {
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].used) {
      // Assigning a whole new Voice clears the previous user's settings.
      voices_[i] = Voice{.used = true};
      return static_cast<uint32_t>(i + 1);
    }
  }
  voices_.push_back(Voice{.used = true});
  return static_cast<uint32_t>(voices_.size());
}

void NullAudioDevice::DeleteVoice(uint32_t voice) {
  if (Voice* v = Find(voice)) *v = Voice{};
}

const NullAudioDevice::Voice* NullAudioDevice::Find(uint32_t voice) const {
  if (voice < 1 || voice > voices_.size() || !voices_[voice - 1].used) return nullptr;
  return &voices_[voice - 1];
}

NullAudioDevice::Voice* NullAudioDevice::Find(uint32_t voice) {
  // Casting const away is allowed because this overload is only called on a non-const device.
  return const_cast<Voice*>(static_cast<const NullAudioDevice*>(this)->Find(voice));
}

double NullAudioDevice::Played(const Voice& v) const {
  return v.playing ? v.playedBefore + (clock_() - v.since) * static_cast<double>(v.pitch) : v.playedBefore;
}

void NullAudioDevice::SetBuffer(uint32_t voice, uint32_t buffer) {
  if (Voice* v = Find(voice)) {
    v->playing = false;
    v->buffer = buffer;
  }
}

void NullAudioDevice::SetLoop(uint32_t voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void NullAudioDevice::SetPitch(uint32_t voice, float pitch) {
  if (Voice* v = Find(voice)) {
    // The time so far is settled at the old pitch before the new one applies: 2 s at pitch 1 and
    // then 1 s at pitch 2 make 4 s of clip. Without this step all 3 s would count at pitch 2 and
    // give 6.
    v->playedBefore = Played(*v);
    v->since = clock_();
    v->pitch = pitch;
  }
}

void NullAudioDevice::SetGain(uint32_t voice, float gain) {
  if (Voice* v = Find(voice)) v->gain = gain;
}

void NullAudioDevice::Play(uint32_t voice) {
  if (Voice* v = Find(voice)) {
    v->playing = true;
    v->playedBefore = 0.0;
    v->since = clock_();
  }
}

void NullAudioDevice::Stop(uint32_t voice) {
  if (Voice* v = Find(voice)) {
    v->playing = false;
    v->playedBefore = 0.0;
  }
}

bool NullAudioDevice::IsPlaying(uint32_t voice) const {
  const Voice* v = Find(voice);
  if (v == nullptr || !v->playing) return false;
  if (v->loop) return true;
  // A voice without a known buffer has length 0, so it counts as finished at once unless it loops.
  const float length = v->buffer >= 1 && v->buffer <= bufferLengths_.size() ? bufferLengths_[v->buffer - 1] : 0.0f;
  return Played(*v) < static_cast<double>(length);
}

float NullAudioDevice::Gain(uint32_t voice) const {
  const Voice* v = Find(voice);
  return v != nullptr ? v->gain : 0.0f;
}

float NullAudioDevice::Pitch(uint32_t voice) const {
  const Voice* v = Find(voice);
  return v != nullptr ? v->pitch : 0.0f;
}

uint32_t NullAudioDevice::BufferOf(uint32_t voice) const {
  const Voice* v = Find(voice);
  return v != nullptr ? v->buffer : 0;
}

}  // namespace Engine

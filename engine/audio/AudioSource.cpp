/*
 * Plays one clip through a voice borrowed from the audio engine. Loop, pitch and volume are stored
 * here and reach the device only while a voice is held; Play sends them all again, because a
 * reused voice still carries its last holder's settings. A held voice counts only while its
 * generation matches the installed engine's, and otherwise its number is dropped without touching
 * the device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"

namespace Engine {
namespace {
float Sanitize(float value, float lo, float hi, float fallback) {
  // clamp would pass NaN through. A non-finite pitch falls back to normal speed, a non-finite
  // volume to silence.
  if (!std::isfinite(value)) return fallback;
  return std::clamp(value, lo, hi);
}
}  // namespace

AudioSource::~AudioSource() { Release(); }

uint32_t AudioSource::Voice() const {
  return voice_ != 0 && generation_ == AudioEngine::Get().Generation() ? voice_ : 0;
}

void AudioSource::Release() {
  if (voice_ == 0) return;
  AudioEngine& engine = AudioEngine::Get();
  if (generation_ == engine.Generation()) engine.ReleaseVoice(voice_);
  voice_ = 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  Release();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (const uint32_t v = Voice()) AudioEngine::Get().Device().SetLoop(v, loop_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = Sanitize(pitch, 0.05f, 4.0f, 1.0f);
  if (const uint32_t v = Voice()) AudioEngine::Get().Device().SetPitch(v, pitch_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Sanitize(volume, 0.0f, 1.0f, 0.0f);
  if (const uint32_t v = Voice()) AudioEngine::Get().Device().SetGain(v, volume_);
}

void AudioSource::ApplyAll() {
  AudioDevice& device = AudioEngine::Get().Device();
  device.SetBuffer(voice_, clip_->Buffer());
  device.SetLoop(voice_, loop_);
  device.SetPitch(voice_, pitch_);
  device.SetGain(voice_, volume_);
}

bool AudioSource::Play() {
  AudioEngine& engine = AudioEngine::Get();
  if (!clip_ && !clipPath.empty()) clip_ = engine.LoadClip(clipPath);
  // Buffer numbers mean something only to the device that made them, so a clip from an earlier
  // engine's device is not played.
  if (!clip_ || !clip_->IsReady() || clip_->Device() != &engine.Device()) {
    Release();
    return false;
  }
  // A voice already held is used again, so a second Play restarts the sound instead of taking
  // another voice.
  if (Voice() == 0) {
    voice_ = engine.AcquireVoice();
    generation_ = engine.Generation();
    if (voice_ == 0) return false;
  }
  ApplyAll();
  engine.Device().Play(voice_);
  return true;
}

void AudioSource::Stop() { Release(); }

bool AudioSource::IsPlaying() const {
  const uint32_t v = Voice();
  return v != 0 && AudioEngine::Get().Device().IsPlaying(v);
}

}  // namespace Engine

/*
 * Plays sound through OpenAL, handing out AL buffer and source names directly as buffer and voice
 * ids, with 0 for a failed create. Open makes one context current, and the later AL calls act on
 * whatever context is current, so the device must outlive every use of its ids. Created voices are
 * remembered until deleted, so that the destructor can release the remaining ones while the
 * context still exists.
 */
#include "engine/audio/openal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace Engine {

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    Log::Write(LogLevel::Warning, "audio.no_device", "no audio output device could be opened; the game runs silent");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // A context that was created but cannot be made current still has to be destroyed, and before
  // its device is closed.
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    Log::Write(LogLevel::Warning, "audio.no_context", "the audio device gave no context; the game runs silent");
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // Everything is heard alike: no distance model, one listener at the origin.
  alDistanceModel(AL_NONE);
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Log::Write(LogLevel::Info, "audio.ready", std::string("audio output: ") + (name != nullptr ? name : "default"));
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  for (const uint32_t voice : voices_) {
    ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  // OpenAL refuses to destroy a context that is current, so it is released first; the device
  // closes last.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

uint32_t OpenAlAudioDevice::CreateBuffer(const PcmData& pcm) {
  if (pcm.samples.empty() || (pcm.channels != 1 && pcm.channels != 2) || pcm.sampleRate <= 0) return 0;
  // Clears any error left by an earlier call, since AL keeps the first one until it is read and it
  // would be blamed on alGenBuffers.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const ALenum format = pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  // The size is in bytes and covers both channels: one second of stereo at 44100 Hz is 88200
  // samples, so 176400 bytes.
  alBufferData(buffer, format, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
               pcm.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

// AL refuses to delete a buffer still attached to a source, so detach it or delete the voice
// first.
void OpenAlAudioDevice::DeleteBuffer(uint32_t buffer) {
  ALuint b = buffer;
  alDeleteBuffers(1, &b);
}

uint32_t OpenAlAudioDevice::CreateVoice() {
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  // With a listener-relative position of zero, the voice stays at the listener.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  voices_.push_back(source);
  return source;
}

void OpenAlAudioDevice::DeleteVoice(uint32_t voice) {
  ALuint source = voice;
  alSourceStop(source);
  alDeleteSources(1, &source);
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void OpenAlAudioDevice::SetBuffer(uint32_t voice, uint32_t buffer) {
  // AL rejects a buffer change on a playing or paused source. Buffer 0 detaches the current one.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenAlAudioDevice::SetLoop(uint32_t voice, bool loop) { alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }

void OpenAlAudioDevice::SetPitch(uint32_t voice, float pitch) { alSourcef(voice, AL_PITCH, pitch); }

void OpenAlAudioDevice::SetGain(uint32_t voice, float gain) { alSourcef(voice, AL_GAIN, gain); }

// Playing a voice that is already playing restarts it from the beginning.
void OpenAlAudioDevice::Play(uint32_t voice) { alSourcePlay(voice); }

void OpenAlAudioDevice::Stop(uint32_t voice) { alSourceStop(voice); }

bool OpenAlAudioDevice::IsPlaying(uint32_t voice) const {
  // If the query fails, state keeps this value and the voice counts as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace Engine

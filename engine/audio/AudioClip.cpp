/*
 * Ties decoded samples to a device buffer: the constructor creates it, the destructor deletes it,
 * and the shared device pointer keeps the device alive until then.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"

namespace Engine {

AudioClip::AudioClip(std::string name, const PcmData& pcm, std::shared_ptr<AudioDevice> device)
    : name_(std::move(name)), device_(std::move(device)) {
  length_ = pcm.DurationSeconds();
  channels_ = pcm.channels;
  sampleRate_ = pcm.sampleRate;
  buffer_ = device_ != nullptr ? device_->CreateBuffer(pcm) : 0;
  // Without a device, or when it refuses the data, the clip is Failed but still reports its length
  // and format.
  state_ = buffer_ != 0 ? State::Ready : State::Failed;
}

std::shared_ptr<AudioClip> AudioClip::MakeFailed(std::string name) {
  // make_shared cannot reach the private default constructor, whose field defaults already
  // describe a failed clip.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  return clip;
}

AudioClip::~AudioClip() {
  if (buffer_ != 0 && device_ != nullptr) device_->DeleteBuffer(buffer_);
}

}  // namespace Engine

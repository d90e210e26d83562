#pragma once
// A sprite-frame clip: frames shown at a fixed rate, looping or holding the
// last frame, with events at clip times.
#include <string>
#include <vector>

#include "engine/render/AtlasMetadata.h"

namespace Engine {

struct Sprite;

struct AnimationClip {
  std::string name;
  std::vector<const Sprite*> frames;  // unknown frame names are dropped (and logged by the library)
  float fps = 8.0f;
  bool loop = true;
  std::vector<AtlasClipEvent> events;  // sorted by time

  float Length() const { return frames.empty() ? 0.0f : static_cast<float>(frames.size()) / fps; }
  // The frame shown at `time` seconds into the clip.
  const Sprite* FrameAt(float time) const;

  // Resolves a clip of the sprite library; null when unknown.
  static const AnimationClip* Find(const std::string& name);
};

}  // namespace Engine

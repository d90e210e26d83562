/*
 * Turns a clip time into a sprite and builds clips from the sprite library on demand. Find keeps
 * one AnimationClip per name and refills it when the library's clip generation has moved on, so a
 * pointer handed out earlier sees the new contents.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/render/SpriteLibrary.h"

namespace Engine {

// With 4 frames at 8 fps, time 0.6 gives floor(4.8) = 4: a looping clip wraps to frame 0, a
// holding one stays on frame 3.
const Sprite* AnimationClip::FrameAt(float time) const {
  if (frames.empty()) return nullptr;
  const int n = static_cast<int>(frames.size());
  const float f = std::floor(time * fps);
  int index = 0;
  if (!(f >= 0.0f)) {
    index = 0;  // also NaN
  } else if (loop) {
    index = static_cast<int>(std::fmod(f, static_cast<float>(n)));
  } else {
    index = f >= static_cast<float>(n) ? n - 1 : static_cast<int>(f);
  }
  return frames[static_cast<size_t>(std::clamp(index, 0, n - 1))];
}

const AnimationClip* AnimationClip::Find(const std::string& name) {
  // Built clips are never freed (animators hold them); a replaced clip is rebuilt in place.
  struct Built {
    std::unique_ptr<AnimationClip> clip;
    uint32_t generation = 0;
  };
  static std::unordered_map<std::string, Built> cache;
  SpriteLibrary& library = SpriteLibrary::Instance();
  const auto it = cache.find(name);
  if (it != cache.end() && it->second.generation == library.ClipGeneration()) return it->second.clip.get();
  const AtlasClipEntry* entry = library.FindClip(name);
  // A name the library has dropped still yields the clip built earlier, unchanged.
  if (entry == nullptr) return it != cache.end() ? it->second.clip.get() : nullptr;
  Built& built = cache[name];
  if (!built.clip) built.clip = std::make_unique<AnimationClip>();
  built.generation = library.ClipGeneration();
  AnimationClip* clip = built.clip.get();
  clip->frames.clear();
  clip->name = entry->name;
  // Length divides by fps, so it must stay above zero.
  clip->fps = entry->fps > 0.0f ? entry->fps : 8.0f;
  clip->loop = entry->loop;
  clip->events = entry->events;
  std::sort(clip->events.begin(), clip->events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  for (const std::string& frame : entry->frames) {
    if (const Sprite* s = library.Find(frame)) clip->frames.push_back(s);
  }
  return clip;
}

}  // namespace Engine

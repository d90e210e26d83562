#pragma once
// Every sprite and sprite-frame clip of the loaded atlases, by name. Content
// names sprites as plain strings ("hero_idle_down_0"); renderers resolve them
// here once and keep the pointer, which stays valid while the library lives.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/AtlasMetadata.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteLibrary {
 public:
  static SpriteLibrary& Instance();

  // Loads an atlas metadata file and the image it names (beside it), and the
  // pages it lists. False after a log line when any is missing or broken;
  // what did load stays.
  bool LoadAtlas(const std::string& metadataPath);
  // Adds a sprite made in code (tests, generated textures). Replaces a same-named one.
  const Sprite* Add(Sprite sprite);
  void AddClip(AtlasClipEntry clip);

  // Null for an unknown name; the first miss of each name is logged.
  const Sprite* Find(std::string_view name);
  const AtlasClipEntry* FindClip(std::string_view name);
  void Clear();
  // Bumped whenever a clip is added or replaced, so built clips can refresh.
  uint32_t ClipGeneration() const { return clipGeneration_; }

 private:
  // Names are looked up as views: resolving a name (a UI image changing its
  // sprite every few frames) allocates nothing.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  template <class T>
  using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

  bool LoadAtlasPage(const std::string& metadataPath);
  bool LoadAtlasFile(const std::string& metadataPath, bool withPages);

  ByName<std::unique_ptr<Sprite>> sprites_;
  ByName<std::unique_ptr<AtlasClipEntry>> clips_;
  std::unordered_set<std::string, NameHash, std::equal_to<>> reportedMisses_;
  uint32_t clipGeneration_ = 0;
};

}  // namespace Engine

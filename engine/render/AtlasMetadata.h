#pragma once
// The metadata file the atlas packer writes beside each atlas image: where
// every sprite lies, its pivot, pixel density and slice insets, and the
// sprite-frame clips made of them. The packer writes it, the game reads it.
//   {"kind": "SpriteAtlas", "image": "sprites.png", "width": 1024, "height": 1024,
//    "sprites": [{"name": "gem", "x": 0, "y": 0, "w": 32, "h": 32, "pivot": [0.5, 0.5],
//                 "ppu": 64, "border": [l, b, r, t]}],
//    "clips": [{"name": "hero_walk_down", "fps": 8, "loop": true, "frames": ["..."],
//               "events": [{"time": 0.25, "function": "Step"}]}],
//    "pages": ["sprites_1.json"]}
// Art that outgrows one texture is packed into pages: the first file lists
// the metadata files of the others, which lie beside it and are loaded with
// it. A clip may name frames of any page.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

struct AtlasSpriteEntry {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
  float pixelsPerUnit = 64.0f;
  float border[4] = {0, 0, 0, 0};  // left, bottom, right, top in pixels
  bool operator==(const AtlasSpriteEntry& o) const;
};

struct AtlasClipEvent {
  float time = 0.0f;
  std::string function;
  bool operator==(const AtlasClipEvent&) const = default;
};

struct AtlasClipEntry {
  std::string name;
  float fps = 8.0f;
  bool loop = true;
  std::vector<std::string> frames;
  std::vector<AtlasClipEvent> events;
  bool operator==(const AtlasClipEntry&) const = default;
};

struct AtlasMetadata {
  std::string image;
  int width = 0, height = 0;
  std::vector<AtlasSpriteEntry> sprites;
  std::vector<AtlasClipEntry> clips;
  std::vector<std::string> pages;  // further metadata files beside this one (plain file names)
  bool operator==(const AtlasMetadata&) const = default;
};

nlohmann::json WriteAtlasMetadata(const AtlasMetadata& atlas);
// Nothing when the document is not an atlas; `error` says why. Entries with
// bad values are skipped and named in `error`, the rest still loads.
std::optional<AtlasMetadata> ReadAtlasMetadata(const nlohmann::json& doc, std::string& error);

}  // namespace Engine

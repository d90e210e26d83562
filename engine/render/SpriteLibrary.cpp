/*
 * Turns atlas metadata files into sprites and clips kept by name, and answers lookups from those
 * two maps. A load parses the metadata, reads one image that the file's sprites share, stores the
 * entries and then follows the listed pages one level down. Storing under a known name overwrites
 * the object in place, so pointers handed out earlier see the new data. Failed lookups of both
 * kinds are remembered in one set, which keeps the log to one line per name.
 */
#include "engine/render/SpriteLibrary.h"

#include <cmath>
#include <filesystem>

#include "engine/content/ContentFile.h"
#include "engine/content/JsonText.h"
#include "engine/log/Log.h"

namespace Engine {

SpriteLibrary& SpriteLibrary::Instance() {
  static SpriteLibrary library;
  return library;
}

bool SpriteLibrary::LoadAtlas(const std::string& metadataPath) {
  return LoadAtlasFile(metadataPath, true);
}

bool SpriteLibrary::LoadAtlasPage(const std::string& metadataPath) {
  return LoadAtlasFile(metadataPath, false);
}

bool SpriteLibrary::LoadAtlasFile(const std::string& metadataPath, bool withPages) {
  // Read like content: a regular file of bounded size, parsed without throwing.
  const std::filesystem::path path(metadataPath);
  const ContentFileText file =
      ReadContentFile(path.parent_path(), path.filename().string(), DEFAULT_CONTENT_LIMITS.maxFileBytes);
  if (!file.ok && file.missing) {
    Log::Write(LogLevel::Error, "render.atlas_missing", "sprite atlas '" + metadataPath + "' not found");
    return false;
  }
  const JsonTextResult parsed = file.ok ? ParseJsonText(file.text) : JsonTextResult{.error = file.error};
  std::string error = parsed.location == "/" ? parsed.error : parsed.location + ": " + parsed.error;
  std::optional<AtlasMetadata> atlas;
  if (parsed.json) atlas = ReadAtlasMetadata(*parsed.json, error);
  // Unreadable files, text that does not parse and refused metadata all end here without an atlas,
  // so one log line covers them.
  if (!atlas) {
    Log::Write(LogLevel::Error, "render.atlas_broken", "sprite atlas '" + metadataPath + "': " + error);
    return false;
  }
  if (!error.empty())
    Log::Write(LogLevel::Warning, "render.atlas_entries", "sprite atlas '" + metadataPath + "': " + error);
  // The image name is relative to the metadata file: "a/b.json" naming "c.png" loads "a/c.png".
  const std::string imagePath = (std::filesystem::path(metadataPath).parent_path() / atlas->image).string();
  std::shared_ptr<Texture> texture = Texture::LoadPng(imagePath);
  // LoadPng has already logged the reason. Leaving before the first Add keeps entries from earlier
  // loads as they were.
  if (!texture) return false;
  for (const AtlasSpriteEntry& e : atlas->sprites) {
    Sprite s;
    s.name = e.name;
    // Each sprite shares ownership, so the texture lives until the last sprite using it is gone or
    // replaced.
    s.texture = texture;
    s.pixels = {static_cast<float>(e.x), static_cast<float>(e.y), static_cast<float>(e.w), static_cast<float>(e.h)};
    s.pivot = {e.pivotX, e.pivotY};
    s.pixelsPerUnit = e.pixelsPerUnit;
    s.border = {e.border[0], e.border[1], e.border[2], e.border[3]};
    Add(std::move(s));
  }
  for (const AtlasClipEntry& c : atlas->clips) AddClip(c);
  if (atlas->pages.empty()) return true;
  if (!withPages) {
    // Pages are listed by the first file only, so loading goes one level deep.
    Log::Write(LogLevel::Warning, "render.atlas_entries",
               "sprite atlas '" + metadataPath + "' is a page and lists pages of its own; those are not loaded");
    return true;
  }
  bool allPages = true;
  for (const std::string& page : atlas->pages) {
    // The call stands left of && so that a failed page does not stop later ones: if the first of
    // two fails, the second still loads and the result is false.
    allPages = LoadAtlasPage((path.parent_path() / page).string()) && allPages;
  }
  return allPages;
}

const Sprite* SpriteLibrary::Add(Sprite sprite) {
  // The negated comparison also catches NaN, which a plain <= 0 test would let through.
  if (!(sprite.pixelsPerUnit > 0.0f) || !std::isfinite(sprite.pixelsPerUnit)) {
    Log::Write(LogLevel::Warning, "render.sprite_ppu", "sprite '" + sprite.name + "' has no pixel density; using 64");
    sprite.pixelsPerUnit = 64.0f;
  }
  // One bad side resets both, so 20 x 0 becomes 1 x 1 and no sprite is stored with an empty
  // region.
  if (!(sprite.pixels.width > 0.0f) || !(sprite.pixels.height > 0.0f))
    sprite.pixels.width = sprite.pixels.height = 1.0f;
  auto& slot = sprites_[sprite.name];
  if (slot) {
    *slot = std::move(sprite);  // keep the address: renderers may hold it
  } else {
    slot = std::make_unique<Sprite>(std::move(sprite));
  }
  return slot.get();
}

void SpriteLibrary::AddClip(AtlasClipEntry clip) {
  ++clipGeneration_;
  auto& slot = clips_[clip.name];
  if (slot) {
    *slot = std::move(clip);
  } else {
    slot = std::make_unique<AtlasClipEntry>(std::move(clip));
  }
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
  // An empty name means no sprite was asked for, so it is not reported as a miss.
  if (name.empty()) return nullptr;
  const auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second.get();
  // The lookup by view comes first, so a name that keeps missing builds its string only for the
  // first report.
  if (!reportedMisses_.contains(name) && reportedMisses_.insert(std::string(name)).second) {
    Log::Write(LogLevel::Warning, "render.sprite_missing", "no sprite named '" + std::string(name) + "'");
  }
  return nullptr;
}

const AtlasClipEntry* SpriteLibrary::FindClip(std::string_view name) {
  const auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
  // The prefix keeps clip misses apart from sprite misses of the same name in the shared set.
  if (reportedMisses_.insert("clip:" + std::string(name)).second) {
    Log::Write(LogLevel::Warning, "render.clip_missing", "no animation clip named '" + std::string(name) + "'");
  }
  return nullptr;
}

void SpriteLibrary::Clear() {
  // Entries are kept (renderers hold their addresses); only the misses are forgotten.
  reportedMisses_.clear();
}

}  // namespace Engine

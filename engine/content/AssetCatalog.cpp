/*
 * Collects the names found in the built atlas and the font tables, then answers whether a name
 * used by content exists. FromFolders fills the sprite and clip sets and sets two flags, one for
 * the asset folder and one for the main atlas; AddFontNames may follow at any time. Missing
 * consults those flags first, so one failed source yields one problem instead of a complaint about
 * each name. Sounds and font files are not collected: they are looked up on disk at each call.
 */
#include "engine/content/AssetCatalog.h"

#include "engine/content/ContentFile.h"
#include "engine/content/JsonText.h"
#include "engine/render/AtlasMetadata.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view ATLAS_FILE = "sprites.json";

// Passing an error code keeps the check from throwing; a path that cannot be examined counts as
// not there, and so does a folder with a matching name.
bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// One atlas metadata file of the asset folder, read like content; nothing
// (and `error` says why) when it is missing, unreadable or not an atlas.
std::optional<AtlasMetadata> ReadAtlasFile(const fs::path& folder, std::string_view name, std::string& error) {
  const ContentFileText file = ReadContentFile(folder, std::string(name), DEFAULT_CONTENT_LIMITS.maxFileBytes);
  if (!file.ok) {
    error = file.error;
    return std::nullopt;
  }
  const JsonTextResult parsed = ParseJsonText(file.text);
  // Holds the parser's reason for the case where there is no JSON; otherwise ReadAtlasMetadata
  // gets the same string for its own reason.
  error = parsed.error;
  std::optional<AtlasMetadata> atlas;
  if (parsed.json) atlas = ReadAtlasMetadata(*parsed.json, error);
  if (!atlas) error = "cannot be used (" + error + ")";
  return atlas;
}

}  // namespace

// Always returns a catalog that can be queried. An early return leaves flags false, and Missing
// then stays quiet about the names that depend on them.
AssetCatalog AssetCatalog::FromFolders(const AssetCatalogDef& def, std::vector<std::string>& problems) {
  AssetCatalog catalog;
  catalog.def_ = def;
  catalog.atlasPath_ = (def.assetFolder / ATLAS_FILE).string();
  std::error_code ec;
  if (!fs::is_directory(def.assetFolder, ec)) {
    problems.push_back("the asset folder " + def.assetFolder.string() +
                       " does not exist (build the game first); sprites, clips and sounds are not looked up");
    return catalog;
  }
  // Set before the atlas is read, so sounds are still checked when the atlas is broken.
  catalog.folderUsable_ = true;
  std::string error;
  const std::optional<AtlasMetadata> atlas = ReadAtlasFile(def.assetFolder, ATLAS_FILE, error);
  if (!atlas) {
    problems.push_back("the sprite atlas " + catalog.atlasPath_ + ": " + error +
                       "; sprites and clips are not looked up");
    return catalog;
  }
  catalog.atlasUsable_ = true;
  catalog.AddAtlasNames(*atlas);
  // Pages go one level deep: a page's own page list is not followed.
  for (const std::string& page : atlas->pages) {
    const std::optional<AtlasMetadata> pageAtlas = ReadAtlasFile(def.assetFolder, page, error);
    if (!pageAtlas) {
      problems.push_back("the sprite atlas page " + (def.assetFolder / page).string() + ": " + error +
                         "; its sprites and clips are reported missing");
      // Unlike a failed main atlas, a failed page leaves atlasUsable_ true, so names found only on
      // that page are reported by Missing as well.
      continue;
    }
    catalog.AddAtlasNames(*pageAtlas);
  }
  return catalog;
}

void AssetCatalog::AddAtlasNames(const AtlasMetadata& atlas) {
  for (const AtlasSpriteEntry& s : atlas.sprites) sprites_.insert(s.name);
  for (const AtlasClipEntry& c : atlas.clips) clips_.insert(c.name);
}

void AssetCatalog::AddFontNames(const std::string& table, const std::vector<std::string>& names) {
  fontNames_.insert(names.begin(), names.end());
  // A non-empty list also switches font name checks on, even if the table named no fonts. Adding
  // a.json and then b.json gives "a.json, b.json".
  fontTables_ += (fontTables_.empty() ? "" : ", ") + table;
}

std::optional<std::string> AssetCatalog::Missing(AssetNameKind kind, const std::string& name) const {
  switch (kind) {
    case AssetNameKind::Sprite:
      // Without an atlas the one problem that says so stands for every name.
      if (!atlasUsable_ || sprites_.count(name) != 0) return std::nullopt;
      return "no sprite " + ExcerptText(name) + " in the built atlas " + atlasPath_;
    case AssetNameKind::SpriteClip:
      if (!atlasUsable_ || clips_.count(name) != 0) return std::nullopt;
      return "no animation clip " + ExcerptText(name) + " in the built atlas " + atlasPath_;
    case AssetNameKind::Sound: {
      if (!folderUsable_) return std::nullopt;
      // As the audio engine looks: "audio/hit" is audio/hit.ogg or audio/hit.wav
      // in the asset folder, then in the content folder.
      std::string why;
      std::vector<fs::path> candidates;
      for (const fs::path& root : {def_.assetFolder, def_.contentFolder}) {
        const auto full = ContentPath(root, name, &why);
        // A name refused for either root ends the lookup with that reason, before any file is
        // tried.
        if (!full) return "sound " + ExcerptText(name) + ": " + why;
        // "audio/hit" gives four candidates, .ogg and .wav under each root, while "audio/hit.ogg"
        // gives two. Any extension counts, so "hit.v2" is tried only as written.
        if (full->has_extension()) {
          candidates.push_back(*full);
        } else {
          candidates.push_back(full->string() + ".ogg");
          candidates.push_back(full->string() + ".wav");
        }
      }
      for (const fs::path& candidate : candidates) {
        if (IsRegularFile(candidate)) return std::nullopt;
      }
      return "no sound " + ExcerptText(name) + " (.ogg or .wav) in " + def_.assetFolder.string() +
             " or the content folder";
    }
    // Depends on neither flag, so font files are checked even without an asset folder. No
    // extension is added: the name must carry its own.
    case AssetNameKind::FontFile: {
      std::string why;
      const auto full = ContentPath(def_.fontFolder, name, &why);
      if (!full) return "font file " + ExcerptText(name) + ": " + why;
      if (IsRegularFile(*full)) return std::nullopt;
      return "no font file " + ExcerptText(name) + " in " + def_.fontFolder.string();
    }
    case AssetNameKind::FontName:
      if (fontTables_.empty() || fontNames_.count(name) != 0) return std::nullopt;
      return "no font " + ExcerptText(name) + " in the font table (" + fontTables_ + ")";
    case AssetNameKind::None:
      return std::nullopt;
  }
  // Reached only by a value with no case above, which counts as not missing.
  return std::nullopt;
}

}  // namespace Engine

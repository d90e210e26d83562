#pragma once
// What content names outside the file it is in, as it exists: the sprites
// and clips of the built atlas, the sounds beside it, the system's font
// files, the fonts of the content's font table. The game finds a missing one only when it is drawn or played, with
// a warning at run time; content check looks every name up here first.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine {

struct AtlasMetadata;

struct AssetCatalogDef {
  std::filesystem::path assetFolder;    // the build's output: sprites.json, audio/...
  std::filesystem::path contentFolder;  // sounds may sit in content/ too
  std::filesystem::path fontFolder = "/usr/share/fonts";
};

class AssetCatalog {
 public:
  // Reads the atlas metadata (sprites.json) of the asset folder. Each reason
  // it could not (no folder, no atlas, a broken atlas) is added to `problems`
  // once, and the names that part would have answered are not looked up.
  static AssetCatalog FromFolders(const AssetCatalogDef& def, std::vector<std::string>& problems);

  // The fonts a font table of the content names ("ui", "ui_bold"). Until one
  // is added, font names are not looked up.
  void AddFontNames(const std::string& table, const std::vector<std::string>& names);

  // Why `name` does not exist, or nothing when it does.
  std::optional<std::string> Missing(AssetNameKind kind, const std::string& name) const;

 private:
  void AddAtlasNames(const AtlasMetadata& atlas);

  AssetCatalogDef def_;
  std::string atlasPath_;
  bool folderUsable_ = false;
  bool atlasUsable_ = false;
  std::set<std::string, std::less<>> sprites_;
  std::set<std::string, std::less<>> clips_;
  std::set<std::string, std::less<>> fontNames_;
  std::string fontTables_;  // the files they came from, for messages
};

}  // namespace Engine

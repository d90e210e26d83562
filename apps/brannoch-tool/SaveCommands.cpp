#include "apps/brannoch-tool/SaveCommands.h"

#include <cstdio>

#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"
#include "engine/storage/FileLock.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveKeys.h"
#include "game/save/SerializationHelper.h"

namespace Tool {
namespace {

using namespace Brannoch::Save;

// The key whose hash this is, when it is one of the game's own.
const char* KeyOf(int32_t hash) {
  for (std::string_view key : KNOWN_SAVE_KEYS) {
    if (Engine::StringHash(key) == hash) return key.data();
  }
  return nullptr;
}

struct Loaded {
  LoadedDatabase file;
  std::string problem;  // empty when the file is fully valid
};

Loaded LoadQuietly(const std::string& path) {
  Engine::Log::SetStderrEnabled(false);  // the commands print the reason once themselves
  Loaded out{SerializationHelper::BinaryDeserializeFromPath(path, false), {}};
  Engine::Log::SetStderrEnabled(true);
  if (out.file.state == LoadState::Missing) out.problem = path + ": no such file";
  if (out.file.state == LoadState::Damaged) out.problem = out.file.error;
  return out;
}

}  // namespace

int SaveDump(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: brannoch-tool save dump FILE\n");
    return 2;
  }
  const Loaded loaded = LoadQuietly(args[0]);
  if (loaded.file.state != LoadState::Loaded) {
    std::fprintf(stderr, "%s\n", loaded.problem.c_str());
    return 1;
  }
  const SaveDatabase& db = loaded.file.database;
  Json out = Json::object();
  out["versionId"] = db.versionId ? Json(*db.versionId) : Json(nullptr);
  Json cells = Json::array();
  if (db.saveCells) {
    for (const auto& cell : *db.saveCells) {
      Json c = Json::object();
      c["hash"] = cell->hash;
      const char* key = KeyOf(cell->hash);
      c["key"] = key != nullptr ? Json(key) : Json(nullptr);
      if (!cell->json) {
        c["json"] = nullptr;
      } else {
        Json record = Json::parse(*cell->json, nullptr, false);
        c["json"] = record.is_discarded() ? Json(*cell->json) : record;  // unparsed text as it stands
      }
      cells.push_back(std::move(c));
    }
  }
  out["saveCells"] = std::move(cells);
  std::printf("%s\n", out.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
  return 0;
}

int SaveCheck(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: brannoch-tool save check FILE\n");
    return 2;
  }
  const Loaded loaded = LoadQuietly(args[0]);
  if (loaded.file.state != LoadState::Loaded) {
    std::printf("save check: %s\n", loaded.problem.c_str());
    return 1;
  }
  int bad = 0;
  size_t count = 0;
  if (loaded.file.database.saveCells) {
    for (const auto& cell : *loaded.file.database.saveCells) {
      ++count;
      if (cell->json && Json::parse(*cell->json, nullptr, false).is_discarded()) {
        std::printf("save check: cell %d: its JSON does not parse\n", cell->hash);
        ++bad;
      }
    }
  }
  std::printf("save check: %zu cells, %d problems in %s\n", count, bad, args[0].c_str());
  return bad == 0 ? 0 : 1;
}

int SaveSet(const std::vector<std::string>& args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: brannoch-tool save set FILE KEY JSON\n");
    return 2;
  }
  const std::string& path = args[0];
  const Json record = Json::parse(args[2], nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    std::fprintf(stderr, "save set: the record must be a JSON object: %s\n", args[2].c_str());
    return 2;
  }
  Engine::Storage::FileLock lock(path);
  if (!lock.IsHeld()) {
    std::fprintf(stderr, "save set: %s\n", lock.Error().c_str());
    return 1;
  }
  Loaded loaded = LoadQuietly(path);
  if (loaded.file.state == LoadState::Damaged) {
    std::fprintf(stderr, "save set: refusing to overwrite a file that does not load: %s\n", loaded.problem.c_str());
    return 1;
  }
  SaveDatabase& db = loaded.file.database;
  db.Init();
  const int32_t hash = Engine::StringHash(args[1]);
  const std::string text = record.dump(-1, ' ', false, Json::error_handler_t::replace);
  bool replaced = false;
  for (const auto& cell : db.saveCellsList) {
    if (cell->hash == hash) {
      cell->json = text;
      replaced = true;
      break;
    }
  }
  if (!replaced) {
    db.saveCellsList.push_back(std::make_shared<SaveCell>(hash, text));
    ++db.listVersion;
  }
  db.saveCells = db.saveCellsList;
  const std::vector<uint8_t> bytes = EncodeSaveFile(db);
  std::string error;
  if (!Engine::Storage::WriteFileAtomic(path, bytes, error)) {
    std::fprintf(stderr, "save set: %s\n", error.c_str());
    return 1;
  }
  std::printf("save set: %s \"%s\" (hash %d) in %s\n", replaced ? "replaced" : "added", args[1].c_str(), hash, path.c_str());
  return 0;
}

}  // namespace Tool

#include "apps/brannoch-tool/SaveCommands.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "engine/serial/Utf8.h"
#include "engine/storage/File.h"
#include "engine/storage/FileLock.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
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

// The save file an argument names: a data folder (a run's --data-dir, the
// player's) stands for the save file the game keeps in it.
std::string SaveFilePath(const std::string& argument) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(argument, ignored)) return argument;
  return (std::filesystem::path(argument) / SaveManager::SAVE_FILE_NAME).string();
}

struct Loaded {
  LoadedDatabase file;
  std::string problem;  // empty when the file loads (file.warnings may still say something)
};

Loaded LoadQuietly(const std::string& path) {
  Engine::Log::SetStderrEnabled(false);  // the commands print the reason once themselves
  Loaded out{SerializationHelper::BinaryDeserializeFromPath(path, false), {}};
  Engine::Log::SetStderrEnabled(true);
  if (out.file.state == LoadState::Missing) out.problem = path + ": no such file";
  if (out.file.state == LoadState::Damaged) out.problem = out.file.error;
  return out;
}

void PrintWarnings(const char* command, const Loaded& loaded) {
  for (const std::string& warning : loaded.file.warnings)
    std::fprintf(stderr, "save %s: warning: %s\n", command, warning.c_str());
}

// The record argument of `save set`: the JSON itself, "@PATH" for the
// content of a file, "-" for standard input (a record over about 128 KB does
// not fit in an argument). False and `error` when it cannot be read.
bool ReadRecordArgument(const std::string& argument, std::string& text, std::string& error) {
  if (argument == "-") {
    text.clear();
    char buffer[16384];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, n);
    if (std::ferror(stdin)) {
      error = "cannot read the record from standard input";
      return false;
    }
    return true;
  }
  if (argument.size() > 1 && argument[0] == '@') {
    switch (Engine::Storage::ReadTextFile(argument.substr(1), text, error)) {
      case Engine::Storage::ReadStatus::Ok:
        return true;
      case Engine::Storage::ReadStatus::Missing:
        error = argument.substr(1) + ": no such file";
        return false;
      case Engine::Storage::ReadStatus::Failed:
        return false;
    }
  }
  text = argument;
  return true;
}

// The byte at which `text` stops being well-formed UTF-8, or npos.
size_t FirstInvalidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t at = i;
    uint32_t codePoint = 0;
    if (!Engine::DecodeUtf8(text, i, codePoint)) return at;
  }
  return std::string_view::npos;
}

// The byte of a \uXXXX escape for a surrogate that has no partner, or npos.
// The JSON parser refuses these too, but its message does not say so.
size_t FirstUnpairedSurrogateEscape(std::string_view text) {
  auto escapeAt = [&](size_t i, uint32_t& unit) {
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return false;
    unit = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
      const char c = text[k];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      unit = unit * 16 + static_cast<uint32_t>(digit);
    }
    return true;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\') {
      ++i;
      continue;
    }
    uint32_t unit = 0;
    if (!escapeAt(i, unit)) {
      i += 2;  // another escape (\n, \\, ...): its second character is never a backslash that counts
      continue;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) return i;  // a low half with no high half before it
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      uint32_t low = 0;
      if (!escapeAt(i + 6, low) || low < 0xDC00 || low > 0xDFFF) return i;
      i += 12;
      continue;
    }
    i += 6;
  }
  return std::string_view::npos;
}

// The record as a JSON object, or an empty optional and what exactly is wrong.
std::optional<Json> ParseRecord(const std::string& text, std::string& problem) {
  if (const size_t at = FirstInvalidUtf8(text); at != std::string_view::npos) {
    problem = "the record's text is not valid UTF-8 (byte " + std::to_string(at) + ")";
    return std::nullopt;
  }
  if (const size_t at = FirstUnpairedSurrogateEscape(text); at != std::string_view::npos) {
    problem =
        "the record's text holds an unpaired surrogate (" + text.substr(at, 6) + " at byte " + std::to_string(at) + ")";
    return std::nullopt;
  }
  Json record;
  try {
    record = Json::parse(text);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    if (const size_t end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos)
      what.erase(0, end + 2);
    problem = "the record's text is not JSON: " + what;
    return std::nullopt;
  }
  if (!record.is_object()) {
    problem = std::string("the record must be a JSON object, not ") + record.type_name();
    return std::nullopt;
  }
  return record;
}

}  // namespace

int SaveDump(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: brannoch-tool save dump FILE|DIR\n");
    return 2;
  }
  const Loaded loaded = LoadQuietly(SaveFilePath(args[0]));
  if (loaded.file.state != LoadState::Loaded) {
    std::fprintf(stderr, "%s\n", loaded.problem.c_str());
    return 1;
  }
  PrintWarnings("dump", loaded);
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
    std::fprintf(stderr, "usage: brannoch-tool save check FILE|DIR\n");
    return 2;
  }
  const std::string path = SaveFilePath(args[0]);
  const Loaded loaded = LoadQuietly(path);
  if (loaded.file.state != LoadState::Loaded) {
    std::printf("save check: %s\n", loaded.problem.c_str());
    return 1;
  }
  // Accepted as the game accepts it: reported, not counted as a problem.
  for (const std::string& warning : loaded.file.warnings) std::printf("save check: warning: %s\n", warning.c_str());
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
  std::printf("save check: %zu cells, %d problems in %s\n", count, bad, path.c_str());
  return bad == 0 ? 0 : 1;
}

int SaveSet(const std::vector<std::string>& args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: brannoch-tool save set FILE|DIR KEY JSON|@PATH|-\n");
    return 2;
  }
  const std::string path = SaveFilePath(args[0]);
  std::string recordText, problem;
  if (!ReadRecordArgument(args[2], recordText, problem)) {
    std::fprintf(stderr, "save set: %s\n", problem.c_str());
    return 1;
  }
  const std::optional<Json> record = ParseRecord(recordText, problem);
  if (!record) {
    std::fprintf(stderr, "save set: %s\n", problem.c_str());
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
  PrintWarnings("set", loaded);  // the file written below is clean
  SaveDatabase& db = loaded.file.database;
  db.Init();
  const int32_t hash = Engine::StringHash(args[1]);
  const std::string text = record->dump(-1, ' ', false, Json::error_handler_t::replace);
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
  std::printf("save set: %s \"%s\" (hash %d) in %s\n", replaced ? "replaced" : "added", args[1].c_str(), hash,
              path.c_str());
  return 0;
}

}  // namespace Tool

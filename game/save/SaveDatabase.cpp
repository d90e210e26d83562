/*
 * Looks up records by hash in a working list of cells and converts the whole set to and from JSON.
 * FromJson fills only saveCells, and Init copies those cells into saveCellsList, which GetSave,
 * Flush and ToJson work on. Both lists share the same cell objects. Init has to come before Flush,
 * which overwrites saveCells with the working list and would otherwise empty it.
 */
#include "game/save/SaveDatabase.h"

#include "engine/log/Log.h"

namespace Brannoch::Save {

void SaveDatabase::Init() {
  if (!saveCells) saveCells.emplace();
  // Clearing the flag makes GetSave build each record from its text, even where the file stored
  // the flag as true.
  for (const auto& cell : *saveCells) cell->IsReassembled = false;
  saveCellsList = *saveCells;
  listVersion = 0;
}

void SaveDatabase::Flush() {
  saveCells = saveCellsList;
  for (const auto& cell : saveCellsList) cell->Flush();
}

std::vector<int32_t> SaveDatabase::DamagedCellHashes() const {
  std::vector<int32_t> hashes;
  for (const auto& cell : saveCellsList) {
    if (cell->HasDamagedText()) hashes.push_back(cell->Hash());
  }
  return hashes;
}

void SaveDatabase::MarkDamagedTextsKept() {
  for (const auto& cell : saveCellsList) cell->MarkDamagedTextKept();
}

ISave* SaveDatabase::GetSave(int32_t hash, const RecordKind& kind) {
  for (const auto& cell : saveCellsList) {
    if (cell->Hash() != hash) continue;
    if (!cell->IsReassembled) cell->Reconstruct(kind);
    if (ISave* save = cell->Save()) {
      if (kind.isA(*save)) return save;
      Engine::Log::Write(Engine::LogLevel::Error, "save.type_mismatch",
                         "Save cell " + std::to_string(hash) + " holds a " + std::string(save->TypeName()) +
                             ", not a " + std::string(kind.name) + "; a detached default is used");
      // Keyed by hash and kind, so repeated mismatched requests get the same object. The key views
      // kind.name, which has to outlive this map.
      auto& detached = detached_[{hash, kind.name}];
      if (!detached) detached = kind.create();
      return detached.get();
    }
    cell->SetSave(kind.create());
    cell->IsReassembled = true;
    return cell->Save();
  }
  // The cell owns its record through a pointer, so growth of the list leaves earlier results of
  // GetSave valid. saveCells gets the new cell at the next Flush.
  saveCellsList.push_back(std::make_shared<SaveCell>(hash, kind.create()));
  ++listVersion;
  return saveCellsList.back()->Save();
}

Json SaveDatabase::ToJson() const {
  Json out = Json::object();
  out["versionId"] = versionId.value_or(std::string());
  Json cells = Json::array();
  for (const auto& cell : saveCellsList) {
    Json c = Json::object();
    c["hash"] = cell->Hash();
    c["json"] = cell->json.value_or(std::string());
    cells.push_back(std::move(c));
  }
  out["saveCells"] = std::move(cells);
  return out;
}

std::optional<SaveDatabase> SaveDatabase::FromJson(const Json& json, std::string& error) {
  if (!json.is_object()) {
    error = "the save database is not a JSON object";
    return std::nullopt;
  }
  SaveDatabase db;
  if (auto v = json.find("versionId"); v != json.end() && v->is_string()) db.versionId = v->get<std::string>();
  auto cells = json.find("saveCells");
  if (cells == json.end() || cells->is_null()) return db;
  if (!cells->is_array()) {
    error = "saveCells is not an array";
    return std::nullopt;
  }
  db.saveCells.emplace();
  for (size_t i = 0; i < cells->size(); ++i) {
    const Json& c = (*cells)[i];
    auto hash = c.is_object() ? c.find("hash") : c.end();
    // The unsigned test catches values that wrap as int64_t: 18446744073709551615 reads as -1 and
    // would pass both range checks.
    if (!c.is_object() || hash == c.end() || !hash->is_number_integer() || hash->get<int64_t>() < INT32_MIN ||
        hash->get<int64_t>() > INT32_MAX || (hash->is_number_unsigned() && hash->get<uint64_t>() > INT32_MAX)) {
      error = "saveCells/" + std::to_string(i) + " has no 32-bit hash";
      return std::nullopt;
    }
    std::optional<std::string> text;
    if (auto j = c.find("json"); j != c.end() && j->is_string()) text = j->get<std::string>();
    db.saveCells->push_back(std::make_shared<SaveCell>(static_cast<int32_t>(hash->get<int64_t>()), std::move(text)));
  }
  return db;
}

}  // namespace Brannoch::Save

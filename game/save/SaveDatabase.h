#pragma once
// The whole save: a list of cells, one per record key. Records are looked up
// by the hash of their key and made from their cell's JSON the first time
// they are asked for; the object returned is live, and later changes reach
// the file with the next flush.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/save/SaveCell.h"

namespace Brannoch::Save {

class SaveDatabase {
 public:
  std::optional<std::string> versionId;  // never assigned: a null reference in the file
  std::optional<std::vector<std::shared_ptr<SaveCell>>> saveCells;  // the persisted array
  std::vector<std::shared_ptr<SaveCell>> saveCellsList;              // the working list
  int32_t listVersion = 0;  // changes of the working list (the list's change counter in the file)

  void Init();
  void Flush();
  // The hashes of cells whose record was made from a text it could not fully
  // read (SaveCell::HasDamagedText), in list order; empty when there are none.
  std::vector<int32_t> DamagedCellHashes() const;
  void MarkDamagedTextsKept();
  // The record under `hash`, of the kind asked for. A cell that holds a record
  // of another kind is a programming or data error: it is logged with the hash
  // and both kinds, the cell stays untouched, and a detached default record
  // (never saved) is returned so the caller can go on.
  ISave* GetSave(int32_t hash, const RecordKind& kind);
  template <class T>
  T* GetSave(int32_t hash) {
    return static_cast<T*>(GetSave(hash, RecordKindOf<T>()));
  }

  // The preference store's form: {"versionId": "", "saveCells": [{"hash", "json"}...]}.
  Json ToJson() const;
  // Nullopt (and `error`) when the JSON is not a database.
  static std::optional<SaveDatabase> FromJson(const Json& json, std::string& error);

 private:
  std::map<std::pair<int32_t, std::string_view>, std::unique_ptr<ISave>> detached_;
};

}  // namespace Brannoch::Save

#pragma once
// One entry of the save database: the hash of a record's key, the record as
// JSON text (as loaded, or as of the last flush), and the live record once
// someone asked for it. A cell nobody asked for keeps its text verbatim.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/save/ISave.h"

namespace Brannoch::Save {

class SaveCell {
 public:
  SaveCell() = default;
  SaveCell(int32_t hash, std::optional<std::string> json) : hash(hash), json(std::move(json)) {}
  // A cell for a new record: its JSON is made from the record at the next flush.
  SaveCell(int32_t hash, std::unique_ptr<ISave> save);

  int32_t Hash() const { return hash; }
  ISave* Save() const { return save_.get(); }
  void SetSave(std::unique_ptr<ISave> save) { save_ = std::move(save); }
  // Runs the record's Flush and, when the record is live, regenerates `json`.
  void Flush();
  // Makes the live record from `json` (a default one when the text does not
  // parse, with an error line) and marks the cell reassembled. A text that
  // does not parse, or has members of the wrong type, marks the cell damaged.
  void Reconstruct(const RecordKind& kind);
  template <class T>
  void Reconstruct() {
    Reconstruct(RecordKindOf<T>());
  }

  // The record was made from a text it could not fully read: the next flush
  // replaces that text, so its owner keeps a copy of where the text is stored
  // (the save file, the preference value) aside before the first write, then
  // calls MarkDamagedTextKept. Unknown members are no damage: the record
  // format has always dropped them.
  bool HasDamagedText() const { return damagedText_; }
  void MarkDamagedTextKept() { damagedText_ = false; }

  int32_t hash = 0;
  std::optional<std::string> json;  // nullopt: a null reference in the file
  bool IsReassembled = false;

 private:
  std::unique_ptr<ISave> save_;
  bool damagedText_ = false;
};

}  // namespace Brannoch::Save

#pragma once
// The save database as a binary object graph (the save file "game_save").
//
// Root: class "Brannoch.Save.SaveDatabase" of library LIBRARY_NAME with the
// members versionId (string, null), saveCells ("Brannoch.Save.SaveCell[]")
// and saveCellsList (the generic list class LIST_CLASS_NAME: its item array,
// item count and change counter, referencing the same cell objects). Each
// "Brannoch.Save.SaveCell" has hash (Int32), json (String) and the stored
// member of IsReassembled (Boolean). docs/save-format.md shows a file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/SaveDatabase.h"

namespace Brannoch::Save {

constexpr std::string_view LIBRARY_NAME = "Brannoch, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view DATABASE_CLASS_NAME = "Brannoch.Save.SaveDatabase";
constexpr std::string_view CELL_CLASS_NAME = "Brannoch.Save.SaveCell";
constexpr std::string_view CELL_ARRAY_CLASS_NAME = "Brannoch.Save.SaveCell[]";
constexpr std::string_view LIST_CLASS_NAME =
    "System.Collections.Generic.List`1[[Brannoch.Save.SaveCell, Brannoch, Version=1.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";
constexpr std::string_view IS_REASSEMBLED_MEMBER = "<IsReassembled>k__BackingField";

// The database as it stands (flush it first): saveCells and saveCellsList.
std::vector<uint8_t> EncodeSaveFile(const SaveDatabase& database);

struct DecodedSave {
  std::optional<SaveDatabase> database;
  // When database is empty: what was wrong, and where (the byte offset for
  // the stream, the cell's index in saveCells for the graph).
  std::string error;
  std::vector<std::string> warnings;  // accepted, but worth a log line (bytes after the message end)
};
// Any valid stream of this graph loads, whatever a conforming writer chose
// (strings shared by reference, classes reused by id, libraries anywhere,
// typed or untyped members); anything else gives an error. The cells' texts
// together may hold at most about twice the input's bytes: one string shared
// by a million cells would otherwise turn a small file into gigabytes.
DecodedSave DecodeSaveFile(const uint8_t* data, size_t size);

}  // namespace Brannoch::Save

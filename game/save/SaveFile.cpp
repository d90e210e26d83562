/*
 * Converts a SaveDatabase to and from the bytes of a binary object graph. EncodeSaveFile numbers
 * the cells, then writes the root, the cell array, the list and the cells, linking them by object
 * ids fixed beforehand. DecodeSaveFile lets Read build a graph and has Decoder check it and copy
 * it into new cells. A decoded database has only saveCells filled, so Init has to run before its
 * records are used.
 */
#include "game/save/SaveFile.h"

#include <unordered_map>

#include "engine/serial/Nrbf.h"

namespace Brannoch::Save {
namespace {

using namespace Engine::Nrbf;

constexpr int32_t ROOT_ID = 1;
constexpr int32_t LIBRARY_ID = 2;
constexpr int32_t CELLS_ARRAY_ID = 3;
constexpr int32_t LIST_ID = 4;
constexpr int32_t LIST_ITEMS_ID = 5;
// Ids from here up are handed out per file: cells first, then one per cell for its text, then
// versionId. With 3 cells these are 6 to 8, 9 to 11 and 12.
constexpr int32_t FIRST_CELL_ID = 6;

// Entry i of each member vector describes memberNames[i], and EncodeSaveFile writes the values in
// this same order, without names. A member added here needs its value written at the same place
// there.
ClassInfo DatabaseClass() {
  ClassInfo c;
  c.objectId = ROOT_ID;
  c.name = DATABASE_CLASS_NAME;
  c.libraryId = LIBRARY_ID;
  c.memberNames = {"versionId", "saveCells", "saveCellsList"};
  c.hasTypes = true;
  c.memberTypes = {BinaryType::String, BinaryType::Class, BinaryType::SystemClass};
  c.memberPrimitives = {PrimitiveType::None, PrimitiveType::None, PrimitiveType::None};
  c.memberClassNames = {"", std::string(CELL_ARRAY_CLASS_NAME), std::string(LIST_CLASS_NAME)};
  c.memberLibraries = {0, LIBRARY_ID, 0};
  return c;
}

ClassInfo ListClass() {
  ClassInfo c;
  c.objectId = LIST_ID;
  c.name = LIST_CLASS_NAME;
  c.memberNames = {"_items", "_size", "_version"};
  c.hasTypes = true;
  c.memberTypes = {BinaryType::Class, BinaryType::Primitive, BinaryType::Primitive};
  c.memberPrimitives = {PrimitiveType::None, PrimitiveType::Int32, PrimitiveType::Int32};
  c.memberClassNames = {std::string(CELL_ARRAY_CLASS_NAME), "", ""};
  c.memberLibraries = {LIBRARY_ID, 0, 0};
  return c;
}

ClassInfo CellClass(int32_t id) {
  ClassInfo c;
  c.objectId = id;
  c.name = CELL_CLASS_NAME;
  c.libraryId = LIBRARY_ID;
  c.memberNames = {"hash", "json", std::string(IS_REASSEMBLED_MEMBER)};
  c.hasTypes = true;
  c.memberTypes = {BinaryType::Primitive, BinaryType::String, BinaryType::Primitive};
  c.memberPrimitives = {PrimitiveType::Int32, PrimitiveType::None, PrimitiveType::Boolean};
  c.memberClassNames = {"", "", ""};
  c.memberLibraries = {0, 0, 0};
  return c;
}

// capacity must be at least cellIds.size(), since the slots left over are written as a run of
// nulls; both callers pass equal numbers, which makes that run 0 long.
void CellArray(Writer& w, int32_t id, const std::vector<int32_t>& cellIds, int32_t capacity) {
  w.BinaryArray(id, ArrayShape::Single, {capacity}, {}, BinaryType::Class, PrimitiveType::None, CELL_CLASS_NAME, LIBRARY_ID);
  for (int32_t cellId : cellIds) w.Reference(cellId);
  w.NullMultiple(capacity - static_cast<int32_t>(cellIds.size()));
}

}  // namespace

std::vector<uint8_t> EncodeSaveFile(const SaveDatabase& database) {
  // Every distinct cell object gets one id, so the array and the list share them.
  std::unordered_map<const SaveCell*, int32_t> ids;
  std::vector<const SaveCell*> cells;
  auto idOf = [&](const std::shared_ptr<SaveCell>& cell) {
    // The candidate id counts the cells seen so far and is dropped if the cell is already known.
    // With array {A, B} and list {B, C}, A, B and C get 6, 7 and 8, so the id lists become {6, 7}
    // and {7, 8}.
    auto [it, added] = ids.emplace(cell.get(), FIRST_CELL_ID + static_cast<int32_t>(cells.size()));
    if (added) cells.push_back(cell.get());
    return it->second;
  };
  std::vector<int32_t> arrayIds, listIds;
  if (database.saveCells) {
    for (const auto& cell : *database.saveCells) arrayIds.push_back(idOf(cell));
  }
  for (const auto& cell : database.saveCellsList) listIds.push_back(idOf(cell));

  Writer w;
  w.Bytes().reserve(256 + cells.size() * 64);
  w.Header(ROOT_ID);
  w.Library(LIBRARY_ID, LIBRARY_NAME);
  w.ClassWithMembersAndTypes(DatabaseClass());
  if (database.versionId) {
    w.String(FIRST_CELL_ID + static_cast<int32_t>(cells.size()) * 2, *database.versionId);
  } else {
    w.Null();
  }
  if (database.saveCells) {
    // Points forward to the array written below under the same condition; the two tests have to
    // agree, or the reference would have no target.
    w.Reference(CELLS_ARRAY_ID);
  } else {
    w.Null();
  }
  w.Reference(LIST_ID);
  if (database.saveCells) CellArray(w, CELLS_ARRAY_ID, arrayIds, static_cast<int32_t>(arrayIds.size()));
  w.SystemClassWithMembersAndTypes(ListClass());
  w.Reference(LIST_ITEMS_ID);
  w.RawInt32(static_cast<int32_t>(listIds.size()));
  w.RawInt32(database.listVersion);
  CellArray(w, LIST_ITEMS_ID, listIds, static_cast<int32_t>(listIds.size()));
  const int32_t firstStringId = FIRST_CELL_ID + static_cast<int32_t>(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    const SaveCell& cell = *cells[i];
    const int32_t id = FIRST_CELL_ID + static_cast<int32_t>(i);
    // The first cell carries the class layout, and the later ones name its id instead of repeating
    // it, so it has to be written before them.
    if (i == 0) {
      w.ClassWithMembersAndTypes(CellClass(id));
    } else {
      w.ClassWithId(id, FIRST_CELL_ID);
    }
    w.RawInt32(cell.hash);
    if (cell.json) {
      w.String(firstStringId + static_cast<int32_t>(i), *cell.json);
    } else {
      w.Null();
    }
    w.RawBool(cell.IsReassembled);
  }
  w.MessageEnd();
  return std::move(w.Bytes());
}

namespace {

// Text the cells may copy out of the graph: what the stream holds once, and
// a little sharing beyond it.
constexpr size_t TEXT_ALLOWANCE_BYTES = 1u << 16;

// Checks and copies the graph for one Run. A helper that fails sets error_ and returns false or
// null, and Run then returns without a database. The graph is held by reference and must outlive
// the decoder.
class Decoder {
 public:
  Decoder(const Graph& g, size_t inputSize) : g_(g), textBudget_(2 * inputSize + TEXT_ALLOWANCE_BYTES) {}

  DecodedSave Run() {
    DecodedSave out;
    const Object& root = *g_.Root();
    if (root.kind != Object::Kind::Class || g_.ClassOf(root).name != DATABASE_CLASS_NAME) {
      out.error = "the root object is not a " + std::string(DATABASE_CLASS_NAME);
      return out;
    }
    SaveDatabase db;
    if (!OptionalString(g_.Member(root, "versionId"), db.versionId, "versionId")) return Failed(out);
    const Value* cells = g_.Member(root, "saveCells");
    if (cells != nullptr && !cells->IsNull()) {
      db.saveCells.emplace();
      if (!Cells(*cells, *db.saveCells)) return Failed(out);
    }
    // The working list is rebuilt from saveCells at Init; it only has to be well formed.
    if (const Value* list = g_.Member(root, "saveCellsList"); list != nullptr && !list->IsNull()) {
      const Object* o = g_.Deref(*list);
      if (o == nullptr || o->kind != Object::Kind::Class) {
        error_ = "saveCellsList is not an object";
        return Failed(out);
      }
    }
    out.database = std::move(db);
    return out;
  }

 private:
  DecodedSave Failed(DecodedSave& out) {
    out.error = error_;
    return std::move(out);
  }

  // A missing or null member succeeds and leaves the output untouched; only a value of another
  // kind is an error.
  bool OptionalString(const Value* v, std::optional<std::string>& out, const std::string& where) {
    if (v == nullptr || v->IsNull()) return true;
    const Object* o = g_.Deref(*v);
    if (o == nullptr || o->kind != Object::Kind::String) {
      error_ = where + " is not a string";
      return false;
    }
    out = o->text;
    return true;
  }

  bool Cells(const Value& v, std::vector<std::shared_ptr<SaveCell>>& out) {
    const Object* array = g_.Deref(v);
    if (array == nullptr || array->kind != Object::Kind::Array || array->lengths.size() != 1 ||
        array->itemType == BinaryType::Primitive) {
      error_ = "saveCells is not an array of cells";
      return false;
    }
    for (size_t i = 0; i < array->values.size(); ++i) {
      const Value& item = array->values[i];
      if (item.IsNull()) continue;  // a hole holds no cell
      auto cell = Cell(item, "saveCells/" + std::to_string(i));
      if (!cell) return false;
      out.push_back(std::move(cell));
    }
    return true;
  }

  std::shared_ptr<SaveCell> Cell(const Value& v, const std::string& where) {
    const Object* o = g_.Deref(v);
    if (o == nullptr || o->kind != Object::Kind::Class || g_.ClassOf(*o).name != CELL_CLASS_NAME) {
      error_ = where + " is not a " + std::string(CELL_CLASS_NAME);
      return nullptr;
    }
    // Tested before the budget, so a repeated cell pays for its text once and both entries share
    // one object.
    if (auto it = cells_.find(o->id); it != cells_.end()) return it->second;  // the same cell twice
    const Value* hash = g_.Member(*o, "hash");
    if (hash == nullptr || hash->kind != Value::Kind::Primitive || hash->type != PrimitiveType::Int32) {
      error_ = where + " has no Int32 hash";
      return nullptr;
    }
    auto cell = std::make_shared<SaveCell>(static_cast<int32_t>(hash->integer), std::nullopt);
    if (const Value* json = g_.Member(*o, "json"); json != nullptr && !json->IsNull()) {
      const Object* text = g_.Deref(*json);
      // Checked before the copy, so an oversized text is not duplicated and the subtraction below
      // cannot wrap the unsigned budget. A file of 10000 bytes gets 85536: a 4000-byte text shared
      // by separate cells fits 21 times (84000), and the 22nd cell is refused with 1536 left.
      if (text != nullptr && text->kind == Object::Kind::String && text->text.size() > textBudget_) {
        error_ = where + "/json: the cells' texts exceed twice the file's size (a string shared by too many cells)";
        return nullptr;
      }
    }
    if (!OptionalString(g_.Member(*o, "json"), cell->json, where + "/json")) return nullptr;
    if (cell->json) textBudget_ -= cell->json->size();
    if (const Value* flag = g_.Member(*o, IS_REASSEMBLED_MEMBER); flag != nullptr && flag->type == PrimitiveType::Boolean) {
      cell->IsReassembled = flag->integer != 0;
    }
    cells_.emplace(o->id, cell);
    return cell;
  }

  const Graph& g_;
  size_t textBudget_;
  std::string error_;
  std::unordered_map<int32_t, std::shared_ptr<SaveCell>> cells_;
};

}  // namespace

DecodedSave DecodeSaveFile(const uint8_t* data, size_t size) {
  ReadResult read = Read(data, size);
  if (!read.graph) return {std::nullopt, read.error, {}};
  DecodedSave decoded = Decoder(*read.graph, size).Run();
  // Warnings are passed on only with a database; a failed decode reports its error alone.
  if (decoded.database) decoded.warnings = std::move(read.warnings);
  return decoded;
}

}  // namespace Brannoch::Save

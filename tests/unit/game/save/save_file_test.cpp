/*
 * Feeds hand-built byte streams to the save decoder, so that layouts other than the encoder's own
 * are covered as well. The small builders below append records to a StreamBytes and return it for
 * chaining, and each leaves some values or elements for the caller to add in order. One table
 * lists streams that must decode to given cells, the other streams that must be refused with a
 * given error, and a parameterised test runs each. The remaining tests cover a tail after the end,
 * a missing file and encrypted JSON.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "game/save/SaveFile.h"
#include "game/save/SerializationHelper.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/unit/engine/serial/NrbfTestBytes.h"

namespace {

using namespace Brannoch::Save;
using Testing::StreamBytes;

const std::string LIB(LIBRARY_NAME);
const std::string LIST(LIST_CLASS_NAME);
const std::string FLAG(IS_REASSEMBLED_MEMBER);

// Header, library 2 and the typed database class; the three member values follow.
StreamBytes& TypedDatabase(StreamBytes& b) {
  b.Header(1).Library(2, LIB);
  // The type codes come first, one for each member (string, class, system class), then the details
  // they call for: name and library id for the array class, only the name for the list. The last
  // number is the library of the database class itself.
  return b.ClassHeader(5, 1, DATABASE_CLASS_NAME, {"versionId", "saveCells", "saveCellsList"})
      .U8(1).U8(4).U8(3).Str(CELL_ARRAY_CLASS_NAME).I32(2).Str(LIST).I32(2);
}
// A typed cell class record (library `lib`); hash, json and the flag follow.
StreamBytes& TypedCell(StreamBytes& b, int32_t id, int32_t lib = 2) {
  // hash and the flag are primitives and json is a string; the 8 and 1 then say Int32 and Boolean.
  // Because the types stand in the record, the primitive values can follow bare.
  return b.ClassHeader(5, id, CELL_CLASS_NAME, {"hash", "json", FLAG}).U8(0).U8(1).U8(0).U8(8).U8(1).I32(lib);
}
// Writes a one-dimensional array up to its element type. Elements for the full length must follow,
// where a run of nulls counts for as many places as it covers.
StreamBytes& CellArray(StreamBytes& b, int32_t id, int32_t length, int32_t lib = 2) {
  return b.U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Str(CELL_CLASS_NAME).I32(lib);
}
// The list object with its item array reference, size and version (typed).
StreamBytes& List(StreamBytes& b, int32_t id, int32_t items, int32_t size) {
  // A system class record names no library for itself, so the 2 here belongs to the class of the
  // item array.
  b.ClassHeader(4, id, LIST, {"_items", "_size", "_version"}).U8(4).U8(0).U8(0).Str(CELL_ARRAY_CLASS_NAME).I32(2).U8(8).U8(8);
  // size counts the items in use and may be less than the length of the array referred to; the
  // same number also serves as the version.
  return b.Ref(items).I32(size).I32(size);
}

struct Expected {
  int32_t hash;
  std::optional<std::string> json;
};

struct FileCase {
  const char* name;
  std::function<void(StreamBytes&)> build;
  std::vector<Expected> cells;
};

class SaveFileAccepts : public ::testing::TestWithParam<FileCase> {};

TEST_P(SaveFileAccepts, AnyConformingStreamOfTheGraph) {
  StreamBytes b;
  GetParam().build(b);
  DecodedSave decoded = DecodeSaveFile(b.bytes.data(), b.bytes.size());
  ASSERT_TRUE(decoded.database.has_value()) << decoded.error;
  SaveDatabase& db = *decoded.database;
  db.Init();
  ASSERT_EQ(db.saveCellsList.size(), GetParam().cells.size());
  for (size_t i = 0; i < GetParam().cells.size(); ++i) {
    EXPECT_EQ(db.saveCellsList[i]->hash, GetParam().cells[i].hash) << i;
    EXPECT_EQ(db.saveCellsList[i]->json, GetParam().cells[i].json) << i;
    // Holds for cells whose stored flag is 1 as well, as in the first and third cases, so the flag
    // in the file does not carry over.
    EXPECT_FALSE(db.saveCellsList[i]->IsReassembled);
  }
}

const FileCase ACCEPTED[] = {
    {"cells_by_reference_after_the_arrays",
     [](StreamBytes& b) {
       // These references point ahead to objects 3 and 4, which come later in the stream, so they
       // can be settled only after reading on.
       TypedDatabase(b).Null().Ref(3).Ref(4);
       CellArray(b, 3, 2).Ref(6).Ref(7);
       List(b, 4, 5, 2);
       // The list's array has room for 4: two cells, then a single record that stands for two
       // nulls. The list's size of 2 keeps the empty places out of the result.
       CellArray(b, 5, 4).Ref(6).Ref(7).U8(13).U8(2);
       TypedCell(b, 6).I32(11).String(8, "{\"amount\":1}").U8(1);
       // A record of type 1 borrows the class layout of object 6 and brings only its own id, 7,
       // and its values: hash 22, the text and the flag.
       b.U8(1).I32(7).I32(6).I32(22).String(9, "{}").U8(0);
       b.End();
     },
     {{11, "{\"amount\":1}"}, {22, "{}"}}},
    {"cells_inline_in_the_array_and_one_string_shared",
     [](StreamBytes& b) {
       // The array stands in the member's own place instead of a reference to it, and the cells
       // stand inside the array in turn.
       TypedDatabase(b).String(20, "v2").U8(7).I32(3).U8(0).I32(1).I32(2).U8(4).Str(CELL_CLASS_NAME).I32(2);
       TypedCell(b, 6).I32(1).String(8, "{\"a\":1}").U8(0);
       b.U8(1).I32(7).I32(6).I32(2).Ref(8).U8(0);  // the second cell reuses the first one's text
       b.Ref(4);
       List(b, 4, 3, 2);  // the list's items are the very same array
       b.End();
     },
     {{1, "{\"a\":1}"}, {2, "{\"a\":1}"}}},
    {"untyped_records_with_boxed_primitives",
     [](StreamBytes& b) {
       b.Header(1).Library(2, LIB);
       b.ClassHeader(3, 1, DATABASE_CLASS_NAME, {"versionId", "saveCells", "saveCellsList"}).I32(2);
       // The list is null, so the one cell has to reach saveCellsList from the array.
       b.Null().Ref(3).Null();
       b.U8(16).I32(3).I32(1);  // an object array holding the cell
       // This kind of class record lists no member types, so each primitive carries its own: 8,
       // then 8 for Int32 before -5, and 8, then 1 for Boolean before the flag.
       b.ClassHeader(3, 6, CELL_CLASS_NAME, {"hash", "json", FLAG}).I32(2).U8(8).U8(8).I32(-5).Null().U8(8).U8(1).U8(1);
       b.End();
     },
     {{-5, std::nullopt}}},
    {"a_second_library_declared_where_first_needed",
     [](StreamBytes& b) {
       TypedDatabase(b).Null().Ref(3).Ref(4);
       b.Library(9, "Brannoch, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
       CellArray(b, 3, 1, 9);
       b.Library(10, "Other");
       // The cell's class sits in library 10, not in the one its array names, and it still counts
       // as a cell because the class name fits.
       TypedCell(b, 6, 10).I32(3).String(8, "[]").U8(0);
       List(b, 4, 3, 1);
       b.End();
     },
     {{3, "[]"}}},
    {"empty_list_and_empty_array",
     [](StreamBytes& b) {
       TypedDatabase(b).Null().Ref(3).Ref(4);
       CellArray(b, 3, 0);
       List(b, 4, 5, 0);
       CellArray(b, 5, 0);
       b.End();
     },
     {}},
    {"no_cell_array_at_all",
     [](StreamBytes& b) { TypedDatabase(b).Null().Null().Null().End(); },
     {}},
};

// Googletest builds the test names from these, so a case name may hold only letters, digits and
// underscores and must be unique in its table.
INSTANTIATE_TEST_SUITE_P(Streams, SaveFileAccepts, ::testing::ValuesIn(ACCEPTED),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- damaged files

struct BadFile {
  const char* name;
  std::function<void(StreamBytes&)> build;
  const char* error;
};

class SaveFileRejects : public ::testing::TestWithParam<BadFile> {};

TEST_P(SaveFileRejects, WithALoggedErrorAndAnEmptyDatabase) {
  StreamBytes b;
  GetParam().build(b);
  Testing::TempFolder dir;
  const std::string path = dir.File("game_save");
  // The stream is a temporary and closes at the end of this statement, so the bytes are in the
  // file before the load opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.bytes.data()), static_cast<std::streamsize>(b.bytes.size()));
  Engine::Log::SetStderrEnabled(false);
  Engine::LogCapture logs;
  LoadedDatabase loaded = SerializationHelper::BinaryDeserializeFromPath(path, false);
  Engine::Log::SetStderrEnabled(true);
  EXPECT_EQ(loaded.state, LoadState::Damaged);
  // A damaged file still yields a database, which must work as an empty one after Init.
  loaded.database.Init();
  EXPECT_TRUE(loaded.database.saveCellsList.empty());
  ASSERT_EQ(logs.Count("save.read_failed"), 1);
  EXPECT_TRUE(logs.Contains(GetParam().error)) << logs.Entries()[0].text;
}

// In the oversized string the length bytes FF FF FF 07 hold seven bits each, lowest first, which
// makes 16777215, while a single byte follows. The unknown record type in the last case is 0x63,
// printed as 99.
const BadFile REJECTED[] = {
    {"empty_file", [](StreamBytes&) {}, "unexpected end of stream"},
    {"truncated",
     [](StreamBytes& b) {
       TypedDatabase(b).Null().Ref(3).Ref(4);
       // The array promises cell 6, but the stream stops before that object, the list or the end
       // record is written.
       CellArray(b, 3, 1).Ref(6);
     },
     "unexpected end of stream"},
    {"oversized_string_length",
     [](StreamBytes& b) { TypedDatabase(b).U8(6).I32(9).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).Raw("x", 1); },
     "exceeds the bytes left"},
    {"another_root_class",
     [](StreamBytes& b) { b.Header(1).Library(2, LIB).ClassHeader(5, 1, "Brannoch.Save.Other", {}).I32(2).End(); },
     "root object is not a Brannoch.Save.SaveDatabase"},
    {"cells_member_is_a_string",
     [](StreamBytes& b) { TypedDatabase(b).Null().String(3, "cells").Null().End(); },
     "saveCells is not an array"},
    {"an_element_of_another_class",
     [](StreamBytes& b) {
       TypedDatabase(b).Null().Ref(3).Null();
       CellArray(b, 3, 1);
       // The element is well formed and only its class name is wrong, so the refusal comes from
       // the check on the cell, not from reading the records.
       b.ClassHeader(5, 6, "Brannoch.Save.Intruder", {}).I32(2).End();
     },
     "saveCells/0 is not a Brannoch.Save.SaveCell"},
    {"a_hash_that_is_not_int32",
     [](StreamBytes& b) {
       TypedDatabase(b).Null().Ref(3).Null();
       CellArray(b, 3, 1);
       // The value 1 would fit an Int32, but the member is declared as Int64, and the declared
       // type decides.
       b.ClassHeader(5, 6, CELL_CLASS_NAME, {"hash", "json"}).U8(0).U8(1).U8(9).I32(2).I64(1).Null().End();
     },
     "has no Int32 hash"},
    {"json_that_is_not_a_string",
     [](StreamBytes& b) {
       TypedDatabase(b).Null().Ref(3).Null();
       CellArray(b, 3, 1);
       // json is declared as a plain object here, which makes a boxed Int32 legal in the stream;
       // refusing it is left to the check on the cell's text.
       b.ClassHeader(5, 6, CELL_CLASS_NAME, {"hash", "json"}).U8(0).U8(2).U8(8).I32(2).I32(1).U8(8).U8(8).I32(5).End();
     },
     "saveCells/0/json is not a string"},
    // Strings may be shared by reference, but a text copied into each of
    // many cells would make gigabytes of a small file.
    {"one_long_text_shared_by_too_many_cells",
     [](StreamBytes& b) {
       // 200 cells sharing 70000 characters would unfold to 14000000, while the file stays below
       // 80000 bytes, so twice its size is passed long before the last cell.
       constexpr int32_t CELLS = 200;
       TypedDatabase(b).Null().Ref(3).Null();
       CellArray(b, 3, CELLS);
       TypedCell(b, 6).I32(0).String(5, std::string(70000, 'a')).U8(0);
       // The new ids go up from 8 in steps of 2, clear of 1, 3, 5 and 6, since an object id may be
       // used only once. Each of these cells takes its layout from cell 6 and its text from string
       // 5.
       for (int32_t i = 1; i < CELLS; ++i) b.U8(1).I32(6 + i * 2).I32(6).I32(i).Ref(5).U8(0);
       b.End();
     },
     "the cells' texts exceed twice the file's size"},
    {"wrong_record_type_code",
     [](StreamBytes& b) { TypedDatabase(b).U8(0x63).U8(0).U8(0).U8(0); },
     "unknown record type 99"},
};

INSTANTIATE_TEST_SUITE_P(Streams, SaveFileRejects, ::testing::ValuesIn(REJECTED),
                         [](const auto& p) { return std::string(p.param.name); });

// Readers of the format ignore bytes after the message end, so a file with
// a tail of junk is a save that loads (and the next write is clean), never
// one set aside as damaged.
TEST(SaveFile, ATailAfterTheMessageEndLoadsWithAWarning) {
  SaveDatabase db;
  db.Init();
  db.saveCellsList.push_back(std::make_shared<SaveCell>(42, std::string("{\"amount\":5}")));
  // There is no Flush here, so the array gets the list's cells by hand; both then point at the
  // same cell object.
  db.saveCells = db.saveCellsList;
  std::vector<uint8_t> bytes = EncodeSaveFile(db);
  // The offset of the first junk byte, which the warning has to name.
  const size_t end = bytes.size();
  bytes.insert(bytes.end(), {'j', 'u', 'n', 'k'});
  Testing::TempFolder dir;
  const std::string path = dir.File("game_save");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Engine::Log::SetStderrEnabled(false);
  Engine::LogCapture logs;
  LoadedDatabase loaded = SerializationHelper::BinaryDeserializeFromPath(path, false);
  Engine::Log::SetStderrEnabled(true);
  ASSERT_EQ(loaded.state, LoadState::Loaded) << loaded.error;
  loaded.database.Init();
  ASSERT_EQ(loaded.database.saveCellsList.size(), 1u);
  EXPECT_EQ(loaded.database.saveCellsList[0]->json, "{\"amount\":5}");
  const std::string warning = "Save file " + path + ": 4 bytes after the message end at byte " + std::to_string(end) + " are ignored";
  // The caller gets the same warning that is logged, and the load still counts as a success.
  ASSERT_EQ(loaded.warnings, std::vector<std::string>{warning});
  EXPECT_EQ(logs.Count("save.read_warning"), 1);
  EXPECT_TRUE(logs.Contains(warning));
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 0);
}

TEST(SaveFile, AMissingFileIsNotDamaged) {
  Testing::TempFolder dir;
  Engine::LogCapture logs;
  Engine::Log::SetStderrEnabled(false);
  LoadedDatabase quiet = SerializationHelper::BinaryDeserializeFromPath(dir.File("game_save"), false);
  EXPECT_EQ(quiet.state, LoadState::Missing);
  // Checked before the second call, which asks for the message and so adds an entry.
  EXPECT_TRUE(logs.Entries().empty());
  SerializationHelper::BinaryDeserializeFromPath(dir.File("game_save"), true);
  Engine::Log::SetStderrEnabled(true);
  EXPECT_EQ(logs.Count("File '" + dir.File("game_save") + "' does not exist."), 1);
}

TEST(SaveFile, EncryptedJsonRoundTripsAndEveryFailureGivesNothing) {
  Testing::TempFolder dir;
  const std::string path = dir.File("data.json");
  Engine::Log::SetStderrEnabled(false);
  Engine::LogCapture logs;
  ASSERT_EQ(SerializationHelper::JsonSerializeToPath(Json{{"name", "Zoë"}}, path, "k"), WriteResult::Written);
  const auto back = SerializationHelper::JsonDeserializeFromPath(path, "k", false);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ((*back)["name"], "Zoë");
  EXPECT_FALSE(SerializationHelper::JsonDeserializeFromPath(path, "other key", false).has_value());
  EXPECT_FALSE(SerializationHelper::JsonDeserializeFromPath(path, "", false).has_value());  // cipher text is no JSON
  EXPECT_FALSE(SerializationHelper::JsonDeserializeFromPath(dir.File("none"), "k", true).has_value());
  EXPECT_EQ(logs.Count("File at path : \"" + dir.File("none") + "\" does not exist."), 1);
  // Two reads failed on a file that exists. A wrong key may show up in the decryption or only when
  // the result is parsed, so the sum of both events is counted, not one of them.
  EXPECT_EQ(logs.Count("save.json_failed") + logs.Count("cipher.decrypt_failed"), 2);
  Engine::Log::SetStderrEnabled(true);
}

}  // namespace

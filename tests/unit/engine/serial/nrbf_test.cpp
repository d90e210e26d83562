/*
 * Tests the reader and writer of the binary record format. Two tables drive most of it: each entry
 * builds a stream by hand with StreamBytes, passes it to Read, and then either inspects the
 * resulting graph or looks for a fragment of the error message. The tests after the tables cover
 * the element budget, bytes after the end, and truncation. The last one feeds the writer's output
 * to the reader. Since values are written without tags when a class declares their types, the
 * order of calls in a builder must follow the declared members exactly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/serial/Nrbf.h"
#include "tests/unit/engine/serial/NrbfTestBytes.h"

namespace {

using namespace Engine::Nrbf;
using Testing::StreamBytes;

// The first byte of a record, telling its kind. The remaining kinds are written by StreamBytes
// itself: 0 header, 6 string, 9 reference, 10 null, 11 message end, 12 library.
constexpr uint8_t CWMT = 5;    // ClassWithMembersAndTypes
constexpr uint8_t SCWMT = 4;   // SystemClassWithMembersAndTypes
constexpr uint8_t CWM = 3;     // ClassWithMembers
constexpr uint8_t SCWM = 2;    // SystemClassWithMembers
constexpr uint8_t CWID = 1;    // ClassWithId
constexpr uint8_t BIN_ARRAY = 7;
constexpr uint8_t PRIM_TYPED = 8;
constexpr uint8_t NULL256 = 13;
constexpr uint8_t NULLN = 14;
constexpr uint8_t ARR_PRIM = 15;
constexpr uint8_t ARR_OBJ = 16;
constexpr uint8_t ARR_STR = 17;

// A typed class "Cell" (library 2) with hash:Int32, json:String, flag:Boolean.
StreamBytes& CellClass(StreamBytes& b, int32_t id) {
  // After the names comes one kind byte per member (0 primitive, 1 string), then the extra data of
  // those that need it, in member order: 8 for Int32 and 1 for Boolean, nothing for the string.
  // The library id closes the description. The caller must then write the values: four bytes of
  // hash, a record for json, one byte of flag.
  return b.ClassHeader(CWMT, id, "Cell", {"hash", "json", "flag"}).U8(0).U8(1).U8(0).U8(8).U8(1).I32(2);
}

// Gives a marker text when the value does not lead to a string, so a wrong graph shows up as a
// failed comparison and not as a null dereference.
std::string TextOf(const Graph& g, const Value& v) {
  const Object* o = g.Deref(v);
  return o != nullptr && o->kind == Object::Kind::String ? o->text : std::string("<not a string>");
}

struct ValidCase {
  // Becomes the suffix of the test's name, so it must be unique in its table and use only letters,
  // digits and underscores.
  const char* name;
  std::function<void(StreamBytes&)> build;
  std::function<void(const Graph&)> check;
};

class NrbfValid : public ::testing::TestWithParam<ValidCase> {};

TEST_P(NrbfValid, Reads) {
  StreamBytes b;
  GetParam().build(b);
  const ReadResult r = Read(b.bytes);
  // Must stop the test here, because the check dereferences the graph.
  ASSERT_TRUE(r.graph.has_value()) << r.error;
  GetParam().check(*r.graph);
}

const ValidCase VALID_CASES[] = {
    {"typed_class_with_inline_values",
     [](StreamBytes& b) {
       b.Header(1).Library(2, "Lib");
       // The typed primitives -7 and 1 are bare bytes with no record kind in front; the string
       // between them is a full record with its own id.
       CellClass(b, 1).I32(-7).String(3, "{}").U8(1).End();
     },
     [](const Graph& g) {
       const Object& root = *g.Root();
       EXPECT_EQ(g.ClassOf(root).name, "Cell");
       EXPECT_EQ(g.libraries.at(2), "Lib");
       EXPECT_EQ(g.Member(root, "hash")->integer, -7);
       EXPECT_EQ(TextOf(g, *g.Member(root, "json")), "{}");
       EXPECT_EQ(g.Member(root, "flag")->integer, 1);
     }},
    {"string_written_once_referenced_later",
     [](StreamBytes& b) {
       b.Header(1).Library(2, "Lib");
       b.ClassHeader(CWMT, 1, "Pair", {"a", "b"}).U8(1).U8(1).I32(2);
       // The text is stored once as object 5, and the second member only points back to it.
       b.String(5, "shared").Ref(5).End();
     },
     [](const Graph& g) {
       EXPECT_EQ(TextOf(g, *g.Member(*g.Root(), "a")), "shared");
       EXPECT_EQ(TextOf(g, *g.Member(*g.Root(), "b")), "shared");
     }},
    {"forward_reference_to_a_later_top_level_object",
     [](StreamBytes& b) {
       b.Header(1).Library(2, "Lib");
       // Object 9 does not exist yet when the reader meets this reference, so it can only be
       // resolved after the later records are read.
       b.ClassHeader(CWMT, 1, "Holder", {"items"}).U8(2).I32(2).Ref(9);
       b.U8(ARR_OBJ).I32(9).I32(2).String(10, "x").Null().End();
     },
     [](const Graph& g) {
       const Object* items = g.Deref(*g.Member(*g.Root(), "items"));
       ASSERT_NE(items, nullptr);
       ASSERT_EQ(items->values.size(), 2u);
       EXPECT_EQ(TextOf(g, items->values[0]), "x");
       EXPECT_TRUE(items->values[1].IsNull());
     }},
    {"class_reused_by_id_and_library_inside_an_array",
     [](StreamBytes& b) {
       b.Header(1).U8(ARR_OBJ).I32(1).I32(3);
       // The library record sits among the elements but does not count as one: the array still
       // takes its three values from the class records that follow.
       b.Library(2, "Lib");  // placed right before the first record that needs it
       CellClass(b, 4).I32(1).String(5, "a").U8(0);
       // A reused class gives its own id (6), then the id of the object that described the class
       // (4), then the values at once. Names, types and library are not repeated, so the reader
       // has to take the layout from object 4.
       b.U8(CWID).I32(6).I32(4).I32(2).Null().U8(1);
       b.U8(CWID).I32(7).I32(4).I32(3).Ref(5).U8(0);
       b.End();
     },
     [](const Graph& g) {
       const Object& arr = *g.Root();
       ASSERT_EQ(arr.values.size(), 3u);
       const Object* second = g.Deref(arr.values[1]);
       ASSERT_NE(second, nullptr);
       EXPECT_EQ(g.ClassOf(*second).name, "Cell");
       EXPECT_EQ(g.Member(*second, "hash")->integer, 2);
       EXPECT_TRUE(g.Member(*second, "json")->IsNull());
       EXPECT_EQ(TextOf(g, *g.Member(*g.Deref(arr.values[2]), "json")), "a");
     }},
    {"null_runs_fill_an_array",
     [](StreamBytes& b) {
       // One string, a run of 200 and a run of 99 make up the 300 declared elements. The first run
       // has a one-byte count, the second a four-byte count.
       b.Header(1).U8(ARR_OBJ).I32(1).I32(300).String(2, "first").U8(NULL256).U8(200).U8(NULLN).I32(99).End();
     },
     [](const Graph& g) {
       const Object& arr = *g.Root();
       ASSERT_EQ(arr.values.size(), 300u);
       EXPECT_EQ(TextOf(g, arr.values[0]), "first");
       EXPECT_TRUE(arr.values[299].IsNull());
     }},
    {"empty_arrays_of_every_kind",
     [](StreamBytes& b) {
       b.Header(1).Library(2, "Lib");
       // Kinds 5, 6, 7 and 4 are object array, string array, primitive array and class. Only the
       // last two carry extra data: 8 for Int32, then a class name with its library id. The final
       // 2 is the library of Lists itself.
       b.ClassHeader(CWMT, 1, "Lists", {"objects", "strings", "ints", "cells"}).U8(5).U8(6).U8(7).U8(4).U8(8).Str("Cell[]").I32(2).I32(2);
       b.U8(ARR_OBJ).I32(3).I32(0);
       b.U8(ARR_STR).I32(4).I32(0);
       b.U8(ARR_PRIM).I32(5).I32(0).U8(8);
       // A general array record spells out its shape (0, single), rank 1 and length 0, then the
       // element kind with the extra data that kind needs.
       b.U8(BIN_ARRAY).I32(6).U8(0).I32(1).I32(0).U8(4).Str("Cell").I32(2);
       b.End();
     },
     [](const Graph& g) {
       for (const char* m : {"objects", "strings", "ints", "cells"}) {
         const Object* a = g.Deref(*g.Member(*g.Root(), m));
         ASSERT_NE(a, nullptr) << m;
         EXPECT_EQ(a->kind, Object::Kind::Array);
         EXPECT_TRUE(a->values.empty()) << m;
       }
     }},
    {"primitive_arrays_and_rectangular_binary_array",
     [](StreamBytes& b) {
       b.Header(1).Library(2, "Lib");
       b.ClassHeader(CWMT, 1, "Grid", {"d", "m"}).U8(7).U8(2).U8(6).I32(2);
       b.U8(ARR_PRIM).I32(3).I32(2).U8(6).F64(0.5).F64(-2.0);
       // Shape 2 is rectangular, with rank 2 and lengths 2 and 3. That calls for 2 x 3 = 6 bare
       // integers, written by the loop below without any record kinds.
       b.U8(BIN_ARRAY).I32(4).U8(2).I32(2).I32(2).I32(3).U8(0).U8(8);
       for (int i = 0; i < 6; ++i) b.I32(i * 10);
       b.End();
     },
     [](const Graph& g) {
       const Object* d = g.Deref(*g.Member(*g.Root(), "d"));
       ASSERT_EQ(d->values.size(), 2u);
       EXPECT_EQ(d->values[1].real, -2.0);
       const Object* m = g.Deref(*g.Member(*g.Root(), "m"));
       EXPECT_EQ(m->shape, ArrayShape::Rectangular);
       EXPECT_EQ(m->lengths, (std::vector<int32_t>{2, 3}));
       // Elements lie in one flat list with the last index running fastest, so index 5 is row 1,
       // column 2, and holds 5 * 10 = 50.
       EXPECT_EQ(m->values[5].integer, 50);
     }},
    {"jagged_and_offset_arrays",
     [](StreamBytes& b) {
       b.Header(1).U8(BIN_ARRAY).I32(1).U8(1).I32(1).I32(2).U8(7).U8(8);
       b.U8(ARR_PRIM).I32(2).I32(1).U8(8).I32(42);
       // Shape 3 is a single array with a lower bound, which follows the length: two elements
       // starting at index 5.
       b.U8(BIN_ARRAY).I32(3).U8(3).I32(1).I32(2).I32(5).U8(1).String(4, "p").String(5, "q");
       b.End();
     },
     [](const Graph& g) {
       const Object& jag = *g.Root();
       EXPECT_EQ(jag.shape, ArrayShape::Jagged);
       EXPECT_EQ(g.Deref(jag.values[0])->values[0].integer, 42);
       const Object* off = g.Deref(jag.values[1]);
       EXPECT_EQ(off->lowerBounds, (std::vector<int32_t>{5}));
       // The values are still indexed from 0, whatever the lower bound: "q" has the declared index
       // 6 but sits at position 1.
       EXPECT_EQ(TextOf(g, off->values[1]), "q");
     }},
    {"untyped_classes_with_boxed_primitives",
     [](StreamBytes& b) {
       b.Header(1).Library(2, "Lib");
       // This record kind has no member types, so each value must say what it is: a primitive
       // comes boxed, with a record kind and a type code before its bytes.
       b.ClassHeader(CWM, 1, "Loose", {"n", "s", "inner"}).I32(2);
       b.U8(PRIM_TYPED).U8(8).I32(123).String(3, "t");
       b.ClassHeader(SCWM, 4, "System.Inner", {"f"}).U8(PRIM_TYPED).U8(11).F32(1.5f);
       b.End();
     },
     [](const Graph& g) {
       EXPECT_EQ(g.Member(*g.Root(), "n")->integer, 123);
       EXPECT_EQ(g.Member(*g.Root(), "n")->type, PrimitiveType::Int32);
       const Object* inner = g.Deref(*g.Member(*g.Root(), "inner"));
       // A system class record carries no library id, and the reader reports that as 0.
       EXPECT_EQ(g.ClassOf(*inner).libraryId, 0);
       EXPECT_EQ(g.Member(*inner, "f")->real, 1.5);
     }},
    {"every_primitive_type_inline",
     [](StreamBytes& b) {
       b.Header(1);
       b.ClassHeader(SCWMT, 1, "All", {"bo", "by", "ch", "de", "do", "i16", "i64", "sb", "si", "ts", "dt", "u16", "u32", "u64"});
       for (int i = 0; i < 14; ++i) b.U8(0);
       // One type code for each of the 14 members, in the order of their names. Code 4 is left out
       // because the reader rejects it, and 8, Int32, is covered by other cases.
       for (uint8_t p : {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16}) b.U8(p);
       // From here the values follow with no tags. The char takes as many bytes as its UTF-8 form,
       // two here, and the decimal is a length-prefixed text; a wrong width for either would shift
       // everything after it.
       b.U8(1).U8(200).Raw("\xc3\xa9", 2).Str("12.50").F64(3.25).I16(-5).I64(-9000000000LL).U8(0xFF).F32(0.25f);
       // Time span and date come first, then three unsigned members with all bits set, which show
       // whether the reader widens them without a sign.
       b.I64(10).I64(20).I16(-1).I32(-1).I64(-1);
       b.End();
     },
     [](const Graph& g) {
       const Object& r = *g.Root();
       EXPECT_EQ(g.Member(r, "by")->integer, 200);
       // The two bytes C3 A9 decode to the single code unit 0xE9.
       EXPECT_EQ(g.Member(r, "ch")->integer, 0xE9);
       EXPECT_EQ(g.DecimalText(*g.Member(r, "de")), "12.50");
       EXPECT_EQ(g.Member(r, "i64")->integer, -9000000000LL);
       EXPECT_EQ(g.Member(r, "sb")->integer, -1);
       EXPECT_EQ(g.Member(r, "u16")->integer, 65535);
       EXPECT_EQ(g.Member(r, "u32")->integer, 4294967295LL);
       // The integer field is signed, so the largest unsigned 64-bit value is stored as -1 and has
       // to be cast back.
       EXPECT_EQ(static_cast<uint64_t>(g.Member(r, "u64")->integer), UINT64_MAX);
     }},
    {"long_string_with_two_byte_length",
     [](StreamBytes& b) { b.Header(1).String(1, std::string(300, 'z')).End(); },
     [](const Graph& g) { EXPECT_EQ(g.Root()->text, std::string(300, 'z')); }},
};

INSTANTIATE_TEST_SUITE_P(Streams, NrbfValid, ::testing::ValuesIn(VALID_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- bad input

struct BadCase {
  const char* name;
  std::function<void(StreamBytes&)> build;
  // Matched anywhere in the message, so it should be specific enough to tell this failure from the
  // others.
  const char* error;  // a fragment of the message
};

class NrbfBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(NrbfBad, FailsWithAMessage) {
  StreamBytes b;
  GetParam().build(b);
  const ReadResult r = Read(b.bytes);
  EXPECT_FALSE(r.graph.has_value());
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

// Several streams stop right after the faulty part, because the reader has to refuse them before
// it needs more. Lengths are stored seven bits a byte, lowest first: FF FF 03 declares 127 + 127 *
// 128 + 3 * 16384 = 65535 bytes where two are left, and a fifth byte of 7F sets bits beyond the 31
// allowed. C0 80 is an overlong form of the zero character, which UTF-8 forbids.
const BadCase BAD_CASES[] = {
    {"empty", [](StreamBytes&) {}, "unexpected end"},
    {"no_header", [](StreamBytes& b) { b.String(1, "x").End(); }, "does not start with a header"},
    {"wrong_version", [](StreamBytes& b) { b.U8(0).I32(1).I32(-1).I32(2).I32(0).End(); }, "unsupported format version"},
    {"no_message_end", [](StreamBytes& b) { b.Header(1).String(1, "x"); }, "unexpected end"},
    {"root_missing", [](StreamBytes& b) { b.Header(7).String(1, "x").End(); }, "root object 7"},
    {"unknown_record", [](StreamBytes& b) { b.Header(1).U8(99); }, "unknown record type 99"},
    {"method_call", [](StreamBytes& b) { b.Header(1).U8(21); }, "not supported"},
    {"string_longer_than_stream", [](StreamBytes& b) { b.Header(1).U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0x03).Raw("ab", 2); }, "exceeds the bytes left"},
    {"string_length_over_31_bits", [](StreamBytes& b) { b.Header(1).U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F); }, "31 bits"},
    {"invalid_utf8", [](StreamBytes& b) { b.Header(1).U8(6).I32(1).U8(2).U8(0xC0).U8(0x80).End(); }, "UTF-8"},
    {"object_id_zero", [](StreamBytes& b) { b.Header(1).String(0, "x").End(); }, "object id 0"},
    {"duplicate_object_id", [](StreamBytes& b) { b.Header(1).String(1, "x").String(1, "y").End(); }, "defined twice"},
    {"dangling_reference", [](StreamBytes& b) { b.Header(1).U8(ARR_OBJ).I32(1).I32(1).Ref(42).End(); }, "undefined object 42"},
    {"reference_at_top_level", [](StreamBytes& b) { b.Header(1).Ref(1).End(); }, "outside a class or array"},
    {"class_id_before_metadata", [](StreamBytes& b) { b.Header(1).U8(CWID).I32(1).I32(5).End(); }, "reused before it was described"},
    {"undefined_library", [](StreamBytes& b) { CellClass(b.Header(1), 1).I32(1).Null().U8(0).End(); }, "undefined library 2"},
    {"negative_array_length", [](StreamBytes& b) { b.Header(1).U8(ARR_OBJ).I32(1).I32(-1); }, "negative array length"},
    {"primitive_array_longer_than_stream", [](StreamBytes& b) { b.Header(1).U8(ARR_PRIM).I32(1).I32(1000000).U8(8).I32(1); }, "exceeds the bytes left"},
    {"null_run_over_the_element_budget", [](StreamBytes& b) { b.Header(1).U8(ARR_OBJ).I32(1).I32(0x7FFFFFFF).U8(NULLN).I32(0x7FFFFFFF).End(); }, "element budget"},
    {"a_million_nulls_from_a_tiny_file", [](StreamBytes& b) { b.Header(1).U8(ARR_OBJ).I32(1).I32(1000000).U8(NULLN).I32(1000000).End(); }, "element budget"},
    {"null_run_past_the_end", [](StreamBytes& b) { b.Header(1).U8(ARR_OBJ).I32(1).I32(2).U8(NULL256).U8(3).End(); }, "runs past the array's end"},
    {"null_run_in_a_member", [](StreamBytes& b) { b.Header(1).Library(2, "L"); CellClass(b, 1).I32(1).U8(NULL256).U8(1).U8(0).End(); }, "null run outside an array"},
    {"invalid_primitive_code", [](StreamBytes& b) { b.Header(1).U8(ARR_PRIM).I32(1).I32(1).U8(4).I32(0).End(); }, "invalid primitive type 4"},
    {"null_as_primitive_code", [](StreamBytes& b) { b.Header(1).U8(ARR_PRIM).I32(1).I32(1).U8(17).End(); }, "invalid primitive type 17"},
    {"invalid_member_type", [](StreamBytes& b) { b.Header(1).ClassHeader(SCWMT, 1, "X", {"a"}).U8(9).End(); }, "invalid member type 9"},
    {"member_count_over_stream", [](StreamBytes& b) { b.Header(1).U8(SCWM).I32(1).Str("X").I32(1 << 30); }, "member count"},
    {"boxed_primitive_in_a_string_member", [](StreamBytes& b) { b.Header(1).ClassHeader(SCWMT, 1, "X", {"s"}).U8(1).U8(PRIM_TYPED).U8(8).I32(1).End(); }, "boxed primitive"},
    {"array_rank_zero", [](StreamBytes& b) { b.Header(1).U8(BIN_ARRAY).I32(1).U8(2).I32(0).U8(2).End(); }, "invalid array rank 0"},
    {"single_array_of_rank_two", [](StreamBytes& b) { b.Header(1).U8(BIN_ARRAY).I32(1).U8(0).I32(2).I32(1).I32(1).U8(2).End(); }, "rank 2"},
    {"rectangular_product_over_budget", [](StreamBytes& b) { b.Header(1).U8(BIN_ARRAY).I32(1).U8(2).I32(3).I32(1 << 20).I32(1 << 20).I32(1 << 20).U8(2).End(); },
     "array of declared lengths 1048576 x 1048576 x 1048576 exceeds the element budget"},
    // The message names the length as declared, not what is left of the budget.
    {"single_array_of_the_largest_length", [](StreamBytes& b) { b.Header(1).U8(BIN_ARRAY).I32(1).U8(0).I32(1).I32(0x7FFFFFFF).U8(2).End(); },
     "array of declared length 2147483647 exceeds the element budget"},
    {"object_array_of_the_largest_length", [](StreamBytes& b) { b.Header(1).U8(ARR_OBJ).I32(1).I32(0x7FFFFFFF).U8(NULLN).I32(0x7FFFFFFF).End(); },
     "array of declared length 2147483647 exceeds the element budget"},
    {"invalid_array_shape", [](StreamBytes& b) { b.Header(1).U8(BIN_ARRAY).I32(1).U8(6); }, "invalid array shape 6"},
    {"second_header", [](StreamBytes& b) { b.Header(1).Header(1); }, "second stream header"},
    {"deep_nesting",
     [](StreamBytes& b) {
       b.Header(1);
       // Each record is the value of the one before it, so every turn opens one more level and
       // none is closed before the null.
       for (int i = 1; i <= 200; ++i) b.ClassHeader(SCWM, i, "N", {"next"});
       b.Null();
     },
     "nested too deeply"},
};

INSTANTIATE_TEST_SUITE_P(Streams, NrbfBad, ::testing::ValuesIn(BAD_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Member names and types cost memory well beyond their one byte of input:
// they draw on the element budget like array elements, so a class record
// that declares millions of empty names is refused before anything is
// allocated for them, while a file as large that holds its data in strings
// reads.
TEST(NrbfReader, MillionsOfEmptyMemberNamesAreRefusedWithinTheBudget) {
  struct Case {
    const char* name;
    uint8_t record;
    int32_t members;
    bool refused;
  };
  const Case cases[] = {
      {"untyped, three million", SCWM, 3'000'000, true},
      {"typed, two million", SCWMT, 2'000'000, true},
      {"untyped, a thousand", SCWM, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamBytes b;
    // Only the head of the record is written here; the names, types and values are appended in
    // bulk below.
    b.Header(1).U8(c.record).I32(1).Str("Wide").I32(c.members);
    // A zero byte is a length prefix of 0, which makes it a complete empty name.
    b.bytes.resize(b.bytes.size() + static_cast<size_t>(c.members), 0);  // every name empty
    // Kind 2 needs no extra data, so one byte per member completes the type list, and a system
    // class has no library id after it.
    if (c.record == SCWMT) b.bytes.resize(b.bytes.size() + static_cast<size_t>(c.members), 2);  // Object members
    // One null per member leaves the stream complete, so a refusal comes from the budget and not
    // from missing data.
    for (int32_t i = 0; i < c.members; ++i) b.Null();
    b.End();
    const ReadResult r = Read(b.bytes);
    if (c.refused) {
      EXPECT_FALSE(r.graph.has_value());
      // The message gives the member count as declared, for example "class record 1 of 3000000
      // members".
      EXPECT_NE(r.error.find("class record 1 of " + std::to_string(c.members) + " members exceeds the element budget"), std::string::npos)
          << r.error;
    } else {
      ASSERT_TRUE(r.graph.has_value()) << r.error;
      EXPECT_EQ(r.graph->ClassOf(*r.graph->Root()).memberNames.size(), static_cast<size_t>(c.members));
    }
  }
  StreamBytes strings;  // a bigger file whose bytes are text reads
  strings.Header(1).String(1, std::string(4'000'000, 'a')).End();
  EXPECT_TRUE(Read(strings.bytes).graph.has_value());
}

// Every kind of allocation draws on the one budget: with a tight one, each
// is refused by name, and the same stream reads with room to spare.
TEST(NrbfReader, EveryDeclaredCountDrawsOnTheOneBudget) {
  struct Case {
    const char* name;
    std::function<void(StreamBytes&)> build;
    size_t budget;  // elements: too few for the stream, most of it spent before the thing named
    const char* error;
  };
  const Case cases[] = {
      {"member names",
       [](StreamBytes& b) {
         b.Header(1).ClassHeader(SCWM, 1, "X", std::vector<std::string_view>(40, "m"));
         for (int i = 0; i < 40; ++i) b.Null();
         b.End();
       },
       60, "class record 1 of 40 members"},
      {"member values of a reused class",  // each instance asks for 100 values; the names fit
       [](StreamBytes& b) {
         // The eight elements are the class record and the seven reuses of it below, ids 3 to 9.
         // Together they hold 8 * 100 = 800 member values, above the budget of 700, while the 100
         // names are stored once.
         b.Header(1).U8(ARR_OBJ).I32(1).I32(8);
         b.ClassHeader(SCWM, 2, "X", std::vector<std::string_view>(100, "m"));
         for (int i = 0; i < 100; ++i) b.Null();
         for (int32_t id = 3; id < 10; ++id) {
           b.U8(CWID).I32(id).I32(2);
           for (int i = 0; i < 100; ++i) b.Null();
         }
         b.End();
       },
       700, "the member list of object"},
      {"objects",
       [](StreamBytes& b) {
         // The 30 declared elements fit in a budget of 60 by themselves; it is the 30 string
         // objects filling them that push the total over.
         b.Header(1).U8(ARR_OBJ).I32(1).I32(30);
         for (int32_t id = 2; id < 32; ++id) b.String(id, "");
         b.End();
       },
       60, "object "},
      {"array elements", [](StreamBytes& b) { b.Header(1).U8(ARR_OBJ).I32(1).I32(500).U8(NULLN).I32(500).End(); },
       60, "array of declared length 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamBytes b;
    c.build(b);
    // Reading with the default limits first proves the stream is well formed, so the failure that
    // follows can only be due to the tight budget.
    const ReadResult roomy = Read(b.bytes);
    ASSERT_TRUE(roomy.graph.has_value()) << roomy.error;
    const ReadResult tight = Read(b.bytes, ReaderLimits{.maxElements = c.budget});
    EXPECT_FALSE(tight.graph.has_value());
    EXPECT_NE(tight.error.find(c.error), std::string::npos) << tight.error;
    EXPECT_NE(tight.error.find("exceeds the element budget"), std::string::npos) << tight.error;
  }
}

// Readers of the format stop at the message end and ignore what follows; a
// save with a tail of junk must load, with a warning saying where it starts.
TEST(NrbfReader, BytesAfterTheMessageEndAreIgnoredWithAWarning) {
  StreamBytes b;
  b.Header(1).String(1, "x").End();
  const size_t end = b.bytes.size();
  ASSERT_TRUE(Read(b.bytes).warnings.empty());
  // The first extra byte is 0, the kind of a header record. A reader that went on parsing would
  // fail with an error instead of giving a warning.
  b.U8(0).Raw("junk", 4);
  const ReadResult r = Read(b.bytes);
  ASSERT_TRUE(r.graph.has_value()) << r.error;
  EXPECT_EQ(r.graph->Root()->text, "x");
  ASSERT_EQ(r.warnings.size(), 1u);
  // The position is that of the first ignored byte: 17 bytes of header, 7 of string and 1 of
  // message end put it at 25.
  EXPECT_EQ(r.warnings[0], "5 bytes after the message end at byte " + std::to_string(end) + " are ignored");
}

// Every cut of a valid stream fails cleanly (the sanitizers watch the reads).
TEST(NrbfReader, EveryTruncationFails) {
  StreamBytes b;
  // Four elements: a class, a reuse of it and a run of two nulls. The cuts thus fall inside many
  // kinds of record, including the library placed among the elements.
  b.Header(1).U8(ARR_OBJ).I32(1).I32(4).Library(2, "Lib");
  CellClass(b, 4).I32(1).String(5, "{\"a\":1}").U8(1);
  b.U8(CWID).I32(6).I32(4).I32(2).Ref(5).U8(0).U8(NULL256).U8(2).End();
  ASSERT_TRUE(Read(b.bytes).graph.has_value());
  // The longest cut leaves out just the message end byte, so even a stream whose data is complete
  // has to fail without it.
  for (size_t n = 0; n < b.bytes.size(); ++n) {
    const ReadResult r = Read(b.bytes.data(), n);
    EXPECT_FALSE(r.graph.has_value()) << "cut at " << n;
    EXPECT_FALSE(r.error.empty());
  }
}

// What the writer writes the reader reads back.
TEST(NrbfWriter, RoundTripsEveryRecordKind) {
  Writer w;
  w.Header(1);
  w.Library(2, "Lib");
  ClassInfo cell;
  cell.objectId = 1;
  cell.name = "Cell";
  cell.libraryId = 2;
  // The member lists below run parallel to the names and need one entry per member, with None, an
  // empty name or 0 where a member's type has no such data.
  cell.memberNames = {"hash", "json", "items"};
  cell.hasTypes = true;
  cell.memberTypes = {BinaryType::Primitive, BinaryType::String, BinaryType::Object};
  cell.memberPrimitives = {PrimitiveType::Int32, PrimitiveType::None, PrimitiveType::None};
  cell.memberClassNames = {"", "", ""};
  cell.memberLibraries = {0, 0, 0};
  w.ClassWithMembersAndTypes(cell);
  // The writer's calls must follow the member order declared above: a bare integer for hash, a
  // record for json, and for items a reference to the array written after this object.
  w.RawInt32(-5);
  // 200 characters are more than one length byte can express (127), so the prefix takes two.
  w.String(3, std::string(200, 'q'));
  w.Reference(4);
  // The calls below must fill exactly 600 elements: 1 object, 300 nulls, 1 integer array and 298
  // nulls.
  w.BinaryArray(4, ArrayShape::Single, {600}, {}, BinaryType::Object);
  w.ClassWithId(5, 1);
  // These three values belong to the reused class, not to the array: hash 9, a null json, and a
  // boxed 77 for items, which is boxed because that member is declared as Object.
  w.RawInt32(9);
  w.Null();
  w.PrimitiveTyped(Value::Int32(77));
  // Both null runs are longer than 255, so neither count would fit in a single byte.
  w.NullMultiple(300);
  w.ArraySinglePrimitive(6, PrimitiveType::Int32, {Value::Int32(1), Value::Int32(2)});
  w.NullMultiple(298);
  w.MessageEnd();
  const ReadResult r = Read(w.Bytes());
  ASSERT_TRUE(r.graph.has_value()) << r.error;
  const Graph& g = *r.graph;
  EXPECT_EQ(g.Member(*g.Root(), "hash")->integer, -5);
  const Object* items = g.Deref(*g.Member(*g.Root(), "items"));
  ASSERT_EQ(items->values.size(), 600u);
  EXPECT_EQ(g.Member(*g.Deref(items->values[0]), "items")->integer, 77);
  // Index 301 is the integer array, after the object at 0 and the nulls at 1 to 300.
  EXPECT_EQ(g.Deref(items->values[301])->values[1].integer, 2);
}

}  // namespace

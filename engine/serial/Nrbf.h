#pragma once
// A record-level codec for the published binary object-graph format
// [MS-NRBF]: a stream header, libraries, class records (with or without
// member types, or reusing an earlier class by id), strings, boxed
// primitives, references (backward and forward), nulls and null runs, the
// array records of every shape, and the message end.
//
// The reader is meant for files a player's disk may have damaged or anyone
// may have edited: every length, count, id and type code is checked against
// the bytes left and against the limits below, recursion is bounded, and a
// bad stream gives an error message, never a crash. It accepts whatever a
// conforming writer may produce, not only what our writer does.
//
// The writer emits records one by one; the caller knows the graph it writes
// (see the save file's mapping in the game).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,  // not a valid code; marks "no primitive"
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class ArrayShape : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// A member value or array element: null, a primitive, or a reference to an
// object of the graph (strings, class instances and arrays are objects).
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  // Kept small: a null run can stand for a million of them.
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;
  int32_t reference = 0; // object id, for Kind::Reference
  int64_t integer = 0;   // Boolean, Byte, Int*, SByte, UInt* (UInt64 as its bits), TimeSpan, DateTime,
                         // Char (its code point), Decimal (index of its text, Graph::DecimalText)
  double real = 0.0;     // Single, Double

  static Value Null() { return {}; }
  static Value Reference(int32_t id) {
    Value v;
    v.kind = Kind::Reference;
    v.reference = id;
    return v;
  }
  static Value Int32(int32_t x) { return Integer(PrimitiveType::Int32, x); }
  static Value Boolean(bool x) { return Integer(PrimitiveType::Boolean, x ? 1 : 0); }
  static Value Integer(PrimitiveType t, int64_t x) {
    Value v;
    v.kind = Kind::Primitive;
    v.type = t;
    v.integer = x;
    return v;
  }
  bool IsNull() const { return kind == Kind::Null; }
};
static_assert(sizeof(Value) <= 24, "arrays of values must stay cheap");

// The member list of a class record, shared by every ClassWithId that reuses it.
struct ClassInfo {
  int32_t objectId = 0;  // of the object that described it first
  std::string name;
  int32_t libraryId = 0;  // 0: a system class
  std::vector<std::string> memberNames;
  bool hasTypes = false;
  std::vector<BinaryType> memberTypes;            // when hasTypes
  std::vector<PrimitiveType> memberPrimitives;    // Primitive / PrimitiveArray members
  std::vector<std::string> memberClassNames;      // SystemClass / Class members
  std::vector<int32_t> memberLibraries;           // Class members

  int MemberIndex(std::string_view memberName) const;
};

struct Object {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  int32_t id = 0;
  size_t classIndex = 0;       // Kind::Class: index into Graph::classes
  std::vector<Value> values;   // members (Class) or elements (Array, row-major)
  std::string text;            // Kind::String
  // Kind::Array
  ArrayShape shape = ArrayShape::Single;
  std::vector<int32_t> lengths;
  std::vector<int32_t> lowerBounds;
  BinaryType itemType = BinaryType::Object;
  PrimitiveType itemPrimitive = PrimitiveType::None;
  std::string itemClassName;
};

struct Graph {
  int32_t rootId = 0;
  int32_t headerId = 0;
  std::unordered_map<int32_t, std::string> libraries;
  std::vector<ClassInfo> classes;
  std::vector<Object> objects;
  std::unordered_map<int32_t, size_t> objectIndex;
  std::vector<std::string> decimals;  // texts of Decimal values, as written

  const Object* Find(int32_t id) const;
  const Object* Root() const { return Find(rootId); }
  const ClassInfo& ClassOf(const Object& object) const { return classes[object.classIndex]; }
  // The object a value refers to, or nullptr for nulls, primitives and dangling ids.
  const Object* Deref(const Value& value) const;
  // A member of a class object by name, or nullptr when absent.
  const Value* Member(const Object& object, std::string_view name) const;
  // The text of a Decimal value ("12.50"); empty for anything else.
  std::string DecimalText(const Value& value) const;
};

// What a stream may make the reader allocate. Everything the reader sizes
// from a declared count draws on one budget, counted in elements (one element
// is one Value, 24 bytes): array elements, member names, member type entries,
// member values, class records and objects, each by its size in memory. The
// budget grows with the input, at most `elementsPerByte` per byte plus
// `elementAllowance`, and never passes `maxElements`, so reading any stream
// costs memory proportional to its size with a small constant. Null runs make
// the allowance per byte necessary: they describe many elements in a few bytes.
struct ReaderLimits {
  size_t maxObjects = 1u << 20;        // objects and class records together
  size_t maxElements = 1u << 22;       // about 96 MB of graph
  size_t elementsPerByte = 16;
  size_t elementAllowance = 4096;
  size_t maxNesting = 64;              // records inlined inside records
  size_t maxRank = 32;
};

struct ReadResult {
  std::optional<Graph> graph;
  std::string error;  // empty on success; says what and at which byte offset
  // On success, what was accepted but is not quite right (bytes after the
  // message end, which readers of the format ignore), each with its offset.
  std::vector<std::string> warnings;
};

ReadResult Read(const uint8_t* data, size_t size, const ReaderLimits& limits = {});
inline ReadResult Read(const std::vector<uint8_t>& bytes, const ReaderLimits& limits = {}) {
  return Read(bytes.data(), bytes.size(), limits);
}

// Byte size of a fixed-size primitive; 0 for Char and Decimal (variable) and invalid codes.
size_t PrimitiveSize(PrimitiveType type);
bool IsValidPrimitive(PrimitiveType type);  // a value type a member or array may hold

// Appends records to a byte buffer. Each call writes exactly one record (or,
// for the raw writers, one inline member value of a typed class).
class Writer {
 public:
  std::vector<uint8_t>& Bytes() { return bytes_; }

  void Header(int32_t rootId, int32_t headerId = -1);
  void Library(int32_t libraryId, std::string_view name);
  // Class records; for the typed kinds `info` carries the member types.
  void ClassWithMembersAndTypes(const ClassInfo& info);       // libraryId != 0
  void SystemClassWithMembersAndTypes(const ClassInfo& info);
  void ClassWithMembers(const ClassInfo& info);               // libraryId != 0
  void SystemClassWithMembers(const ClassInfo& info);
  void ClassWithId(int32_t objectId, int32_t metadataId);
  void String(int32_t objectId, std::string_view text);
  void PrimitiveTyped(const Value& value);  // MemberPrimitiveTyped
  void Reference(int32_t idRef);
  void Null();
  void NullMultiple(int32_t count);  // ObjectNullMultiple256 when it fits in a byte
  void ArraySinglePrimitive(int32_t objectId, PrimitiveType type, const std::vector<Value>& values);
  void ArraySingleObject(int32_t objectId, int32_t length);  // elements follow as records
  void ArraySingleString(int32_t objectId, int32_t length);  // elements follow as records
  // A BinaryArray header; elements follow (records, or raw values for primitive items).
  void BinaryArray(int32_t objectId, ArrayShape shape, const std::vector<int32_t>& lengths,
                   const std::vector<int32_t>& lowerBounds, BinaryType itemType, PrimitiveType itemPrimitive = {},
                   std::string_view itemClassName = {}, int32_t itemLibraryId = 0);
  void MessageEnd();

  // Inline values of a typed class's Primitive members.
  // Char is written as the UTF-8 of its code point; Decimal as the integer's digits.
  void RawPrimitive(const Value& value);
  void RawInt32(int32_t v);
  void RawBool(bool v) { bytes_.push_back(v ? 1 : 0); }
  void RawString(std::string_view text);  // LengthPrefixedString

 private:
  void ClassInfoBody(const ClassInfo& info);
  void MemberTypes(const ClassInfo& info);
  void Byte(uint8_t b) { bytes_.push_back(b); }
  void Type(RecordType t) { bytes_.push_back(static_cast<uint8_t>(t)); }
  std::vector<uint8_t> bytes_;
};

}  // namespace Engine::Nrbf

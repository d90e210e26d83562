// The bounded reader. Every read checks the bytes left first; every count is
// checked against the bytes it needs at least and against the element budget
// before anything is allocated (a member name costs one byte of input but
// 32 bytes of memory, and null runs cover many elements in a few bytes, so the
// bytes left alone do not bound memory); nesting is bounded; ids are checked
// when the stream ends, so forward references work.
#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/serial/Nrbf.h"
#include "engine/serial/Utf8.h"

namespace Engine::Nrbf {

// Turns a byte stream into a Graph in one forward pass, or into an error message with a byte
// offset, and holds the lookups used on a finished graph. Read builds a Reader, whose Run takes
// the header and then top-level records until the message end. Class and array records fetch their
// contents through ValueRecord, which leads back to Record, so nesting in the stream becomes
// recursion here. The steps share the position, the unfinished graph, the element budget and the
// first error, and a step that returns false ends the whole read.
static_assert(std::endian::native == std::endian::little, "the reader copies little-endian values as they stand");

// Linear search with an exact, case-sensitive match. If a name occurs twice the first one wins,
// and -1 means absent.
int ClassInfo::MemberIndex(std::string_view memberName) const {
  for (size_t i = 0; i < memberNames.size(); ++i) {
    if (memberNames[i] == memberName) return static_cast<int>(i);
  }
  return -1;
}

// The pointer goes into the objects vector, so it stays valid only while no object is added to the
// graph.
const Object* Graph::Find(int32_t id) const {
  auto it = objectIndex.find(id);
  return it != objectIndex.end() ? &objects[it->second] : nullptr;
}

const Object* Graph::Deref(const Value& value) const {
  return value.kind == Value::Kind::Reference ? Find(value.reference) : nullptr;
}

// A Decimal's integer is an index into `decimals`, not its number. The index is range-checked
// because a Value may have been built by hand or belong to another graph.
std::string Graph::DecimalText(const Value& value) const {
  if (value.kind != Value::Kind::Primitive || value.type != PrimitiveType::Decimal) return {};
  if (value.integer < 0 || static_cast<size_t>(value.integer) >= decimals.size()) return {};
  return decimals[static_cast<size_t>(value.integer)];
}

// The class's name list gives the position and the object's values are read at that same position,
// so the two lists must keep one order. The size check covers an object whose values were not
// filled in; classIndex itself is not checked and must belong to this graph.
const Value* Graph::Member(const Object& object, std::string_view name) const {
  if (object.kind != Object::Kind::Class) return nullptr;
  const int i = classes[object.classIndex].MemberIndex(name);
  if (i < 0 || static_cast<size_t>(i) >= object.values.size()) return nullptr;
  return &object.values[static_cast<size_t>(i)];
}

// Codes that match no enumerator also end in the default and give 0, so a byte cast straight from
// the stream may be passed in. Callers that use the size as a minimum raise 0 to 1, since a Char
// or a Decimal takes at least one byte.
size_t PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

// Char and Decimal are named here because their size of 0 would otherwise make them look invalid.
// None, Null and String are refused, as are codes without an enumerator such as 4.
bool IsValidPrimitive(PrimitiveType type) {
  return type == PrimitiveType::Char || type == PrimitiveType::Decimal || PrimitiveSize(type) != 0;
}

namespace {

// What one thing of the graph costs against the element budget: its size in
// memory, in elements (Values), rounded up.
constexpr uint64_t CostOf(size_t bytes) { return (bytes + sizeof(Value) - 1) / sizeof(Value); }
// With a 24-byte Value and a 32-byte std::string this is (32 + 23) / 24 = 2 elements per name.
constexpr uint64_t MEMBER_NAME_COST = CostOf(sizeof(std::string));
// Charged per member of a typed class, for the four parallel vectors that MemberTypes fills. With
// a 32-byte string that is 1 + 1 + 32 + 4 = 38 bytes, again 2 elements.
constexpr uint64_t MEMBER_TYPE_COST = CostOf(sizeof(BinaryType) + sizeof(PrimitiveType) + sizeof(std::string) + sizeof(int32_t));
// A class record and an object, each with its entry in an id table.
constexpr uint64_t CLASS_RECORD_COST = CostOf(sizeof(ClassInfo) + 2 * sizeof(void*) + sizeof(std::pair<int32_t, size_t>));
// Computed from sizeof, so a field added to Object raises the price by itself. Heap memory behind
// the object's vectors is not in it; array elements and member values are charged where they are
// read.
constexpr uint64_t OBJECT_COST = CostOf(sizeof(Object) + 2 * sizeof(void*) + sizeof(std::pair<int32_t, size_t>));

// Where a record stands decides which records may stand there.
enum class Place { TopLevel, Member, Element };

// Serves one stream only, since Run moves the graph out. The parsing methods return false after
// calling Fail, and a caller must then return at once, because the position and the graph are left
// half-way.
class Reader {
 public:
  // The budget is fixed here from the input size. With the default limits a stream of 1000 bytes
  // gets 1000 * 16 + 4096 = 20096 elements, and the cap of 4194304 is reached at 261888 bytes.
  Reader(const uint8_t* data, size_t size, const ReaderLimits& limits)
      : data_(data),
        size_(size),
        limits_(limits),
        elementBudget_(std::min<uint64_t>(limits.maxElements,
                                          static_cast<uint64_t>(size) * limits.elementsPerByte + limits.elementAllowance)) {}

  // A failed read hands out the message alone; the partly built graph stays behind and is dropped
  // with the reader.
  ReadResult Run() {
    ReadResult result;
    if (ReadStream()) {
      result.graph = std::move(graph_);
      result.warnings = std::move(warnings_);
    } else {
      result.error = error_;
    }
    return result;
  }

 private:
  // Keeps the first message only, as that is closest to the cause. The offset is the position at
  // the time of the call, which is why some callers step back first, so that the message points at
  // the bad byte rather than behind it.
  bool Fail(const std::string& message) {
    if (error_.empty()) error_ = message + " at byte " + std::to_string(pos_);
    return false;
  }
  // Cannot wrap around, because pos_ moves forward only after a check against this value and so
  // never passes size_.
  size_t Left() const { return size_ - pos_; }

  bool U8(uint8_t& out) {
    if (Left() < 1) return Fail("unexpected end of stream");
    out = data_[pos_++];
    return true;
  }
  // Copied with memcpy because values in the stream have no alignment. T must be a plain
  // fixed-size number whose size in memory equals its size in the stream.
  template <class T>
  bool Fixed(T& out) {
    if (Left() < sizeof(T)) return Fail("unexpected end of stream");
    std::memcpy(&out, data_ + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }
  bool I32(int32_t& out) { return Fixed(out); }
  // Zero passes, so empty arrays and classes without members are accepted. The callers cast the
  // result to unsigned types and rely on it not being negative.
  bool Count(int32_t& out, const char* what) {
    if (!I32(out)) return false;
    if (out < 0) return Fail(std::string("negative ") + what + " " + std::to_string(out));
    return true;
  }

  // LengthPrefixedString: a 7-bit varint length of at most 5 bytes, then UTF-8.
  bool String(std::string& out) {
    // Seven bits per byte, lowest group first: the bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 =
    // 300.
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!U8(b)) return false;
      // Four bytes have supplied 28 bits, so the fifth may add only three. The mask also covers
      // the continuation bit, so the loop cannot reach a sixth byte.
      if (i == 4 && (b & 0xF8u) != 0) return Fail("string length does not fit in 31 bits");
      length |= static_cast<uint32_t>(b & 0x7Fu) << (7 * i);
      if ((b & 0x80u) == 0) break;
    }
    // Must come before the UTF-8 check and the copy, which both touch `length` bytes from the
    // current position.
    if (length > Left()) return Fail("string length " + std::to_string(length) + " exceeds the bytes left");
    const char* begin = reinterpret_cast<const char*>(data_ + pos_);
    if (!IsValidUtf8({begin, length})) return Fail("string is not valid UTF-8");
    out.assign(begin, length);
    pos_ += length;
    return true;
  }

  // Reads a type code and checks it, so that Primitive can later be called with a code known to be
  // readable.
  bool PrimitiveCode(PrimitiveType& out) {
    uint8_t code = 0;
    if (!U8(code)) return false;
    out = static_cast<PrimitiveType>(code);
    if (!IsValidPrimitive(out)) {
      --pos_;
      return Fail("invalid primitive type " + std::to_string(code));
    }
    return true;
  }

  // Reads one bare value with no record type in front; the type comes from the class, the array
  // header or the boxed record. Integers of each width are widened to int64_t with their sign
  // kept, so an SByte of FF becomes -1 and a Byte of FF becomes 255.
  bool Primitive(PrimitiveType type, Value& out) {
    out = Value{};
    out.kind = Value::Kind::Primitive;
    out.type = type;
    switch (type) {
      case PrimitiveType::Boolean: {
        uint8_t b = 0;
        if (!U8(b)) return false;
        // Any nonzero byte counts as true and is stored as 1, so callers can compare with 1.
        out.integer = b != 0 ? 1 : 0;
        return true;
      }
      case PrimitiveType::Byte: { uint8_t v = 0; if (!Fixed(v)) return false; out.integer = v; return true; }
      case PrimitiveType::SByte: { int8_t v = 0; if (!Fixed(v)) return false; out.integer = v; return true; }
      case PrimitiveType::Int16: { int16_t v = 0; if (!Fixed(v)) return false; out.integer = v; return true; }
      case PrimitiveType::UInt16: { uint16_t v = 0; if (!Fixed(v)) return false; out.integer = v; return true; }
      case PrimitiveType::Int32: { int32_t v = 0; if (!Fixed(v)) return false; out.integer = v; return true; }
      case PrimitiveType::UInt32: { uint32_t v = 0; if (!Fixed(v)) return false; out.integer = v; return true; }
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: { int64_t v = 0; if (!Fixed(v)) return false; out.integer = v; return true; }
      case PrimitiveType::UInt64: {
        uint64_t v = 0;
        if (!Fixed(v)) return false;
        out.integer = static_cast<int64_t>(v);  // the bits; callers that need it read it back as unsigned
        return true;
      }
      case PrimitiveType::Single: { float v = 0; if (!Fixed(v)) return false; out.real = v; return true; }
      case PrimitiveType::Double: { double v = 0; if (!Fixed(v)) return false; out.real = v; return true; }
      case PrimitiveType::Char: {
        if (Left() < 1) return Fail("unexpected end of stream");
        // The first byte tells how long the sequence is, and that length is checked against the
        // bytes left before the view is made. The position moves only after decoding succeeded, so
        // an error names the character's first byte.
        const size_t length = Utf8SequenceLength(data_[pos_]);
        if (length == 0 || length > Left()) return Fail("invalid UTF-8 character");
        const std::string_view sequence(reinterpret_cast<const char*>(data_ + pos_), length);
        size_t i = 0;
        uint32_t codePoint = 0;
        if (!DecodeUtf8(sequence, i, codePoint)) return Fail("invalid UTF-8 character");
        out.integer = codePoint;
        pos_ += length;
        return true;
      }
      case PrimitiveType::Decimal: {
        std::string text;
        if (!String(text)) return false;
        // The index is taken before the push, so the third Decimal of a stream gets 2. This keeps
        // Value small while the text stays exactly as written.
        out.integer = static_cast<int64_t>(graph_.decimals.size());
        graph_.decimals.push_back(std::move(text));
        return true;
      }
      default: return Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
    }
  }

  // Gives an index and not a reference, because nested records append to the objects vector and
  // may move it. Callers must go back through the index after reading anything nested.
  bool NewObject(int32_t id, Object::Kind kind, size_t& index) {
    if (id == 0) return Fail("object id 0");
    // Classes and objects share one limit, so a record that describes a class and creates its
    // first instance uses two places.
    if (graph_.objects.size() + graph_.classes.size() >= limits_.maxObjects) return Fail("too many objects");
    if (graph_.objectIndex.count(id) != 0) return Fail("object id " + std::to_string(id) + " defined twice");
    if (!TakeElements(OBJECT_COST, [&] { return "object " + std::to_string(id); })) return false;
    index = graph_.objects.size();
    graph_.objectIndex.emplace(id, index);
    Object& o = graph_.objects.emplace_back();
    o.kind = kind;
    o.id = id;
    return true;
  }

  // Draws `count` elements from the budget; `what` names the thing that asked
  // (as declared in the stream) and is only built for the message.
  template <class Describe>
  bool TakeElements(uint64_t count, Describe what) {
    // Compared by subtraction so that a huge count cannot overflow a sum. The difference cannot
    // wrap, as elements_ grows only after this test and so stays within the budget.
    if (count > elementBudget_ - elements_) {
      return Fail(what() + " exceeds the element budget (" + std::to_string(elementBudget_ - elements_) + " of " +
                  std::to_string(elementBudget_) + " left for a stream of " + std::to_string(size_) + " bytes)");
    }
    elements_ += count;
    return true;
  }
  bool TakeArrayElements(uint64_t count, const std::vector<int32_t>& lengths) {
    return TakeElements(count, [&] {
      std::string text = lengths.size() == 1 ? "array of declared length " : "array of declared lengths ";
      for (size_t i = 0; i < lengths.size(); ++i) text += (i == 0 ? "" : " x ") + std::to_string(lengths[i]);
      return text;
    });
  }

  bool ReadStream() {
    uint8_t type = 0;
    if (!U8(type)) return false;
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      // Back to byte 0, where the wrong type stands.
      --pos_;
      return Fail("stream does not start with a header record");
    }
    int32_t major = 0, minor = 0;
    if (!I32(graph_.rootId) || !I32(graph_.headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    for (;;) {
      if (!U8(type)) return false;
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      // Top-level records need no return value: objects are registered in the graph by id, and
      // other records reach them through references.
      Value ignored;
      if (!Record(static_cast<RecordType>(type), Place::TopLevel, ignored)) return false;
    }
    // Only now is the set of ids complete. A reference at the start may name an object defined at
    // the very end, and a class may name a library that follows it.
    if (!CheckIds()) return false;
    // Readers of the format stop at the message end and ignore what follows;
    // refusing such a file would set a player's whole save aside.
    if (pos_ != size_) {
      warnings_.push_back(std::to_string(size_ - pos_) + " bytes after the message end at byte " + std::to_string(pos_) +
                          " are ignored");
    }
    return true;
  }

  bool CheckIds() {
    for (int32_t id : references_) {
      if (graph_.objectIndex.count(id) == 0) return Fail("reference to undefined object " + std::to_string(id));
    }
    for (int32_t id : libraryUses_) {
      if (graph_.libraries.count(id) == 0) return Fail("class names undefined library " + std::to_string(id));
    }
    // A stream that holds nothing but a header and a message end fails here, so a graph that is
    // handed out has a root object.
    if (graph_.Root() == nullptr) return Fail("root object " + std::to_string(graph_.rootId) + " is not in the stream");
    return true;
  }

  // One value record inside a class or array; libraries may come first.
  // `nulls` receives the length of a null run (elements only).
  bool ValueRecord(Place place, Value& out, int32_t& nulls) {
    // Stays 0 unless a run is read, which is how Elements tells a run from a single value.
    nulls = 0;
    for (;;) {
      uint8_t type = 0;
      if (!U8(type)) return false;
      const auto t = static_cast<RecordType>(type);
      if (t == RecordType::BinaryLibrary) {
        if (!Library()) return false;
        // A library record is not a value, so the slot is still open and the next record is tried
        // for it. A loop rather than a recursive call keeps many libraries in a row from using up
        // stack or nesting depth.
        continue;
      }
      if (t == RecordType::ObjectNullMultiple256 || t == RecordType::ObjectNullMultiple) {
        if (place != Place::Element) return Fail("null run outside an array");
        if (t == RecordType::ObjectNullMultiple256) {
          uint8_t n = 0;
          if (!U8(n)) return false;
          nulls = n;
        } else if (!Count(nulls, "null count")) {
          return false;
        }
        // A run of 0 would look to Elements like one ordinary value and fill a slot that the
        // stream never described.
        if (nulls == 0) return Fail("empty null run");
        return true;
      }
      return Record(t, place, out);
    }
  }

  bool Library() {
    int32_t id = 0;
    std::string name;
    if (!I32(id) || !String(name)) return false;
    if (id == 0) return Fail("library id 0");
    // emplace leaves an existing entry alone and reports it through `second`, so a repeated id is
    // an error and not a silent overwrite.
    if (!graph_.libraries.emplace(id, std::move(name)).second) return Fail("library " + std::to_string(id) + " defined twice");
    return true;
  }

  bool Record(RecordType type, Place place, Value& out) {
    // Nested records come back through here, so this one counter bounds the recursion and with it
    // the stack. With the default of 64, the 65th record inside another is refused.
    if (depth_ >= limits_.maxNesting) return Fail("records nested too deeply");
    ++depth_;
    // The result is held so that the depth goes down again on failure as well as on success.
    const bool ok = RecordBody(type, place, out);
    --depth_;
    return ok;
  }

  bool RecordBody(RecordType type, Place place, Value& out) {
    // ObjectNull relies on this reset: its case sets nothing and leaves the null value.
    out = Value{};
    switch (type) {
      case RecordType::BinaryLibrary:
        return Library();
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembers:
        return ClassRecord(type, out);
      case RecordType::ClassWithId:
        return ClassWithId(out);
      case RecordType::BinaryObjectString: {
        int32_t id = 0;
        std::string text;
        if (!I32(id) || !String(text)) return false;
        size_t index = 0;
        if (!NewObject(id, Object::Kind::String, index)) return false;
        graph_.objects[index].text = std::move(text);
        out = Value::Reference(id);
        return true;
      }
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return SingleArray(type, out);
      case RecordType::BinaryArray:
        return BinaryArrayRecord(out);
      case RecordType::MemberPrimitiveTyped: {
        if (place == Place::TopLevel) return Fail("a primitive outside a class or array");
        PrimitiveType p = PrimitiveType::None;
        return PrimitiveCode(p) && Primitive(p, out);
      }
      case RecordType::MemberReference: {
        if (place == Place::TopLevel) return Fail("a reference outside a class or array");
        int32_t id = 0;
        if (!I32(id)) return false;
        // Only noted here, since the target may not have been read yet; CheckIds looks it up
        // later.
        references_.push_back(id);
        out = Value::Reference(id);
        return true;
      }
      case RecordType::ObjectNull:
        if (place == Place::TopLevel) return Fail("a null outside a class or array");
        return true;
      case RecordType::SerializedStreamHeader:
        return Fail("a second stream header");
      // ReadStream takes a message end between top-level records itself, so one that arrives here
      // stands where a member or element was expected.
      case RecordType::MessageEnd:
        return Fail("message end inside a class or array");
      case RecordType::ObjectNullMultiple:
      case RecordType::ObjectNullMultiple256:
        return Fail("null run outside an array");
      case RecordType::MethodCall:
      case RecordType::MethodReturn:
        return Fail("remote method records are not supported");
    }
    // Only the type byte has been consumed so far, so one step back makes the error point at it.
    --pos_;
    return Fail("unknown record type " + std::to_string(static_cast<int>(type)));
  }

  bool ClassRecord(RecordType type, Value& out) {
    const bool typed = type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
    const bool system = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
    ClassInfo info;
    int32_t memberCount = 0;
    if (!I32(info.objectId) || !String(info.name) || !Count(memberCount, "member count")) return false;
    // Each member takes at least one byte of name (and one of type); memory
    // takes more, which the budget counts.
    if (static_cast<size_t>(memberCount) > Left()) return Fail("member count " + std::to_string(memberCount) + " exceeds the bytes left");
    // The whole record is paid for before the name list is sized. With 32-byte strings a typed
    // member costs 2 + 2 = 4 elements, so ten members add 40 to the fixed cost.
    const uint64_t cost = CLASS_RECORD_COST + static_cast<uint64_t>(memberCount) * (MEMBER_NAME_COST + (typed ? MEMBER_TYPE_COST : 0));
    if (!TakeElements(cost, [&] { return "class record " + std::to_string(info.objectId) + " of " + std::to_string(memberCount) + " members"; })) {
      return false;
    }
    info.memberNames.resize(static_cast<size_t>(memberCount));
    for (std::string& name : info.memberNames) {
      if (!String(name)) return false;
    }
    info.hasTypes = typed;
    if (typed && !MemberTypes(info)) return false;
    // The library id stands after the member types in the stream, so it cannot be read earlier.
    // System classes have none and keep libraryId 0.
    if (!system) {
      if (!I32(info.libraryId)) return false;
      if (info.libraryId == 0) return Fail("class library id 0");
      libraryUses_.push_back(info.libraryId);
    }
    if (graph_.objects.size() + graph_.classes.size() >= limits_.maxObjects) return Fail("too many objects");
    if (classByObject_.count(info.objectId) != 0) return Fail("class metadata id " + std::to_string(info.objectId) + " defined twice");
    const size_t classIndex = graph_.classes.size();
    // Registered before the members are read, so that an object nested in this one may already
    // reuse the class through ClassWithId, as the nodes of a linked list do.
    classByObject_.emplace(info.objectId, classIndex);
    graph_.classes.push_back(std::move(info));
    return ClassMembers(graph_.classes[classIndex].objectId, classIndex, out);
  }

  bool MemberTypes(ClassInfo& info) {
    const size_t n = info.memberNames.size();
    if (n > Left()) return Fail("member types exceed the bytes left");
    info.memberTypes.resize(n);
    info.memberPrimitives.assign(n, PrimitiveType::None);
    info.memberClassNames.resize(n);
    info.memberLibraries.assign(n, 0);
    // The type codes of all members come first and their extra details follow in a second block,
    // hence two loops. Merging them would read the stream in the wrong order.
    for (BinaryType& t : info.memberTypes) {
      uint8_t code = 0;
      if (!U8(code)) return false;
      if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
        --pos_;
        return Fail("invalid member type " + std::to_string(code));
      }
      t = static_cast<BinaryType>(code);
    }
    for (size_t i = 0; i < n; ++i) {
      if (!AdditionalInfo(info.memberTypes[i], info.memberPrimitives[i], info.memberClassNames[i], info.memberLibraries[i])) {
        return false;
      }
    }
    return true;
  }

  // How many bytes are read depends on the type alone, and String, Object and the object and
  // string arrays have none. A slip here would shift everything that follows, for class members
  // and array headers alike.
  bool AdditionalInfo(BinaryType type, PrimitiveType& primitive, std::string& className, int32_t& library) {
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return PrimitiveCode(primitive);
      case BinaryType::SystemClass:
        return String(className);
      case BinaryType::Class:
        if (!String(className) || !I32(library)) return false;
        if (library == 0) return Fail("class library id 0");
        libraryUses_.push_back(library);
        return true;
      default:
        return true;
    }
  }

  bool ClassWithId(Value& out) {
    int32_t id = 0, metadataId = 0;
    if (!I32(id) || !I32(metadataId)) return false;
    auto it = classByObject_.find(metadataId);
    // Unlike object references, class ids must point backward: without the member list the reader
    // could not know how many values follow or how to read them.
    if (it == classByObject_.end()) return Fail("class id " + std::to_string(metadataId) + " reused before it was described");
    return ClassMembers(id, it->second, out);
  }

  bool ClassMembers(int32_t id, size_t classIndex, Value& out) {
    size_t index = 0;
    // The object takes its id and place before its members, so an outer object stands before those
    // nested in it, and a nested record that repeats the id is refused.
    if (!NewObject(id, Object::Kind::Class, index)) return false;
    graph_.objects[index].classIndex = classIndex;
    const size_t n = graph_.classes[classIndex].memberNames.size();
    if (n > Left()) return Fail("class members exceed the bytes left");  // each takes a byte at least
    if (!TakeElements(n, [&] { return "the member list of object " + std::to_string(id) + " (" + std::to_string(n) + " values)"; })) return false;
    // Filled as a local vector because values[i] is handed down as an output; inside the graph it
    // could be moved by a nested object while still in use.
    std::vector<Value> values(n);
    for (size_t i = 0; i < n; ++i) {
      // Re-read through the index: nested records may grow the class table.
      const ClassInfo& info = graph_.classes[classIndex];
      // Only members declared Primitive are stored bare. The rest, and all members of an untyped
      // class, start with a record type byte.
      if (info.hasTypes && info.memberTypes[i] == BinaryType::Primitive) {
        if (!Primitive(info.memberPrimitives[i], values[i])) return false;
        continue;
      }
      const bool boxedAllowed = !info.hasTypes || info.memberTypes[i] == BinaryType::Object;
      const size_t before = pos_;
      int32_t nulls = 0;
      if (!ValueRecord(Place::Member, values[i], nulls)) return false;
      // A boxed primitive is allowed where the declared type is Object or no types were given. In
      // a member declared String, for example, it is an error, reported at the offset where
      // reading of that member began.
      if (!boxedAllowed && values[i].kind == Value::Kind::Primitive) {
        pos_ = before;
        return Fail("a boxed primitive in a member typed otherwise");
      }
    }
    graph_.objects[index].values = std::move(values);
    out = Value::Reference(id);
    return true;
  }

  bool SingleArray(RecordType type, Value& out) {
    int32_t id = 0, length = 0;
    if (!I32(id) || !Count(length, "array length")) return false;
    size_t index = 0;
    if (type == RecordType::ArraySinglePrimitive) {
      PrimitiveType p = PrimitiveType::None;
      if (!PrimitiveCode(p)) return false;
      const size_t minSize = std::max<size_t>(PrimitiveSize(p), 1);
      // Multiplied in 64 bits, where a 31-bit length times at most 8 cannot overflow. Ten Int32
      // values need 40 bytes, so with 39 left the array is refused before memory is taken.
      if (static_cast<uint64_t>(length) * minSize > Left()) return Fail("array length " + std::to_string(length) + " exceeds the bytes left");
      if (!TakeArrayElements(static_cast<uint64_t>(length), {length}) || !NewObject(id, Object::Kind::Array, index)) return false;
      std::vector<Value> values(static_cast<size_t>(length));
      for (Value& v : values) {
        if (!Primitive(p, v)) return false;
      }
      Object& o = graph_.objects[index];
      o.itemType = BinaryType::Primitive;
      o.itemPrimitive = p;
      o.lengths = {length};
      o.values = std::move(values);
      out = Value::Reference(id);
      return true;
    }
    // The length is not held against the bytes left here, because a null run of 1000 elements
    // takes only 5 bytes. The budget is the bound instead.
    if (!TakeArrayElements(static_cast<uint64_t>(length), {length}) || !NewObject(id, Object::Kind::Array, index)) return false;
    graph_.objects[index].itemType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    graph_.objects[index].lengths = {length};
    std::vector<Value> values;
    // Elements only tells Primitive from the rest, so string arrays are read as general records
    // too.
    if (!Elements(static_cast<size_t>(length), BinaryType::Object, PrimitiveType::None, values)) return false;
    graph_.objects[index].values = std::move(values);
    out = Value::Reference(id);
    return true;
  }

  // The caller must have drawn `count` elements from the budget first, since nothing in here does.
  bool Elements(size_t count, BinaryType itemType, PrimitiveType primitive, std::vector<Value>& values) {
    if (itemType == BinaryType::Primitive) {
      const size_t minSize = std::max<size_t>(PrimitiveSize(primitive), 1);
      // Division rounds down in the right direction: with 42 bytes left, 42 / 4 allows 10 Int32
      // values and refuses 11.
      if (count > Left() / minSize) return Fail("array length " + std::to_string(count) + " exceeds the bytes left");
      values.resize(count);
      for (Value& v : values) {
        if (!Primitive(primitive, v)) return false;
      }
      return true;
    }
    // Null runs let a few bytes stand for many elements; the element budget
    // taken by the caller bounds this allocation.
    values.resize(count);
    size_t i = 0;
    while (i < count) {
      int32_t nulls = 0;
      if (!ValueRecord(Place::Element, values[i], nulls)) return false;
      if (nulls > 0) {
        // In an array of 10 with one element read, a run of 9 just fits and a run of 10 is
        // refused. Without this check `i` would pass the end unnoticed. The skipped slots are null
        // already, from the resize.
        if (static_cast<size_t>(nulls) > count - i) return Fail("null run of " + std::to_string(nulls) + " runs past the array's end");
        i += static_cast<size_t>(nulls);
      } else {
        ++i;
      }
    }
    return true;
  }

  bool BinaryArrayRecord(Value& out) {
    int32_t id = 0, rank = 0;
    uint8_t shapeCode = 0;
    if (!I32(id) || !U8(shapeCode)) return false;
    if (shapeCode > static_cast<uint8_t>(ArrayShape::RectangularOffset)) {
      --pos_;
      return Fail("invalid array shape " + std::to_string(shapeCode));
    }
    const auto shape = static_cast<ArrayShape>(shapeCode);
    if (!I32(rank)) return false;
    if (rank < 1 || static_cast<size_t>(rank) > limits_.maxRank) return Fail("invalid array rank " + std::to_string(rank));
    const bool rectangular = shape == ArrayShape::Rectangular || shape == ArrayShape::RectangularOffset;
    // A jagged array is one-dimensional here; its inner arrays are separate objects that its
    // elements refer to.
    if (!rectangular && rank != 1) return Fail("a single or jagged array of rank " + std::to_string(rank));
    std::vector<int32_t> lengths(static_cast<size_t>(rank));
    uint64_t total = 1;
    for (int32_t& length : lengths) {
      if (!Count(length, "array length")) return false;
      total *= static_cast<uint64_t>(length);
      // Capping after each step keeps the next product small: with the default limits it is about
      // 2^22 times 2^31, well within 64 bits. A later length of 0 still brings the total to 0,
      // which is right for an empty array.
      if (total > elementBudget_) total = elementBudget_ + 1ull;  // saturate, fail below
    }
    std::vector<int32_t> lowerBounds;
    // One bound per dimension, and negative ones are accepted. For the other shapes the list stays
    // empty rather than being filled with zeros.
    if (shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset || shape == ArrayShape::RectangularOffset) {
      lowerBounds.resize(static_cast<size_t>(rank));
      for (int32_t& bound : lowerBounds) {
        if (!I32(bound)) return false;
      }
    }
    uint8_t itemCode = 0;
    if (!U8(itemCode)) return false;
    if (itemCode > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
      --pos_;
      return Fail("invalid array item type " + std::to_string(itemCode));
    }
    const auto itemType = static_cast<BinaryType>(itemCode);
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    int32_t library = 0;
    if (!AdditionalInfo(itemType, primitive, className, library)) return false;
    size_t index = 0;
    // The lengths must still be in place here, as the budget message prints them; they are moved
    // into the object just below.
    if (!TakeArrayElements(total, lengths) || !NewObject(id, Object::Kind::Array, index)) return false;
    {
      // This reference lives only in this block, because reading the elements may add objects and
      // move the vector.
      Object& o = graph_.objects[index];
      o.shape = shape;
      o.lengths = std::move(lengths);
      o.lowerBounds = std::move(lowerBounds);
      o.itemType = itemType;
      o.itemPrimitive = primitive;
      o.itemClassName = std::move(className);
    }
    std::vector<Value> values;
    if (!Elements(static_cast<size_t>(total), itemType, primitive, values)) return false;
    graph_.objects[index].values = std::move(values);
    out = Value::Reference(id);
    return true;
  }

  // Borrowed, so the bytes must outlive the reader. The result does not depend on them, as strings
  // are copied out.
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  ReaderLimits limits_;
  // Built in place while reading. Ids in it may dangle until CheckIds has passed.
  Graph graph_;
  std::string error_;
  std::vector<std::string> warnings_;
  size_t depth_ = 0;
  uint64_t elementBudget_ = 0;
  // Elements drawn so far. They are never given back, and the count never exceeds elementBudget_.
  uint64_t elements_ = 0;
  // From the id of the object that first described a class to its index in graph_.classes; an
  // index stays right when that vector grows.
  std::unordered_map<int32_t, size_t> classByObject_;
  // One entry per reference record, duplicates included; each took five bytes of input, so the
  // list grows in step with the stream.
  std::vector<int32_t> references_;
  std::vector<int32_t> libraryUses_;
};

}  // namespace

ReadResult Read(const uint8_t* data, size_t size, const ReaderLimits& limits) {
  if (data == nullptr && size != 0) return {std::nullopt, "no data"};
  // Gives the reader a real address for an empty input without data. No byte of it is read, since
  // the size is 0 and the first read fails with an unexpected end at byte 0.
  static const uint8_t EMPTY = 0;
  return Reader(data != nullptr ? data : &EMPTY, size, limits).Run();
}

}  // namespace Engine::Nrbf

/*
 * Appends NRBF records to bytes_, the buffer the methods share. A record method puts its record
 * type first, then its fields in the order the format fixes, using the Raw helpers and Put. Class
 * records and object or string arrays carry only the layout, so the caller must follow them with
 * the member or element values. Nothing here checks ids, counts or that order.
 */
#include <cstring>

#include "engine/serial/Nrbf.h"
#include "engine/serial/Utf8.h"

namespace Engine::Nrbf {
namespace {
// Copies the value in the machine's own byte order and at the exact size of T, so the casts in
// RawPrimitive decide how many bytes a reader finds.
template <class T>
void Put(std::vector<uint8_t>& out, T value) {
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  out.insert(out.end(), raw, raw + sizeof(T));
}
}  // namespace

void Writer::RawInt32(int32_t v) { Put(bytes_, v); }

// The prefix counts bytes, not characters, seven bits at a time from the low end; the high bit
// says another byte follows. A length of 300 gives 0xAC 0x02: the low bits are 0x2C, plus 0x80
// because 2 is left. An empty string still writes one zero byte.
void Writer::RawString(std::string_view text) {
  auto length = static_cast<uint32_t>(text.size());
  do {
    uint8_t b = length & 0x7Fu;
    length >>= 7;
    if (length != 0) b |= 0x80u;
    bytes_.push_back(b);
  } while (length != 0);
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void Writer::RawPrimitive(const Value& value) {
  switch (value.type) {
    case PrimitiveType::Boolean: Byte(value.integer != 0 ? 1 : 0); break;
    case PrimitiveType::Byte: Put(bytes_, static_cast<uint8_t>(value.integer)); break;
    case PrimitiveType::SByte: Put(bytes_, static_cast<int8_t>(value.integer)); break;
    case PrimitiveType::Int16: Put(bytes_, static_cast<int16_t>(value.integer)); break;
    case PrimitiveType::UInt16: Put(bytes_, static_cast<uint16_t>(value.integer)); break;
    case PrimitiveType::Int32: Put(bytes_, static_cast<int32_t>(value.integer)); break;
    case PrimitiveType::UInt32: Put(bytes_, static_cast<uint32_t>(value.integer)); break;
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: Put(bytes_, value.integer); break;
    case PrimitiveType::UInt64: Put(bytes_, static_cast<uint64_t>(value.integer)); break;
    case PrimitiveType::Single: Put(bytes_, static_cast<float>(value.real)); break;
    case PrimitiveType::Double: Put(bytes_, value.real); break;
    // A Char gets no length prefix, since the lead byte of its UTF-8 form already tells the
    // length.
    case PrimitiveType::Char: {
      std::string utf8;
      AppendUtf8(utf8, static_cast<uint32_t>(value.integer));
      bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
      break;
    }
    case PrimitiveType::Decimal: RawString(std::to_string(value.integer)); break;
    default: break;  // not a value type: nothing is written
  }
}

void Writer::Header(int32_t rootId, int32_t headerId) {
  Type(RecordType::SerializedStreamHeader);
  RawInt32(rootId);
  RawInt32(headerId);
  RawInt32(1);
  RawInt32(0);
}

void Writer::Library(int32_t libraryId, std::string_view name) {
  Type(RecordType::BinaryLibrary);
  RawInt32(libraryId);
  RawString(name);
}

void Writer::ClassInfoBody(const ClassInfo& info) {
  RawInt32(info.objectId);
  RawString(info.name);
  RawInt32(static_cast<int32_t>(info.memberNames.size()));
  for (const std::string& name : info.memberNames) RawString(name);
}

// The type bytes of all members come before any details, hence two loops. A Primitive followed by
// a Class gives two type bytes, the primitive's byte, then the class name and library id. The
// detail vectors are indexed by member position, and memberTypes must match memberNames in length,
// because only the latter's count is written.
void Writer::MemberTypes(const ClassInfo& info) {
  for (BinaryType t : info.memberTypes) Byte(static_cast<uint8_t>(t));
  for (size_t i = 0; i < info.memberTypes.size(); ++i) {
    switch (info.memberTypes[i]) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(info.memberPrimitives[i])); break;
      case BinaryType::SystemClass: RawString(info.memberClassNames[i]); break;
      case BinaryType::Class:
        RawString(info.memberClassNames[i]);
        RawInt32(info.memberLibraries[i]);
        break;
      default: break;
    }
  }
}

void Writer::ClassWithMembersAndTypes(const ClassInfo& info) {
  Type(RecordType::ClassWithMembersAndTypes);
  ClassInfoBody(info);
  MemberTypes(info);
  RawInt32(info.libraryId);
}

void Writer::SystemClassWithMembersAndTypes(const ClassInfo& info) {
  Type(RecordType::SystemClassWithMembersAndTypes);
  ClassInfoBody(info);
  MemberTypes(info);
}

void Writer::ClassWithMembers(const ClassInfo& info) {
  Type(RecordType::ClassWithMembers);
  ClassInfoBody(info);
  RawInt32(info.libraryId);
}

void Writer::SystemClassWithMembers(const ClassInfo& info) {
  Type(RecordType::SystemClassWithMembers);
  ClassInfoBody(info);
}

// metadataId names an earlier class record, whose member names and types the reader reuses for
// this object.
void Writer::ClassWithId(int32_t objectId, int32_t metadataId) {
  Type(RecordType::ClassWithId);
  RawInt32(objectId);
  RawInt32(metadataId);
}

void Writer::String(int32_t objectId, std::string_view text) {
  Type(RecordType::BinaryObjectString);
  RawInt32(objectId);
  RawString(text);
}

void Writer::PrimitiveTyped(const Value& value) {
  Type(RecordType::MemberPrimitiveTyped);
  Byte(static_cast<uint8_t>(value.type));
  RawPrimitive(value);
}

void Writer::Reference(int32_t idRef) {
  Type(RecordType::MemberReference);
  RawInt32(idRef);
}

void Writer::Null() { Type(RecordType::ObjectNull); }

// Picks the shortest record: one null needs no count, 2 to 255 fit a one-byte count, and 256 or
// more take four bytes.
void Writer::NullMultiple(int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    Null();
  } else if (count <= 255) {
    Type(RecordType::ObjectNullMultiple256);
    Byte(static_cast<uint8_t>(count));
  } else {
    Type(RecordType::ObjectNullMultiple);
    RawInt32(count);
  }
}

void Writer::ArraySinglePrimitive(int32_t objectId, PrimitiveType type, const std::vector<Value>& values) {
  Type(RecordType::ArraySinglePrimitive);
  RawInt32(objectId);
  RawInt32(static_cast<int32_t>(values.size()));
  Byte(static_cast<uint8_t>(type));
  // The type is written once for the whole array, so it overrides each element's own; a different
  // width would shift everything after it.
  for (const Value& v : values) {
    Value typed = v;
    typed.type = type;
    RawPrimitive(typed);
  }
}

// The elements follow as separate records, and a run of nulls counts in full: length 5 can be one
// object and NullMultiple(4).
void Writer::ArraySingleObject(int32_t objectId, int32_t length) {
  Type(RecordType::ArraySingleObject);
  RawInt32(objectId);
  RawInt32(length);
}

void Writer::ArraySingleString(int32_t objectId, int32_t length) {
  Type(RecordType::ArraySingleString);
  RawInt32(objectId);
  RawInt32(length);
}

void Writer::BinaryArray(int32_t objectId, ArrayShape shape, const std::vector<int32_t>& lengths,
                         const std::vector<int32_t>& lowerBounds, BinaryType itemType, PrimitiveType itemPrimitive,
                         std::string_view itemClassName, int32_t itemLibraryId) {
  Type(RecordType::BinaryArray);
  RawInt32(objectId);
  Byte(static_cast<uint8_t>(shape));
  RawInt32(static_cast<int32_t>(lengths.size()));
  for (int32_t l : lengths) RawInt32(l);
  if (shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset || shape == ArrayShape::RectangularOffset) {
    // Writes one bound per dimension even when fewer were passed: lengths {2, 3} with lowerBounds
    // {1} give 1 and 0.
    for (size_t i = 0; i < lengths.size(); ++i) RawInt32(i < lowerBounds.size() ? lowerBounds[i] : 0);
  }
  Byte(static_cast<uint8_t>(itemType));
  switch (itemType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(itemPrimitive)); break;
    case BinaryType::SystemClass: RawString(itemClassName); break;
    case BinaryType::Class:
      RawString(itemClassName);
      RawInt32(itemLibraryId);
      break;
    default: break;
  }
}

void Writer::MessageEnd() { Type(RecordType::MessageEnd); }

}  // namespace Engine::Nrbf

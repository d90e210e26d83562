#pragma once
// Builds record streams byte by byte, independent of our writer, so the
// reader is tested against the format and not against itself.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

class StreamBytes {
 public:
  StreamBytes& U8(uint8_t b) {
    bytes.push_back(b);
    return *this;
  }
  StreamBytes& I32(int32_t v) { return Raw(&v, 4); }
  StreamBytes& I16(int16_t v) { return Raw(&v, 2); }
  StreamBytes& I64(int64_t v) { return Raw(&v, 8); }
  StreamBytes& F32(float v) { return Raw(&v, 4); }
  StreamBytes& F64(double v) { return Raw(&v, 8); }
  StreamBytes& Str(std::string_view s) {  // LengthPrefixedString
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      bytes.push_back(b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBytes& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
    return *this;
  }
  StreamBytes& Header(int32_t root) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  StreamBytes& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  StreamBytes& String(int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
  StreamBytes& Ref(int32_t id) { return U8(9).I32(id); }
  StreamBytes& Null() { return U8(10); }
  StreamBytes& End() { return U8(11); }
  // ClassWithMembersAndTypes header with members given as (name, binary type, extra) — extras added by the caller.
  StreamBytes& ClassHeader(uint8_t record, int32_t id, std::string_view name, std::vector<std::string_view> members) {
    U8(record).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
    for (auto m : members) Str(m);
    return *this;
  }

  std::vector<uint8_t> bytes;
};

}  // namespace Testing

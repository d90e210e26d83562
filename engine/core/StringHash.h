#pragma once
// The 32-bit hash that turns names into keys: save cells are keyed by the
// hash of their key text, sounds by the hash of their authored name. Files
// store only the hash, so the function must never change: it is 32-bit
// FNV-1a over the UTF-8 bytes of the text (offset basis 2166136261, prime
// 16777619), its 32 bits read as a signed int32.
//
//   StringHash("gold") == StringHash(std::string("gold"))   // in every run
#include <cstdint>
#include <string_view>

namespace Engine {

constexpr uint32_t STRING_HASH_OFFSET = 2166136261u;
constexpr uint32_t STRING_HASH_PRIME = 16777619u;

constexpr int32_t StringHash(std::string_view text) {
  uint32_t hash = STRING_HASH_OFFSET;
  for (char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= STRING_HASH_PRIME;
  }
  return static_cast<int32_t>(hash);  // two's complement since C++20: the same bits
}

}  // namespace Engine

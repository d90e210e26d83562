#pragma once
// The one 32-bit string hash of the game: sound and music names become audio
// keys with it, and save-record keys become save-cell hashes. Save files on
// players' machines store only these numbers, so the function and its values
// must never change: 32-bit FNV-1a over the UTF-8 bytes, read as a signed
// 32-bit integer (the save cells and content store int32).
#include <cstdint>
#include <string_view>

namespace Engine {

constexpr int32_t StringHash(std::string_view text) {
  uint32_t hash = 2166136261u;  // FNV offset basis
  for (const char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;  // FNV prime; unsigned, so the wrap is defined
  }
  // Two's-complement reinterpretation, defined since C++20.
  return static_cast<int32_t>(hash);
}

}  // namespace Engine

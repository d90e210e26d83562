#pragma once
// Text encodings at the edges: files hold UTF-8 (and the cipher path UTF-16
// little-endian); both directions are checked, never trusted.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Length of the UTF-8 sequence that starts with `lead`, or 0 for a byte that cannot start one.
size_t Utf8SequenceLength(uint8_t lead);
// Decodes the code point at text[i] and advances i; false for a malformed or
// truncated sequence, an overlong form, a surrogate or a value above U+10FFFF.
bool DecodeUtf8(std::string_view text, size_t& i, uint32_t& codePoint);
// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(std::string& out, uint32_t codePoint);
// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// UTF-8 text as UTF-16 little-endian bytes; nullopt when the text is not valid UTF-8.
std::optional<std::vector<uint8_t>> Utf8ToUtf16Le(std::string_view text);
// UTF-16 little-endian bytes as UTF-8; nullopt for an odd length or an unpaired surrogate.
std::optional<std::string> Utf16LeToUtf8(const std::vector<uint8_t>& bytes);

}  // namespace Engine

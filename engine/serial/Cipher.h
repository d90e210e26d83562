#pragma once
// The optional cipher path for JSON files: the text is encoded as UTF-16
// little-endian, encrypted with AES-256-CBC (PKCS#7 padding) under a key and
// an initialisation vector that PBKDF2-HMAC-SHA1 (1000 iterations) derives
// from the caller's key text and the build's fixed salt, and carried as
// Base64. The salt is a build setting (BRANNOCH_CIPHER_SALT, 13 bytes as 26
// hex digits), never part of the code. Keys are never logged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Cipher {

constexpr int PBKDF2_ITERATIONS = 1000;
constexpr size_t KEY_BYTES = 32;
constexpr size_t IV_BYTES = 16;
constexpr size_t SALT_BYTES = 13;

// Base64 of the encrypted text; nullopt (and an error line) when the text is
// not valid UTF-8 or the build's salt is unusable.
std::optional<std::string> Encrypt(std::string_view clearText, std::string_view key);
// Spaces are read as "+" (Base64 that passed through a URL or form). Any
// failure (bad Base64, bad padding, a wrong key, text that is not UTF-16)
// logs an error naming the step and gives nullopt.
std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view key);

// The steps, for tests and other callers.
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, const std::vector<uint8_t>& salt, int iterations,
                                    size_t length);
std::optional<std::vector<uint8_t>> AesCbcEncrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                                  const std::vector<uint8_t>& clear);
std::optional<std::vector<uint8_t>> AesCbcDecrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                                  const std::vector<uint8_t>& cipher);
std::string Base64Encode(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);  // strict: padded, no whitespace
// The build's salt; nullopt when the setting is not 26 hex digits.
std::optional<std::vector<uint8_t>> BuildSalt();

}  // namespace Engine::Cipher

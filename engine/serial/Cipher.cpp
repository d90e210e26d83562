/*
 * Turns text into Base64-wrapped AES-256-CBC ciphertext and back, using a key string and a salt
 * fixed at build time. Encrypt converts UTF-8 to UTF-16LE, derives an AES key and IV, encrypts and
 * encodes; Decrypt undoes those steps in reverse order. Both directions share one derivation and
 * one AES routine, so a change to the salt, iteration count or text encoding makes earlier output
 * unreadable. Failures travel up as empty optionals, and only Encrypt and Decrypt log them.
 */
#include "engine/serial/Cipher.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/serial/Utf8.h"

#ifndef BRANNOCH_CIPHER_SALT_HEX
#error "BRANNOCH_CIPHER_SALT_HEX comes from the build setting BRANNOCH_CIPHER_SALT"
#endif

namespace Engine::Cipher {
namespace {

// Lets unique_ptr release the OpenSSL context on each early return in AesCbc.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Returns 0 to 15, or -1 for a character that is not hex, which BuildSalt turns into a failure.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encrypting pads to whole 16-byte blocks, so even empty input gives one block; decrypting empty
// input fails in the final step.
std::optional<std::vector<uint8_t>> AesCbc(bool encrypt, const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                           const std::vector<uint8_t>& in) {
  if (key.size() != KEY_BYTES || iv.size() != IV_BYTES) return std::nullopt;
  // OpenSSL takes int lengths; the margin of 32 also keeps the padded total within int.
  if (in.size() > static_cast<size_t>(INT32_MAX) - 32) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes: 20 bytes in gives 16 from the update and 16 from the final call,
  // 32 in all, and the resize below trims to what was written.
  std::vector<uint8_t> out(in.size() + 16);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1) return std::nullopt;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) return std::nullopt;  // padding checked here
  out.resize(static_cast<size_t>(written + last));
  return out;
}

// One PBKDF2 run yields both values, key bytes first and IV after them. The IV can be derived
// again from the same key string, so the ciphertext does not carry it.
std::optional<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>> DeriveKeyAndIv(std::string_view key) {
  const std::optional<std::vector<uint8_t>> salt = BuildSalt();
  if (!salt) return std::nullopt;
  std::vector<uint8_t> material = Pbkdf2HmacSha1(key, *salt, PBKDF2_ITERATIONS, KEY_BYTES + IV_BYTES);
  // Catches a failed derivation, which comes back as an empty vector.
  if (material.size() != KEY_BYTES + IV_BYTES) return std::nullopt;
  std::vector<uint8_t> aesKey(material.begin(), material.begin() + KEY_BYTES);
  std::vector<uint8_t> iv(material.begin() + KEY_BYTES, material.end());
  return std::make_pair(std::move(aesKey), std::move(iv));
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildSalt() {
  constexpr std::string_view hex = BRANNOCH_CIPHER_SALT_HEX;
  // Checked before the loop, which reads two digits per salt byte and would otherwise run past a
  // short string.
  if (hex.size() != SALT_BYTES * 2) return std::nullopt;
  std::vector<uint8_t> salt(SALT_BYTES);
  for (size_t i = 0; i < SALT_BYTES; ++i) {
    const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The first digit is the high half: "1f" gives 1 * 16 + 15 = 31.
    salt[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return salt;
}

std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, const std::vector<uint8_t>& salt, int iterations,
                                    size_t length) {
  std::vector<uint8_t> out(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1) {
    return {};
  }
  return out;
}

std::optional<std::vector<uint8_t>> AesCbcEncrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                                  const std::vector<uint8_t>& clear) {
  return AesCbc(true, key, iv, clear);
}

std::optional<std::vector<uint8_t>> AesCbcDecrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                                  const std::vector<uint8_t>& cipher) {
  return AesCbc(false, key, iv, cipher);
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  // Every started group of 3 bytes takes 4 characters, so 4 bytes need 8. EVP_EncodeBlock also
  // writes a closing NUL, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// Strict decoding: whitespace, a length that is not a multiple of 4, or data after padding is
// refused. Empty text gives an empty vector.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  size_t padding = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (c == '=') {
      if (i + 2 < text.size()) return std::nullopt;  // padding only in the last two places
      ++padding;
    } else if (!alpha || padding != 0) {
      return std::nullopt;
    }
  }
  std::vector<uint8_t> out(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) < padding) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" returns 3, and taking off 2 leaves the
  // single byte 'A'.
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

std::optional<std::string> Encrypt(std::string_view clearText, std::string_view key) {
  // Invalid text is refused here, before the iterated key derivation runs.
  const std::optional<std::vector<uint8_t>> utf16 = Utf8ToUtf16Le(clearText);
  if (!utf16) {
    Log::Write(LogLevel::Error, "cipher.encrypt_failed", "Encrypt: the text is not valid UTF-8");
    return std::nullopt;
  }
  const auto keyAndIv = DeriveKeyAndIv(key);
  if (!keyAndIv) {
    Log::Write(LogLevel::Error, "cipher.encrypt_failed", "Encrypt: the build's cipher salt is not 13 bytes of hex");
    return std::nullopt;
  }
  const auto cipher = AesCbcEncrypt(keyAndIv->first, keyAndIv->second, *utf16);
  if (!cipher) {
    Log::Write(LogLevel::Error, "cipher.encrypt_failed", "Encrypt: AES encryption failed");
    return std::nullopt;
  }
  return Base64Encode(*cipher);
}

std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view key) {
  std::string repaired(cipherText);
  for (char& c : repaired) {
    // Form decoding of URLs turns '+' into a space. Base64 has no space, so changing it back
    // cannot alter an intact character.
    if (c == ' ') c = '+';
  }
  const auto cipher = Base64Decode(repaired);
  if (!cipher) {
    Log::Write(LogLevel::Error, "cipher.decrypt_failed", "Decrypt: the text is not valid Base64");
    return std::nullopt;
  }
  const auto keyAndIv = DeriveKeyAndIv(key);
  if (!keyAndIv) {
    Log::Write(LogLevel::Error, "cipher.decrypt_failed", "Decrypt: the build's cipher salt is not 13 bytes of hex");
    return std::nullopt;
  }
  const auto clear = AesCbcDecrypt(keyAndIv->first, keyAndIv->second, *cipher);
  if (!clear) {
    Log::Write(LogLevel::Error, "cipher.decrypt_failed", "Decrypt: bad padding or a wrong key");
    return std::nullopt;
  }
  // A second check after the padding, since a wrong key can produce valid padding by chance.
  std::optional<std::string> text = Utf16LeToUtf8(*clear);
  if (!text) {
    Log::Write(LogLevel::Error, "cipher.decrypt_failed", "Decrypt: the clear text is not valid UTF-16 (a wrong key?)");
    return std::nullopt;
  }
  return text;
}

}  // namespace Engine::Cipher

/*
 * Checks the cipher layer from the bottom up: key derivation and AES-CBC against published
 * vectors, then Base64, then Encrypt and Decrypt on whole texts. The failure test combines the
 * lower functions to build cipher texts that get past one stage of Decrypt and stop at the next,
 * and reads the captured log to see which stage refused. Log output to stderr is a shared switch,
 * so that test turns it off and back on.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/serial/Cipher.h"

namespace {

using namespace Engine::Cipher;

// Takes two digits per byte, so "0c60" gives 0x0C, 0x60. An odd last digit is dropped by the loop
// condition.
std::vector<uint8_t> Hex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

struct Pbkdf2Case {
  // Held as std::string with explicit lengths where needed, because one case has zero bytes inside
  // both password and salt, which a plain C string would cut short.
  std::string password, salt;
  int iterations;
  const char* derived;
};

// RFC 6070.
TEST(Cipher, Pbkdf2MatchesRfc6070) {
  const Pbkdf2Case cases[] = {
      {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const Pbkdf2Case& c : cases) {
    const std::vector<uint8_t> expected = Hex(c.derived);
    // The length asked for follows the expected value: 25 bytes in one case needs a second 20-byte
    // SHA-1 block, and 16 bytes in the last cuts the first one short.
    EXPECT_EQ(Pbkdf2HmacSha1(c.password, Bytes(c.salt), c.iterations, expected.size()), expected) << c.derived;
  }
}

// NIST SP 800-38A, F.2.5 / F.2.6 (CBC-AES256); PKCS#7 adds one block of padding.
TEST(Cipher, AesCbcMatchesNistVectors) {
  const auto key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  const auto clear = Hex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const auto expected = Hex(
      "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
      "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
  const auto cipher = AesCbcEncrypt(key, iv, clear);
  ASSERT_TRUE(cipher.has_value());
  ASSERT_EQ(cipher->size(), clear.size() + 16);
  // Only the first 64 bytes are compared, since the published vectors have no padding block; the
  // decryption below covers that one.
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), cipher->begin()));
  EXPECT_EQ(AesCbcDecrypt(key, iv, *cipher), clear);
}

TEST(Cipher, Base64IsStrict) {
  EXPECT_EQ(Base64Encode(Bytes("foobar")), "Zm9vYmFy");
  EXPECT_EQ(Base64Decode("Zm9vYg=="), Bytes("foob"));
  EXPECT_EQ(Base64Decode("Zm9vYmE="), Bytes("fooba"));
  EXPECT_EQ(Base64Decode(""), std::vector<uint8_t>{});
  for (const char* bad : {"Zm9", "Zm9v!mFy", "Zg=a", "Z===", "Zm9v Zg==", "=Zm9"}) EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
}

TEST(Cipher, RoundTripsNonAsciiTextAndRepairsSpaces) {
  // Holds characters of one to four UTF-8 bytes; the last emoji also needs a surrogate pair in
  // UTF-16.
  const std::string text = "{\"name\":\"Zoë — 勇者 🐉\"}";
  const auto cipher = Encrypt(text, "player key");
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(Decrypt(*cipher, "player key"), text);
  std::string mangled = *cipher;  // "+" turned into spaces on the way, as a form would
  for (char& c : mangled) {
    if (c == '+') c = ' ';
  }
  EXPECT_EQ(Decrypt(mangled, "player key"), text);
}

TEST(Cipher, EveryDecryptFailureLogsAndGivesNothing) {
  Engine::Log::SetStderrEnabled(false);
  const auto good = *Encrypt("some text that is long enough to span blocks", "right");
  const auto shortGood = *Encrypt("x", "right");
  // Same cipher text whose last block decrypts to something other than padding.
  auto badPadding = *Base64Decode(good);
  // In CBC a changed byte in the last cipher block scrambles that whole block on decryption,
  // padding included, and leaves the earlier ones alone.
  badPadding.back() ^= 0x5A;
  // Valid padding around bytes that are not UTF-16: an unpaired low surrogate.
  const auto salt = *BuildSalt();
  const auto material = Pbkdf2HmacSha1("right", salt, PBKDF2_ITERATIONS, KEY_BYTES + IV_BYTES);
  // The split, 32 bytes of key and then the IV, has to match the one Decrypt uses, or the two
  // texts below would fail on padding and never reach the UTF-16 step.
  const std::vector<uint8_t> key(material.begin(), material.begin() + 32), iv(material.begin() + 32, material.end());
  // Read as little-endian units, these bytes are 0xDC00 and 0x0041. The next text has three bytes,
  // one and a half units.
  const auto notUtf16 = Base64Encode(*AesCbcEncrypt(key, iv, {0x00, 0xDC, 0x41, 0x00}));
  const auto oddLength = Base64Encode(*AesCbcEncrypt(key, iv, {0x41, 0x00, 0x42}));
  struct Case {
    const char* name;
    std::string text;
    std::string key;
    const char* fragment;
  } cases[] = {
      {"bad base64", "not*base64", "right", "not valid Base64"},
      {"truncated base64", good.substr(0, good.size() - 1), "right", "not valid Base64"},
      {"bad padding", Base64Encode(badPadding), "right", "padding"},
      {"not a block multiple", Base64Encode({1, 2, 3}), "right", "padding"},
      {"unpaired surrogate", notUtf16, "right", "UTF-16"},
      {"odd byte count", oddLength, "right", "UTF-16"},
  };
  for (const Case& c : cases) {
    Engine::LogCapture logs;
    EXPECT_FALSE(Decrypt(c.text, c.key).has_value()) << c.name;
    EXPECT_EQ(logs.Count("cipher.decrypt_failed"), 1) << c.name;
    EXPECT_TRUE(logs.Contains(c.fragment)) << c.name;
    EXPECT_FALSE(logs.Contains("right")) << "a key reached the log: " << c.name;
  }
  // A wrong key is caught by the padding check here; by chance (about 1 in 256)
  // it can pass it, and then the UTF-16 or the JSON step rejects the text.
  for (const std::string& cipher : {good, shortGood}) {
    Engine::LogCapture logs;
    EXPECT_FALSE(Decrypt(cipher, "wrong").has_value());
    EXPECT_EQ(logs.Count("cipher.decrypt_failed"), 1);
  }
  Engine::Log::SetStderrEnabled(true);
}

TEST(Cipher, TheSaltComesFromTheBuild) {
  const auto salt = BuildSalt();
  ASSERT_TRUE(salt.has_value());
  EXPECT_EQ(salt->size(), SALT_BYTES);
}

}  // namespace

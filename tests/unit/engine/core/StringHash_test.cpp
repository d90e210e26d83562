#include "engine/core/StringHash.h"

#include <gtest/gtest.h>

namespace {

// Save files and content depend on these numbers: a change here breaks every
// player's save. Never update the table to make a test pass.
struct HashCase {
  const char* text;
  int32_t value;
};

const HashCase HASH_TABLE[] = {
    {"", -2128831035},
    {"a", -468965076},
    {"foobar", -1080231576},
    {"Hit", 1700614218},
    {"Button Click", -1550226187},
    {"Main Menu Music", -272755860},
    {"Stage Complete", -325031820},
    {"Level Up", -762841422},
    {"Audio", -2003364807},
    {"Vibration", -1146747191},
    {"Input", -1617698533},
    {"Stage", 773196749},
    {"gold", -328804461},
    {"temp_gold", 677995422},
    {"Upgrades Save", -215726175},
    {"Abilities Save", 1938976386},
    {"Characters", -59837703},
    {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", 869994847},  // Cyrillic, UTF-8 bytes
    {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", -2141233945},            // Japanese, UTF-8 bytes
};

TEST(StringHash, MatchesTheTableForever) {
  for (const HashCase& c : HASH_TABLE) {
    EXPECT_EQ(Engine::StringHash(c.text), c.value) << "text: \"" << c.text << "\"";
  }
}

TEST(StringHash, IsUsableAtCompileTimeAndCaseSensitive) {
  static_assert(Engine::StringHash("Hit") == 1700614218);
  EXPECT_NE(Engine::StringHash("hit"), Engine::StringHash("Hit"));
  EXPECT_NE(Engine::StringHash("Hit "), Engine::StringHash("Hit"));
}

}  // namespace

// Parsing content text: every refusal names the JSON location where it happened.
#include "engine/content/JsonText.h"

#include <gtest/gtest.h>

namespace {

// Builds lists inside one another: Nested(3) is "[[[]]]", three levels with the innermost empty.
std::string Nested(int levels) { return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']'); }

TEST(JsonText, RefusalsAreLocated) {
  struct Case {
    std::string text;
    std::string location;
    std::string fragment;
  };
  // The length is passed because a plain C string would end at the NUL. The object fills bytes 0
  // to 16, so the NUL is byte 17 and the x makes 19.
  const std::string nul("{\"kind\": \"Scene\"}\0x", 19);
  // Here the NUL follows "Sc" inside the string value, at byte 12 of 18.
  const std::string nulInside("{\"kind\": \"Sc\0ene\"}", 18);
  const Case cases[] = {
      {R"({"objects": [{"position": [1e400, 0]}]})", "/objects/0/position/0", "number overflow"},
      {R"({"objects": [{"a": 1}, {"b": tru}]})", "/objects/1/b", "not valid JSON"},
      {R"({"objects": [{"a": 1},)", "/objects/1", "not valid JSON"},
      {R"({"a": 1} {"b": 2})", "/", "not valid JSON"},
      {"", "/", "not valid JSON"},
      {"{\"scenes\": " + Nested(101) + "}", "/scenes/0/0/0", "nested deeper than 100 levels"},
      {nul, "/", "a NUL byte at byte 17, after the end of the JSON"},
      {nulInside, "/kind", "a NUL byte at byte 12, inside the JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const Engine::JsonTextResult result = Engine::ParseJsonText(c.text);
    EXPECT_FALSE(result.json.has_value());
    // Only the start is compared, so a row may give the leading part of a long location, as the
    // row with 101 lists does.
    EXPECT_EQ(result.location.substr(0, c.location.size()), c.location);
    EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
  }
}

TEST(JsonText, NestingUpToTheLimitIsRead) {
  const Engine::JsonTextResult atLimit = Engine::ParseJsonText(Nested(100));
  EXPECT_TRUE(atLimit.json.has_value()) << atLimit.error;
  // The outermost list is level 1 at the root, so level 4 sits three steps down, at /0/0/0.
  const Engine::JsonTextResult tighter = Engine::ParseJsonText(Nested(4), Engine::ContentLimits{.maxDepth = 3});
  EXPECT_FALSE(tighter.json.has_value());
  EXPECT_EQ(tighter.location, "/0/0/0") << "the list that would be the fourth level";
}

TEST(JsonText, LongKeysAndTokensAreCutInMessages) {
  const std::string key(100000, 'k');
  // The bare word is refused as the value of the long key, so the key belongs to the location and
  // must be shortened there and in the message.
  const Engine::JsonTextResult result = Engine::ParseJsonText("{\"" + key + "\": nope}");
  ASSERT_FALSE(result.json.has_value());
  EXPECT_LT(result.location.size(), 100u);
  EXPECT_LT(result.error.size(), 400u);
}

}  // namespace

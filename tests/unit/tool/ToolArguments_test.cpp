// The tool's value readers take a value only when all of it is a number in
// range; everything a typo or a hostile script could pass is refused.
#include "apps/brannoch-tool/ToolArguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Tool::ParseInteger;
using Tool::ParseNumber;
using Tool::ParseNumberList;
using Tool::ParseSize;
using Tool::ParseUnsigned;

// Runs the command-line value readers over tables of short texts and compares the optional they
// return, where an empty one means refused. Where a reader takes a range or a count, the rows are
// chosen around the limits passed in the loop below them. The last two tests cover ReadOptions,
// which pairs option names with raw text and reports misuse; judging the text is left to the value
// readers.
TEST(ToolArgumentsTest, IntegersAreWholeTextInRange) {
  struct Case {
    const char* text;
    std::optional<int64_t> expected;  // in [-5, 100000]
  };
  // Both ends belong to the range: -5 and 100000 pass, -6 and 100001 do not. A leading space, a
  // plus sign and trailing letters are refused too, though strtol would accept them.
  const Case cases[] = {
      {"0", 0},           {"60", 60},
      {"100000", 100000}, {"-5", -5},
      {"100001", {}},     {"-6", {}},
      {"1abc", {}},       {"", {}},
      {" 5", {}},         {"5 ", {}},
      {"+5", {}},         {"0x10", {}},
      {"1e3", {}},        {"99999999999999999999999", {}},
      {"-", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInteger(c.text, -5, 100000), c.expected);
  }
}

TEST(ToolArgumentsTest, SeedsAreUnsignedWithoutASign) {
  struct Case {
    const char* text;
    std::optional<uint64_t> expected;
  };
  // strtoull would turn "-1" into 2^64 - 1, a valid seed, so the sign itself has to be refused.
  const Case cases[] = {
      {"0", 0u},
      {"12", 12u},
      {"18446744073709551615", std::numeric_limits<uint64_t>::max()},
      {"18446744073709551616", {}},  // one past: refused, not wrapped
      {"-1", {}},
      {"+1", {}},
      {"12abc", {}},
      {"", {}},
      {"1.5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseUnsigned(c.text), c.expected);
  }
}

TEST(ToolArgumentsTest, NumbersAreFiniteWholeTextInRange) {
  struct Case {
    const char* text;
    std::optional<double> expected;  // in [0, 86400]
  };
  // NaN compares false with both limits, so a check for "below or above" would let it through.
  // 1e400 is past the largest double, about 1.8e308.
  const Case cases[] = {
      {"3", 3.0},    {"0.5", 0.5}, {"1e2", 100.0}, {"86400", 86400.0}, {"0", 0.0},
      {"1abc", {}},  {"nan", {}},  {"inf", {}},    {"-inf", {}},       {"-0.1", {}},
      {"86401", {}}, {"", {}},     {"1e400", {}},  {" 1", {}},         {"1,5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseNumber(c.text, 0.0, 86400.0), c.expected);
  }
}

TEST(ToolArgumentsTest, SizesAreTwoIntegersInRangeAndNeverWrap) {
  struct Case {
    const char* text;
    bool accepted;
    int width, height;
  };
  // 16x8192 touches both limits and 15x100 misses the lower one by one. In "640x360x2" the text
  // after the first x is "360x2", which is no whole number.
  const Case cases[] = {
      {"640x360", true, 640, 360},  {"16x8192", true, 16, 8192},
      {"640x360junk", false, 0, 0}, {"4294967312x4294967312", false, 0, 0},  // 2^32 + 16 each: refused, not 16x16
      {"15x100", false, 0, 0},      {"640", false, 0, 0},
      {"x360", false, 0, 0},        {"640x", false, 0, 0},
      {"-640x360", false, 0, 0},    {"640X360", false, 0, 0},
      {"640x360x2", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto size = ParseSize(c.text, 16, 8192);
    ASSERT_EQ(size.has_value(), c.accepted);
    if (size) {
      EXPECT_EQ(size->width, c.width);
      EXPECT_EQ(size->height, c.height);
    }
  }
}

TEST(ToolArgumentsTest, NumberListsNeedExactlyTheCountOfFiniteNumbers) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // 1e30 is finite and fits a float, yet it is refused, so the reader must bound the size of a
  // number as well. An empty piece is not read as zero: "0,,10,10" has four pieces and still
  // fails, and the trailing comma in "0,0,10,10," makes a fifth.
  const Case cases[] = {
      {"0,90,1080,2130", true}, {"0.5,-1,2e2,3", true},
      {"nan,0,10,10", false},   {"0,0,inf,10", false},
      {"0,0,10", false},        {"0,0,10,10,5", false},
      {"0,,10,10", false},      {"0,0,10,10,", false},
      {"0,0,10,10junk", false}, {"", false},
      {"1e30,0,1,1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto list = ParseNumberList(c.text, 4);
    ASSERT_EQ(list.has_value(), c.accepted);
    if (list) {
      for (float v : *list) EXPECT_TRUE(std::isfinite(v));
    }
  }
  const auto safe = ParseNumberList("0,90,1080,2130", 4);
  ASSERT_TRUE(safe);
  EXPECT_EQ(*safe, (std::vector<float>{0, 90, 1080, 2130}));
}

TEST(ToolArgumentsTest, OptionsNameTheArgumentAtFault) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // the first one is positional
    std::string error;              // empty: accepted
  };
  const Case cases[] = {
      {"pairs", {"Scene", "--seconds", "2", "--seed", "7"}, ""},
      {"no options", {"Scene"}, ""},
      {"a missing value", {"Scene", "--seconds"}, "--seconds needs a value"},
      {"a missing value after a good pair", {"Scene", "--seed", "1", "--seconds"}, "--seconds needs a value"},
      {"an unknown option", {"Scene", "--speed", "2"}, "unknown option --speed"},
      {"a stray word", {"Scene", "extra"}, "unexpected argument \"extra\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 1 is the index where the options begin, which skips "Scene".
    const Tool::OptionList list = Tool::ReadOptions(c.args, 1, {"--seconds", "--seed"});
    EXPECT_EQ(list.error, c.error);
    if (c.error.empty()) {
      // With no flags here an option takes two arguments: "pairs" has five with the positional
      // one, so (5 - 1) / 2 = 2 entries.
      EXPECT_EQ(list.values.size(), (c.args.size() - 1) / 2);
    }
  }
  const Tool::OptionList list = Tool::ReadOptions({"S", "--seed", "7", "--seconds", "2"}, 1, {"--seconds", "--seed"});
  ASSERT_EQ(list.values.size(), 2u);
  // Entries keep the order of the command line, not that of the allowed names, which list
  // --seconds first.
  EXPECT_EQ(list.values[0], (std::pair<std::string, std::string>{"--seed", "7"}));
  EXPECT_EQ(list.values[1], (std::pair<std::string, std::string>{"--seconds", "2"}));
}

TEST(ToolArgumentsTest, FlagsStandAloneAmongValuedOptions) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string error;
    // Flags count as entries too; rows with an error do not check it.
    size_t values;
  };
  const Case cases[] = {
      {"a flag between pairs", {"--seed", "1", "--bot", "--seconds", "2"}, "", 3},
      {"a flag last", {"--seconds", "2", "--bot"}, "", 2},
      {"a flag is not a value",
       {"--seconds", "--bot"},
       "",
       1},  // --seconds takes "--bot"; the reader of --seconds refuses it
      {"a flag given a value", {"--bot", "yes"}, "unexpected argument \"yes\"", 0},
      {"a valued option is no flag", {"--bot", "--seed"}, "--seed needs a value", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Tool::OptionList list = Tool::ReadOptions(c.args, 0, {"--seconds", "--seed"}, {"--bot"});
    EXPECT_EQ(list.error, c.error);
    if (c.error.empty()) {
      EXPECT_EQ(list.values.size(), c.values);
    }
  }
  const Tool::OptionList list = Tool::ReadOptions({"--bot", "--seed", "3"}, 0, {"--seed"}, {"--bot"});
  ASSERT_EQ(list.values.size(), 2u);
  // A flag is stored with an empty text, so flags and valued options share one list of pairs.
  EXPECT_EQ(list.values[0], (std::pair<std::string, std::string>{"--bot", ""}));
  EXPECT_EQ(list.values[1], (std::pair<std::string, std::string>{"--seed", "3"}));
}

}  // namespace

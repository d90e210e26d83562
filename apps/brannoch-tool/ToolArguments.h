#pragma once
// Strict readers for the tool's command-line values. A value is taken only
// when the whole text is a number in range: "1abc", "-1" for a count,
// "nan" or a size that would wrap are refused, so a typo never runs with a
// silently different value. Each reader returns nullopt on refusal; the
// caller names the option and the text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tool {

// Decimal digits with an optional leading '-', nothing else; within [lo, hi].
std::optional<int64_t> ParseInteger(std::string_view text, int64_t lo, int64_t hi);
// Decimal digits only (no sign), the whole range of 64 bits.
std::optional<uint64_t> ParseUnsigned(std::string_view text);
// A finite decimal number (fractions and exponents allowed) within [lo, hi].
std::optional<double> ParseNumber(std::string_view text, double lo, double hi);

struct PixelSize {
  int width = 0;   // pixels
  int height = 0;  // pixels
};
// "WIDTHxHEIGHT", both integers within [lo, hi].
std::optional<PixelSize> ParseSize(std::string_view text, int lo, int hi);
// Exactly `count` finite numbers separated by commas ("0,90,1080,2130").
std::optional<std::vector<float>> ParseNumberList(std::string_view text, size_t count);

// "--name VALUE" options after a command's positional arguments. Every name
// must be one of `known`, and every name needs a value, except the `flags`,
// which stand alone and are listed with an empty value.
struct OptionList {
  std::vector<std::pair<std::string, std::string>> values;  // in the order given
  std::string error;  // set when the list was refused: names the argument at fault
};
OptionList ReadOptions(const std::vector<std::string>& args, size_t first, const std::vector<std::string_view>& known,
                       const std::vector<std::string_view>& flags = {});

// Prints "brannoch-tool COMMAND: PROBLEM" and a pointer to --help on stderr; returns 2.
int ArgumentError(std::string_view command, std::string_view problem);
// "--seconds: expected a number of seconds from 0 to 86400, got \"1abc\"".
std::string BadValue(std::string_view option, std::string_view expected, std::string_view text);

}  // namespace Tool

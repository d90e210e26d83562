/*
 * Turns command-line text into checked values and words the refusals. ReadOptions only pairs names
 * with their text; the command then passes each value to a reader and, on nullopt, hands
 * BadValue's sentence to ArgumentError and returns its 2. The size and list readers split their
 * text and leave each piece to ParseInteger or ParseNumber, so the same strictness holds for the
 * parts. No state is kept between calls.
 */
#include "apps/brannoch-tool/ToolArguments.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Tool {

std::optional<int64_t> ParseInteger(std::string_view text, int64_t lo, int64_t hi) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value, 10);
  // On overflow from_chars reports an error and leaves value at 0, so without the ec test a huge
  // number could pass as 0. The end test refuses trailing text such as "12 ".
  if (ec != std::errc() || at != end || value < lo || value > hi) return std::nullopt;
  return value;
}

std::optional<uint64_t> ParseUnsigned(std::string_view text) {
  // from_chars takes no '+' but would take "-": refuse any sign for an unsigned value.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value, 10);
  if (ec != std::errc() || at != end) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(std::string_view text, double lo, double hi) {
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan". NaN compares false against both bounds, so only
  // isfinite stops it.
  if (ec != std::errc() || at != end || !std::isfinite(value) || value < lo || value > hi) return std::nullopt;
  return value;
}

std::optional<PixelSize> ParseSize(std::string_view text, int lo, int hi) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  // The split is at the first 'x': "640x480x2" leaves "480x2" for the height, which ParseInteger
  // refuses, as it does the empty part in "x480".
  const auto w = ParseInteger(text.substr(0, x), lo, hi);
  const auto h = ParseInteger(text.substr(x + 1), lo, hi);
  if (!w || !h) return std::nullopt;
  return PixelSize{static_cast<int>(*w), static_cast<int>(*h)};
}

std::optional<std::vector<float>> ParseNumberList(std::string_view text, size_t count) {
  std::vector<float> numbers;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string_view part =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // A float holds it: the range check keeps the narrowing exact enough and finite.
    const auto value = ParseNumber(part, -1.0e7, 1.0e7);
    // An empty part is refused too, so "1,,2" and the trailing comma of "1,2," both fail.
    if (!value) return std::nullopt;
    numbers.push_back(static_cast<float>(*value));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// On refusal, values still holds the options read before the fault, so callers must test error
// first.
OptionList ReadOptions(const std::vector<std::string>& args, size_t first, const std::vector<std::string_view>& known,
                       const std::vector<std::string_view>& flags) {
  OptionList list;
  const auto listed = [](const std::vector<std::string_view>& names, const std::string& name) {
    for (std::string_view n : names) {
      if (name == n) return true;
    }
    return false;
  };
  size_t i = first;
  while (i < args.size()) {
    const std::string& name = args[i];
    if (listed(flags, name)) {
      list.values.emplace_back(name, std::string());
      ++i;
      continue;
    }
    if (!listed(known, name)) {
      list.error = name.rfind("--", 0) == 0 ? "unknown option " + name : "unexpected argument \"" + name + "\"";
      return list;
    }
    if (i + 1 >= args.size()) {
      list.error = name + " needs a value";
      return list;
    }
    // The next argument is taken as it stands, even when it looks like an option: "--data
    // --frames" sets --data to "--frames". Repeated names all stay in the list.
    list.values.emplace_back(name, args[i + 1]);
    i += 2;
  }
  return list;
}

int ArgumentError(std::string_view command, std::string_view problem) {
  // A string_view need not end in a null byte, so the length is passed as the precision, which
  // printf expects as an int.
  std::fprintf(stderr, "brannoch-tool %.*s: %.*s (brannoch-tool --help lists the options)\n",
               static_cast<int>(command.size()), command.data(), static_cast<int>(problem.size()), problem.data());
  return 2;
}

std::string BadValue(std::string_view option, std::string_view expected, std::string_view text) {
  return std::string(option) + ": expected " + std::string(expected) + ", got \"" + std::string(text) + "\"";
}

}  // namespace Tool

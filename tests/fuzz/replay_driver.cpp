// A stand-in for libFuzzer where the compiler has none: runs every seed file,
// then mutations of them from a fixed seed, through LLVMFuzzerTestOneInput.
// It is not coverage-guided; it gives the suite a short, repeatable pass of
// damaged inputs under the build's own sanitizers. The options it reads are
// libFuzzer's (-runs=N, -seed=N, -max_len=N; others are ignored), so the
// same test line drives either.
//   fuzz_content -runs=2000 -seed=1 -max_len=262144 DIR...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct Options {
  uint64_t runs = 1000;
  uint64_t seed = 1;
  size_t maxLen = 65536;
  std::vector<std::string> folders;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    auto number = [&](std::string_view name, auto& out) {
      if (arg.rfind(name, 0) != 0) return false;
      out = static_cast<std::decay_t<decltype(out)>>(std::strtoull(std::string(arg.substr(name.size())).c_str(), nullptr, 10));
      return true;
    };
    if (number("-runs=", o.runs) || number("-seed=", o.seed) || number("-max_len=", o.maxLen)) continue;
    if (!arg.empty() && arg[0] == '-') continue;
    o.folders.emplace_back(arg);
  }
  return o;
}

std::vector<std::string> ReadSeeds(const Options& o) {
  std::vector<std::string> seeds;
  for (const std::string& folder : o.folders) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::ifstream in(it->path(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (bytes.size() > o.maxLen) bytes.resize(o.maxLen);
      seeds.push_back(std::move(bytes));
    }
  }
  if (seeds.empty()) seeds.emplace_back("{}");
  return seeds;
}

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }

  // One to four edits of the kinds that broke loaders before: tokens of
  // another type, huge numbers, brackets, cut text, repeated slices.
  std::string Mutate(std::string s, size_t maxLen) {
    static const char* const TOKENS[] = {"1e400", "-1e300", "18446744073709551616", "-1", "0.5", "null", "true",
                                         "\"\"", "\"x\"", "[]", "{}", "[[[[", "{\"a\":", "\\u0000", "\"template\"",
                                         "\"ref\"", "\"children\"", "\"kind\"", ",", ":", "\"", "}", "]"};
    const size_t edits = 1 + Below(4);
    for (size_t e = 0; e < edits; ++e) {
      const size_t at = Below(s.size() + 1);
      switch (Below(6)) {
        case 0: if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1u << Below(8)); break;
        case 1: s.insert(at, TOKENS[Below(std::size(TOKENS))]); break;
        case 2: s.erase(at, Below(16)); break;
        case 3: s.resize(at); break;
        case 4: {
          const size_t from = Below(s.size() + 1);
          s.insert(at, s.substr(from, Below(64)));
          break;
        }
        default: if (!s.empty()) s[Below(s.size())] = static_cast<char>(Below(256)); break;
      }
    }
    if (s.size() > maxLen) s.resize(maxLen);
    return s;
  }

 private:
  uint64_t state_;
};

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  LLVMFuzzerInitialize(&argc, &argv);
  const std::vector<std::string> seeds = ReadSeeds(options);
  Mutator mutator(options.seed);
  uint64_t run = 0;
  for (; run < options.runs && run < seeds.size(); ++run) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seeds[run].data()), seeds[run].size());
  }
  for (; run < options.runs; ++run) {
    const std::string input = mutator.Mutate(seeds[mutator.Below(seeds.size())], options.maxLen);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  std::printf("replayed %llu inputs from %zu seeds\n", static_cast<unsigned long long>(run), seeds.size());
  return 0;
}

#include "engine/content/JsonText.h"

#include <cstring>
#include <vector>

namespace Engine {
namespace {

// Walks the text once without building anything: checks the syntax, bounds
// the depth and keeps the path to the current value for the message.
class LocatingValidator {
 public:
  explicit LocatingValidator(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(Json::number_integer_t) { return Value(); }
  bool number_unsigned(Json::number_unsigned_t) { return Value(); }
  bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
  bool string(Json::string_t&) { return Value(); }
  bool binary(Json::binary_t&) { return Value(); }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& k) {
    frames_.back().key = k.size() > MESSAGE_ECHO_CHARS ? k.substr(0, MESSAGE_ECHO_CHARS) + "..." : k;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const Json::exception& e) {
    error_ = "not valid JSON: " + Message(e.what());
    if (error_.find("at line") == std::string::npos) error_ += " (near byte " + std::to_string(position) + ")";
    location_ = Pointer(true);
    return false;
  }

  const std::string& Error() const { return error_; }
  const std::string& Location() const { return location_; }

 private:
  struct Frame {
    bool array = false;
    size_t started = 0;  // elements begun, for arrays
    std::string key;     // the last key, for objects
  };

  // The library prefixes its id ("[json.exception.parse_error.101] "); the
  // rest is the useful part, with the offending token cut short.
  std::string Message(std::string text) const {
    if (const size_t close = text.find("] "); text.rfind("[json.exception.", 0) == 0 && close != std::string::npos) {
      text.erase(0, close + 2);
    }
    const size_t cap = MESSAGE_ECHO_CHARS * 4;
    if (text.size() > cap) text = text.substr(0, cap) + "...";
    return text;
  }

  void BeginElement() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().started;
  }
  bool Value() {
    BeginElement();
    return true;
  }
  bool Open(bool array) {
    BeginElement();
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
      error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels; the file is refused";
      location_ = Pointer(false);
      return false;
    }
    frames_.push_back({array, 0, {}});
    return true;
  }
  bool Close() {
    if (!frames_.empty()) frames_.pop_back();
    return true;
  }

  // `pending`: the innermost array's next element has not begun (a scalar
  // that failed to parse), so it is the one named.
  std::string Pointer(bool pending) const {
    std::string out;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      const bool innermost = i + 1 == frames_.size();
      if (f.array) {
        size_t index = f.started;
        if (!(innermost && pending) && index > 0) --index;
        if (index == 0 && f.started == 0 && !(innermost && pending)) continue;
        out += "/" + std::to_string(index);
      } else if (!f.key.empty()) {
        out += "/" + f.key;
      }
    }
    return out.empty() ? "/" : out;
  }

  int maxDepth_;
  std::vector<Frame> frames_;
  std::string error_;
  std::string location_ = "/";
};

}  // namespace

JsonTextResult ParseJsonText(std::string_view text, const ContentLimits& limits) {
  JsonTextResult result;
  // A NUL byte never belongs in a JSON file (inside a string it must be
  // written \u0000); name it plainly rather than as an odd token.
  if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
    const size_t at = static_cast<size_t>(static_cast<const char*>(nul) - text.data());
    LocatingValidator before(limits.maxDepth);
    const bool complete = Json::sax_parse(text.substr(0, at), &before);
    result.location = complete ? "/" : before.Location();
    result.error = "a NUL byte at byte " + std::to_string(at) +
                   (complete ? ", after the end of the JSON" : ", inside the JSON") + "; the file is refused";
    return result;
  }
  LocatingValidator validator(limits.maxDepth);
  if (!Json::sax_parse(text, &validator)) {
    result.location = validator.Location();
    result.error = validator.Error();
    return result;
  }
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    result.error = "not valid JSON";
    return result;
  }
  result.json = std::move(parsed);
  return result;
}

}  // namespace Engine

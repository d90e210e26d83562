#pragma once
// Parses the text of a content file into JSON without ever throwing, and
// says where it broke as a JSON pointer rather than a byte offset alone:
// "/objects/3/position/0: number overflow parsing '1e400'". The nesting depth
// is bounded here, before any tree is built, because copying, printing or
// walking a tree nested thousands of levels deep recurses off the stack.
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentLimits.h"
#include "engine/core/Fields.h"

namespace Engine {

struct JsonTextResult {
  std::optional<Json> json;    // empty when the text was refused
  std::string location = "/";  // where it broke
  std::string error;
};

JsonTextResult ParseJsonText(std::string_view text, const ContentLimits& limits = DEFAULT_CONTENT_LIMITS);

}  // namespace Engine

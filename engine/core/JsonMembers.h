#pragma once
// Reads of JSON members that never throw. The JSON library throws when a
// member has another type than the one asked for (`value("name", "")` on
// {"name": 5}), and an uncaught throw ends the program. A content file is
// written by hand and may hold anything, so every reader that is not a Fields
// list reads members through these: a wrong type is reported at the member's
// location and the default is kept.
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace Engine {

// The member, or null when `object` is not an object or has no such member.
const Json* FindMember(const Json& object, std::string_view key);

// The member's text, or `fallback` when it is missing or not text. Silent:
// for places that report the shape as a whole ("a scene file is ...").
std::string StringOr(const Json& object, std::string_view key, std::string fallback);

// True when `object` is an object whose "kind" is the text `kind`.
bool IsKind(const Json& object, std::string_view kind);

// Reads a text member into `out`. A missing member keeps `out` and is not a
// problem; another type is reported at /key and keeps `out`. True when read.
bool ReadStringMember(const Json& object, std::string_view key, std::string& out, ReadContext& ctx);

// The member when it is a list. Null when it is missing (not a problem) or is
// something else (reported at /key).
const Json* ListMember(const Json& object, std::string_view key, ReadContext& ctx);

}  // namespace Engine

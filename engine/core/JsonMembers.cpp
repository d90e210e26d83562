/*
 * Looks up JSON members and checks their type before converting, so that a wrong type yields a
 * fallback, false or null instead of an exception. The other functions all go through FindMember,
 * and the two that take a ReadContext also report a wrong type.
 */
#include "engine/core/JsonMembers.h"

namespace Engine {

const Json* FindMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  // Points into object, so it is valid only while object lives unchanged.
  return it != object.end() ? &*it : nullptr;
}

std::string StringOr(const Json& object, std::string_view key, std::string fallback) {
  const Json* member = FindMember(object, key);
  return member != nullptr && member->is_string() ? member->get<std::string>() : std::move(fallback);
}

bool IsKind(const Json& object, std::string_view kind) {
  const Json* member = FindMember(object, "kind");
  return member != nullptr && member->is_string() && member->get_ref<const std::string&>() == kind;
}

bool ReadStringMember(const Json& object, std::string_view key, std::string& out, ReadContext& ctx) {
  const Json* member = FindMember(object, key);
  if (member == nullptr) return false;
  if (!member->is_string()) {
    // Push adds key to the reported location; without the matching Pop, later problems would be
    // reported under this key.
    ctx.Push(key);
    ctx.Problem("expected a string, got " + JsonTypeName(*member) + "; kept " + ExcerptText(out));
    ctx.Pop();
    return false;
  }
  out = member->get<std::string>();
  return true;
}

const Json* ListMember(const Json& object, std::string_view key, ReadContext& ctx) {
  const Json* member = FindMember(object, key);
  if (member == nullptr) return nullptr;
  if (!member->is_array()) {
    ctx.Push(key);
    ctx.Problem("expected a list, got " + JsonTypeName(*member) + "; ignored");
    ctx.Pop();
    return nullptr;
  }
  return member;
}

}  // namespace Engine

/*
 * Turns authored JSON into typed fields and reports what does not fit. A visitor looks up each
 * listed field by name, pushes that name on the context's path and calls the field's read
 * operation, so a problem found further down carries its location. References by id are queued
 * during reading and assigned by ResolveReferences, which has to run after the ids are defined.
 * The number, text, vector and colour readers leave a field unchanged when they refuse its value.
 */
#include "engine/core/Fields.h"

#include <algorithm>
#include <cstdlib>

#include "engine/content/AssetCatalog.h"
#include "engine/content/AssetStore.h"
#include "engine/content/ContentLimits.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {
// A message quotes authored text in places; past this it is cut.
constexpr size_t MAX_MESSAGE_CHARS = 400;
}  // namespace

std::string ExcerptText(std::string_view text) {
  const size_t cap = MESSAGE_ECHO_CHARS;
  if (text.size() <= cap) return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
  // The cut counts bytes and can split a UTF-8 character. The replace handler writes a substitute
  // for the broken tail, where the default strict handler would throw.
  const std::string cut = Json(std::string(text.substr(0, cap))).dump(-1, ' ', false, Json::error_handler_t::replace);
  return cut + "... (" + std::to_string(text.size()) + " characters)";
}

std::string Excerpt(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return ExcerptText(value.get_ref<const std::string&>());
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::binary: return "binary data";
    default: return value.dump();
  }
}

std::string JsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string " + Excerpt(value);
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number " + value.dump();
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    default: return "something else";
  }
}

std::string_view AssetNameKindLabel(AssetNameKind kind) {
  switch (kind) {
    case AssetNameKind::Sprite: return "sprite";
    case AssetNameKind::SpriteClip: return "animation clip";
    case AssetNameKind::Sound: return "sound";
    case AssetNameKind::FontFile: return "font file";
    case AssetNameKind::FontName: return "font";
    case AssetNameKind::None: break;
  }
  return "asset";
}

// ---------------------------------------------------------------- ReadContext

ReadContext::ReadContext(std::string file, AssetStore* assets, std::vector<ContentProblem>* problems)
    : file_(std::move(file)), assets_(assets), problems_(problems) {
  // ShareBudgetOf swaps this budget for the outer one, so a template's context then shows the file
  // the whole load began with.
  budget_->origin = file_;
}

// Joins the path with slashes: the segments "objects" and "0" give "/objects/0", and an empty path
// gives "/".
std::string ReadContext::Location() const {
  std::string out;
  for (const std::string& segment : path_) {
    out += '/';
    out += segment;
  }
  return out.empty() ? "/" : out;
}

void ReadContext::Push(std::string_view key) {
  const size_t cap = MESSAGE_ECHO_CHARS;
  if (key.size() <= cap) {
    path_.emplace_back(key);
  } else {
    path_.push_back(std::string(key.substr(0, cap)) + "...");
  }
}
void ReadContext::Push(size_t index) { path_.push_back(std::to_string(index)); }
void ReadContext::Pop() {
  if (!path_.empty()) path_.pop_back();
}

// Only ever shortens the path; a depth at or beyond the current one changes nothing.
void ReadContext::PopTo(size_t depth) {
  if (path_.size() > depth) path_.resize(depth);
}

void ReadContext::Problem(std::string message) { ProblemAt(Location(), std::move(message)); }

void ReadContext::ProblemAt(const std::string& location, std::string message) {
  ++problemCount_;
  if (message.size() > MAX_MESSAGE_CHARS) {
    message.resize(MAX_MESSAGE_CHARS);
    message += "...";
  }
  // Logged before the message is moved into the list below. The list is optional, but the log line
  // and the count are not.
  Log::Write(LogLevel::Warning, "content.problem", file_ + ":" + location + ": " + message);
  if (problems_ != nullptr) problems_->push_back({file_, location, std::move(message)});
}

// Without a catalog there is nothing to compare with, so the name passes unreported.
void ReadContext::CheckAssetName(AssetNameKind kind, const std::string& name) {
  if (name.empty() || kind == AssetNameKind::None || assets_ == nullptr || assets_->Catalog() == nullptr) return;
  if (auto missing = assets_->Catalog()->Missing(kind, name)) Problem(*missing);
}

// The location is taken now, because the path will have moved on by the time the reference is
// resolved. For a Ref field the callback holds the field's address, so the field must not move or
// die before then.
void ReadContext::DeferReference(std::string localId, std::string expected, Assign assign) {
  pending_.push_back({std::move(localId), std::move(expected), Location(), std::move(assign)});
}

void ReadContext::DefineId(const std::string& localId, Object* object) {
  if (localId.empty()) return;
  // emplace does not overwrite, so earlier references to a repeated id and later ones resolve to
  // the same first object.
  if (!ids_.emplace(localId, object).second) Problem("id \"" + localId + "\" is used twice; the first one is kept");
}

Object* ReadContext::FindId(const std::string& localId) const {
  auto it = ids_.find(localId);
  return it != ids_.end() ? it->second : nullptr;
}

void ReadContext::ResolveReferences() {
  // The list is moved out first, so a reference deferred from inside an assign callback cannot
  // disturb the loop; it waits for the next call.
  auto pending = std::move(pending_);
  pending_.clear();
  for (Pending& p : pending) {
    auto saved = std::move(path_);
    path_.clear();
    if (!p.location.empty() && p.location != "/") {
      // Rebuilds the path from the saved location, so that Problem names the place where the
      // reference was written. Starting at 1 skips the leading slash: "/objects/2" becomes
      // "objects" and "2".
      size_t start = 1;
      while (start <= p.location.size()) {
        const size_t end = p.location.find('/', start);
        path_.push_back(p.location.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
    }
    Object* target = FindId(p.id);
    if (target == nullptr) {
      Problem("reference to unknown id \"" + p.id + "\"; left empty");
    } else if (!p.assign(target)) {
      Problem("\"" + p.id + "\" is not a " + p.expected + "; left empty");
    }
    path_ = std::move(saved);
  }
}

// ---------------------------------------------------------------- visitors

JsonReadVisitor::JsonReadVisitor(const Json& object, ReadContext& ctx) : object_(object), ctx_(ctx) {}

void JsonReadVisitor::Visit(std::string_view name, void* field, const FieldOps& ops) {
  // Noted even when the JSON lacks the member, because ReportUnknown calls every member not in
  // this list unknown.
  seen_.emplace_back(name);
  if (!object_.is_object()) return;
  auto it = object_.find(std::string(name));
  if (it == object_.end()) return;
  ctx_.Push(name);
  ops.read(field, *it, ctx_);
  ctx_.Pop();
}

void JsonReadVisitor::ReportUnknown() {
  if (!object_.is_object()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (std::find(seen_.begin(), seen_.end(), it.key()) != seen_.end()) continue;
    ctx_.Push(it.key());
    ctx_.Problem("unknown field \"" + it.key() + "\"; ignored");
    ctx_.Pop();
  }
}

void JsonWriteVisitor::Visit(std::string_view name, void* field, const FieldOps& ops) {
  Json value;
  ops.write(field, value);
  out_[std::string(name)] = std::move(value);
}

// ---------------------------------------------------------------- traits

void FieldTraits<bool>::Read(bool& f, const Json& v, ReadContext& ctx) {
  if (!v.is_boolean()) {
    ctx.Problem(std::string("expected true or false, got ") + JsonTypeName(v) + "; kept " + (f ? "true" : "false"));
    return;
  }
  f = v.get<bool>();
}

void FieldTraits<std::string>::Read(std::string& f, const Json& v, ReadContext& ctx) {
  if (!v.is_string()) {
    ctx.Problem("expected a string, got " + JsonTypeName(v) + "; kept " + ExcerptText(f));
    return;
  }
  f = v.get<std::string>();
}

bool Detail::ToFloat(const Json& value, float& out) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  constexpr double MAX = static_cast<double>(std::numeric_limits<float>::max());
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too. The
  // test is made on the double, before narrowing, and `out` stays untouched on failure.
  if (!(v >= -MAX && v <= MAX)) return false;
  out = static_cast<float>(v);
  return true;
}

// Accepts from 2 to `count` numbers, where `count` is at most 4, the size of the local buffer.
// Items left out keep the caller's values: [5, 6] read into (1, 2, 3) gives (5, 6, 3).
bool Detail::ReadFloats(float* out, int count, const Json& v, ReadContext& ctx, const char* what) {
  if (!v.is_array() || v.size() < 2 || v.size() > static_cast<size_t>(count)) {
    ctx.Problem(std::string("expected ") + what + ", got " + JsonTypeName(v) + "; kept the default");
    return false;
  }
  // Items are read into a copy, so a bad one halfway through leaves `out` as it was instead of
  // half changed.
  float values[4] = {out[0], out[1], count > 2 ? out[2] : 0.0f, count > 3 ? out[3] : 0.0f};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!ToFloat(v[i], values[i])) {
      ctx.Problem(std::string("expected ") + what + ", item " + std::to_string(i) + " is " + JsonTypeName(v[i]) +
                  (v[i].is_number() ? ", out of range" : ""));
      return false;
    }
  }
  for (int i = 0; i < count; ++i) out[i] = values[i];
  return true;
}

void FieldTraits<Vec2>::Read(Vec2& f, const Json& v, ReadContext& ctx) {
  float values[2] = {f.x, f.y};
  if (Detail::ReadFloats(values, 2, v, ctx, "[x, y]")) f = {values[0], values[1]};
}

void FieldTraits<Vec3>::Read(Vec3& f, const Json& v, ReadContext& ctx) {
  float values[3] = {f.x, f.y, f.z};
  if (Detail::ReadFloats(values, 3, v, ctx, "[x, y] or [x, y, z]")) f = {values[0], values[1], values[2]};
}

void FieldTraits<Rect>::Read(Rect& f, const Json& v, ReadContext& ctx) {
  float values[4] = {f.x, f.y, f.width, f.height};
  // ReadFloats alone would accept two or three items, so the exact size is checked first.
  if (!v.is_array() || v.size() != 4) {
    ctx.Problem("expected [x, y, width, height], got " + JsonTypeName(v));
    return;
  }
  if (Detail::ReadFloats(values, 4, v, ctx, "[x, y, width, height]")) f = {values[0], values[1], values[2], values[3]};
}

namespace {
// Returns 0 to 15, with 'c' and 'C' both giving 12, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldTraits<Color>::Read(Color& f, const Json& v, ReadContext& ctx) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1, so the form without an alpha pair is opaque.
      float channels[4] = {0, 0, 0, 1};
      bool ok = true;
      // `i` stands just before each pair of digits, and i / 2 is its channel. For "#ff8000" it
      // takes 0, 2 and 4, giving 255, 128 and 0, each divided by 255. The two allowed lengths make
      // sure that i + 2 stays inside the string.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        if (ok) channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        f = {channels[0], channels[1], channels[2], channels[3]};
        return;
      }
    }
    ctx.Problem("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Excerpt(v) + "; kept the default");
    return;
  }
  // Alpha starts at 1 rather than at the field's own value, so a list without a fourth item ends
  // up opaque.
  float values[4] = {f.r, f.g, f.b, 1.0f};
  if (v.is_array() && v.size() == 3) {
    if (Detail::ReadFloats(values, 4, v, ctx, "[r, g, b, a]")) f = {values[0], values[1], values[2], 1.0f};
    return;
  }
  if (Detail::ReadFloats(values, 4, v, ctx, "[r, g, b, a]")) f = {values[0], values[1], values[2], values[3]};
}

void Detail::ReadObjectReference(const Json& v, ReadContext& ctx, std::string_view expected,
                                 const std::function<bool(Object*)>& accept) {
  // Tested before the single forms, since otherwise "ref" would win and "template" would be
  // dropped without a word.
  if (v.is_object() && v.contains("ref") && v.contains("template")) {
    ctx.Problem("a reference takes \"ref\" or \"template\", not both; left empty");
    return;
  }
  if (v.is_object() && v.contains("ref") && v["ref"].is_string()) {
    // The id may be defined further on in the file, so `accept` is queued instead of called. A
    // template is loaded at once, and its `accept` runs before this returns.
    ctx.DeferReference(v["ref"].get<std::string>(), std::string(expected), accept);
    return;
  }
  if (v.is_object() && v.contains("template") && v["template"].is_string()) {
    if (ctx.Assets() == nullptr) {
      ctx.Problem("templates cannot be referenced here");
      return;
    }
    GameObject* root = ctx.Assets()->LoadTemplate(v["template"].get<std::string>(), &ctx);
    if (root == nullptr) return;  // the store reported it
    if (!accept(root)) {
      ctx.Problem("template " + Excerpt(v["template"]) + " has no " + std::string(expected) + "; left empty");
    }
    return;
  }
  ctx.Problem("expected {\"ref\": id} or {\"template\": path}, got " + JsonTypeName(v) + "; left empty");
}

}  // namespace Engine

namespace Engine {

namespace {
// The kind is a template parameter because FieldOps::read is a plain function pointer and cannot
// carry a captured value.
template <AssetNameKind KIND>
void ReadAssetName(void* field, const Json& v, ReadContext& ctx) {
  auto& name = *static_cast<std::string*>(field);
  FieldTraits<std::string>::Read(name, v, ctx);
  // When the value is not a string, the field still holds its earlier text and the type problem
  // has been reported; checking that text would blame a name the file never gave.
  if (v.is_string()) ctx.CheckAssetName(KIND, name);
}
template <AssetNameKind KIND>
const FieldOps& AssetNameOpsOf() {
  // Starts from the plain string operations and replaces only the read and the kind, so writing
  // and cloning work as for any text. Being static, it outlives the collectors that keep its
  // address.
  static const FieldOps ops = [] {
    FieldOps o = FieldOpsOf<std::string>();
    o.read = &ReadAssetName<KIND>;
    o.names = KIND;
    return o;
  }();
  return ops;
}
}  // namespace

// Maps a kind known at run time to the matching template instance; None falls through to plain
// text with no name check.
const FieldOps& AssetNameOps(AssetNameKind kind) {
  switch (kind) {
    case AssetNameKind::Sprite: return AssetNameOpsOf<AssetNameKind::Sprite>();
    case AssetNameKind::SpriteClip: return AssetNameOpsOf<AssetNameKind::SpriteClip>();
    case AssetNameKind::Sound: return AssetNameOpsOf<AssetNameKind::Sound>();
    case AssetNameKind::FontFile: return AssetNameOpsOf<AssetNameKind::FontFile>();
    case AssetNameKind::FontName: return AssetNameOpsOf<AssetNameKind::FontName>();
    case AssetNameKind::None: break;
  }
  return FieldOpsOf<std::string>();
}

}  // namespace Engine

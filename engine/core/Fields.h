#pragma once
// Authored fields. A component or data asset lists its fields once:
//
//   void Fields(Engine::FieldVisitor& v) override {
//     v("speed", speed);          // float
//     v("target", target);        // Ref<GameObject>
//     v("levels", levels);        // std::vector<SomeLevel>, SomeLevel has its own Fields
//   }
//
// The same list serves content loading, writing, cloning (Instantiate) and the
// content validator. A field type is supported through FieldTraits<T>;
// modules add their own types (sprites, clips) by specialising it.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Engine {

using Json = nlohmann::json;
class AssetStore;
class GameObject;
struct ComponentType;

// One problem found in a content file.
struct ContentProblem {
  std::string file;      // path relative to the content root
  std::string location;  // JSON pointer, "/objects/0/components/1/fields/speed"
  std::string message;
};

// What a text field names outside the file it is in. The build makes most
// of these (the atlas, the sounds), the system holds font files and the font
// table names fonts, so only content check, which is told where they all
// are, looks them up.
enum class AssetNameKind : uint8_t { None, Sprite, SpriteClip, Sound, FontFile, FontName };
std::string_view AssetNameKindLabel(AssetNameKind kind);  // "sprite", "animation clip", ...

// What one load has spent so far. A load and the loads of every template it
// uses share one, so that templates fanning out into each other are bounded
// as a whole.
struct LoadBudget {
  std::string origin;          // the file the load began with
  size_t objects = 0;          // objects built, template clones included
  int depth = 0;               // levels of objects above the one being read
  int deepest = 0;             // the most levels reached, for the depth of a template
  size_t refusals = 0;           // objects or templates left out for a limit
  bool objectsReported = false;  // each limit is reported once per load
  bool depthReported = false;
};

// Reading state: where we are (for messages), what was found wrong, and the
// references to resolve once the whole file has been read.
class ReadContext {
 public:
  ReadContext(std::string file, AssetStore* assets, std::vector<ContentProblem>* problems);

  const std::string& File() const { return file_; }
  AssetStore* Assets() const { return assets_; }
  std::string Location() const;
  // Keys are authored; a long one is cut short in locations.
  void Push(std::string_view key);
  void Push(size_t index);
  void Pop();
  // The nesting of Push calls, so a caller can return to it after a failure.
  size_t Depth() const { return path_.size(); }
  void PopTo(size_t depth);
  // Logs "file:location: message" as a warning and records it. A very long
  // message (it may quote authored text) is cut short.
  void Problem(std::string message);
  // The same at a location given as a JSON pointer ("/objects/2").
  void ProblemAt(const std::string& location, std::string message);
  int ProblemCount() const { return problemCount_; }

  LoadBudget& Budget() { return *budget_; }
  const LoadBudget& Budget() const { return *budget_; }
  // Counts this file's objects against `outer`'s load (a template used by a scene).
  void ShareBudgetOf(const ReadContext& outer) { budget_ = outer.budget_; }

  // Reports `name` when content check was given the built assets and it is
  // not among them. Empty names mean "none" and pass.
  void CheckAssetName(AssetNameKind kind, const std::string& name);

  // A reference by local id, resolved by ResolveReferences().
  using Assign = std::function<bool(Object*)>;  // false: the target has the wrong type
  void DeferReference(std::string localId, std::string expected, Assign assign);
  void DefineId(const std::string& localId, Object* object);
  Object* FindId(const std::string& localId) const;
  void ResolveReferences();

 private:
  struct Pending {
    std::string id;
    std::string expected;
    std::string location;
    Assign assign;
  };
  std::string file_;
  AssetStore* assets_ = nullptr;
  std::vector<ContentProblem>* problems_ = nullptr;
  std::vector<std::string> path_;
  std::vector<Pending> pending_;
  std::unordered_map<std::string, Object*> ids_;
  int problemCount_ = 0;
  std::shared_ptr<LoadBudget> budget_ = std::make_shared<LoadBudget>();
};

// Cloning state: originals mapped to their copies, so that references inside
// a copied tree point into the copy.
class CloneContext {
 public:
  void Map(const Object* original, Object* copy) { map_[original] = copy; }
  Object* Remap(Object* original) const {
    auto it = map_.find(original);
    return it != map_.end() ? it->second : original;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

struct FieldOps {
  std::string_view typeName;
  void (*read)(void* field, const Json& value, ReadContext& ctx);
  void (*write)(const void* field, Json& out);
  void (*copy)(void* dst, const void* src, CloneContext& ctx);
  AssetNameKind names = AssetNameKind::None;  // a text field naming a built asset
};

// A text field's operations when it names a built asset of `kind`.
const FieldOps& AssetNameOps(AssetNameKind kind);

template <class T, class Enable = void>
struct FieldTraits;  // specialise: NAME, Read(T&, const Json&, ReadContext&), Write(const T&, Json&), Copy

template <class T>
const FieldOps& FieldOpsOf();

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, void* field, const FieldOps& ops) = 0;
  template <class T>
  void operator()(std::string_view name, T& field) {
    Visit(name, &field, FieldOpsOf<T>());
  }
  // A text field that names a sprite, a clip, a sound or a font file:
  //   v("sprite", sprite, AssetNameKind::Sprite);
  void operator()(std::string_view name, std::string& field, AssetNameKind kind) {
    Visit(name, &field, AssetNameOps(kind));
  }
};

// Reads a JSON object's members into the visited fields; reports unknown
// members and wrong types. Missing members keep their defaults.
class JsonReadVisitor final : public FieldVisitor {
 public:
  JsonReadVisitor(const Json& object, ReadContext& ctx);
  JsonReadVisitor(Json&&, ReadContext&) = delete;  // it keeps a reference: no temporaries
  void Visit(std::string_view name, void* field, const FieldOps& ops) override;
  void ReportUnknown();  // call after the visit

 private:
  const Json& object_;
  ReadContext& ctx_;
  std::vector<std::string> seen_;
};

class JsonWriteVisitor final : public FieldVisitor {
 public:
  explicit JsonWriteVisitor(Json& out) : out_(out) {}
  void Visit(std::string_view name, void* field, const FieldOps& ops) override;

 private:
  Json& out_;
};

// Gathers the fields in order (for pairwise copies and the validator).
class FieldCollector final : public FieldVisitor {
 public:
  struct Entry {
    std::string name;
    void* field;
    const FieldOps* ops;
  };
  void Visit(std::string_view name, void* field, const FieldOps& ops) override {
    entries.push_back({std::string(name), field, &ops});
  }
  std::vector<Entry> entries;
};

// Copies every field of `src` into `dst` (same type) through their Fields lists.
template <class T>
void CopyFields(T& dst, T& src, CloneContext& ctx) {
  FieldCollector a, b;
  dst.Fields(a);
  src.Fields(b);
  for (size_t i = 0; i < a.entries.size() && i < b.entries.size(); ++i) {
    a.entries[i].ops->copy(a.entries[i].field, b.entries[i].field, ctx);
  }
}

// "a string \"Hit\"", "a number 3", "a list": what a value is, for messages.
std::string JsonTypeName(const Json& value);
// A value as it may be repeated in a message: strings quoted and cut to a
// short prefix, numbers as written, containers by their type only.
std::string Excerpt(const Json& value);
std::string ExcerptText(std::string_view text);  // quoted and cut

// ---------------------------------------------------------------- enums

// Specialise to give an enum its authored names:
//   template <> struct EnumNames<DropType> {
//     static constexpr std::pair<std::string_view, int> VALUES[] = {{"Gem", 0}, {"Coin", 1}};
//   };
template <class E>
struct EnumNames;

// ---------------------------------------------------------------- traits

namespace Detail {
template <class T>
void ReadNumber(T& field, const Json& value, ReadContext& ctx) {
  if (!value.is_number()) {
    ctx.Problem("expected a number, got " + JsonTypeName(value) + "; kept " + std::to_string(field));
    return;
  }
  if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) {
      ctx.Problem("expected a whole number, got " + value.dump() + "; kept " + std::to_string(field));
      return;
    }
    if constexpr (std::is_signed_v<T>) {
      const auto v = value.get<int64_t>();
      if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        ctx.Problem("number " + value.dump() + " is out of range; kept " + std::to_string(field));
        return;
      }
      if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) || v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        ctx.Problem("number " + value.dump() + " is out of range; kept " + std::to_string(field));
        return;
      }
      field = static_cast<T>(v);
    } else {
      if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() < 0) {
        ctx.Problem("number " + value.dump() + " must not be negative; kept " + std::to_string(field));
        return;
      }
      const auto v = value.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
        ctx.Problem("number " + value.dump() + " is out of range; kept " + std::to_string(field));
        return;
      }
      field = static_cast<T>(v);
    }
  } else {
    const double v = value.get<double>();
    // Converting a double beyond the float's range is undefined behaviour.
    if (!(v >= -static_cast<double>(std::numeric_limits<T>::max()) && v <= static_cast<double>(std::numeric_limits<T>::max()))) {
      ctx.Problem("number " + value.dump() + " is out of range; kept " + std::to_string(field));
      return;
    }
    field = static_cast<T>(v);
  }
}
// A JSON number as a float, or false when it is not one or is beyond the float's range.
bool ToFloat(const Json& value, float& out);
bool ReadFloats(float* out, int count, const Json& value, ReadContext& ctx, const char* what);
}  // namespace Detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr std::string_view NAME = std::is_integral_v<T> ? "int" : "float";
  static void Read(T& f, const Json& v, ReadContext& ctx) { Detail::ReadNumber(f, v, ctx); }
  static void Write(const T& f, Json& out) { out = f; }
  static void Copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<bool> {
  static constexpr std::string_view NAME = "bool";
  static void Read(bool& f, const Json& v, ReadContext& ctx);
  static void Write(const bool& f, Json& out) { out = f; }
  static void Copy(bool& d, const bool& s, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static constexpr std::string_view NAME = "string";
  static void Read(std::string& f, const Json& v, ReadContext& ctx);
  static void Write(const std::string& f, Json& out) { out = f; }
  static void Copy(std::string& d, const std::string& s, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Vec2> {
  static constexpr std::string_view NAME = "vector2";
  static void Read(Vec2& f, const Json& v, ReadContext& ctx);
  static void Write(const Vec2& f, Json& out) { out = Json::array({f.x, f.y}); }
  static void Copy(Vec2& d, const Vec2& s, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Vec3> {
  static constexpr std::string_view NAME = "vector3";
  static void Read(Vec3& f, const Json& v, ReadContext& ctx);
  static void Write(const Vec3& f, Json& out) { out = Json::array({f.x, f.y, f.z}); }
  static void Copy(Vec3& d, const Vec3& s, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Color> {
  static constexpr std::string_view NAME = "color";
  static void Read(Color& f, const Json& v, ReadContext& ctx);  // [r,g,b,a] in 0..1 or "#rrggbb[aa]"
  static void Write(const Color& f, Json& out) { out = Json::array({f.r, f.g, f.b, f.a}); }
  static void Copy(Color& d, const Color& s, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Rect> {
  static constexpr std::string_view NAME = "rect";
  static void Read(Rect& f, const Json& v, ReadContext& ctx);  // [x, y, width, height]
  static void Write(const Rect& f, Json& out) { out = Json::array({f.x, f.y, f.width, f.height}); }
  static void Copy(Rect& d, const Rect& s, CloneContext&) { d = s; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr std::string_view NAME = "enum";
  static void Read(E& f, const Json& v, ReadContext& ctx) {
    using U = std::underlying_type_t<E>;
    if constexpr (requires { EnumNames<E>::VALUES; }) {
      if (v.is_string()) {
        for (const auto& [name, value] : EnumNames<E>::VALUES) {
          if (name == v.get<std::string>()) {
            f = static_cast<E>(value);
            return;
          }
        }
        ctx.Problem("unknown value " + Excerpt(v) + "; kept " + std::to_string(static_cast<int64_t>(f)));
        return;
      }
      if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        for (const auto& [name, value] : EnumNames<E>::VALUES) {
          if (value == n) {
            f = static_cast<E>(value);
            return;
          }
        }
        ctx.Problem("enum value " + v.dump() + " is out of range; kept " + std::to_string(static_cast<int64_t>(f)));
        return;
      }
      ctx.Problem("expected a name or number, got " + JsonTypeName(v));
    } else {
      U raw = static_cast<U>(f);
      Detail::ReadNumber(raw, v, ctx);
      f = static_cast<E>(raw);
    }
  }
  static void Write(const E& f, Json& out) {
    if constexpr (requires { EnumNames<E>::VALUES; }) {
      for (const auto& [name, value] : EnumNames<E>::VALUES) {
        if (value == static_cast<int64_t>(f)) {
          out = std::string(name);
          return;
        }
      }
    }
    out = static_cast<int64_t>(f);
  }
  static void Copy(E& d, const E& s, CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr std::string_view NAME = "list";
  static void Read(std::vector<T>& f, const Json& v, ReadContext& ctx) {
    if (!v.is_array()) {
      ctx.Problem("expected a list, got " + JsonTypeName(v) + "; kept " + std::to_string(f.size()) + " items");
      return;
    }
    // Sized first so that deferred references keep pointing at live elements.
    f.clear();
    f.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.Push(i);
      FieldTraits<T>::Read(f[i], v[i], ctx);
      ctx.Pop();
    }
  }
  static void Write(const std::vector<T>& f, Json& out) {
    out = Json::array();
    for (const T& item : f) {
      Json j;
      FieldTraits<T>::Write(item, j);
      out.push_back(std::move(j));
    }
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& ctx) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], ctx);
  }
};

// A plain struct with its own Fields list nests as a JSON object.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && requires(T& t, FieldVisitor& v) { t.Fields(v); } &&
                                       !std::is_base_of_v<Object, T>>> {
  static constexpr std::string_view NAME = "object";
  static void Read(T& f, const Json& v, ReadContext& ctx) {
    if (!v.is_object()) {
      ctx.Problem("expected an object, got " + JsonTypeName(v));
      return;
    }
    JsonReadVisitor reader(v, ctx);
    f.Fields(reader);
    reader.ReportUnknown();
  }
  static void Write(const T& f, Json& out) {
    out = Json::object();
    JsonWriteVisitor writer(out);
    const_cast<T&>(f).Fields(writer);
  }
  static void Copy(T& d, const T& s, CloneContext& ctx) { CopyFields(d, const_cast<T&>(s), ctx); }
};

namespace Detail {
// Resolves {"ref": id}, {"template": path} and {"template": path, "component": type}.
// `accept` stores the target and says whether its type fits.
void ReadObjectReference(const Json& v, ReadContext& ctx, std::string_view expected,
                         const std::function<bool(Object*)>& accept);
}  // namespace Detail

template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr std::string_view NAME = "reference";
  static void Read(Ref<T>& f, const Json& v, ReadContext& ctx) {
    if (v.is_null()) {
      f.Reset();
      return;
    }
    Ref<T>* slot = &f;
    Detail::ReadObjectReference(v, ctx, TypeLabel(), [slot](Object* target) { return AssignTo(*slot, target); });
  }
  static void Write(const Ref<T>&, Json& out) { out = nullptr; }
  static void Copy(Ref<T>& d, const Ref<T>& s, CloneContext& ctx) {
    T* original = s.Get();
    if (original == nullptr) {
      d.Reset();
      return;
    }
    Object* o;
    if constexpr (std::is_base_of_v<Object, T>) {
      o = original;
    } else {
      o = dynamic_cast<Object*>(original);
    }
    d = Ref<T>(Cast(ctx.Remap(o)));
  }

 private:
  static std::string_view TypeLabel();
  static T* Cast(Object* o);
  static bool AssignTo(Ref<T>& slot, Object* target);
};

template <class T>
const FieldOps& FieldOpsOf() {
  using Traits = FieldTraits<T>;
  static const FieldOps ops{
      Traits::NAME,
      [](void* f, const Json& v, ReadContext& ctx) { Traits::Read(*static_cast<T*>(f), v, ctx); },
      [](const void* f, Json& out) { Traits::Write(*static_cast<const T*>(f), out); },
      [](void* d, const void* s, CloneContext& ctx) { Traits::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), ctx); },
  };
  return ops;
}

}  // namespace Engine

#include "engine/core/FieldsRef.inl"

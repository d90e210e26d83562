/*
 * One Members list drives three visitors: WriteVisitor builds a JSON tree, TextWriteVisitor
 * appends the same content as text, and ReadVisitor fills fields from JSON. Each passes a field to
 * a function template (ToValue, AppendText, FromValue) that picks a branch by type at compile
 * time. The branch for nested records starts a new visitor, so visitors and templates call each
 * other down the structure. A new member type needs a branch in all three templates, and the two
 * writers must stay in agreement.
 */
#pragma once
// Turns a record's `Members` list into ordered JSON and back. Records write
//
//   template <class V> void Members(V& v) { v("amount", amount); }
//
// and derive from Record<Self> for ToJson/FromJson. Supported member types:
// int32, float, bool, enums over int32, and optional arrays of int32 or of
// nested records that have their own Members list (absent stays absent).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/save/ISave.h"

namespace Brannoch::Save {

namespace Detail {

// Floats go out as their shortest decimal form ("0.1", not 0.10000000149011612).
inline double ShortestFloat(float f) {
  if (!std::isfinite(f)) return 0.0;  // JSON has no NaN or infinity
  char buffer[32];
  // The shortest digits that read back as the same float are parsed again as a double, so 0.1f
  // becomes the double written as 0.1.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  if (ec != std::errc()) return static_cast<double>(f);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

// Declared ahead because WriteVisitor calls ToValue, and ToValue creates a WriteVisitor for nested
// records.
template <class T>
Json ToValue(const T& v);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

class WriteVisitor {
 public:
  explicit WriteVisitor(Json& out) : out_(out) {}
  template <class T>
  void operator()(const char* name, const T& field) {
    // An optional is recognised by having has_value(), so the check happens at compile time and
    // plain fields never need that method.
    if constexpr (requires { field.has_value(); }) {
      if (!field.has_value()) return;  // absent arrays are not written
      out_[name] = ToValue(*field);
    } else {
      out_[name] = ToValue(field);
    }
  }

 private:
  Json& out_;
};

template <class T>
Json ToValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v;
  } else if constexpr (std::is_same_v<T, float>) {
    return ShortestFloat(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int32_t>(v);
  } else if constexpr (std::is_integral_v<T>) {
    return v;
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : v) array.push_back(ToValue(item));
    return array;
  } else {
    Json object = Json::object();
    WriteVisitor w(object);
    const_cast<T&>(v).Members(w);  // Members only reads through a WriteVisitor
    return object;
  }
}

// Compact JSON text, the same characters as ToValue(...).dump(): no spaces,
// members in order, floats formatted by the JSON library itself.
template <class T>
void AppendText(std::string& out, const T& v);

class TextWriteVisitor {
 public:
  explicit TextWriteVisitor(std::string& out) : out_(out) {}
  template <class T>
  void operator()(const char* name, const T& field) {
    if constexpr (requires { field.has_value(); }) {
      if (!field.has_value()) return;
      Key(name);
      AppendText(out_, *field);
    } else {
      Key(name);
      AppendText(out_, field);
    }
  }

 private:
  void Key(const char* name) {  // member names are plain identifiers: nothing to escape
    // first_ changes only here, and an absent optional returns before reaching Key, so a skipped
    // leading member leaves no stray comma.
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += name;
    out_ += "\":";
  }
  std::string& out_;
  bool first_ = true;
};

template <class T>
void AppendText(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_same_v<T, float>) {
    // Goes through the library's own dump so that the digits match those of ToJson.
    out += Json(ShortestFloat(v)).dump();
  } else if constexpr (std::is_same_v<T, std::string>) {
    out += Json(v).dump();  // quoted and escaped
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    // The longest int32, -2147483648, takes 11 characters.
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int32_t>(v));
    out.append(buffer, ec == std::errc() ? end : buffer);
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
      if (i != 0) out += ',';
      AppendText(out, v[i]);
    }
    out += ']';
  } else {
    out += '{';
    TextWriteVisitor w(out);
    const_cast<T&>(v).Members(w);  // Members only reads through a TextWriteVisitor
    out += '}';
  }
}

class ReadVisitor;

template <class T>
bool FromValue(const Json& j, T& out, std::string& problems, const std::string& where);

class ReadVisitor {
 public:
  ReadVisitor(const Json& in, std::string& problems, std::string prefix)
      : in_(in), problems_(problems), prefix_(std::move(prefix)) {}
  template <class T>
  void operator()(const char* name, T& field) {
    auto it = in_.find(name);
    if (it == in_.end()) return;
    // The path names the member in messages: prefix "savedAbilities/2/" and name "level" give
    // "savedAbilities/2/level".
    const std::string where = prefix_ + name;
    if constexpr (requires { field.has_value(); }) {
      // Null empties an optional. For other fields it goes on to FromValue, which reports it as a
      // wrong type.
      if (it->is_null()) {
        field.reset();
        return;
      }
      // Parsed into a temporary, so a failed read leaves the field's earlier content in place.
      typename T::value_type value{};
      if (FromValue(*it, value, problems_, where)) field = std::move(value);
    } else {
      // Starts from the current value, so a nested record keeps its own values for members the
      // JSON lacks.
      T value = field;
      if (FromValue(*it, value, problems_, where)) field = value;
    }
  }

 private:
  const Json& in_;
  std::string& problems_;
  std::string prefix_;
};

template <class T>
bool FromValue(const Json& j, T& out, std::string& problems, const std::string& where) {
  // Returns false so that a branch can report and fail in one statement; a text "x" for amount
  // adds: amount: expected a whole number, got "x"; and so on for further members.
  auto wrong = [&](const char* expected) {
    problems += where + ": expected " + expected + ", got " + j.dump() + "; ";
    return false;
  };
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return wrong("true or false");
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    if (!j.is_number()) return wrong("a number");
    const double d = j.get<double>();
    // Checked before the cast, since converting a double beyond float's range is undefined
    // behaviour.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return wrong("a number in float range");
    out = static_cast<float>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return wrong("a text");
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    // A number written as 3.0 is stored as floating point and is refused here.
    if (!j.is_number_integer()) return wrong("a whole number");
    // The library keeps signed and unsigned integers apart. Each is compared in its own type,
    // because an unsigned value above the int64 maximum could look negative if read as signed.
    // 2147483648 is refused, 2147483647 passes.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                               : (j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX)) {
      return wrong("a 32-bit whole number");
    }
    out = static_cast<T>(static_cast<int32_t>(j.get<int64_t>()));
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return wrong("an array");
    T items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      typename T::value_type item{};
      // One element of the wrong type rejects the whole array; out is untouched because items is
      // assigned only after the loop.
      if (!FromValue(j[i], item, problems, where + "/" + std::to_string(i))) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else {
    if (!j.is_object()) return wrong("an object");
    // Faulty members are reported by the nested visitor and keep their values, yet the result is
    // still true. An ability entry whose level is a text therefore stays in its array with level
    // 0.
    ReadVisitor r(j, problems, where + "/");
    out.Members(r);
    return true;
  }
}

}  // namespace Detail

// Base of every record: ToJson/FromJson from the record's Members list.
template <class Self>
class Record : public ISave {
 public:
  // Sees only the persisted fields, so changes held in a working form appear only after Flush.
  Json ToJson() const override {
    Json out = Json::object();
    Detail::WriteVisitor w(out);
    // Members is non-const because ReadVisitor assigns through the same list, so writing has to
    // cast const away.
    const_cast<Self&>(static_cast<const Self&>(*this)).Members(w);
    return out;
  }
  void FromJson(const Json& json, std::string& problems) override {
    // Anything but an object leaves the whole record as it was.
    if (!json.is_object()) {
      problems += "expected a JSON object, got " + json.dump() + "; ";
      return;
    }
    Detail::ReadVisitor r(json, problems, "");
    static_cast<Self&>(*this).Members(r);
  }
  std::string ToJsonText() const override {
    std::string out;
    out.reserve(64);
    // The cast to Self matters: Members is defined on the derived record, and AppendText chooses
    // its branch by the static type.
    Detail::AppendText(out, static_cast<const Self&>(*this));
    return out;
  }
  std::string_view TypeName() const override { return Self::TYPE_NAME; }
};

}  // namespace Brannoch::Save

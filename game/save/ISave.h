#pragma once
// Every record of the save database implements ISave. A record keeps its
// persisted fields as plain members listed once in `Members` (in declaration
// order, which is the order of its JSON members), and may keep a working
// form (a list, a map) that Flush copies into those fields.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Brannoch::Save {

using Json = nlohmann::ordered_json;

class ISave {
 public:
  virtual ~ISave() = default;
  // Called just before the record is turned into JSON.
  virtual void Flush() = 0;
  virtual Json ToJson() const = 0;
  // ToJson().dump(), written straight to text: what a save does for every
  // live record, so it skips building the JSON tree.
  virtual std::string ToJsonText() const { return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace); }
  // Reads the members present: a missing member keeps its default, an unknown
  // one is ignored, a wrongly typed one keeps its default and is named in
  // `problems` ("member: why; ").
  virtual void FromJson(const Json& json, std::string& problems) = 0;
  virtual std::string_view TypeName() const = 0;
};

// What the save database needs to know of a record type without templates:
// its name (for messages), how to make a default one, and how to recognise one.
struct RecordKind {
  std::string_view name;
  std::unique_ptr<ISave> (*create)() = nullptr;
  bool (*isA)(const ISave&) = nullptr;
};

template <class T>
const RecordKind& RecordKindOf() {
  static const RecordKind kind{
      T::TYPE_NAME,
      []() -> std::unique_ptr<ISave> { return std::make_unique<T>(); },
      [](const ISave& s) { return dynamic_cast<const T*>(&s) != nullptr; },
  };
  return kind;
}

}  // namespace Brannoch::Save

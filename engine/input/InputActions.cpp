/*
 * Turns the state of the input devices into named actions, and reads those actions from JSON.
 * FromJson builds maps of actions with bindings, whose path texts Resolve parses into controls
 * ahead of time. Evaluate then compares an enabled action's bindings, takes the strongest value
 * and derives the pressed state and the performed event from it. Overrides sit beside the authored
 * paths and win while not empty, so they can be saved, loaded and cleared without touching the
 * authored set.
 */
#include "engine/input/InputActions.h"

#include <cmath>

#include "engine/core/JsonMembers.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

float LengthSq(Vec2 v) { return v.x * v.x + v.y * v.y; }

std::optional<InputActionType> ParseType(const std::string& s) {
  if (s == "Button") return InputActionType::Button;
  if (s == "Value") return InputActionType::Value;
  if (s == "PassThrough") return InputActionType::PassThrough;
  return std::nullopt;
}

std::optional<InputValueType> ParseValueType(const std::string& s) {
  if (s == "Button") return InputValueType::Button;
  if (s == "Vector2") return InputValueType::Vector2;
  return std::nullopt;
}

// Points into b itself, so the caller can write through the result. An unknown part, the empty one
// included, gives null.
std::string* Part(InputBinding& b, std::string_view part, bool overridden) {
  if (part == "up") return overridden ? &b.overrideUp : &b.up;
  if (part == "down") return overridden ? &b.overrideDown : &b.down;
  if (part == "left") return overridden ? &b.overrideLeft : &b.left;
  if (part == "right") return overridden ? &b.overrideRight : &b.right;
  return nullptr;
}

// An empty override means there is none, so clearing the text and resolving again brings the
// authored path back.
const std::string& Effective(const std::string& authored, const std::string& overridden) {
  return overridden.empty() ? authored : overridden;
}

InputControl Resolved(const std::string& path) { return ParseControl(path).value_or(InputControl{}); }

Vec2 CompositeValue(const InputDevices& d, const InputBinding& b) {
  const float up = ReadControl(d, b.upControl).x;
  const float down = ReadControl(d, b.downControl).x;
  const float left = ReadControl(d, b.leftControl).x;
  const float right = ReadControl(d, b.rightControl).x;
  Vec2 v{right - left, up - down};
  // Diagonals are as fast as straight lines.
  const float length = std::sqrt(LengthSq(v));
  // The limit keeps a zero vector, such as left and right held together, from being divided. Up
  // and right give (1, 1) of length 1.41, scaled to about (0.71, 0.71); a lone part reading 0.4 is
  // likewise raised to 1.
  if (length > 1e-6f) v = {v.x / length, v.y / length};
  return v;
}

// Reads the fields of one binding; false (with problems reported) when unusable.
bool ReadBinding(const Json& j, InputBinding& b, ReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Problem("a binding must be an object, got " + JsonTypeName(j));
    return false;
  }
  ReadStringMember(j, "group", b.group, ctx);
  bool ok = true;
  // Notes a failure and goes on, so a composite with several bad parts has each of them reported
  // in one pass.
  auto control = [&](const char* key, std::string& out) {
    ctx.Push(key);
    if (!j.contains(key) || !j[key].is_string()) {
      ctx.Problem(std::string("expected a control path string for \"") + key + "\"");
      ok = false;
    } else {
      out = j[key].get<std::string>();
      if (!IsKnownControlPath(out)) {
        ctx.Problem("unknown control path \"" + out + "\"");
        ok = false;
      }
    }
    ctx.Pop();
  };
  if (j.contains("composite")) {
    if (j["composite"] != "2DVector") {
      ctx.Push("composite");
      ctx.Problem("unknown composite " + Excerpt(j["composite"]) + "; only \"2DVector\" exists");
      ctx.Pop();
      return false;
    }
    b.composite = true;
    control("up", b.up);
    control("down", b.down);
    control("left", b.left);
    control("right", b.right);
  } else {
    control("path", b.path);
  }
  return ok;
}

}  // namespace

// Evaluate reads these parsed controls and not the texts, so this has to run after a change to a
// path or an override.
void InputBinding::Resolve() {
  control = Resolved(EffectivePath());
  upControl = Resolved(Effective(up, overrideUp));
  downControl = Resolved(Effective(down, overrideDown));
  leftControl = Resolved(Effective(left, overrideLeft));
  rightControl = Resolved(Effective(right, overrideRight));
}

void InputAction::Reset() {
  value_ = {};
  pressed_ = false;
  performedThisFrame_ = false;
}

void InputAction::Evaluate(const InputDevices& devices) {
  performedThisFrame_ = false;
  if (!enabled_) {
    Reset();
    return;
  }
  Vec2 best;
  bool pressedAnew = false;  // released and pressed again between two frames
  for (const InputBinding& b : bindings) {
    const Vec2 v = b.composite ? CompositeValue(devices, b) : ReadControl(devices, b.control);
    // The longest value wins, and the first binding wins a tie. Values are not added, so stick and
    // keys together do not go faster.
    if (LengthSq(v) > LengthSq(best)) best = v;
    if (!b.composite && PressedThisFrame(devices, b.control)) pressedAnew = true;
  }
  if (valueType == InputValueType::Button) best = {std::sqrt(LengthSq(best)), 0.0f};
  const bool wasPressed = pressed_;
  const Vec2 previous = value_;
  value_ = best;
  // A button is down from 0.5 up, so 0.4 does not count; a vector counts as pressed as soon as it
  // is not zero.
  pressed_ = valueType == InputValueType::Button ? value_.x >= 0.5f : LengthSq(value_) > 0.0f;
  const bool changed = value_.x != previous.x || value_.y != previous.y;
  switch (type) {
    case InputActionType::Button:
      // Fires once for a press and not while held. pressedAnew catches a release and new press
      // between two frames, when pressed_ is true before and after.
      performedThisFrame_ = pressed_ && (!wasPressed || pressedAnew);
      break;
    // Falling back to zero changes the value but is no longer pressed, so Value stays silent on
    // release while PassThrough reports it.
    case InputActionType::Value: performedThisFrame_ = changed && pressed_; break;
    case InputActionType::PassThrough: performedThisFrame_ = changed; break;
  }
  // Raised after the state is written, so a listener reading the action sees this frame's values.
  if (performedThisFrame_) performed.Raise(*this);
}

InputAction* InputActionMap::FindAction(std::string_view actionName) const {
  for (const auto& a : actions) {
    if (a->name == actionName) return a.get();
  }
  return nullptr;
}

// Values stay as they are until the next Evaluate. A button held through Disable and Enable then
// counts as a new press, since Disable forgot the old one.
void InputActionMap::Enable() {
  enabled_ = true;
  for (auto& a : actions) a->enabled_ = true;
}

// Resets at once rather than at the next Evaluate, so a held button does not still read as pressed
// in between.
void InputActionMap::Disable() {
  enabled_ = false;
  for (auto& a : actions) {
    a->enabled_ = false;
    a->Reset();
  }
}

namespace {

// One action of a map; null (after a problem) when it has no name.
std::unique_ptr<InputAction> ReadAction(const Json& ja, ReadContext& ctx) {
  auto action = std::make_unique<InputAction>();
  if (!ja.is_object()) {
    ctx.Problem("an action must be an object, got " + JsonTypeName(ja));
    return nullptr;
  }
  ReadStringMember(ja, "name", action->name, ctx);
  if (action->name.empty()) {
    ctx.Problem("an action needs a \"name\"");
    return nullptr;
  }
  std::string type = "Button";
  if (ReadStringMember(ja, "type", type, ctx)) {
    if (auto t = ParseType(type)) {
      action->type = *t;
    } else {
      ctx.Push("type");
      ctx.Problem("unknown action type " + ExcerptText(type) + "; kept Button");
      ctx.Pop();
    }
  }
  std::string valueType = "Button";
  if (ReadStringMember(ja, "valueType", valueType, ctx)) {
    if (auto vt = ParseValueType(valueType)) {
      action->valueType = *vt;
    } else {
      ctx.Push("valueType");
      ctx.Problem("unknown value type " + ExcerptText(valueType) + "; kept Button");
      ctx.Pop();
    }
  }
  if (const Json* bindings = ListMember(ja, "bindings", ctx)) {
    ctx.Push("bindings");
    for (size_t b = 0; b < bindings->size(); ++b) {
      ctx.Push(b);
      InputBinding binding;
      // A bad binding is left out and the action kept. Override indexes count the bindings kept
      // here, so if the file's first one is dropped, its second has index 0.
      if (ReadBinding((*bindings)[b], binding, ctx)) {
        binding.Resolve();
        action->bindings.push_back(std::move(binding));
      }
      ctx.Pop();
    }
    ctx.Pop();
  }
  return action;
}

}  // namespace

// Never returns null: what can be read is kept and the rest reported through ctx, down to an asset
// with no maps at all.
std::shared_ptr<InputActionAsset> InputActionAsset::FromJson(const Json& file, ReadContext& ctx) {
  auto asset = std::make_shared<InputActionAsset>();
  ReadStringMember(file, "name", asset->name, ctx);
  const Json* maps = FindMember(file, "maps");
  if (maps == nullptr || !maps->is_array()) {
    ctx.Problem("an input action set needs a \"maps\" array");
    return asset;
  }
  ctx.Push("maps");
  for (size_t m = 0; m < maps->size(); ++m) {
    const Json& jm = (*maps)[m];
    ctx.Push(m);
    const Json* name = FindMember(jm, "name");
    if (name == nullptr || !name->is_string()) {
      ctx.Problem("a map needs a \"name\"");
      ctx.Pop();
      continue;
    }
    auto map = std::make_unique<InputActionMap>();
    map->name = name->get<std::string>();
    if (const Json* actions = ListMember(jm, "actions", ctx)) {
      ctx.Push("actions");
      for (size_t a = 0; a < actions->size(); ++a) {
        ctx.Push(a);
        if (auto action = ReadAction((*actions)[a], ctx)) map->actions.push_back(std::move(action));
        ctx.Pop();
      }
      ctx.Pop();
    }
    asset->maps.push_back(std::move(map));
    ctx.Pop();
  }
  ctx.Pop();
  return asset;
}

// One problem rejects the whole set, though FromJson would have kept the good parts. Only the
// first problem reaches error, which is left alone on success.
std::shared_ptr<InputActionAsset> InputActionAsset::FromJsonStrict(const Json& file, std::string* error) {
  std::vector<ContentProblem> problems;
  ReadContext ctx("input", nullptr, &problems);
  auto asset = FromJson(file, ctx);
  if (!problems.empty()) {
    if (error != nullptr) *error = problems.front().location + ": " + problems.front().message;
    return nullptr;
  }
  return asset;
}

InputActionMap* InputActionAsset::FindMap(std::string_view mapName) const {
  for (const auto& m : maps) {
    if (m->name == mapName) return m.get();
  }
  return nullptr;
}

// Only the first slash splits, so "A/B/C" looks for action "B/C" in map "A". A bare name takes the
// first map that has it.
InputAction* InputActionAsset::FindAction(std::string_view path) const {
  const size_t slash = path.find('/');
  if (slash != std::string_view::npos) {
    InputActionMap* map = FindMap(path.substr(0, slash));
    return map != nullptr ? map->FindAction(path.substr(slash + 1)) : nullptr;
  }
  for (const auto& m : maps) {
    if (InputAction* a = m->FindAction(path)) return a;
  }
  return nullptr;
}

void InputActionAsset::Enable() {
  for (auto& m : maps) m->Enable();
}

void InputActionAsset::Disable() {
  for (auto& m : maps) m->Disable();
}

// Disabled actions are visited too, which keeps them reset. Listeners are called in the order of
// maps and their actions.
void InputActionAsset::Evaluate(const InputDevices& devices) {
  for (auto& m : maps) {
    for (auto& a : m->actions) a->Evaluate(devices);
  }
}

// An empty path removes the override. A composite needs a part name and a plain binding an empty
// one. The checks come before the write, so a false result leaves the binding as it was.
bool InputActionAsset::SetBindingOverride(std::string_view actionPath, size_t index, std::string_view part,
                                          std::string_view path) {
  InputAction* action = FindAction(actionPath);
  if (action == nullptr || index >= action->bindings.size()) return false;
  if (!path.empty() && !IsKnownControlPath(path)) return false;
  InputBinding& b = action->bindings[index];
  if (b.composite) {
    std::string* target = Part(b, part, true);
    if (target == nullptr) return false;
    *target = path;
  } else {
    if (!part.empty()) return false;
    b.overridePath = path;
  }
  b.Resolve();
  return true;
}

void InputActionAsset::ClearBindingOverrides() {
  for (auto& m : maps) {
    for (auto& a : m->actions) {
      for (InputBinding& b : a->bindings) {
        b.overridePath.clear();
        b.overrideUp.clear();
        b.overrideDown.clear();
        b.overrideLeft.clear();
        b.overrideRight.clear();
        b.Resolve();
      }
    }
  }
}

// Lists only what is overridden, so an untouched set gives an empty array. The map's name is saved
// with the action's, as in "Play/Move", so equal action names in two maps stay apart.
Json InputActionAsset::SaveBindingOverrides() const {
  Json out = Json::array();
  for (const auto& m : maps) {
    for (const auto& a : m->actions) {
      for (size_t i = 0; i < a->bindings.size(); ++i) {
        const InputBinding& b = a->bindings[i];
        auto add = [&](const char* part, const std::string& path) {
          if (!path.empty()) out.push_back({{"action", m->name + "/" + a->name}, {"index", i}, {"part", part}, {"path", path}});
        };
        add("", b.overridePath);
        add("up", b.overrideUp);
        add("down", b.overrideDown);
        add("left", b.overrideLeft);
        add("right", b.overrideRight);
      }
    }
  }
  return out;
}

// Returns how many entries could not be applied: null means nothing was saved and gives 0, any
// other non-array gives 1. Entries go on top of overrides already set, so call
// ClearBindingOverrides first to have only the saved ones.
int InputActionAsset::LoadBindingOverrides(const Json& saved) {
  if (!saved.is_array()) return saved.is_null() ? 0 : 1;
  int skipped = 0;
  for (const Json& e : saved) {
    // The tests run left to right, so a value is converted only after its type is known. A missing
    // part reads as empty, which fits a plain binding.
    const bool ok = e.is_object() && e.contains("action") && e["action"].is_string() && e.contains("index") &&
                    e["index"].is_number_unsigned() && e.contains("path") && e["path"].is_string() &&
                    SetBindingOverride(e["action"].get<std::string>(), e["index"].get<size_t>(),
                                       StringOr(e, "part", std::string()), e["path"].get<std::string>());
    if (!ok) ++skipped;
  }
  return skipped;
}

}  // namespace Engine

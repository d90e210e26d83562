/*
 * Copies an object tree in two passes. The first builds every object with its transform and
 * components, and maps each original to its copy. The second copies component fields and looks
 * references up in the finished map, so a reference to something later in the tree still lands on
 * its copy.
 */
#include "engine/core/Clone.h"

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

struct Pair {
  Component* copy;
  Component* original;
};

GameObject* CloneNode(const GameObject& original, Transform* parent, CloneContext& ctx, std::vector<Pair>& pairs) {
  GameObject* copy = GameObject::CreateDetached(original.Name());
  copy->SetTag(original.Tag());
  copy->SetLayer(original.Layer());
  copy->SetActiveForLoad(original.ActiveSelf());
  if (parent != nullptr) {
    // Children join their parent's (still detached) tree; the root is placed by the caller.
    copy->GetTransform().SetParent(parent, false);
  }
  const Transform& from = original.GetTransform();
  copy->GetTransform().SetLocalPosition(from.LocalPosition());
  copy->GetTransform().SetLocalRotation(from.LocalRotation());
  copy->GetTransform().SetLocalScale(from.LocalScale());
  ctx.Map(&original, copy);
  ctx.Map(&original.GetTransform(), &copy->GetTransform());
  const auto& components = original.Components();
  // Slot 0 is left out: the transform has already been copied and mapped above.
  for (size_t i = 1; i < components.size(); ++i) {
    const ComponentType& type = components[i]->GetType();
    Component* c = copy->AddComponentOfType(type);
    // Without a copy there is no pair, so the second pass never meets a null.
    if (c == nullptr) continue;
    ctx.Map(components[i].get(), c);
    pairs.push_back({c, components[i].get()});
  }
  for (Transform* child : from.Children()) CloneNode(child->GetGameObject(), &copy->GetTransform(), ctx, pairs);
  return copy;
}

}  // namespace

GameObject* CloneObjectTree(const GameObject& original) {
  CloneContext ctx;
  std::vector<Pair> pairs;
  GameObject* root = CloneNode(original, nullptr, ctx, pairs);
  // Fields are copied once every copy exists, so that references can be remapped.
  for (const Pair& p : pairs) {
    FieldCollector to, from;
    p.copy->Fields(to);
    p.original->Fields(from);
    if (to.entries.size() != from.entries.size()) {
      Log::Write(LogLevel::Error, "object.clone_fields",
                 std::string(p.copy->GetType().name) + " lists a different number of fields per instance; fix its Fields()");
    }
    // Fields are matched by position, not by name. Lists of 3 and 5 entries copy the first 3 and
    // leave the rest alone.
    for (size_t i = 0; i < to.entries.size() && i < from.entries.size(); ++i) {
      to.entries[i].ops->copy(to.entries[i].field, from.entries[i].field, ctx);
    }
  }
  return root;
}

}  // namespace Engine

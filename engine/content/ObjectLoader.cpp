/*
 * Builds objects in a scene from JSON, depth first: LoadObjectTree creates or clones one object,
 * reads its own fields, then its components, then calls itself for each child. LoadSceneRoots
 * feeds it a slice of a scene's roots. The ReadContext carries the state they share: the current
 * JSON location, kept by paired Push and Pop, the ids defined so far, and the LoadBudget that
 * Afford checks before an object or a clone is made. An entry that is refused leaves its siblings
 * to load as usual.
 */
#include "engine/content/ObjectLoader.h"

#include <algorithm>
#include <set>

#include "engine/content/AssetStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Clone.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

// LoadObjectTree checks keys against this list instead of asking its reader, since components,
// children and template do not pass through that reader. A key newly read there must be added here
// too, or it is applied and still reported as unknown.
const std::set<std::string>& KnownObjectKeys() {
  static const std::set<std::string> keys{"name", "id", "active", "layer", "tag", "position", "rotation",
                                          "scale", "components", "children", "template"};
  return keys;
}

void ReadComponent(const Json& entry, GameObject& object, ReadContext& ctx) {
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
    ctx.Problem("a component needs {\"type\": name}; skipped");
    return;
  }
  const std::string typeName = entry["type"].get<std::string>();
  const ComponentType* type = TypeRegistry::Instance().FindComponent(typeName);
  if (type == nullptr) {
    ctx.Push("type");
    ctx.Problem("unknown component type \"" + typeName + "\"; skipped");
    ctx.Pop();
    return;
  }
  Component* component = nullptr;
  // A Transform entry writes to the transform the object already has. Components are read after
  // the object's own position, rotation and scale, so a value given here wins.
  if (type == &ComponentTypeOf<Transform>()) {
    component = &object.GetTransform();
  } else {
    // On a template instance the first component of the type is overridden.
    for (const auto& existing : object.Components()) {
      if (&existing->GetType() == type) {
        component = existing.get();
        break;
      }
    }
    if (component == nullptr) component = object.AddComponentOfType(*type);
  }
  if (component == nullptr) return;
  if (entry.contains("id")) {
    if (entry["id"].is_string()) {
      ctx.DefineId(entry["id"].get<std::string>(), component);
    } else {
      ctx.Problem("a component id must be a string");
    }
  }
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (it.key() != "type" && it.key() != "id" && it.key() != "fields") {
      ctx.Push(it.key());
      ctx.Problem("unknown member \"" + it.key() + "\" of a component; ignored");
      ctx.Pop();
    }
  }
  if (entry.contains("fields")) {
    ctx.Push("fields");
    JsonReadVisitor reader(entry["fields"], ctx);
    if (!entry["fields"].is_object()) {
      ctx.Problem("fields must be an object");
    } else {
      component->Fields(reader);
      reader.ReportUnknown();
      component->CheckFields(ctx);
    }
    ctx.Pop();
  }
}

// Whether one more object (or a template's tree of them) fits the load's
// budget; reports the first refusal of each limit.
bool Afford(ReadContext& ctx, AssetStore& assets, size_t objects, int levels, std::string_view templatePath) {
  LoadBudget& budget = ctx.Budget();
  const ContentLimits& limits = assets.Limits();
  // budget.depth counts the objects being read around this one, levels what would be added: with a
  // limit of 100, depth 99 plus one object passes and depth 100 plus one is refused. Later
  // refusals are still counted, though not reported.
  if (budget.depth + levels > limits.maxDepth) {
    ++budget.refusals;
    if (!budget.depthReported) {
      budget.depthReported = true;
      ctx.Problem("objects nest deeper than " + std::to_string(limits.maxDepth) + " levels" +
                  (templatePath.empty() && budget.depth == 0 ? "" : ", templates included (" +
                                                                       assets.TemplateChain(ctx, templatePath) + ")") +
                  "; the deeper ones are skipped");
    }
    return false;
  }
  // A template is taken whole or not at all: at 49990 objects a tree of 20 would reach 50010, over
  // a limit of 50000, and is refused, while a single object still fits.
  if (budget.objects + objects > limits.maxObjectsPerLoad) {
    ++budget.refusals;
    if (!budget.objectsReported) {
      budget.objectsReported = true;
      ctx.Problem("this load would build more than " + std::to_string(limits.maxObjectsPerLoad) +
                  " objects (templates: " + assets.TemplateChain(ctx, templatePath) + "); the rest are skipped");
    }
    return false;
  }
  return true;
}

// Counts the object being read as one level deeper for as long as it is read.
class DepthScope {
 public:
  explicit DepthScope(LoadBudget& budget) : budget_(budget) {
    ++budget_.depth;
    // A high-water mark: it stays when the destructor lowers the depth again.
    budget_.deepest = std::max(budget_.deepest, budget_.depth);
  }
  ~DepthScope() { --budget_.depth; }
  // A copy would lower the depth a second time for a single raise.
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  LoadBudget& budget_;
};

GameObject* InstantiateTemplate(const Json& path, ReadContext& ctx, AssetStore& assets) {
  if (!path.is_string()) {
    ctx.Problem("template must be a path, got " + JsonTypeName(path));
    return nullptr;
  }
  const std::string& file = path.get_ref<const std::string&>();
  const AssetStore::TemplateInfo original = assets.LoadTemplateInfo(file, &ctx);
  if (original.root == nullptr) return nullptr;
  if (!Afford(ctx, assets, original.objects, original.depth, file)) return nullptr;
  LoadBudget& budget = ctx.Budget();
  // Cloning does not go through LoadObjectTree for the objects inside, so the whole tree is
  // charged here. At depth 2, a template of 3 levels brings deepest to at least 5.
  budget.objects += original.objects;
  budget.deepest = std::max(budget.deepest, budget.depth + original.depth);
  return CloneObjectTree(*original.root);
}

}  // namespace

GameObject* LoadObjectTree(const Json& json, Scene& scene, Transform* parent, ReadContext& ctx, AssetStore& assets) {
  if (!json.is_object()) {
    ctx.Problem("an object must be a JSON object, got " + JsonTypeName(json) + "; skipped");
    return nullptr;
  }
  GameObject* object = nullptr;
  if (json.contains("template")) {
    ctx.Push("template");
    object = InstantiateTemplate(json["template"], ctx, assets);
    ctx.Pop();
    if (object == nullptr) return nullptr;
  } else {
    if (!Afford(ctx, assets, 1, 1, {})) return nullptr;
    ++ctx.Budget().objects;
    std::string name = "GameObject";
    if (json.contains("name")) {
      ctx.Push("name");
      FieldTraits<std::string>::Read(name, json["name"], ctx);
      ctx.Pop();
    }
    object = GameObject::CreateDetached(std::move(name));
  }
  object->PlaceForLoad(scene, parent);
  // Opened only after Afford has run, because Afford adds the object's own level itself. It lasts
  // until the function returns, so the children loaded below see a depth one greater.
  const DepthScope level(ctx.Budget());

  JsonReadVisitor reader(json, ctx);
  // Starts from the object's current values, which on a template instance are the template's,
  // because the setters below run whether or not the JSON has the key.
  std::string name = object->Name(), tag = object->Tag();
  bool active = object->ActiveSelf();
  int layer = object->Layer();
  std::string id;
  reader("name", name);
  reader("tag", tag);
  reader("active", active);
  reader("layer", layer);
  reader("id", id);
  object->SetName(std::move(name));
  object->SetTag(std::move(tag));
  object->SetActiveForLoad(active);
  // The range is tested before SetLayer, so a layer of 40 is reported and the object keeps the one
  // it had.
  if (layer < 0 || layer > 31) {
    ctx.Push("layer");
    ctx.Problem("layer " + std::to_string(layer) + " is outside 0..31; kept " + std::to_string(object->Layer()));
    ctx.Pop();
  } else {
    object->SetLayer(layer);
  }
  ctx.DefineId(id, object);
  // Position, rotation and scale are keys of the object itself, not of a component entry, so the
  // transform reads them through the same reader.
  object->GetTransform().Fields(reader);

  for (auto it = json.begin(); it != json.end(); ++it) {
    if (KnownObjectKeys().count(it.key()) == 0) {
      ctx.Push(it.key());
      ctx.Problem("unknown member \"" + it.key() + "\" of an object; ignored");
      ctx.Pop();
    }
  }

  if (json.contains("components")) {
    ctx.Push("components");
    const Json& list = json["components"];
    if (!list.is_array()) {
      ctx.Problem("components must be a list");
    } else {
      for (size_t i = 0; i < list.size(); ++i) {
        ctx.Push(i);
        ReadComponent(list[i], *object, ctx);
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  if (json.contains("children")) {
    ctx.Push("children");
    const Json& list = json["children"];
    if (!list.is_array()) {
      ctx.Problem("children must be a list");
    } else {
      for (size_t i = 0; i < list.size(); ++i) {
        ctx.Push(i);
        // The result is not needed: the child is attached through the parent passed in, and one
        // that was refused does not stop the next. On a template instance these children come in
        // addition to the cloned ones.
        LoadObjectTree(list[i], scene, &object->GetTransform(), ctx, assets);
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  return object;
}

void LoadSceneRoots(const Json& file, Scene& scene, size_t first, size_t count, ReadContext& ctx, AssetStore& assets) {
  if (!file.contains("objects")) return;
  const Json& objects = file["objects"];
  if (!objects.is_array()) {
    // A scene loaded in slices comes here once per slice; only the slice starting at 0 reports, so
    // the problem is listed once.
    if (first == 0) {
      ctx.Push("objects");
      ctx.Problem("objects must be a list");
      ctx.Pop();
    }
    return;
  }
  ctx.Push("objects");
  for (size_t i = first; i < objects.size() && i - first < count; ++i) {  // first + count may overflow
    // The index counts from the start of the list, not of the slice: first 100 and count 50 cover
    // 100 to 149, and problems name those places in the file.
    ctx.Push(i);
    LoadObjectTree(objects[i], scene, nullptr, ctx, assets);
    ctx.Pop();
  }
  ctx.Pop();
}

}  // namespace Engine

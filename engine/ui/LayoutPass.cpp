#include "engine/ui/LayoutPass.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

uint64_t g_passCount = 0;

LayoutGroup* EnabledGroup(const GameObject& node) {
  for (const auto& component : node.Components()) {
    if (auto* group = As<LayoutGroup>(component.get()); group != nullptr && group->IsEnabled()) return group;
  }
  return nullptr;
}

uint64_t InputsOf(GameObject& node, RectTransform& rect, LayoutGroup* group, ContentSizeFitter* fitter) {
  LayoutSignature s;
  s.Add(rect.Size());
  s.Add(rect.SizeDelta());
  if (fitter != nullptr) {
    // What the fitter sizes the rect to; a group alone reads only its children.
    s.Add(LayoutSizesOf(node, 0));
    s.Add(LayoutSizesOf(node, 1));
    fitter->AddSettings(s);
  }
  if (group == nullptr) return s.value;
  group->AddSettings(s);
  for (Transform* child : node.GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    const ObjectId id = object.GetObjectId();
    s.Add((static_cast<uint64_t>(id.index) << 32) | id.generation);
    const bool ignored = IgnoresLayout(object);
    s.Add(ignored);
    if (ignored) continue;
    if (RectTransform* childRect = Find<RectTransform>(object)) {
      // Its own values, not its computed size: asking that climbs to the root,
      // and the rest of it follows from this object's size, already added.
      s.Add(childRect->SizeDelta());
      s.Add(childRect->AnchorMin());
      s.Add(childRect->AnchorMax());
      s.Add(childRect->Pivot());
      s.Add(LayoutSizesOf(object, 0));
      s.Add(LayoutSizesOf(object, 1));
    }
  }
  return s.value;
}

// Settles the widths of groups below `group` before their heights are asked.
void ArrangeNestedWidths(LayoutGroup& group) {
  for (Transform* child : group.GetGameObject().GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    if (IgnoresLayout(object)) continue;
    if (LayoutGroup* nested = EnabledGroup(object)) {
      nested->ArrangeAxis(0);
      ArrangeNestedWidths(*nested);
    }
  }
}

}  // namespace

uint64_t LayoutPassCount() {
  return g_passCount;
}

bool RunLayout(GameObject& node, RectTransform& rect) {
  LayoutGroup* group = EnabledGroup(node);
  ContentSizeFitter* fitter = Find<ContentSizeFitter>(node);
  if (fitter != nullptr && !fitter->IsEnabled()) fitter = nullptr;
  if (group == nullptr && fitter == nullptr) return false;

  const uint64_t before = InputsOf(node, rect, group, fitter);
  bool& hasPlaced = group != nullptr ? group->hasPlaced : fitter->hasPlaced;
  uint64_t& placed = group != nullptr ? group->placedSignature : fitter->placedSignature;
  if (hasPlaced && before == placed) return false;

  ++g_passCount;
  if (fitter != nullptr) fitter->FitAxis(0);
  if (group != nullptr) {
    group->ArrangeAxis(0);
    ArrangeNestedWidths(*group);
  }
  if (fitter != nullptr) fitter->FitAxis(1);
  if (group != nullptr) group->ArrangeAxis(1);
  // What the placing settled into, so the next frame compares against the result.
  placed = InputsOf(node, rect, group, fitter);
  hasPlaced = true;
  return true;
}

}  // namespace Engine::UI

/*
 * Combines what an object's enabled components ask for into one min, preferred and flexible size
 * per axis. Content is merged by taking the largest value, then a LayoutElement replaces single
 * values. A nested group answers by measuring its own children, so a query can descend through
 * several levels.
 */
#include "engine/ui/LayoutSizes.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

bool IgnoresLayout(const GameObject& object) {
  if (!object.ActiveSelf()) return true;
  const LayoutElement* element = Find<LayoutElement>(object);
  return element != nullptr && element->IsEnabled() && element->ignoreLayout;
}

AxisSizes LayoutSizesOf(GameObject& object, int axis) {
  AxisSizes s;
  const LayoutElement* element = nullptr;
  // Exact type records for the final classes: this runs for every child of every group each frame.
  const ComponentType* textType = &ComponentTypeOf<Text>();
  const ComponentType* imageType = &ComponentTypeOf<Image>();
  const ComponentType* elementType = &ComponentTypeOf<LayoutElement>();
  for (const auto& component : object.Components()) {
    Component* c = component.get();
    const ComponentType* type = &c->GetType();
    if (type == elementType) {
      // Only noted here and applied after the loop, so the override wins wherever it sits among
      // the components.
      if (auto* e = static_cast<LayoutElement*>(c); e->IsEnabled()) element = e;
    } else if (auto* text = type == textType ? static_cast<Text*>(c) : nullptr; text != nullptr && text->IsEnabled()) {
      // Text sets no minimum, so by itself it lets a group shrink it to nothing.
      s.preferred = std::max(s.preferred, axis == 0 ? text->PreferredWidth() : text->PreferredHeight());
    } else if (auto* image = type == imageType ? static_cast<Image*>(c) : nullptr;
               image != nullptr && image->IsEnabled()) {
      s.min = std::max(s.min, image->MinSize(axis));
      s.preferred = std::max(s.preferred, image->PreferredSize(axis));
    } else if (auto* group = As<LayoutGroup>(c); group != nullptr && group->IsEnabled()) {
      const AxisSizes g = group->ContentSizes(axis);
      s.min = std::max(s.min, g.min);
      s.preferred = std::max(s.preferred, g.preferred);
      s.flexible = std::max(s.flexible, g.flexible);
    }
  }
  if (element != nullptr) {
    const float min = axis == 0 ? element->minWidth : element->minHeight;
    const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
    const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    // This replaces the content's value rather than taking the larger, so an override can also
    // lower it.
    if (min >= 0.0f) s.min = SaneSize(min);
    if (preferred >= 0.0f) s.preferred = SaneSize(preferred);
    if (flexible >= 0.0f) s.flexible = SaneSize(flexible);
  }
  s.min = SaneSize(s.min);
  // Keeps preferred at or above min, which the interpolation in linear groups relies on: min 80
  // with preferred 50 yields 80.
  s.preferred = std::max(SaneSize(s.preferred), s.min);
  return s;
}

}  // namespace Engine::UI

/*
 * Passes the overrides to a field visitor unchecked; LayoutSizesOf skips negative sizes and cleans
 * the rest when it reads them.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Fields.h"

namespace Engine::UI {

void LayoutElement::Fields(FieldVisitor& v) {
  v("ignoreLayout", ignoreLayout);
  v("minWidth", minWidth);
  v("minHeight", minHeight);
  v("preferredWidth", preferredWidth);
  v("preferredHeight", preferredHeight);
  v("flexibleWidth", flexibleWidth);
  v("flexibleHeight", flexibleHeight);
}

}  // namespace Engine::UI

/*
 * Folds the enabled groups from an object up to the root into one state.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Lookup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Engine::UI {

void CanvasGroup::Fields(FieldVisitor& v) {
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
  v("ignoreParentGroups", ignoreParentGroups);
}

GroupState GroupStateOf(const GameObject& object) {
  GroupState state;
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    const CanvasGroup* group = Find<CanvasGroup>(t->GetGameObject());
    if (group == nullptr || !group->IsEnabled()) continue;
    // Alpha 0.5 under a parent group's 0.5 gives 0.25; clamping first keeps an alpha of 2 from
    // brightening.
    state.alpha *= Math::Clamp01(group->alpha);
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    // Comes after the merge, so this group's own values still count.
    if (group->ignoreParentGroups) break;
  }
  return state;
}

}  // namespace Engine::UI

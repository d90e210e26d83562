#pragma once
// Fades and locks a whole subtree at once: its alpha multiplies into every
// graphic below it (and into nested groups), `interactable` false disables
// every control below it, `blocksRaycasts` false lets pointers pass through.
// `ignoreParentGroups` starts a fresh chain at this group.
#include "engine/core/Behaviour.h"

namespace Engine::UI {

class CanvasGroup final : public Behaviour {
  ENGINE_COMPONENT(CanvasGroup)

 public:
  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Fields(FieldVisitor& v) override;
};

// What the enabled groups above an object (itself included) add up to, up to
// the first group that ignores its parents.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace Engine::UI

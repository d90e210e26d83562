#pragma once
// What a quest puts on the ground: the scroll that opens its story, and the
// targets to rescue. A rescued person stays on the field and runs off; a
// lost tome is simply gone the moment it is picked up.
#include "game/drops/DropBehavior.h"

namespace Brannoch {

class QuestScrollDrop final : public DropBehavior {
  ENGINE_COMPONENT(QuestScrollDrop)

 public:
  void OnPickedUp() override;
};

class QuestTargetDrop : public DropBehavior {
 public:
  // Placed again: not picked yet, and the arrow points at it while the quest runs.
  void OnEnable() override;
  void OnPickedUp() override;
  bool Picked() const { return picked_; }

 protected:
  // True for a target that stays on the field after its pickup.
  virtual bool StaysOnField() const = 0;

 private:
  bool picked_ = false;
};

class RescueNpcDrop final : public QuestTargetDrop {
  ENGINE_COMPONENT(RescueNpcDrop)

 protected:
  bool StaysOnField() const override { return true; }
};

class LostTomeDrop final : public QuestTargetDrop {
  ENGINE_COMPONENT(LostTomeDrop)

 protected:
  bool StaysOnField() const override { return false; }
};

}  // namespace Brannoch

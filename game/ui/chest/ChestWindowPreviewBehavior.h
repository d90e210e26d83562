#pragma once
// Opens a chest window on its own, for looking at it outside a run (the
// "Chest Showcase" scene, screenshots, tuning the reels): rewards are the
// first abilities of a catalogue with an icon, nothing is granted, and
// the gold goes where Take puts it (the run's gold record, if there is one).
// Opens again a moment after each close.
#include <cstdint>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/services/easing/EasingManager.h"  // complete, for the handles kept here
#include "game/services/easing/IEasingCoroutine.h"
#include "game/ui/chest/ChestWindowBehavior.h"

namespace Brannoch::UI {

class ChestWindowPreviewBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(ChestWindowPreviewBehavior)

 public:
  Engine::Ref<ChestWindowBehavior> chestWindow;
  Engine::AssetRef<Abilities::AbilitiesDatabase> abilitiesDatabase;
  int32_t tierId = 2;
  int32_t firstAbility = 0;  // index in the catalogue of the first reward
  bool skipToEnd = false;    // jump to the finished show (a still picture of it)
  float reopenDelay = 1.0f;  // seconds of real time after a close

  void Fields(Engine::FieldVisitor& v) override {
    v("chestWindow", chestWindow);
    v("abilitiesDatabase", abilitiesDatabase);
    v("tierId", tierId);
    v("firstAbility", firstAbility);
    v("skipToEnd", skipToEnd);
    v("reopenDelay", reopenDelay);
  }

  void Start() override;
  void OnDestroy() override;

 private:
  void Open();
  Engine::EventHandle closedHandle_;
  Easing::IEasingCoroutine reopen_;
};

}  // namespace Brannoch::UI

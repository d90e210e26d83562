#pragma once
// The stage selector: one stage at a time (icon, title, number), arrows to
// the neighbours, a lock over a stage not reached yet and "coming soon" on
// one that cannot be played at all. Browsing past the reached stage is
// allowed; the lobby refuses to start it.
//
// The selection is the "Stage" record's; the window draws whatever the
// record's change event says, so the lobby behind it shows the same stage.
// A database with no stage draws nothing (one warning per window) rather
// than clamping into [0, -1].
#include <cstdint>
#include <functional>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/StageData.h"
#include "game/menus/MenuKit.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "game/services/localization/LocalizedText.h"

namespace Brannoch::UI {

class StageSelectWindowBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(StageSelectWindowBehavior)

 public:
  // Authored.
  Engine::AssetRef<StagesDatabase> stagesDatabase;
  Engine::Ref<Engine::UI::Image> stageIcon;
  Engine::Ref<Engine::GameObject> lockImage;  // over a playable stage not reached yet
  Engine::Ref<Engine::UI::Text> stageLabel;
  Engine::Ref<Engine::UI::Text> stageNumberLabel;
  Engine::Ref<Engine::UI::Button> leftButton;
  Engine::Ref<Engine::UI::Button> rightButton;
  Engine::Ref<Engine::UI::Button> backButton;
  Engine::Ref<Engine::GameObject> comingSoonLabel;  // over a stage that cannot be played

  void Fields(Engine::FieldVisitor& v) override {
    v("stagesDatabase", stagesDatabase);
    v("stageIcon", stageIcon);
    v("lockImage", lockImage);
    v("stageLabel", stageLabel);
    v("stageNumberLabel", stageNumberLabel);
    v("leftButton", leftButton);
    v("rightButton", rightButton);
    v("backButton", backButton);
    v("comingSoonLabel", comingSoonLabel);
  }

  // `onBackClicked` runs after the window has closed itself.
  void Init(std::function<void()> onBackClicked);
  void Open();
  void Close();
  // Draws stage `stageId` (clamped into the database).
  void InitStage(int32_t stageId);
  void IncrementSelectedStageId();
  void DecrementSelectedStageId();
  void Back();

  // The stage drawn now; -1 when the database has none.
  int32_t ShownStageId() const { return shownStage_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Save::StageSave* StageRecord() const;
  int32_t StagesCount() const;
  // False (after one warning) when there is no stage to clamp into.
  bool HasStages();
  void Step(int32_t delta);
  void FocusFirstShown();

  Engine::Ref<Save::SaveManager> saves_;
  Save::StageSave* save_ = nullptr;
  Engine::Ref<LocalizedText> stageLabelLoc_, stageNumberLabelLoc_;
  std::function<void()> onBack_;
  Engine::EventHandle selectionHandle_, leftHandle_, rightHandle_, backHandle_;
  MenuActionGate gate_;
  int32_t shownStage_ = -1;
  bool warnedEmpty_ = false;
};

}  // namespace Brannoch::UI

#pragma once
// The main menu's lobby: the selected stage, the gold banked, Play (a fresh
// run of the selected stage) and, on the first visit to the menu after the
// game starts with a run left unfinished, the popup that offers to continue
// it. Play and Continue write the stage record for the run they start and
// hand over to the game controller's scene flow.
//
// The lobby of the current world's main menu is a service of that world
// while it lives (Instance()), so the headless tool can press its buttons.
//
// The buttons that open the other windows are wired by the main menu
// (Init); a button whose window the menu lacks is hidden. A rate button is
// found by its name or label when none is assigned, and shown only where
// the platform has a store page to rate.
#include <cstdint>
#include <functional>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StageData.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"

namespace Brannoch::UI {

class LobbyWindowBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(LobbyWindowBehavior)

 public:
  static constexpr float POPUP_HIDE_DURATION = 0.3f;              // seconds of real time
  static constexpr Engine::Vec2 POPUP_HIDDEN_POSITION{0, -2500};  // canvas units, below the screen
  static constexpr std::string_view STAGE_WORD_KEY = "ui_stage";   // "Stage", before the stage's number

  // Authored.
  Engine::Ref<Engine::UI::Button> playButton;
  Engine::AssetRef<StagesDatabase> stagesDatabase;
  Engine::Ref<Engine::UI::Text> stageLabel;  // the selected stage; may be absent
  Engine::Ref<Engine::UI::Image> continueBackgroundImage;
  Engine::Ref<Engine::UI::RectTransform> contituePopupRect;
  Engine::Ref<Engine::UI::Button> confirmButton;  // continue the interrupted run
  Engine::Ref<Engine::UI::Button> cancelButton;   // give it up
  Engine::Ref<Engine::UI::Button> upgradesButton;
  Engine::Ref<Engine::UI::Button> settingsButton;
  Engine::Ref<Engine::UI::Button> charactersButton;
  Engine::Ref<Engine::UI::Button> creditsButton;  // may be absent
  Engine::Ref<Engine::UI::Button> stageButton;    // opens the stage select; may be absent
  Engine::Ref<Engine::UI::Button> rateUsButton;   // may be absent: searched for among the children

  void Fields(Engine::FieldVisitor& v) override {
    v("upgradesButton", upgradesButton);
    v("settingsButton", settingsButton);
    v("charactersButton", charactersButton);
    v("creditsButton", creditsButton);
    v("stageButton", stageButton);
    v("rateUsButton", rateUsButton);
    v("playButton", playButton);
    v("stagesDatabase", stagesDatabase);
    v("stageLabel", stageLabel);
    v("continueBackgroundImage", continueBackgroundImage);
    v("contituePopupRect", contituePopupRect);
    v("confirmButton", confirmButton);
    v("cancelButton", cancelButton);
  }

  // The lobby of the current world, or null.
  static LobbyWindowBehavior* Instance();

  // The main menu's ways to its windows; an empty one hides its button.
  void Init(std::function<void()> onUpgradesButtonClicked, std::function<void()> onSettingsButtonClicked,
            std::function<void()> onCharactersButtonClicked, std::function<void()> onCreditsButtonClicked,
            std::function<void()> onStagesButtonClicked);
  void Open();
  void Close();
  // The play button: a fresh run of the selected stage, when it is reached and playable.
  void Play();
  // The popup's confirm button: the interrupted run goes on from where it stopped.
  void Continue();
  // The popup's cancel button: the interrupted run is given up and the popup slides away.
  void Cancel();
  // Loads "Narrative_Stage{stageId + 1}" over the menu when the build has
  // it; false when it does not (the stage then loads directly).
  bool TryLoadStageIntro(int32_t stageId);

  bool IsContinuePopupShown() const { return popupShown_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  // The first child button other than the lobby's own whose object name or
  // first text, lower-cased, holds "rate" or "review"; null when none does.
  Engine::UI::Button* FindRateButton() const;

 private:
  struct Wired {
    Engine::Ref<Engine::UI::Button> button;
    Engine::EventHandle handle;
  };
  void Wire(Wired& slot, Engine::UI::Button* button, std::function<void()> action);
  void Unwire(Wired& slot);
  void RegisterInputHandlers();
  void UnregisterInputHandlers();
  void FocusDefault();
  Save::StageSave* StageRecord() const;
  // False (after the click sound only) for a stage beyond the reached one or not playable.
  bool SelectedStageCanStart() const;
  // Listed as playable, or asked for by a testing preset.
  bool CanPlay(const StageData* stage) const;
  void ClampSelectedStage();
  void DrawSelectedStage();
  void ShowContinuePopup(bool shown);
  void Focus(Engine::UI::Button* button);
  void PlayClick();

  // The record belongs to the save manager: reached through it, so a
  // manager gone first (the world shutting down) is never touched.
  Engine::Ref<Save::SaveManager> saves_;
  Save::StageSave* save_ = nullptr;
  Engine::EventHandle selectionHandle_;
  Engine::EventHandle playHandle_, confirmHandle_, cancelHandle_;
  Wired upgrades_, settings_, characters_, credits_, stages_, rate_;
  Engine::EventHandle inputChangedHandle_;
  bool inputHandlersRegistered_ = false;
  uint64_t openedFrame_ = UINT64_MAX;  // "Settings" in that frame opened nothing: it was another window's key
  bool popupShown_ = false;
};

}  // namespace Brannoch::UI

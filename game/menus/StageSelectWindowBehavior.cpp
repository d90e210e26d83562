/*
 * Draws one stage of the database and moves the selection. With a save record, Step only writes
 * the new id, and the record's change event calls InitStage, which does the drawing; without a
 * record, Step calls InitStage directly and shownStage_ holds the position. The event is
 * subscribed between OnEnable and OnDisable, the button clicks from Awake to OnDestroy.
 */
#include "game/menus/StageSelectWindowBehavior.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/save/SaveKeys.h"
#include "game/services/localization/LocalizationManager.h"

namespace Brannoch::UI {

namespace {
// Compares with the object's own flag, not the hierarchy's, so the result is the same while a
// parent is off.
void SetShown(Engine::GameObject* object, bool shown) {
  if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}
template <class T>
void SetShown(const Engine::Ref<T>& ref, bool shown) {
  if (T* c = ref.Get()) SetShown(&c->GetGameObject(), shown);
}
}  // namespace

void StageSelectWindowBehavior::Awake() {
  if (auto* saves = GetWorld()->Services().Get<Save::SaveManager>()) {
    save_ = saves->GetSave<Save::StageSave>(Save::STAGE_SAVE_KEY);
    // Set only together with a record, so until OnDestroy a valid saves_ means that save_ is not
    // null.
    if (save_ != nullptr) saves_ = saves;
  }
  if (Engine::UI::Text* label = stageLabel.Get()) stageLabelLoc_ = label->GetGameObject().GetComponent<LocalizedText>();
  if (Engine::UI::Text* label = stageNumberLabel.Get()) {
    stageNumberLabelLoc_ = label->GetGameObject().GetComponent<LocalizedText>();
  }
  if (Engine::UI::Button* b = leftButton.Get()) leftHandle_ = b->onClick.Add([this] { DecrementSelectedStageId(); });
  if (Engine::UI::Button* b = rightButton.Get()) rightHandle_ = b->onClick.Add([this] { IncrementSelectedStageId(); });
  if (Engine::UI::Button* b = backButton.Get()) backHandle_ = b->onClick.Add([this] { Back(); });
}

void StageSelectWindowBehavior::OnDestroy() {
  if (Engine::UI::Button* b = leftButton.Get()) b->onClick.Remove(leftHandle_);
  if (Engine::UI::Button* b = rightButton.Get()) b->onClick.Remove(rightHandle_);
  if (Engine::UI::Button* b = backButton.Get()) b->onClick.Remove(backHandle_);
  save_ = nullptr;
}

Save::StageSave* StageSelectWindowBehavior::StageRecord() const {
  // save_ is a plain pointer obtained from the save manager; the checked reference tells whether
  // the manager is still there, and without it the pointer is not handed out.
  return saves_.IsValid() ? save_ : nullptr;
}

int32_t StageSelectWindowBehavior::StagesCount() const {
  const StagesDatabase* db = stagesDatabase.Get();
  return db != nullptr ? db->StagesCount() : 0;
}

bool StageSelectWindowBehavior::HasStages() {
  if (StagesCount() > 0) return true;
  // The flag limits only the warning. The count is read again at each call, and InitStage, Step
  // and OnEnable all ask.
  if (!warnedEmpty_) {
    warnedEmpty_ = true;
    Engine::Log::Write(
        Engine::LogLevel::Warning, "menu.no_stages",
        "StageSelect: the stages database '" + stagesDatabase.Path() + "' has no stage; nothing is shown");
  }
  return false;
}

void StageSelectWindowBehavior::Init(std::function<void()> onBackClicked) {
  onBack_ = std::move(onBackClicked);
}

void StageSelectWindowBehavior::Open() {
  GetGameObject().SetActive(true);
  gate_.Opened();
}

void StageSelectWindowBehavior::Close() {
  GetGameObject().SetActive(false);
}

void StageSelectWindowBehavior::OnEnable() {
  gate_.Opened();
  Save::StageSave* record = StageRecord();
  if (record != nullptr) {
    // Subscribed before the clamp below, so that a corrected selection reaches InitStage through
    // the event.
    selectionHandle_ = record->onSelectedStageChanged.Add([this](int32_t id) { InitStage(id); });
  }
  if (!HasStages()) {
    InitStage(0);  // hides everything but the way back
    return;
  }
  if (record != nullptr) {
    // The saved id may lie outside the database: a saved 7 with 5 stages becomes 4 and is written
    // back to the record.
    const int32_t clamped = std::clamp(record->selectedStageId, 0, StagesCount() - 1);
    if (clamped != record->selectedStageId) record->SetSelectedStageId(clamped);  // redraws
  }
  // Needed even with a record, because a selection already in range raises no event here. After a
  // correction it draws the same stage again.
  InitStage(record != nullptr ? record->selectedStageId : 0);
  // Comes after InitStage, which decides which arrows are visible and so which button
  // FocusFirstShown picks.
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(nullptr);
  FocusFirstShown();
}

void StageSelectWindowBehavior::OnDisable() {
  // A hidden window does not follow the selection; OnEnable reads the record afresh and catches
  // up.
  if (Save::StageSave* record = StageRecord()) record->onSelectedStageChanged.Remove(selectionHandle_);
  selectionHandle_ = {};
}

void StageSelectWindowBehavior::Update() {
  if (gate_.Performed(*GetWorld(), BACK_ACTION)) Back();
}

void StageSelectWindowBehavior::InitStage(int32_t stageId) {
  const StagesDatabase* db = stagesDatabase.Get();
  if (!HasStages() || db == nullptr) {
    shownStage_ = -1;
    for (Engine::GameObject* o : {lockImage.Get(), comingSoonLabel.Get()}) SetShown(o, false);
    SetShown(stageIcon, false);
    SetShown(stageLabel, false);
    SetShown(stageNumberLabel, false);
    SetShown(leftButton, false);
    SetShown(rightButton, false);
    // Both arrows are hidden by now, so the focus can only go to the back button.
    FocusFirstShown();
    return;
  }
  const int32_t last = StagesCount() - 1;
  const int32_t id = std::clamp(stageId, 0, last);
  shownStage_ = id;
  const StageData& stage = *db->GetStage(id);
  const Save::StageSave* record = StageRecord();
  // Without a record only stage 0 counts as reached, so later playable stages show the lock.
  const int32_t reached = record != nullptr ? record->maxReachedStageId : 0;

  if (Engine::UI::Text* label = stageLabel.Get()) {
    SetShown(&label->GetGameObject(), true);
    LocalizedText* loc = stageLabelLoc_.Get();
    if (loc != nullptr && !stage.localizationTitleKey.empty()) {
      // The key is replaced before the localizer is enabled and refreshed, so it does not bring
      // back the previous stage's title.
      loc->key = stage.localizationTitleKey;
      loc->SetEnabled(true);
      loc->Refresh();
    } else {
      if (loc != nullptr) loc->SetEnabled(false);  // a stage without a key shows its own name
      label->SetText(stage.displayName);
    }
  }
  if (Engine::UI::Text* label = stageNumberLabel.Get()) {
    SetShown(&label->GetGameObject(), true);
    // The key is the word ("Stage", "Étape") and the number follows it, so
    // the text is composed here; a localizer left on the label would put the
    // bare word back whenever it is enabled.
    if (LocalizedText* loc = stageNumberLabelLoc_.Get()) loc->SetEnabled(false);
    // Ids start at 0 and shown numbers at 1, so id 4 reads as 5. The cast makes the addition in 64
    // bits, where it cannot overflow.
    const std::string number = std::to_string(static_cast<int64_t>(id) + 1);
    LocalizationManager* texts = GetWorld()->Services().Get<LocalizationManager>();
    const std::string word =
        texts != nullptr && !stage.localizationNumberKey.empty() ? texts->Get(stage.localizationNumberKey) : "Stage";
    label->SetText(word + " " + number);
  }
  if (Engine::UI::Image* icon = stageIcon.Get()) {
    SetShown(&icon->GetGameObject(), !stage.icon.empty());
    if (!stage.icon.empty()) icon->sprite = stage.icon;
  }
  // The lock and the label exclude each other. With reached at 2, a playable stage 3 shows the
  // lock and stage 2 does not; an unplayable stage shows only the label, whatever its id.
  SetShown(lockImage.Get(), stage.isPlayable && id > reached);
  SetShown(comingSoonLabel.Get(), !stage.isPlayable);
  SetShown(leftButton, id > 0);
  SetShown(rightButton, id < last);

  Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
  const Engine::UI::Selectable* focused = events != nullptr ? events->Selected() : nullptr;
  // Hiding an arrow can take the focus with it: stepping right onto the last stage hides the right
  // arrow, and the focus then moves to the left one. A focused control that is still visible keeps
  // the focus.
  if (focused == nullptr || !focused->GetGameObject().ActiveInHierarchy()) FocusFirstShown();
}

void StageSelectWindowBehavior::IncrementSelectedStageId() {
  Step(+1);
}
void StageSelectWindowBehavior::DecrementSelectedStageId() {
  Step(-1);
}

void StageSelectWindowBehavior::Step(int32_t delta) {
  PlayButtonClick();
  if (!HasStages()) return;
  Save::StageSave* record = StageRecord();
  const int32_t current = record != nullptr ? record->selectedStageId : shownStage_;
  // At either end the clamp gives back the current id: with 5 stages, 4 + 1 becomes 4, and the
  // step ends without a write or a redraw, though the click has sounded.
  const int32_t next = std::clamp(current + delta, 0, StagesCount() - 1);
  if (next == current) return;
  if (record != nullptr) {
    record->SetSelectedStageId(next);  // redraws through the change event while shown
  } else {
    InitStage(next);
  }
}

void StageSelectWindowBehavior::Back() {
  PlayButtonClick();
  Close();
  if (onBack_) onBack_();
}

// Tries left, right, then back: on stage 0 of several that gives the right arrow. If none is
// active, the focus stays as it was.
void StageSelectWindowBehavior::FocusFirstShown() {
  for (Engine::UI::Button* b : {leftButton.Get(), rightButton.Get(), backButton.Get()}) {
    if (b != nullptr && b->GetGameObject().ActiveInHierarchy()) {
      FocusControl(b);
      return;
    }
  }
}

}  // namespace Brannoch::UI

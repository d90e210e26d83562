#include "game/meta/LobbyWindowBehavior.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/easing/EasingExtensions.h"

namespace Brannoch::UI {

LobbyWindowBehavior* LobbyWindowBehavior::Instance() {
  return Engine::FindCurrentService<LobbyWindowBehavior>();
}

void LobbyWindowBehavior::Awake() {
  Engine::World& world = *GetWorld();
  world.Services().Register(*this);
  if (auto* saves = world.Services().Get<Save::SaveManager>()) {
    save_ = saves->GetSave<Save::StageSave>(Save::STAGE_SAVE_KEY);
    if (save_ != nullptr) saves_ = saves;
  }
  if (Engine::UI::Button* button = playButton.Get()) playHandle_ = button->onClick.Add([this] { Play(); });
  if (Engine::UI::Button* button = confirmButton.Get()) confirmHandle_ = button->onClick.Add([this] { Continue(); });
  if (Engine::UI::Button* button = cancelButton.Get()) cancelHandle_ = button->onClick.Add([this] { Cancel(); });
  if (Save::StageSave* record = StageRecord()) {
    selectionHandle_ = record->onSelectedStageChanged.Add([this](int32_t) { DrawSelectedStage(); });
  }
}

void LobbyWindowBehavior::Start() {
  ClampSelectedStage();
  DrawSelectedStage();
  const Save::StageSave* record = StageRecord();
  const bool offerContinue = record != nullptr && record->isPlaying && GameController::FirstTimeLoaded();
  ShowContinuePopup(offerContinue);
  Focus(offerContinue ? confirmButton.Get() : playButton.Get());
}

void LobbyWindowBehavior::OnDestroy() {
  GetWorld()->Services().Unregister(*this);
  if (Save::StageSave* record = StageRecord()) record->onSelectedStageChanged.Remove(selectionHandle_);
  if (Engine::UI::Button* button = playButton.Get()) button->onClick.Remove(playHandle_);
  if (Engine::UI::Button* button = confirmButton.Get()) button->onClick.Remove(confirmHandle_);
  if (Engine::UI::Button* button = cancelButton.Get()) button->onClick.Remove(cancelHandle_);
  save_ = nullptr;
}

Save::StageSave* LobbyWindowBehavior::StageRecord() const {
  return saves_.IsValid() ? save_ : nullptr;
}

void LobbyWindowBehavior::Open() {
  GetGameObject().SetActive(true);
  Focus(playButton.Get());
}

void LobbyWindowBehavior::Close() {
  GetGameObject().SetActive(false);
}

bool LobbyWindowBehavior::SelectedStageCanStart() const {
  const Save::StageSave* record = StageRecord();
  if (record == nullptr) return true;  // no save to check against: the first stage's fresh run
  if (record->selectedStageId > record->maxReachedStageId) return false;
  const StagesDatabase* db = stagesDatabase.Get();
  if (db == nullptr) return true;
  const StageData* stage = db->GetStage(record->selectedStageId);
  return stage != nullptr && stage->isPlayable;
}

void LobbyWindowBehavior::Play() {
  if (!SelectedStageCanStart()) {
    PlayClick();
    return;
  }
  if (Save::StageSave* record = StageRecord()) {
    record->xpLevel = 0;
    record->xp = 0.0f;
    record->isPlaying = true;
    record->resetAbilities = true;
    record->time = 0.0f;
  }
  PlayClick();
  const Save::StageSave* record = StageRecord();
  if (!TryLoadStageIntro(record != nullptr ? record->selectedStageId : 0)) GameController::LoadStage();
}

void LobbyWindowBehavior::Continue() {
  if (!SelectedStageCanStart()) {
    PlayClick();
    return;
  }
  if (Save::StageSave* record = StageRecord()) record->resetAbilities = false;
  PlayClick();
  GameController::LoadStage();
}

void LobbyWindowBehavior::Cancel() {
  if (Save::StageSave* record = StageRecord()) record->isPlaying = false;
  popupShown_ = false;
  namespace Ext = Easing::EasingExtensions;
  if (Engine::UI::Image* background = continueBackgroundImage.Get()) {
    Engine::Ref<Engine::UI::Image> ref = background;
    Ext::DoAlpha(*background, 0.0f, POPUP_HIDE_DURATION).SetUnscaledTime(true).SetOnFinish([ref] {
      if (Engine::UI::Image* image = ref.Get()) image->GetGameObject().SetActive(false);
    });
  }
  if (Engine::UI::RectTransform* popup = contituePopupRect.Get()) {
    Engine::Ref<Engine::UI::RectTransform> ref = popup;
    Ext::DoAnchorPosition(*popup, POPUP_HIDDEN_POSITION, POPUP_HIDE_DURATION)
        .SetEasing(Easing::EasingType::SineIn)
        .SetUnscaledTime(true)
        .SetOnFinish([ref] {
          if (Engine::UI::RectTransform* rect = ref.Get()) rect->GetGameObject().SetActive(false);
        });
  }
  Focus(playButton.Get());
}

bool LobbyWindowBehavior::TryLoadStageIntro(int32_t stageId) {
  const std::string sceneName = "Narrative_Stage" + std::to_string(static_cast<int64_t>(stageId) + 1);
  if (!GameController::SceneExistsInBuildSettings(sceneName)) return false;
  GetWorld()->Scenes().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
  return true;
}

void LobbyWindowBehavior::ClampSelectedStage() {
  Save::StageSave* record = StageRecord();
  const StagesDatabase* db = stagesDatabase.Get();
  if (record == nullptr || db == nullptr || db->StagesCount() == 0) return;
  const int32_t last = db->StagesCount() - 1;
  const int32_t limit = std::clamp(record->maxReachedStageId, 0, last);
  const int32_t start = std::clamp(record->selectedStageId, 0, limit);
  for (int32_t id = start; id >= 0; --id) {
    const StageData* stage = db->GetStage(id);
    if (stage == nullptr || !stage->isPlayable) continue;
    if (id != record->selectedStageId) record->SetSelectedStageId(id);
    return;
  }
  if (record->selectedStageId != 0) record->SetSelectedStageId(0);
}

void LobbyWindowBehavior::DrawSelectedStage() {
  Engine::UI::Text* label = stageLabel.Get();
  if (label == nullptr) return;
  const Save::StageSave* record = StageRecord();
  const int32_t id = record != nullptr ? record->selectedStageId : 0;
  const StagesDatabase* db = stagesDatabase.Get();
  const StageData* stage = db != nullptr ? db->GetStage(id) : nullptr;
  std::string text = "Stage " + std::to_string(static_cast<int64_t>(id) + 1);
  if (stage != nullptr && !stage->displayName.empty()) text += "\n" + stage->displayName;
  label->SetText(std::move(text));
}

void LobbyWindowBehavior::ShowContinuePopup(bool shown) {
  popupShown_ = shown;
  if (Engine::UI::Image* background = continueBackgroundImage.Get()) background->GetGameObject().SetActive(shown);
  if (Engine::UI::RectTransform* popup = contituePopupRect.Get()) popup->GetGameObject().SetActive(shown);
}

void LobbyWindowBehavior::Focus(Engine::UI::Button* button) {
  if (button == nullptr) return;
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(button);
}

void LobbyWindowBehavior::PlayClick() {
  if (Audio::AudioManager* audio = Audio::AudioManager::instance)
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
}

}  // namespace Brannoch::UI

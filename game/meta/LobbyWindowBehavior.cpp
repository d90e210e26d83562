/*
 * Runs the menu's lobby: it shows the selected stage, starts or resumes a run, offers to continue
 * an interrupted one, and passes its other buttons on to callbacks given to Init. Awake finds the
 * stage record and hooks the buttons; Start then corrects the selection, draws it, decides on the
 * popup and registers for input. Play and Continue write the run's state into the record before
 * loading, since GameController::LoadStage is given no arguments. The record is reached through
 * StageRecord, which gives null once the save manager is gone, and the code then falls back to the
 * first stage.
 */
#include "game/meta/LobbyWindowBehavior.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/StageData.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "game/services/audio/AudioManager.h"
#include "game/menus/MenuKit.h"
#include "game/platform/PlatformStoreLinks.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/IInputManager.h"
#include "game/services/localization/LocalizationManager.h"

namespace Brannoch::UI {

LobbyWindowBehavior* LobbyWindowBehavior::Instance() {
  return Engine::FindCurrentService<LobbyWindowBehavior>();
}

void LobbyWindowBehavior::Awake() {
  Engine::World& world = *GetWorld();
  // Makes the window findable through Instance; OnDestroy has to take the entry out again.
  world.Services().Register(*this);
  if (auto* saves = world.Services().Get<Save::SaveManager>()) {
    save_ = saves->GetSave<Save::StageSave>(Save::STAGE_SAVE_KEY);
    // Set only together with a record, so StageRecord needs to check nothing but the manager.
    if (save_ != nullptr) saves_ = saves;
  }
  if (Engine::UI::Button* button = playButton.Get()) playHandle_ = button->onClick.Add([this] { Play(); });
  if (Engine::UI::Button* button = confirmButton.Get()) confirmHandle_ = button->onClick.Add([this] { Continue(); });
  if (Engine::UI::Button* button = cancelButton.Get()) cancelHandle_ = button->onClick.Add([this] { Cancel(); });
  // An authored button wins; the search by name is only a fallback.
  if (!rateUsButton.IsValid()) rateUsButton = FindRateButton();
  if (Engine::UI::Button* rate = rateUsButton.Get()) {
    // Shown only where there is a store page to rate the game on.
    const bool available = PlatformStoreLinks::CanOpenRateUs();
    rate->GetGameObject().SetActive(available);
    if (available) Wire(rate_, rate, [] { PlatformStoreLinks::OpenRateUs(); });
  }
  if (Save::StageSave* record = StageRecord()) {
    // The handler ignores the id it is given and reads the record again, so every redraw takes the
    // same path.
    selectionHandle_ = record->onSelectedStageChanged.Add([this](int32_t) { DrawSelectedStage(); });
  }
}

void LobbyWindowBehavior::Start() {
  // Corrected before drawing, so the first label already shows the stage that Play will use.
  ClampSelectedStage();
  DrawSelectedStage();
  const Save::StageSave* record = StageRecord();
  const bool offerContinue = record != nullptr && record->isPlaying && GameController::FirstTimeLoaded();
  ShowContinuePopup(offerContinue);
  Focus(offerContinue ? confirmButton.Get() : playButton.Get());
  RegisterInputHandlers();
}

void LobbyWindowBehavior::Init(std::function<void()> onUpgradesButtonClicked,
                               std::function<void()> onSettingsButtonClicked,
                               std::function<void()> onCharactersButtonClicked,
                               std::function<void()> onCreditsButtonClicked,
                               std::function<void()> onStagesButtonClicked) {
  Wire(upgrades_, upgradesButton.Get(), std::move(onUpgradesButtonClicked));
  Wire(settings_, settingsButton.Get(), std::move(onSettingsButtonClicked));
  Wire(characters_, charactersButton.Get(), std::move(onCharactersButtonClicked));
  Wire(credits_, creditsButton.Get(), std::move(onCreditsButtonClicked));
  Wire(stages_, stageButton.Get(), std::move(onStagesButtonClicked));
}

void LobbyWindowBehavior::Wire(Wired& slot, Engine::UI::Button* button, std::function<void()> action) {
  Unwire(slot);  // a second Init replaces the first, never adds to it
  if (button == nullptr) return;
  // A button with no action is hidden, so passing an empty callback to Init leaves that entry out
  // of the lobby. The test has to come before the action is moved from below.
  button->GetGameObject().SetActive(static_cast<bool>(action));
  if (!action) return;
  slot.button = button;
  slot.handle = button->onClick.Add(std::move(action));
}

void LobbyWindowBehavior::Unwire(Wired& slot) {
  // The slot remembers the button it hooked, so the handler comes off that one even if the
  // authored reference has changed since.
  if (Engine::UI::Button* button = slot.button.Get()) button->onClick.Remove(slot.handle);
  // An empty slot makes another Unwire harmless.
  slot = {};
}

Engine::UI::Button* LobbyWindowBehavior::FindRateButton() const {
  // Buttons that already have a role are skipped, so a matching word in their name or label cannot
  // turn them into the rating button.
  const Engine::UI::Button* own[] = {playButton.Get(),   upgradesButton.Get(), settingsButton.Get(),
                                     charactersButton.Get(), creditsButton.Get(), stageButton.Get(),
                                     confirmButton.Get(), cancelButton.Get()};
  auto mentionsRating = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A plain substring match on lowered text: "RateUsButton" becomes "rateusbutton" and matches,
    // as does any other name or label containing these letters.
    return text.find("rate") != std::string::npos || text.find("review") != std::string::npos;
  };
  std::vector<Engine::UI::Button*> buttons;
  GetGameObject().GetComponentsInChildren(buttons, true);
  for (Engine::UI::Button* button : buttons) {
    if (std::find(std::begin(own), std::end(own), button) != std::end(own)) continue;
    // The object's name is tried before its label, and the first button that matches either is
    // taken.
    if (mentionsRating(button->GetGameObject().Name())) return button;
    const auto* label = button->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true);
    if (label != nullptr && mentionsRating(label->GetText())) return button;
  }
  return nullptr;
}

void LobbyWindowBehavior::OnEnable() {
  // An enable before Start adds nothing, since Start registers by itself once the popup is
  // decided. Later enables, such as Open after Close, register here.
  if (HasStarted()) RegisterInputHandlers();
}

void LobbyWindowBehavior::OnDisable() { UnregisterInputHandlers(); }

void LobbyWindowBehavior::RegisterInputHandlers() {
  if (inputHandlersRegistered_) return;
  // Set even when there is no input manager to subscribe to, because Update also uses this flag to
  // know that the lobby is active and started.
  inputHandlersRegistered_ = true;
  if (Input::IInputManager* input = GameController::InputManager()) {
    inputChangedHandle_ = input->AddOnInputChanged([this](Input::InputType, Input::InputType now) {
      if (now != Input::InputType::UIJoystick) FocusDefault();
    });
  }
}

void LobbyWindowBehavior::UnregisterInputHandlers() {
  if (!inputHandlersRegistered_) return;
  inputHandlersRegistered_ = false;
  if (Input::IInputManager* input = GameController::InputManager()) input->RemoveOnInputChanged(inputChangedHandle_);
  inputChangedHandle_ = {};
}

void LobbyWindowBehavior::Update() {
  // "Settings" presses the settings button, unless the key that brought the
  // lobby back (Escape is "Back" too) is the one seen now.
  if (!inputHandlersRegistered_ || popupShown_ || Engine::Time::FrameCount() == openedFrame_) return;
  if (!UIActionPerformed(*GetWorld(), SETTINGS_ACTION)) return;
  Engine::UI::Button* settings = settingsButton.Get();
  // The shortcut obeys the button's own state: with the button hidden, as Wire leaves it without
  // an action, or not interactable, the key does nothing.
  if (settings != nullptr && settings->GetGameObject().ActiveInHierarchy() && settings->IsInteractable()) {
    settings->onClick.Raise();
  }
}

void LobbyWindowBehavior::FocusDefault() { Focus(popupShown_ ? confirmButton.Get() : playButton.Get()); }

void LobbyWindowBehavior::OnDestroy() {
  GetWorld()->Services().Unregister(*this);
  // Has to run while save_ is still set, since StageRecord returns it; that is why the pointer is
  // cleared only at the end.
  if (Save::StageSave* record = StageRecord()) record->onSelectedStageChanged.Remove(selectionHandle_);
  if (Engine::UI::Button* button = playButton.Get()) button->onClick.Remove(playHandle_);
  if (Engine::UI::Button* button = confirmButton.Get()) button->onClick.Remove(confirmHandle_);
  if (Engine::UI::Button* button = cancelButton.Get()) button->onClick.Remove(cancelHandle_);
  for (Wired* slot : {&upgrades_, &settings_, &characters_, &credits_, &stages_, &rate_}) Unwire(*slot);
  UnregisterInputHandlers();
  save_ = nullptr;
}

Save::StageSave* LobbyWindowBehavior::StageRecord() const {
  return saves_.IsValid() ? save_ : nullptr;
}

void LobbyWindowBehavior::Open() {
  GetGameObject().SetActive(true);
  openedFrame_ = Engine::Time::FrameCount();
  Easing::EasingManager::DoNextFrame(*this, [this] { Focus(playButton.Get()); });
}

void LobbyWindowBehavior::Close() {
  GetGameObject().SetActive(false);
}

bool LobbyWindowBehavior::SelectedStageCanStart() const {
  const Save::StageSave* record = StageRecord();
  if (record == nullptr) return true;  // no save to check against: the first stage's fresh run
  // With stage 2 as the furthest reached, a selected stage 3 is refused even if the database marks
  // it playable.
  if (record->selectedStageId > record->maxReachedStageId) return false;
  const StagesDatabase* db = stagesDatabase.Get();
  // Without a database only the progress limit above applies.
  if (db == nullptr) return true;
  return CanPlay(db->GetStage(record->selectedStageId));
}

bool LobbyWindowBehavior::CanPlay(const StageData* stage) const {
  // A stage that is not in the database cannot be played, not even with a preset.
  if (stage == nullptr) return false;
  // A testing preset (the tool's boss presets) plays the stage its fight is
  // on even while that stage is still listed as coming soon.
  const Engine::World* world = GetWorld();
  return stage->isPlayable || (world != nullptr && world->Services().Get<RunPreset>() != nullptr);
}

void LobbyWindowBehavior::Play() {
  // A refused press still clicks but returns before the record is touched, so the progress of an
  // interrupted run is kept.
  if (!SelectedStageCanStart()) {
    PlayClick();
    return;
  }
  if (Save::StageSave* record = StageRecord()) {
    // A new run starts from zero level, experience and time. resetAbilities is true here and false
    // in Continue, which is how the record tells the two apart.
    record->xpLevel = 0;
    record->xp = 0.0f;
    record->isPlaying = true;
    record->resetAbilities = true;
    record->time = 0.0f;
  }
  PlayClick();
  const Save::StageSave* record = StageRecord();
  // When the stage has an intro scene, that scene is loaded on top of the lobby and LoadStage is
  // not called from here. Without a record the first stage, id 0, is meant.
  if (!TryLoadStageIntro(record != nullptr ? record->selectedStageId : 0)) GameController::LoadStage();
}

void LobbyWindowBehavior::Continue() {
  if (!SelectedStageCanStart()) {
    PlayClick();
    return;
  }
  // Only this flag changes: level, experience and time stay as the interrupted run left them.
  if (Save::StageSave* record = StageRecord()) record->resetAbilities = false;
  PlayClick();
  GameController::LoadStage();
}

void LobbyWindowBehavior::Cancel() {
  // Declining gives the run up: with this flag false, a later Start does not offer it again.
  if (Save::StageSave* record = StageRecord()) record->isPlaying = false;
  // Cleared at once, not when the animation ends, so the settings shortcut and the default focus
  // already treat the popup as gone while it slides out.
  popupShown_ = false;
  namespace Ext = Easing::EasingExtensions;
  if (Engine::UI::Image* background = continueBackgroundImage.Get()) {
    // The animation ends later, when the image may no longer exist, so the callback holds a handle
    // and checks it. The popup's rect below is treated the same way.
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
  // Ids count from 0 and scene names from 1, so id 0 asks for "Narrative_Stage1". Widening to 64
  // bits keeps the + 1 from overflowing at the largest id.
  const std::string sceneName = "Narrative_Stage" + std::to_string(static_cast<int64_t>(stageId) + 1);
  // Having no such scene is an ordinary result: false makes Play load the stage directly.
  if (!GameController::SceneExistsInBuildSettings(sceneName)) return false;
  GetWorld()->Scenes().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
  return true;
}

void LobbyWindowBehavior::ClampSelectedStage() {
  Save::StageSave* record = StageRecord();
  const StagesDatabase* db = stagesDatabase.Get();
  // An empty database must stop here: the last index would be -1, and std::clamp requires a lower
  // bound no greater than the upper one.
  if (record == nullptr || db == nullptr || db->StagesCount() == 0) return;
  const int32_t last = db->StagesCount() - 1;
  // With 5 stages, 7 as the furthest reached and 6 selected, last is 4, so both limit and start
  // become 4.
  const int32_t limit = std::clamp(record->maxReachedStageId, 0, last);
  const int32_t start = std::clamp(record->selectedStageId, 0, limit);
  // Searches downwards only, so the result never passes the player's progress. From 4, if stages 4
  // and 3 cannot be played and 2 can, stage 2 is selected.
  for (int32_t id = start; id >= 0; --id) {
    const StageData* stage = db->GetStage(id);
    if (!CanPlay(stage)) continue;
    if (id != record->selectedStageId) record->SetSelectedStageId(id);
    return;
  }
  // Nothing up to the starting point can be played: the first stage is shown, and Play still
  // refuses it through SelectedStageCanStart.
  if (record->selectedStageId != 0) record->SetSelectedStageId(0);
}

void LobbyWindowBehavior::DrawSelectedStage() {
  Engine::UI::Text* label = stageLabel.Get();
  if (label == nullptr) return;
  const Save::StageSave* record = StageRecord();
  const int32_t id = record != nullptr ? record->selectedStageId : 0;
  const StagesDatabase* db = stagesDatabase.Get();
  const StageData* stage = db != nullptr ? db->GetStage(id) : nullptr;
  // "Stage 1" in the player's language, and the stage's own name under it.
  LocalizationManager* texts = GetWorld()->Services().Get<LocalizationManager>();
  // The fallback is used when there is no localization service or the key is empty.
  auto localized = [texts](const std::string& key, const std::string& fallback) {
    return texts != nullptr && !key.empty() ? texts->Get(key) : fallback;
  };
  // A stage's own number key takes the place of the general word key. Without localization, id 2
  // with the display name "Crypt" gives "Stage 3" and "Crypt" on a second line.
  std::string text = localized(stage != nullptr && !stage->localizationNumberKey.empty() ? stage->localizationNumberKey
                                                                                          : std::string(STAGE_WORD_KEY),
                               "Stage") +
                     " " + std::to_string(static_cast<int64_t>(id) + 1);
  if (stage != nullptr) {
    const std::string name = localized(stage->localizationTitleKey, stage->displayName);
    if (!name.empty()) text += "\n" + name;
  }
  label->SetText(std::move(text));
}

void LobbyWindowBehavior::ShowContinuePopup(bool shown) {
  // Update and FocusDefault read this flag, so it must follow what is on screen even when the
  // popup's objects are not set.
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

/*
 * Feeds windows through a small state machine. Requests become entries in queue_; Enqueue calls
 * ShowNext when shown_ is None, and ShowNext opens entries from the front until one of them sets
 * shown_. The window's closed event puts shown_ back to None and calls ShowNext again, which moves
 * the queue on. Listening to the settings action follows the same path: off when a window opens,
 * on again when the queue runs dry. EnsureInit has to run before a window opens, so both Start and
 * Enqueue call it.
 */
#include "game/ui/gamescreen/GameScreenBehavior.h"

#include <algorithm>
#include <utility>

#include "engine/input/InputActions.h"
#include "engine/log/Log.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/core/GameController.h"
#include "game/player/ExperienceManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/IInputManager.h"

namespace Brannoch::UI {

GameScreenBehavior* GameScreenBehavior::Instance() {
  return Engine::FindCurrentService<GameScreenBehavior>();
}

void GameScreenBehavior::Fields(Engine::FieldVisitor& v) {
  v("canvas", canvas);
  v("blackgroundTint", blackgroundTint);
  v("abilitiesWindow", abilitiesWindow);
  v("abilitiesLists", abilitiesLists);
  v("pauseButton", pauseButton);
  v("settingsAction", settingsAction);
}

void GameScreenBehavior::Awake() {
  Engine::World& world = *GetWorld();
  world.Services().Register(*this);
  if (!canvas) canvas = GetGameObject().GetComponentInParent<Engine::UI::Canvas>();
  if (abilitiesWindow) {
    world.Services().Register<Abilities::IAbilityWindows>(*this);
    // Remembered because OnDestroy must undo this registration only if it was made, and by then
    // abilitiesWindow may already read null.
    windowsRegistered_ = true;
  } else {
    // The ability manager then keeps its own offer (and takes its first card).
    Engine::Log::Write(Engine::LogLevel::Warning, "ui.game_screen_no_window",
                       "GameScreenBehavior: no level-up window; level-ups do not open one");
  }
}

void GameScreenBehavior::Start() {
  EnsureInit();
}

void GameScreenBehavior::OnDestroy() {
  Easing::EasingExtensions::StopIfExists(indicatorsCall_);
  if (AbilitiesWindowBehavior* window = abilitiesWindow.Get()) {
    window->onPanelStartedClosing.Remove(startedClosingHandle_);
    window->onPanelClosed.Remove(closedHandle_);
  }
  if (Engine::World* world = GetWorld()) {
    if (windowsRegistered_) world->Services().Unregister<Abilities::IAbilityWindows>(*this);
    world->Services().Unregister(*this);
  }
}

void GameScreenBehavior::EnsureInit() {
  if (initialized_) return;
  // Set before the work below, so the call from Start after an early Enqueue neither subscribes
  // the closing handlers twice nor hides rows already in use.
  initialized_ = true;
  if (AbilitiesWindowBehavior* window = abilitiesWindow.Get()) {
    window->Init();
    const Engine::Ref<GameScreenBehavior> self(this);
    startedClosingHandle_ = window->onPanelStartedClosing.Add([self] {
      if (GameScreenBehavior* screen = self.Get()) screen->OnAbilitiesPanelStartedClosing();
    });
    closedHandle_ = window->onPanelClosed.Add([self] {
      if (GameScreenBehavior* screen = self.Get()) screen->OnAbilitiesPanelClosed();
    });
  }
  for (const auto& list : abilitiesLists) {
    if (AbilitiesIndicatorsListBehavior* row = list.Get()) {
      row->Init();
      row->GetGameObject().SetActive(false);
    }
  }
  if (BackgroundTintUI* tint = blackgroundTint.Get()) tint->Hide(true);
}

void GameScreenBehavior::Update() {
  if (!settingsListened_) return;
  const Input::IInputManager* input = GameController::InputManager();
  const Engine::InputActionAsset* actions = input != nullptr ? input->InputAsset() : nullptr;
  const Engine::InputAction* settings = actions != nullptr ? actions->FindAction(settingsAction) : nullptr;
  // A missing input manager or asset also ends up here as a null action, and the frame is skipped.
  if (settings == nullptr || !settings->WasPerformedThisFrame()) return;
  if (Engine::UI::Button* pause = pauseButton.Get()) pause->Press();
}

void GameScreenBehavior::Show(const std::function<void()>& onFinish) {
  if (Engine::UI::Canvas* layer = canvas.Get()) layer->SetEnabled(true);
  if (onFinish) onFinish();
}

void GameScreenBehavior::Hide(const std::function<void()>& onFinish) {
  if (Engine::UI::Canvas* layer = canvas.Get()) layer->SetEnabled(false);
  if (onFinish) onFinish();
}

// ---------------------------------------------------------------- the window queue

void GameScreenBehavior::ShowAbilitiesPanel(const std::vector<Abilities::AbilityData*>& abilities, bool isLevelUp) {
  // An empty offer is dropped before it takes a place in the queue. OpenAbilities tests again,
  // because a fresh roll may come back empty too.
  if (abilities.empty()) return;
  WindowRequest request;
  request.kind = Shown::Abilities;
  request.abilities = abilities;
  request.isLevelUp = isLevelUp;
  Enqueue(std::move(request));
}

void GameScreenBehavior::ShowChestWindow(int32_t tierId, const std::vector<Abilities::AbilityData*>& available,
                                         const std::vector<Abilities::AbilityData*>& selected) {
  WindowRequest request;
  request.kind = Shown::Chest;
  request.tierId = tierId;
  request.abilities = available;
  request.selected = selected;
  Enqueue(std::move(request));
}

void GameScreenBehavior::Enqueue(WindowRequest request) {
  EnsureInit();
  // Read before the push, or the request would count itself as something to wait for. With nothing
  // shown and an empty queue it is false; a second level-up asked for while the first is open gets
  // true, and its cards are checked again in OpenAbilities.
  request.waited = shown_ != Shown::None || !queue_.empty();
  queue_.push_back(std::move(request));
  if (shown_ == Shown::None) ShowNext();
}

void GameScreenBehavior::ShowNext() {
  // The opening methods' return values are not read; shown_ decides. If the queue holds a chest
  // and then a level-up, OpenChest returns with shown_ still None, so the loop goes on and the
  // level-up opens in the same call.
  while (shown_ == Shown::None && !queue_.empty()) {
    WindowRequest request = std::move(queue_.front());
    // Popped before opening, so a request that arrives while this one opens does not find it still
    // in the queue.
    queue_.pop_front();
    if (request.kind == Shown::Abilities) {
      OpenAbilities(request);
    } else {
      OpenChest(request);
    }
  }
  if (shown_ == Shown::None) ListenToSettingsInput(true);
}

bool GameScreenBehavior::OpenAbilities(WindowRequest& request) {
  AbilitiesWindowBehavior* window = abilitiesWindow.Get();
  AbilityManager* manager = AbilityManager::Instance();
  // Only a level-up that waited is checked. One opened at once, or an offer that is not a
  // level-up, keeps the cards it came with.
  if (request.waited && request.isLevelUp && manager != nullptr) {
    // Drawn before the choice in front of it was made: a card may no longer
    // be on offer (taken to its last level, or its slots now full).
    const std::vector<Abilities::AbilityData*> available = manager->GetAvailableAbilities();
    // One missing card makes the whole offer stale. If A, B and C were drawn and only A and C are
    // still available, all the cards are rolled anew, not just B.
    const bool stale =
        std::any_of(request.abilities.begin(), request.abilities.end(), [&](Abilities::AbilityData* card) {
          return std::find(available.begin(), available.end(), card) == available.end();
        });
    if (stale) {
      const ExperienceManager* experience = ExperienceManager::Instance();
      request.abilities = manager->RollAbilities(experience != nullptr ? experience->Level() : 0);
    }
  }
  if (request.abilities.empty()) return false;
  if (window == nullptr) {
    // The window went away with its objects: the run still gets its card.
    Engine::Log::Write(Engine::LogLevel::Warning, "ui.game_screen_window_gone",
                       "GameScreenBehavior: the level-up window is gone; the first card is taken");
    if (manager != nullptr) manager->ChooseAbility(request.abilities.front());
    return false;
  }
  window->SetData(request.abilities);
  if (BackgroundTintUI* tint = blackgroundTint.Get()) tint->Show(false);
  // Set before window->Show, so a request raised while the window opens is queued behind it
  // instead of opening a second one.
  shown_ = Shown::Abilities;
  ListenToSettingsInput(false);
  window->Show(request.isLevelUp);
  Easing::EasingExtensions::StopIfExists(indicatorsCall_);
  const Engine::Ref<GameScreenBehavior> self(this);
  indicatorsCall_ = Easing::EasingManager::DoAfter(
      *this, INDICATORS_DELAY,
      [self] {
        if (GameScreenBehavior* screen = self.Get()) screen->ShowIndicatorRows();
      },
      true);
  return true;
}

bool GameScreenBehavior::OpenChest(const WindowRequest& request) {
  // CHEST WINDOW: once the chest window exists, open it here and wait for it:
  //   chestWindow->Open(request.tierId, request.abilities, request.selected);
  //   shown_ = Shown::Chest; ListenToSettingsInput(false); return true;
  // and from its closed event: shown_ = Shown::None; ShowNext();
  // Until then the ability manager's grant stands alone.
  (void)request;
  if (!chestWarned_) {
    chestWarned_ = true;
    Engine::Log::Write(Engine::LogLevel::Info, "ui.game_screen_no_chest_window",
                       "GameScreenBehavior: no chest window yet; chest rewards are granted without one");
  }
  return false;
}

void GameScreenBehavior::ShowIndicatorRows() {
  for (const auto& list : abilitiesLists) {
    if (AbilitiesIndicatorsListBehavior* row = list.Get()) {
      row->Show();
      row->Refresh();
    }
  }
}

// Runs while shown_ is still Abilities, so a request made during the closing animation keeps
// waiting until OnAbilitiesPanelClosed.
void GameScreenBehavior::OnAbilitiesPanelStartedClosing() {
  // A choice within the rows' delay must not leave them on screen in play.
  Easing::EasingExtensions::StopIfExists(indicatorsCall_);
  for (const auto& list : abilitiesLists) {
    if (AbilitiesIndicatorsListBehavior* row = list.Get()) row->Hide();
  }
  if (BackgroundTintUI* tint = blackgroundTint.Get()) tint->Hide(false);
}

void GameScreenBehavior::OnAbilitiesPanelClosed() {
  if (shown_ != Shown::Abilities) return;
  // ShowNext loops only while shown_ is None; without this reset first, the waiting requests would
  // stay in the queue.
  shown_ = Shown::None;
  ShowNext();
}

}  // namespace Brannoch::UI

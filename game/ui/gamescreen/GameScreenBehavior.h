#pragma once
// The run's heads-up layer as the rest of the game reaches it: the host of
// the windows that stop the game. The ability manager opens the level-up
// window (and the weapon choice) and the chest window through it
// (Abilities::IAbilityWindows, registered in its world's services while it
// lives); it dims the screen behind the level-up window, shows the
// indicator rows of held abilities a moment after the window opens, and
// hides them as soon as the window starts closing.
//
// One window at a time: a request that comes while another window is open
// (a level-up and a chest in one frame, two level-ups from one big gem)
// waits in a queue and is shown when the one before has closed. A queued
// level-up whose cards the earlier choice made stale (an ability now at its
// last level, slots now full) is drawn again before it is shown.
//
// The "Settings" action (Escape, a gamepad's Start) presses the pause button
// only while no window is open, so it never opens the pause window over
// another one.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/abilities/manager/IAbilityWindows.h"
#include "game/abilities/window/AbilitiesIndicatorsListBehavior.h"
#include "game/abilities/window/AbilitiesWindowBehavior.h"
#include "game/services/easing/EasingManager.h"
#include "game/ui/gamescreen/BackgroundTintUI.h"

namespace Brannoch::UI {

class GameScreenBehavior final : public Engine::Behaviour, public Abilities::IAbilityWindows {
  ENGINE_COMPONENT(GameScreenBehavior)

 public:
  static constexpr float INDICATORS_DELAY = 0.2f;  // real seconds after the level-up window opens

  // The game screen of the current world, or null.
  static GameScreenBehavior* Instance();

  // ---- authored ----
  Engine::Ref<Engine::UI::Canvas> canvas;  // the heads-up layer; its own canvas above it when unset
  Engine::Ref<BackgroundTintUI> blackgroundTint;
  Engine::Ref<AbilitiesWindowBehavior> abilitiesWindow;
  // CHEST WINDOW: the chest window's reference goes here
  // (Engine::Ref<ChestWindowBehavior> chestWindow, read as ChestWindow()).
  std::vector<Engine::Ref<AbilitiesIndicatorsListBehavior>> abilitiesLists;
  Engine::Ref<Engine::UI::Button> pauseButton;  // pressed by the "Settings" action; may be absent
  std::string settingsAction = "UI/Settings";

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  AbilitiesWindowBehavior* AbilitiesWindow() const { return abilitiesWindow.Get(); }

  // Enables (disables) the heads-up layer, then runs `onFinish`.
  void Show(const std::function<void()>& onFinish = {});
  void Hide(const std::function<void()>& onFinish = {});

  // Abilities::IAbilityWindows
  void ShowAbilitiesPanel(const std::vector<Abilities::AbilityData*>& abilities, bool isLevelUp) override;
  void ShowChestWindow(int32_t tierId, const std::vector<Abilities::AbilityData*>& available,
                       const std::vector<Abilities::AbilityData*>& selected) override;

  // Whether the "Settings" action presses the pause button now. The pause
  // window turns it off while it is open, as every window here does.
  void ListenToSettingsInput(bool listen) { settingsListened_ = listen; }
  bool IsListeningToSettingsInput() const { return settingsListened_; }

  // A window of this screen is open (or closing).
  bool IsWindowShown() const { return shown_ != Shown::None; }
  // Requests waiting behind the open window.
  size_t QueuedWindowCount() const { return queue_.size(); }

 private:
  enum class Shown { None, Abilities, Chest };
  struct WindowRequest {
    Shown kind = Shown::Abilities;
    std::vector<Abilities::AbilityData*> abilities;  // the cards, or a chest's available rewards
    std::vector<Abilities::AbilityData*> selected;   // a chest's granted rewards
    bool isLevelUp = true;
    int32_t tierId = 0;
    bool waited = false;  // queued behind another window
  };

  void EnsureInit();
  void Enqueue(WindowRequest request);
  void ShowNext();
  bool OpenAbilities(WindowRequest& request);
  bool OpenChest(const WindowRequest& request);
  void ShowIndicatorRows();
  void OnAbilitiesPanelStartedClosing();
  void OnAbilitiesPanelClosed();

  std::deque<WindowRequest> queue_;
  Shown shown_ = Shown::None;
  bool initialized_ = false;
  bool settingsListened_ = true;
  bool windowsRegistered_ = false;
  bool chestWarned_ = false;
  Easing::IEasingCoroutine indicatorsCall_;
  Engine::EventHandle startedClosingHandle_{};
  Engine::EventHandle closedHandle_{};
};

}  // namespace Brannoch::UI

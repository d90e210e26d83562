#pragma once
// The main menu: the lobby and the windows it opens, one at a time. Each
// window's back comes here and the lobby opens again.
//
// The upgrades and characters windows come with their own features; until
// they are assigned their lobby buttons are hidden, so the lobby never
// offers a window that is not there.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/menus/CreditsWindowBehavior.h"
#include "game/menus/SettingsWindowBehavior.h"
#include "game/menus/StageSelectWindowBehavior.h"
#include "game/meta/LobbyWindowBehavior.h"

namespace Brannoch::UI {

class MainMenuScreenBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(MainMenuScreenBehavior)

 public:
  // Authored.
  Engine::Ref<LobbyWindowBehavior> lobbyWindow;
  Engine::Ref<Engine::GameObject> upgradesWindow;    // shown by activation; may be absent
  Engine::Ref<Engine::GameObject> charactersWindow;  // shown by activation; may be absent
  Engine::Ref<SettingsWindowBehavior> settingsWindow;
  Engine::Ref<CreditsWindowBehavior> creditsWindow;
  Engine::Ref<StageSelectWindowBehavior> stageSelectWindow;

  void Fields(Engine::FieldVisitor& v) override {
    v("lobbyWindow", lobbyWindow);
    v("upgradesWindow", upgradesWindow);
    v("charactersWindow", charactersWindow);
    v("settingsWindow", settingsWindow);
    v("creditsWindow", creditsWindow);
    v("stageSelectWindow", stageSelectWindow);
  }

  // The main menu of the current world, or null.
  static MainMenuScreenBehavior* Instance();

  void ShowUpgrades();
  void HideUpgrades();
  void ShowCharacters();
  void HideCharacters();
  void ShowSettings();
  void HideSettings();
  void ShowCredits();
  void HideCredits();
  void ShowStages();
  void HideStages();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowWindow(Engine::GameObject* window);
  void HideWindow(Engine::GameObject* window);
};

}  // namespace Brannoch::UI

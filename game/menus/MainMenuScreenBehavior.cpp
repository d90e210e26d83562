/*
 * Switches between the lobby and one other window at a time. Awake closes the windows, Start gives
 * the lobby the callbacks that open them and gives settings, credits and stage select the
 * callbacks that lead back. The Show methods close the lobby before their window appears, and the
 * Hide methods close the window before the lobby opens. Windows that are plain objects are
 * switched by activation, while those with a behaviour are opened and closed through it.
 */
#include "game/menus/MainMenuScreenBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "game/menus/MenuKit.h"

namespace Brannoch::UI {

MainMenuScreenBehavior* MainMenuScreenBehavior::Instance() {
  return Engine::FindCurrentService<MainMenuScreenBehavior>();
}

void MainMenuScreenBehavior::Awake() {
  GetWorld()->Services().Register(*this);
  // Every window but the lobby starts closed, whatever the scene file left open.
  for (Engine::GameObject* window : {upgradesWindow.Get(), charactersWindow.Get()}) {
    if (window != nullptr) window->SetActive(false);
  }
  if (SettingsWindowBehavior* w = settingsWindow.Get()) w->GetGameObject().SetActive(false);
  if (CreditsWindowBehavior* w = creditsWindow.Get()) w->GetGameObject().SetActive(false);
  if (StageSelectWindowBehavior* w = stageSelectWindow.Get()) w->GetGameObject().SetActive(false);
}

void MainMenuScreenBehavior::OnDestroy() {
  GetWorld()->Services().Unregister(*this);
}

void MainMenuScreenBehavior::Start() {
  if (LobbyWindowBehavior* lobby = lobbyWindow.Get()) {
    // An unassigned window gives a null callback instead of one that opens nothing; the lobby can
    // tell the two apart.
    auto upgrades = upgradesWindow.IsValid() ? std::function<void()>([this] { ShowUpgrades(); }) : nullptr;
    auto characters = charactersWindow.IsValid() ? std::function<void()>([this] { ShowCharacters(); }) : nullptr;
    auto settings = settingsWindow.IsValid() ? std::function<void()>([this] { ShowSettings(); }) : nullptr;
    auto credits = creditsWindow.IsValid() ? std::function<void()>([this] { ShowCredits(); }) : nullptr;
    auto stages = stageSelectWindow.IsValid() ? std::function<void()>([this] { ShowStages(); }) : nullptr;
    // The order here is upgrades, settings, characters, credits, stages, which is not the order of
    // the lines above. All five have the same type, so a swapped pair would still compile and open
    // the wrong window.
    lobby->Init(std::move(upgrades), std::move(settings), std::move(characters), std::move(credits), std::move(stages));
  }
  if (SettingsWindowBehavior* w = settingsWindow.Get()) w->Init([this] { HideSettings(); });
  // These two close themselves and play the click before calling back.
  if (CreditsWindowBehavior* w = creditsWindow.Get()) w->Init([this] { HideCredits(); });
  if (StageSelectWindowBehavior* w = stageSelectWindow.Get()) w->Init([this] { HideStages(); });
}

// A null window means the caller opens its window itself; the click and the closing of the lobby
// happen either way.
void MainMenuScreenBehavior::ShowWindow(Engine::GameObject* window) {
  PlayButtonClick();
  if (LobbyWindowBehavior* lobby = lobbyWindow.Get()) lobby->Close();
  if (window != nullptr) window->SetActive(true);
}

void MainMenuScreenBehavior::HideWindow(Engine::GameObject* window) {
  PlayButtonClick();
  if (window != nullptr) window->SetActive(false);
  if (LobbyWindowBehavior* lobby = lobbyWindow.Get()) lobby->Open();
}

void MainMenuScreenBehavior::ShowUpgrades() {
  ShowWindow(upgradesWindow.Get());
}
void MainMenuScreenBehavior::HideUpgrades() {
  HideWindow(upgradesWindow.Get());
}
void MainMenuScreenBehavior::ShowCharacters() {
  ShowWindow(charactersWindow.Get());
}
void MainMenuScreenBehavior::HideCharacters() {
  HideWindow(charactersWindow.Get());
}

void MainMenuScreenBehavior::ShowSettings() {
  // Null, because Open() activates the window and does its own setup, which a bare SetActive would
  // leave out.
  ShowWindow(nullptr);
  if (SettingsWindowBehavior* w = settingsWindow.Get()) w->Open();
}

void MainMenuScreenBehavior::HideSettings() {
  // Closed before HideWindow, which opens the lobby, so the two are not shown together.
  if (SettingsWindowBehavior* w = settingsWindow.Get()) w->Close();
  HideWindow(nullptr);
}

void MainMenuScreenBehavior::ShowCredits() {
  ShowWindow(nullptr);
  if (CreditsWindowBehavior* w = creditsWindow.Get()) w->Open();
}

void MainMenuScreenBehavior::HideCredits() {
  // Coming from the window's own Back() it is already inactive and this changes nothing; a direct
  // call to HideCredits depends on it.
  if (CreditsWindowBehavior* w = creditsWindow.Get()) w->Close();
  HideWindow(nullptr);
}

void MainMenuScreenBehavior::ShowStages() {
  ShowWindow(nullptr);
  if (StageSelectWindowBehavior* w = stageSelectWindow.Get()) w->Open();
}

void MainMenuScreenBehavior::HideStages() {
  if (StageSelectWindowBehavior* w = stageSelectWindow.Get()) w->Close();
  HideWindow(nullptr);
}

}  // namespace Brannoch::UI

/*
 * Ties a menu button to its shop window. Start gives the window its way back before openOnStart
 * can open it, and OnDestroy removes the click handler and clears the window. Each step tries both
 * window references, so whichever is assigned is the one driven.
 */
#include "game/meta/MenuWindowLinkBehavior.h"

#include "engine/ui/EventSystem.h"

namespace Brannoch::UI {

void MenuWindowLinkBehavior::Start() {
  if (Upgrades::UI::UpgradesWindowBehavior* window = upgradesWindow.Get()) window->Init([this] { CloseWindow(); });
  if (CharactersWindowBehavior* window = charactersWindow.Get()) window->Init([this] { CloseWindow(); });
  if (Engine::UI::Button* button = openButton.Get()) clickHandle_ = button->onClick.Add([this] { OpenWindow(); });
  if (openOnStart) OpenWindow();
}

void MenuWindowLinkBehavior::OnDestroy() {
  if (Engine::UI::Button* button = openButton.Get()) button->onClick.Remove(clickHandle_);
  if (Upgrades::UI::UpgradesWindowBehavior* window = upgradesWindow.Get()) window->Clear();
  if (CharactersWindowBehavior* window = charactersWindow.Get()) window->Clear();
}

void MenuWindowLinkBehavior::OpenWindow() {
  MenuListWindow::PlayClickSound();
  for (const Engine::Ref<Engine::GameObject>& object : hideWhileOpen) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(false);
  }
  if (Upgrades::UI::UpgradesWindowBehavior* window = upgradesWindow.Get()) window->Open();
  if (CharactersWindowBehavior* window = charactersWindow.Get()) window->Open();
}

void MenuWindowLinkBehavior::CloseWindow() {
  if (Upgrades::UI::UpgradesWindowBehavior* window = upgradesWindow.Get()) window->Close();
  if (CharactersWindowBehavior* window = charactersWindow.Get()) window->Close();
  // Each listed object is made active whatever its state was before OpenWindow.
  for (const Engine::Ref<Engine::GameObject>& object : hideWhileOpen) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(true);
  }
  // Comes last because the opening button may be among the objects just shown again, or under one
  // of them.
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(openButton.Get());
}

}  // namespace Brannoch::UI

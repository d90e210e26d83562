/*
 * Shows and hides the credits window; the back button and the back action both end in Back(),
 * which closes the window before it runs the callback from Init.
 */
#include "game/menus/CreditsWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::UI {

void CreditsWindowBehavior::Awake() {
  if (Engine::UI::Button* b = backButton.Get()) backHandle_ = b->onClick.Add([this] { Back(); });
}

void CreditsWindowBehavior::OnDestroy() {
  if (Engine::UI::Button* b = backButton.Get()) b->onClick.Remove(backHandle_);
}

void CreditsWindowBehavior::Open() {
  GetGameObject().SetActive(true);
  gate_.Opened();
  // The button is looked up when the callback runs, one frame on, not now.
  Easing::EasingManager::DoNextFrame(*this, [this] { FocusControl(backButton.Get()); });
}

void CreditsWindowBehavior::Close() {
  GetGameObject().SetActive(false);
}

void CreditsWindowBehavior::Update() {
  if (gate_.Performed(*GetWorld(), BACK_ACTION)) Back();
}

void CreditsWindowBehavior::Back() {
  PlayButtonClick();
  Close();
  // Without a callback the window simply closes.
  if (onBack_) onBack_();
}

}  // namespace Brannoch::UI

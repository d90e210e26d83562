/*
 * Decides in Awake whether the link is offered: without a policy page the object turns itself off
 * and no click handler is added.
 */
#include "game/menus/PrivacyPolicyLinkBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuKit.h"
#include "game/menus/MenuStoreLinks.h"

namespace Brannoch::UI {

void PrivacyPolicyLinkBehavior::Awake() {
  if (!CanOpenPrivacyPolicy()) {
    GetGameObject().SetActive(false);
    return;
  }
  if (auto* button = GetGameObject().GetComponent<Engine::UI::Button>()) {
    clickHandle_ = button->onClick.Add([] {
      PlayButtonClick();
      OpenPrivacyPolicy();
    });
  }
}

void PrivacyPolicyLinkBehavior::OnDestroy() {
  // If Awake hid the object, clickHandle_ is still the default one here.
  if (auto* button = GetGameObject().GetComponent<Engine::UI::Button>()) button->onClick.Remove(clickHandle_);
}

}  // namespace Brannoch::UI

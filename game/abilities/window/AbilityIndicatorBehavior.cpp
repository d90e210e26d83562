/*
 * Switches a slot between a held ability, an empty frame and hidden. Both Show overloads set icon,
 * text and level block anew, so a slot can go from one to the other in either order.
 */
#include "game/abilities/window/AbilityIndicatorBehavior.h"

#include "engine/core/GameObject.h"

namespace Brannoch::UI {

void AbilityIndicatorBehavior::Show(const std::string& icon, int32_t level, bool showLevel) {
  GetGameObject().SetActive(true);
  if (Engine::UI::Image* image = iconImage.Get()) {
    image->sprite = icon;
    image->color.a = 1.0f;
  }
  if (Engine::UI::Text* text = levelText.Get()) {
    text->SetText(std::to_string(level));
  }
  ShowLevel(showLevel);
}

void AbilityIndicatorBehavior::Show() {
  GetGameObject().SetActive(true);
  if (Engine::UI::Image* image = iconImage.Get()) {
    image->sprite.clear();
    // The icon is hidden by its alpha, not by deactivating its object; the other overload puts it
    // back to 1.
    image->color.a = 0.0f;
  }
  if (Engine::UI::Text* text = levelText.Get()) {
    text->SetText("");
  }
  ShowLevel(false);
}

void AbilityIndicatorBehavior::ShowLevel(bool shown) {
  Engine::GameObject* block = levelBlock.Get();
  // Without a plate the text's own object is switched; with neither, nothing happens.
  if (block == nullptr && levelText) block = &levelText->GetGameObject();
  if (block != nullptr) block->SetActive(shown);
}

void AbilityIndicatorBehavior::Hide() {
  GetGameObject().SetActive(false);
}

}  // namespace Brannoch::UI

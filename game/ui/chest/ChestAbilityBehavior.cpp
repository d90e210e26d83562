#include "game/ui/chest/ChestAbilityBehavior.h"

#include "engine/core/GameObject.h"
#include "game/services/localization/LocalizedText.h"

namespace Brannoch::UI {

void ChestAbilityBehavior::Show(const std::string& icon, const std::string& title) {
  if (Engine::UI::Image* image = abilityIcon.Get()) image->sprite = icon;
  Engine::UI::Text* text = abilityDescription.Get();
  if (text == nullptr) return;
  text->SetText(title);
  // The name is in the player's language, so it is drawn with that language's face.
  Engine::World* world = GetWorld();
  if (world == nullptr || ::LocalizedText::findTextElement == nullptr) return;
  if (::ITextElement* element = ::LocalizedText::findTextElement(text->GetGameObject())) {
    const ::FontChoice font = ::ChooseFontForLanguage(::StoredOrDeviceLanguage(*world), {}, {});
    if (font.IsSet()) element->SetFont(font);
  }
}

}  // namespace Brannoch::UI

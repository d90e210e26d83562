/*
 * Hands the looked-up text to the typing effect, but sets the font on the text element directly.
 * Unless both are found on the object, nothing changes.
 */
#include "game/services/localization/LocalizedTextDisplay.h"

namespace Brannoch {

LocalizedTextDisplay::TypingEffectFinder LocalizedTextDisplay::findTypingEffect = nullptr;

void LocalizedTextDisplay::Refresh() {
  ITypingEffect* typing = findTypingEffect != nullptr ? findTypingEffect(GetGameObject()) : nullptr;
  ITextElement* text = LocalizedText::findTextElement != nullptr ? LocalizedText::findTextElement(GetGameObject()) : nullptr;
  if (typing == nullptr || text == nullptr) return;
  typing->SetFullText(CurrentText());
  ApplyLanguageFont(*text);
}

}  // namespace Brannoch

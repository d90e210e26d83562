#include "game/services/localization/LocalizedTextDisplay.h"

namespace Brannoch {

std::function<ITypingEffect*(Engine::GameObject&)> LocalizedTextDisplay::findTypingEffect;

void LocalizedTextDisplay::Refresh() {
  ITypingEffect* typing = findTypingEffect ? findTypingEffect(GetGameObject()) : nullptr;
  ITextElement* text = LocalizedText::findTextElement ? LocalizedText::findTextElement(GetGameObject()) : nullptr;
  if (typing == nullptr || text == nullptr) return;
  typing->SetFullText(CurrentText());
  ApplyLanguageFont(*text);
}

}  // namespace Brannoch

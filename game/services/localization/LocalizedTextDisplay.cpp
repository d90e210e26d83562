#include "game/services/localization/LocalizedTextDisplay.h"

#include "game/services/localization/LocalizationManager.h"

namespace Brannoch {

std::function<ITypingEffect*(Engine::GameObject&)> LocalizedTextDisplay::findTypingEffect;

void LocalizedTextDisplay::Refresh() {
  ITypingEffect* typing = findTypingEffect ? findTypingEffect(GetGameObject()) : nullptr;
  ITextElement* text = LocalizedText::findTextElement ? LocalizedText::findTextElement(GetGameObject()) : nullptr;
  if (typing == nullptr || text == nullptr) return;
  typing->SetFullText(LocalizationManager::I != nullptr ? LocalizationManager::I->Get(key) : key);
  if (useFontPerLanguage) {
    const FontChoice font = ChooseFontForLanguage(StoredOrDeviceLanguage(), fontEnglishUnknown, fontOtherLanguages);
    if (font.IsSet()) text->SetFont(font);
  }
}

}  // namespace Brannoch

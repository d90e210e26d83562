#include "game/services/localization/LanguageButtonsUI.h"

#include "engine/scene/World.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/localization/LocalizationManager.h"
#include "game/services/localization/LocalizedText.h"

void LanguageButtonsUI::Select(int32_t language) {
  if (auto* audio = Brannoch::Audio::AudioManager::instance) {
    audio->PlaySound(Brannoch::Audio::AudioManager::BUTTON_CLICK_HASH);
  }
  if (LocalizationManager::I != nullptr) LocalizationManager::I->SetLanguage(language);
  std::vector<LocalizedText*> texts;
  Engine::World::Current()->FindObjectsOfType(texts);
  for (LocalizedText* text : texts) text->Refresh();
  UpdateVisuals();
}

void LanguageButtonsUI::UpdateVisuals() {
  const int32_t current = LocalizationManager::I != nullptr ? LocalizationManager::I->CurrentLanguage() : 10;
  for (LangButton& b : buttons) {
    const std::string& sprite = b.language == current ? b.selectedSprite : b.normalSprite;
    if (!sprite.empty()) b.shownSprite = sprite;
  }
}

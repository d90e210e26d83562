#include "game/services/localization/LocalizedText.h"

#include "game/services/localization/LocalizationManager.h"

std::function<ITextElement*(Engine::GameObject&)> LocalizedText::findTextElement;

int32_t StoredOrDeviceLanguage() {
  const IPreferences& prefs = LocalizationManager::Preferences();
  const std::string key(LocalizedText::PLAYER_PREFS_LANG_KEY);
  return prefs.HasKey(key) ? prefs.GetInt(key, 10) : LocalizationManager::DeviceLanguage();
}

FontChoice ChooseFontForLanguage(int32_t language, const FontChoice& englishUnknown, const FontChoice& otherLanguages) {
  const bool englishOrUnknown = language == static_cast<int32_t>(SystemLanguage::English) ||
                                language == static_cast<int32_t>(SystemLanguage::Unknown);
  if (englishOrUnknown && englishUnknown.IsSet()) return englishUnknown;
  if (otherLanguages.IsSet()) return otherLanguages;
  // Nothing authored for it: the language's own font (CJK languages need theirs).
  if (LocalizationManager::I != nullptr) return LocalizationManager::I->FontFor(language);
  return {};
}

std::string LocalizedTextBase::CurrentText() const {
  return LocalizationManager::I != nullptr ? LocalizationManager::I->Get(key) : key;
}

void LocalizedTextBase::ApplyLanguageFont(ITextElement& text) const {
  if (!useFontPerLanguage) return;
  const FontChoice font = ChooseFontForLanguage(StoredOrDeviceLanguage(), fontEnglishUnknown, fontOtherLanguages);
  if (font.IsSet()) text.SetFont(font);
}

void LocalizedText::Refresh() {
  ITextElement* text = findTextElement ? findTextElement(GetGameObject()) : nullptr;
  if (text == nullptr) return;
  text->SetText(CurrentText());
  ApplyLanguageFont(*text);
}

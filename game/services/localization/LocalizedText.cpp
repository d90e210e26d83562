/*
 * Looks up a key's text through the world's localization manager and puts it, with a fitting font,
 * into a text element. Refresh drives this: it finds the element, sets the text and then lets
 * ApplyLanguageFont choose the font. The language for the font comes from the preferences, which
 * SetLanguage has already updated by the time a language change refreshes the texts.
 */
#include "game/services/localization/LocalizedText.h"

#include "engine/scene/World.h"
#include "game/services/localization/LocalizationManager.h"

LocalizedText::TextElementFinder LocalizedText::findTextElement = nullptr;

int32_t StoredOrDeviceLanguage(Engine::World& world) {
  const IPreferences& prefs = LocalizationManager::PreferencesOf(world);
  const std::string key(LocalizedText::PLAYER_PREFS_LANG_KEY);
  return prefs.HasKey(key) ? prefs.GetInt(key, 10) : LocalizationManager::DeviceLanguage();
}

FontChoice ChooseFontForLanguage(int32_t language, const FontChoice& englishUnknown, const FontChoice& otherLanguages) {
  return ChooseFontForLanguage(language, englishUnknown, otherLanguages, LocalizationManager::I);
}

FontChoice ChooseFontForLanguage(int32_t language, const FontChoice& englishUnknown, const FontChoice& otherLanguages,
                                 const LocalizationManager* fonts) {
  const bool englishOrUnknown = language == static_cast<int32_t>(SystemLanguage::English) ||
                                language == static_cast<int32_t>(SystemLanguage::Unknown);
  // English without a font of its own here falls through to the next test, so it can still be
  // drawn with the font for other languages.
  if (englishOrUnknown && englishUnknown.IsSet()) return englishUnknown;
  if (otherLanguages.IsSet()) return otherLanguages;
  // Nothing authored for it: the language's own font when the font table
  // gives it one (CJK languages need theirs), else none, so the text keeps
  // the face it was drawn with (a bold title stays bold).
  return fonts != nullptr ? fonts->OwnFontFor(language) : FontChoice{};
}

LocalizationManager* LocalizedTextBase::Manager() const {
  const Engine::World* world = GetWorld();
  return world != nullptr ? world->Services().Get<LocalizationManager>() : nullptr;
}

std::string LocalizedTextBase::CurrentText() const {
  LocalizationManager* manager = Manager();
  return manager != nullptr ? manager->Get(key) : key;
}

void LocalizedTextBase::ApplyLanguageFont(ITextElement& text) {
  if (!useFontPerLanguage) return;
  Engine::World* world = GetWorld();
  if (world == nullptr) return;
  // The element's font is remembered once, before the first change; read again later, it could be
  // a font set for some earlier language.
  if (!ownFontKnown_) {
    ownFont_ = text.FontName();
    ownFontKnown_ = true;
  }
  // The preferences or the device give the language even without a manager; only the font table's
  // own choice is then missing.
  const FontChoice font =
      ChooseFontForLanguage(StoredOrDeviceLanguage(*world), fontEnglishUnknown, fontOtherLanguages, Manager());
  if (font.IsSet()) {
    text.SetFont(font);
  } else {
    text.SetFontName(ownFont_);
  }
}

void LocalizedText::Refresh() {
  ITextElement* text = findTextElement != nullptr ? findTextElement(GetGameObject()) : nullptr;
  if (text == nullptr) return;
  text->SetText(CurrentText());
  ApplyLanguageFont(*text);
}

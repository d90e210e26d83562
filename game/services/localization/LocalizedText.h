#pragma once
// Puts the text of its key, in the current language, into the text element
// on its object (or the first one below it), optionally with the language's
// font. The UI layer tells it how to find and fill text elements.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "game/services/localization/LocalizationTable.h"

// A text element as localized texts fill it.
class ITextElement {
 public:
  virtual ~ITextElement() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetFont(const FontChoice& font) = 0;
};

// The font chosen for the stored (else the device) language: `englishUnknown`
// for English and Unknown when set; otherwise `otherLanguages` when set, else
// the language's own font; unset keeps the element's font.
FontChoice ChooseFontForLanguage(int32_t language, const FontChoice& englishUnknown, const FontChoice& otherLanguages);
int32_t StoredOrDeviceLanguage();

// What a localized text and a localized typing text share: the key, the
// per-language font choice, and a refresh whenever they are enabled.
class LocalizedTextBase : public Engine::Behaviour {
 public:
  void Fields(Engine::FieldVisitor& v) override {
    v("key", key);
    v("useFontPerLanguage", useFontPerLanguage);
    v("fontEnglishUnknown", fontEnglishUnknown);
    v("fontOtherLanguages", fontOtherLanguages);
  }
  std::string key;
  bool useFontPerLanguage = false;
  FontChoice fontEnglishUnknown;
  FontChoice fontOtherLanguages;

  void OnEnable() override { Refresh(); }
  // Shows the key's text in the current language.
  virtual void Refresh() = 0;

 protected:
  // The key's text in the current language (the key itself without a manager).
  std::string CurrentText() const;
  // Gives `text` the language's font when this text asks for one.
  void ApplyLanguageFont(ITextElement& text) const;
};

class LocalizedText final : public LocalizedTextBase {
  ENGINE_COMPONENT(LocalizedText)

 public:
  static constexpr std::string_view PLAYER_PREFS_LANG_KEY = "language";
  // Finds the text element of an object (its own, else the first below it).
  static std::function<ITextElement*(Engine::GameObject&)> findTextElement;

  void Refresh() override;
};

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

class LocalizedText final : public Engine::Behaviour {
  ENGINE_COMPONENT(LocalizedText)

 public:
  static constexpr std::string_view PLAYER_PREFS_LANG_KEY = "language";
  // Finds the text element of an object (its own, else the first below it).
  static std::function<ITextElement*(Engine::GameObject&)> findTextElement;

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
  void Refresh();
  void OnLanguageChanged() { Refresh(); }
};

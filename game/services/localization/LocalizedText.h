#pragma once
// Puts the text of its key, in the current language, into the text element
// on its object (or the first one below it), optionally with the language's
// font. The UI layer tells it how to find and fill text elements.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "game/services/localization/LocalizationTable.h"

class LocalizationManager;
namespace Engine {
class World;
}

// A text element as localized texts fill it.
class ITextElement {
 public:
  virtual ~ITextElement() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetFont(const FontChoice& font) = 0;
  // The element's font as the UI names it, to put back later.
  virtual std::string FontName() const = 0;
  virtual void SetFontName(const std::string& name) = 0;
};

// The font chosen for the stored (else the device) language: `englishUnknown`
// for English and Unknown when set; otherwise `otherLanguages` when set, else
// the font the table names for that language itself; unset (a language with
// no font of its own) keeps the element's font.
// The language's own font comes from `fonts`, the current world's manager
// when not given.
FontChoice ChooseFontForLanguage(int32_t language, const FontChoice& englishUnknown, const FontChoice& otherLanguages);
FontChoice ChooseFontForLanguage(int32_t language, const FontChoice& englishUnknown, const FontChoice& otherLanguages,
                                 const LocalizationManager* fonts);
// The language stored in `world`'s preferences, else the device's.
int32_t StoredOrDeviceLanguage(Engine::World& world);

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
  // Its own world's manager, or null.
  LocalizationManager* Manager() const;
  // The key's text in the current language (the key itself without a manager).
  std::string CurrentText() const;
  // Gives `text` the language's font when this text asks for one. A
  // language with no font of its own gets the text's own font back, the
  // one it had before any language changed it (a bold title stays bold,
  // and English after Japanese leaves the Japanese face).
  void ApplyLanguageFont(ITextElement& text);

 private:
  std::string ownFont_;
  bool ownFontKnown_ = false;
};

class LocalizedText final : public LocalizedTextBase {
  ENGINE_COMPONENT(LocalizedText)

 public:
  static constexpr std::string_view PLAYER_PREFS_LANG_KEY = "language";
  // Finds the text element of an object (its own, else the first below it).
  // A fixed binding between this module and the UI toolkit's Text, installed
  // once with the game's types (game/ui/TextBindings) and the same in every
  // world, like a vtable entry: it holds no state and no settings, so it stays
  // process-wide. Null (a program that never installed it) shows no text.
  using TextElementFinder = ITextElement* (*)(Engine::GameObject& object);
  static TextElementFinder findTextElement;

  void Refresh() override;
};

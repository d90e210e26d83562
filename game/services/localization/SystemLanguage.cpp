/*
 * Translates a lowercase language tag into the integer value of a SystemLanguage. The lookup walks
 * one constant table and compares whole strings, so it keeps no state and a tag must match an
 * entry exactly. Neither case nor region is normalised here: "en" is found, while "EN" and "en-us"
 * are not.
 */
#include "game/services/localization/SystemLanguage.h"

namespace {
struct TagCode {
  std::string_view tag;
  SystemLanguage language;
};
// Several tags may share a language: "he" and the older "iw" both give Hebrew, and "no", "nb" and
// "nn" all give Norwegian. Each tag appears once, so the order of rows does not affect the result.
// A new tag must be written in the exact form callers pass.
constexpr TagCode TAGS[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::ChineseSimplified}, {"zh-hant", SystemLanguage::ChineseTraditional},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
};
}  // namespace

int32_t LanguageFromTag(std::string_view tag) {
  for (const TagCode& t : TAGS) {
    if (t.tag == tag) return static_cast<int32_t>(t.language);
  }
  // An empty or unlisted tag ends here, so callers get Unknown rather than a failure.
  return static_cast<int32_t>(SystemLanguage::Unknown);
}

/*
 * Looks up a localized text with a fallback, and fills numbered placeholders in one pass over the
 * pattern.
 */
#include "game/abilities/window/WindowTexts.h"

#include "game/services/localization/LocalizationManager.h"

namespace Brannoch::UI {

std::string LocalizedOr(std::string_view key, std::string_view fallback) {
  LocalizationManager* localization = LocalizationManager::I;
  if (localization == nullptr) return std::string(fallback);
  std::string text = localization->Get(key);
  // A key no table has comes back as itself.
  if (text.empty() || text == key) return std::string(fallback);
  return text;
}

std::string FormatTexts(std::string_view pattern, std::string_view first, std::string_view second) {
  std::string out;
  out.reserve(pattern.size() + first.size() + second.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The bound keeps both reads inside the pattern, so an unfinished "{0" at its end is copied as
    // plain text. Inserted text is not scanned again: a "{1}" inside `first` stays as it is.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        (pattern[i + 1] == '0' || pattern[i + 1] == '1')) {
      out += pattern[i + 1] == '0' ? first : second;
      i += 2;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace Brannoch::UI

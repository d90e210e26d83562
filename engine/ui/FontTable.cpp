/*
 * Picks the face for a language code and hands the table's named fonts to the shared font library.
 */
#include "engine/ui/FontTable.h"

#include "engine/ui/FontLibrary.h"

namespace Engine::UI {

const FontFace& FontTable::FontFor(int32_t language) const {
  const FontFace* own = LanguageFontOf(language);
  return own != nullptr ? *own : defaultLanguageFont;
}

const FontFace* FontTable::LanguageFontOf(int32_t language) const {
  for (const LanguageFont& f : languages) {
    // With duplicate lines for one language, the first wins.
    if (f.language == language) return &f.font;
  }
  return nullptr;
}

void FontTable::Apply() const {
  FontLibrary& library = FontLibrary::Instance();
  // A refused entry does not stop the ones after it.
  for (const FontEntry& entry : fonts) library.Register(entry.name, entry.faces);
  library.Install();
}

}  // namespace Engine::UI

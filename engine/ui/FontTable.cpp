#include "engine/ui/FontTable.h"

#include "engine/ui/FreeTypeFont.h"

namespace Engine::UI {

void FontTable::Apply() const {
  FontLibrary& library = FontLibrary::Instance();
  for (const FontEntry& entry : fonts) library.Register(entry.name, entry.file);
  library.Install();
}

}  // namespace Engine::UI

#include "engine/ui/FontTable.h"

#include "engine/ui/FontLibrary.h"

namespace Engine::UI {

void FontTable::Apply() const {
  FontLibrary& library = FontLibrary::Instance();
  for (const FontEntry& entry : fonts) library.Register(entry.name, entry.faces);
  library.Install();
}

}  // namespace Engine::UI

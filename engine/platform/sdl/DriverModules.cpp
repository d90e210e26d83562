#include "engine/platform/sdl/DriverModules.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace Engine {

void KeepLoadedModulesUntilExit() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) -> int {
        if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') return 0;  // the executable itself
        // NOLOAD: only sets the flag on a module already there; the extra
        // reference is never dropped, which is the point.
        (void)dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace Engine

#pragma once
// The GL driver is loaded by SDL at run time and unloaded when SDL quits. Its
// own allocations that live until exit then lose the last pointer to them
// (the module's data is unmapped), and the leak checker of sanitised builds
// reports them with "<unknown module>" frames it cannot attribute, let alone
// suppress. Keeping the modules mapped until the process ends lets their
// memory stay reachable and their names show, so lsan.supp can name them.
namespace Engine {

// Marks every shared object loaded so far as never to be unloaded. Does
// nothing outside sanitised builds, where nobody reads the leak report.
void KeepLoadedModulesUntilExit();

}  // namespace Engine

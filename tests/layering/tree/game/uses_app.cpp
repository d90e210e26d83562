/*
 * A game unit that includes a header from the apps layer.
 */
#include "apps/tool/ToolMain.h"
int UsesApp() { return ToolValue(); }

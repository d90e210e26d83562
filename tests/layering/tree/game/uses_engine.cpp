/*
 * A game unit that includes an engine header and returns its 1.
 */
#include "engine/Own.h"
int UsesEngine() { return OwnValue(); }

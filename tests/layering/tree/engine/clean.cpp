/*
 * An engine unit whose one include stays within its own layer.
 */
#include "engine/Own.h"
int Clean() { return OwnValue(); }

#include "engine/core/StringHash.h"

// The values are part of every save file; these pin them at compile time.
static_assert(Engine::StringHash("") == static_cast<int32_t>(0x811c9dc5u));
static_assert(Engine::StringHash("a") == static_cast<int32_t>(0xe40c292cu));
static_assert(Engine::StringHash("foobar") == static_cast<int32_t>(0xbf9cf968u));

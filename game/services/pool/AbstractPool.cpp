/*
 * Folds a pool's name, byte by byte, into its integer key.
 */
#include "game/services/pool/AbstractPool.h"

#include <bit>

namespace Brannoch::Pool {

int32_t AbstractPool::NameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (const char c : name) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return std::bit_cast<int32_t>(h);
}

}  // namespace Brannoch::Pool

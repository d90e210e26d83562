#pragma once
// The heap allocations counted so far by AllocationCounter.h's operator new.
// Files of a program other than the one that includes the counter read the
// count through this header.
#include <atomic>
#include <cstdint>

namespace Bench {
inline std::atomic<uint64_t> g_allocations{0};
inline uint64_t Allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace Bench

#pragma once
// The count AllocationCounter.h keeps, for the other files of a program that
// reads it: only one file may define the counting operator new.
#include <atomic>
#include <cstdint>

namespace Bench {
inline std::atomic<uint64_t> g_allocations{0};
inline uint64_t Allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace Bench

#include "BenchAlloc.h"

#include <cstdlib>
#include <new>

namespace ink::bench {
std::atomic<uint64_t>& AllocationCount() {
  static std::atomic<uint64_t> n{0};
  return n;
}
}  // namespace ink::bench

void* operator new(std::size_t size) {
  ink::bench::AllocationCount().fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

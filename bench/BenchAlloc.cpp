/*
 * Replaces the global allocation operators with malloc and free, counting allocations in one
 * atomic total shared by all threads. Each call also passes through MaybeTrace, which prints a
 * stack while the budget set by TraceNextAllocations lasts.
 */
#include "BenchAlloc.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace ink::bench {
std::atomic<uint64_t>& AllocationCount() {
  static std::atomic<uint64_t> n{0};
  return n;
}
namespace {
std::atomic<int> g_traceLeft{0};
thread_local bool t_inTrace = false;
}  // namespace
int TraceNextAllocations(int n) { return std::max(g_traceLeft.exchange(n), 0); }
}  // namespace ink::bench

namespace {
// The counter with a breakpoint: prints the stack of each traced allocation
// (resolve with addr2line -f -C -e build/default/inkstrike_bench 0x...).
void MaybeTrace() {
  using namespace ink::bench;
  if (g_traceLeft.load(std::memory_order_relaxed) <= 0 || t_inTrace) return;
  // The load above is only a cheap way out; this decrement decides, so two threads racing for the
  // last trace cannot both print.
  if (g_traceLeft.fetch_sub(1) <= 0) return;
  // Resolving a stack may itself allocate, and without this per-thread flag that would re-enter
  // operator new and use up the budget.
  t_inTrace = true;
  void* frames[24];
  int n = backtrace(frames, 24);
  static const char kSep[] = "-- allocation --\n";
  (void)!write(2, kSep, sizeof kSep - 1);
  backtrace_symbols_fd(frames, n, 2);
  t_inTrace = false;
}
}  // namespace

void* operator new(std::size_t size) {
  ink::bench::AllocationCount().fetch_add(1, std::memory_order_relaxed);
  MaybeTrace();
  // malloc(0) may return null, which would be taken for a failed allocation, so a size of 0 asks
  // for 1 byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

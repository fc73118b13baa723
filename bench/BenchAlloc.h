#pragma once
// Counts heap allocations made by the benchmark's thread (global operator new).
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ink::bench {

std::atomic<uint64_t>& AllocationCount();
// Prints the stack of each of the next n allocations to stderr
// ($INKSTRIKE_BENCH_TRACE_ALLOCS=n arms it in the frame benchmarks).
// Returns how many of the previous arming were left.
int TraceNextAllocations(int n);

class AllocCounter {
 public:
  AllocCounter() : start_(AllocationCount().load()) {}
  double PerIteration(uint64_t iterations) const {
    return iterations ? static_cast<double>(AllocationCount().load() - start_) / static_cast<double>(iterations) : 0;
  }

 private:
  uint64_t start_;
};

}  // namespace ink::bench

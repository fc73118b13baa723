// One battle frame mid-fight: both fighters, AI thinking, physics queries, active skills.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "BenchAlloc.h"
#include "BenchFight.h"

using namespace ink;

// Fixed iterations: every run measures the same frames (kMidFightFrame + 1 .. + 1200)
// of the same seeded, scripted fight. Each frame is timed on its own, so the row
// can give the median (a loaded machine's stalls land in the mean). Under
// `valgrind --tool=callgrind --collect-atstart=no` only the frames themselves are
// counted (bench/run.sh turns that into instructions per frame).
static void BM_BattleFrame(benchmark::State& state) {
  bench::BenchFight fight;
  if (!fight.ok) {
    state.SkipWithError(fight.error.c_str());
    return;
  }
  fight.engine->RunFrames(bench::kMidFightFrame);
  using Clock = std::chrono::steady_clock;
  std::vector<double> us;
  us.reserve(static_cast<size_t>(state.max_iterations));
  if (const char* trace = std::getenv("INKSTRIKE_BENCH_TRACE_ALLOCS")) bench::TraceNextAllocations(std::atoi(trace));
  bench::AllocCounter allocs;
  for (auto _ : state) {
    auto t0 = Clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    fight.engine->Step();
    CALLGRIND_TOGGLE_COLLECT;
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  bench::TraceNextAllocations(0);
  state.counters["allocs/frame"] = allocs.PerIteration(state.iterations());
  if (us.empty()) return;
  double mean = 0;
  for (double u : us) mean += u;
  state.counters["mean_us"] = mean / static_cast<double>(us.size());
  std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(us.size() / 2), us.end());
  state.counters["median_us"] = us[us.size() / 2];
}
BENCHMARK(BM_BattleFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

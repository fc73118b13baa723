// One battle frame mid-fight: both fighters, AI thinking, physics queries, active skills.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchAlloc.h"
#include "BenchFight.h"

using namespace ink;

// Fixed iterations: every run measures the same frames (kMidFightFrame + 1 .. + 1200)
// of the same seeded, scripted fight.
static void BM_BattleFrame(benchmark::State& state) {
  bench::BenchFight fight;
  if (!fight.ok) {
    state.SkipWithError(fight.error.c_str());
    return;
  }
  fight.engine->RunFrames(bench::kMidFightFrame);
  if (const char* trace = std::getenv("INKSTRIKE_BENCH_TRACE_ALLOCS")) bench::TraceNextAllocations(std::atoi(trace));
  bench::AllocCounter allocs;
  for (auto _ : state) fight.engine->Step();
  bench::TraceNextAllocations(0);
  state.counters["allocs/frame"] = allocs.PerIteration(state.iterations());
}
BENCHMARK(BM_BattleFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

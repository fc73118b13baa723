// A rendered frame of a busy fight against a bare clear-and-present frame of
// the same window. Needs a display (bench/run.sh starts Xvfb); skipped without.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "BenchAlloc.h"
#include "BenchFight.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/sdl/SdlWindow.h"

using namespace ink;

static void BM_RenderFightFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no DISPLAY (run under Xvfb)");
    return;
  }
  sdl::WindowOptions wo;
  wo.vsync = false;  // the cost of a frame, not the display's refresh
  std::string error;
  auto window = sdl::SdlWindow::Open(wo, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  bench::BenchFight fight(false);
  if (!fight.ok) {
    state.SkipWithError(fight.error.c_str());
    return;
  }
  fight.engine->RunFrames(bench::kMidFightFrame);
  auto& render = fight.engine->Service<gfx::RenderSystem>();

  // The bare frame first: clear, finish, present, nothing drawn.
  using Clock = std::chrono::steady_clock;
  constexpr int kClearFrames = 300;
  for (int i = 0; i < 20; ++i) { window->BeginFrame(); window->EndFrame(); window->Present(); }
  auto t0 = Clock::now();
  for (int i = 0; i < kClearFrames; ++i) {
    window->BeginFrame();
    window->EndFrame();
    window->Present();
  }
  double clearNs = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kClearFrames;

  // The fight advances between measured frames, outside the timing.
  double drawNs = 0;
  uint64_t drawAllocs = 0;
  const char* trace = std::getenv("INKSTRIKE_BENCH_TRACE_ALLOCS");
  int traceLeft = trace ? std::atoi(trace) : 0;
  int frame = 0;
  constexpr int kWarmFrames = 300;  // draw buffers grow to size in the first frames
  for (auto _ : state) {
    state.PauseTiming();
    fight.engine->Step();
    state.ResumeTiming();
    uint64_t a0 = bench::AllocationCount().load();
    if (++frame > kWarmFrames) bench::TraceNextAllocations(traceLeft);  // only while drawing, in steady state
    auto s = Clock::now();
    window->BeginFrame();
    render.Render(window->canvas());
    window->EndFrame();
    window->Present();
    if (frame > kWarmFrames) traceLeft = bench::TraceNextAllocations(0);
    drawNs += std::chrono::duration<double, std::nano>(Clock::now() - s).count();
    if (frame > kWarmFrames) drawAllocs += bench::AllocationCount().load() - a0;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["clear_us"] = clearNs / 1000;
  state.counters["fight_us"] = drawNs / n / 1000;
  state.counters["allocs/frame"] = n > kWarmFrames ? static_cast<double>(drawAllocs) / (n - kWarmFrames) : 0;
  state.counters["ratio"] = clearNs > 0 ? drawNs / n / clearNs : 0;
  state.SetLabel(window->rendererName());
}
BENCHMARK(BM_RenderFightFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

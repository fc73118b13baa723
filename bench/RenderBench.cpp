// A rendered frame of a busy fight against a bare clear-and-present frame of
// the same window. Needs a display (bench/run.sh starts Xvfb); skipped without.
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
  // Medians: on a shared machine a few frames stall, and those would own a mean.
  using Clock = std::chrono::steady_clock;
  auto median = [](std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  constexpr int kClearFrames = 300;
  for (int i = 0; i < 20; ++i) { window->BeginFrame(); window->EndFrame(); window->Present(); }
  std::vector<double> clear;
  clear.reserve(kClearFrames);
  for (int i = 0; i < kClearFrames; ++i) {
    auto t0 = Clock::now();
    window->BeginFrame();
    window->EndFrame();
    window->Present();
    clear.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
  }
  double clearNs = median(clear);

  // The fight advances between measured frames, outside the timing.
  std::vector<double> draw;
  draw.reserve(static_cast<size_t>(state.max_iterations));
  uint64_t drawAllocs = 0;
  const char* trace = std::getenv("INKSTRIKE_BENCH_TRACE_ALLOCS");
  int traceLeft = trace ? std::atoi(trace) : 0;
  int frame = 0;
  const int kWarmFrames = std::min(300, static_cast<int>(state.max_iterations) / 2);  // draw buffers grow to size first
  for (auto _ : state) {
    state.PauseTiming();
    fight.engine->Step();
    state.ResumeTiming();
    uint64_t a0 = bench::AllocationCount().load();
    if (++frame > kWarmFrames) bench::TraceNextAllocations(traceLeft);  // only while drawing, in steady state
    auto s = Clock::now();
    if (frame > kWarmFrames) CALLGRIND_TOGGLE_COLLECT;  // under callgrind: the drawn frames only
    window->BeginFrame();
    render.Render(window->canvas());
    window->EndFrame();
    window->Present();
    if (frame > kWarmFrames) CALLGRIND_TOGGLE_COLLECT;
    if (frame > kWarmFrames) traceLeft = bench::TraceNextAllocations(0);
    draw.push_back(std::chrono::duration<double, std::nano>(Clock::now() - s).count());
    if (frame > kWarmFrames) drawAllocs += bench::AllocationCount().load() - a0;
  }
  double n = static_cast<double>(state.iterations());
  double drawNs = median(draw);
  state.counters["clear_us"] = clearNs / 1000;
  state.counters["fight_us"] = drawNs / 1000;
  state.counters["allocs/frame"] = n > kWarmFrames ? static_cast<double>(drawAllocs) / (n - kWarmFrames) : 0;
  state.counters["ratio"] = clearNs > 0 ? drawNs / clearNs : 0;
  state.SetLabel(window->glRenderer().empty() ? window->rendererName()
                                              : window->rendererName() + " on " + window->glRenderer());
}
// INKSTRIKE_BENCH_RENDER_FRAMES shortens it (a run under callgrind: 40 gives 20 counted frames).
static const int64_t kRenderFrames = [] {
  const char* n = std::getenv("INKSTRIKE_BENCH_RENDER_FRAMES");
  return n && std::atoi(n) > 0 ? int64_t{std::atoi(n)} : int64_t{600};
}();
BENCHMARK(BM_RenderFightFrame)->Iterations(kRenderFrames)->Unit(benchmark::kMillisecond);

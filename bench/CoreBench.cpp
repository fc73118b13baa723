// Micro benchmarks of the engine core. Figures, not assertions: see bench/README.md.
#include <benchmark/benchmark.h>

#include "BenchAlloc.h"
#include "platform/core/Engine.h"
#include "platform/resources/ResourceStore.h"

using namespace ink;

namespace {
struct Spinner : Component {
  float angle = 0;
  void Update() override {
    // Scaled by deltaTime: a step of 1/60 s adds 1.5. The angle is never wrapped, so it keeps
    // growing over a long run.
    angle += 90.0f * engine().time().deltaTime;
    transform()->SetLocalRotation(angle);
  }
};

// Never finishes: it adds one to *n, then waits for the next frame, so the number of running
// sequences stays the same in every iteration. The int must outlive the sequence's last resume.
Sequence Ticker(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame{};
  }
}

struct Host : Component {};
}  // namespace

// One engine frame with N updating objects and N running sequences.
static void BM_EngineStep(benchmark::State& state) {
  EngineConfig cfg;
  cfg.seed = 1;
  Engine e(cfg);
  int ticks = 0;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = e.CreateObject("o");
    go->AddComponent<Spinner>();
    go->AddComponent<Host>()->StartSequence(Ticker(&ticks));
  }
  // One step outside the measurement keeps the first frame's work out of both the timing and
  // allocs/frame.
  e.Step();
  bench::AllocCounter allocs;
  for (auto _ : state) e.Step();
  state.counters["allocs/frame"] = allocs.PerIteration(state.iterations());
}
BENCHMARK(BM_EngineStep)->Arg(100)->Arg(1000);

static void BM_TransformWorldPosition(benchmark::State& state) {
  Engine e;
  Transform* t = nullptr;
  for (int i = 0; i < 6; ++i) {
    GameObject* go = e.CreateObject("n", t);
    go->transform()->SetLocalPosition({1, 2, 0});
    go->transform()->SetLocalRotation(10);
    // Each object becomes the parent of the next, so after the loop t is the leaf of a chain of
    // six rotated, offset transforms.
    t = go->transform();
  }
  for (auto _ : state) benchmark::DoNotOptimize(t->position());
}
BENCHMARK(BM_TransformWorldPosition);

// Loading every asset under content/ from disk (cache cleared each time).
static void BM_ContentLoadAll(benchmark::State& state) {
  ResourceStore store(INKSTRIKE_CONTENT_DIR);
  std::vector<std::string> all = store.List("");
  for (auto _ : state) {
    store.ClearCache();
    // Errors are collected and dropped: an asset that fails to load is still timed and still
    // counted in "assets".
    AssetErrors errors;
    for (auto& p : all) benchmark::DoNotOptimize(store.LoadJson(p, errors));
  }
  state.counters["assets"] = static_cast<double>(all.size());
}
BENCHMARK(BM_ContentLoadAll)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

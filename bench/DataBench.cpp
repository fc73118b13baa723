// Content loading and the settings-store flush behind every currency change.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>

#include "BenchAlloc.h"
#include "battle/BattleContentCheck.h"
#include "data/ConfigDataManager.h"
#include "data/ContentCheck.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "services/AnalyticsManager.h"

using namespace ink;

// Every table and every stat asset read and cross-checked, then every battle
// template built once: what `inkstrike --check-content` does, from a cold cache.
static void BM_ContentLoadTablesAndTemplates(benchmark::State& state) {
  std::string sink;
  log::SetCapture(&sink);
  EngineConfig cfg;
  cfg.headless = true;
  cfg.seed = 1;
  cfg.contentDir = INKSTRIKE_CONTENT_DIR;
  size_t problems = 0;
  for (auto _ : state) {
    Engine engine(cfg);
    AssetErrors errors;
    ResourceStore& store = ContentResources(engine);
    store.ClearCache();
    for (auto& m : CheckContent(store)) errors.messages.push_back(m);
    if (ConfigDataManager::LoadAll(store, errors)) CheckBattleContent(engine, errors);
    problems = errors.size();
  }
  log::SetCapture(nullptr);
  state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_ContentLoadTablesAndTemplates)->Unit(benchmark::kMillisecond);

// One AddGold: the record rewritten as JSON and committed to SQLite (WAL) in a temp folder.
static void BM_SettingsFlushAfterCurrencyChange(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "inkstrike-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("cannot make a temp folder");
    return;
  }
  std::string sink;
  log::SetCapture(&sink);
  {
    EngineConfig cfg;
    cfg.headless = true;
    cfg.seed = 1;
    cfg.contentDir = INKSTRIKE_CONTENT_DIR;
    cfg.dataDir = tmpl;
    Engine engine(cfg);
    if (!InstallSqliteSettings(engine, tmpl)) state.SkipWithError("cannot open the settings store");
    AnalyticsManager::instance().Init("");
    DataManager* dm = DataManager::I();
    dm->Init();
    dm->AddGold(1, "bench");  // the first flush prepares statements
    if (const char* trace = std::getenv("INKSTRIKE_BENCH_TRACE_ALLOCS")) bench::TraceNextAllocations(std::atoi(trace));
    bench::AllocCounter allocs;
    for (auto _ : state) dm->AddGold(1, "bench");
    bench::TraceNextAllocations(0);
    state.counters["allocs/flush"] = allocs.PerIteration(state.iterations());
  }
  log::SetCapture(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_SettingsFlushAfterCurrencyChange)->Unit(benchmark::kMicrosecond);

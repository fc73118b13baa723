#pragma once
// A headless fight set up exactly as `inkstrike --headless --fight H O A
// --input-script bench/fight_script.txt --seed S` would, for frame benchmarks.
#include <memory>
#include <string>

#include "app/App.h"
#include "app/GameSetup.h"
#include "scenes/FightCommand.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink::bench {

constexpr uint64_t kFightSeed = 20261223;
// Frames run before measuring: past the opening banners, both fighters in the fight.
constexpr int64_t kMidFightFrame = 600;

struct BenchFight {
  std::unique_ptr<Engine> engine;
  bool ok = false;
  std::string error;

  explicit BenchFight(bool headless = true, std::vector<std::string> fight = {"0", "3", "0"}) {
    static std::string sink;
    log::SetCapture(&sink);  // a benchmark's output is its table
    EngineConfig cfg;
    cfg.headless = headless;
    cfg.seed = kFightSeed;
    cfg.contentDir = INKSTRIKE_CONTENT_DIR;
    engine = std::make_unique<Engine>(cfg);
    app::Options opts;
    opts.headless = headless;
    opts.fight = fight;
    opts.inputScript = BENCH_DIR "/fight_script.txt";
    FightChoice choice;
    if (!ResolveFight(cfg.contentDir, opts.fight, choice, error)) return;
    if (!app::InstallGame(*engine, opts)) { error = "set-up failed: " + sink; return; }
    if (!PrepareFight(*engine, choice)) { error = "fight set-up failed: " + sink; return; }
    ok = true;
  }
  ~BenchFight() {
    if (ok) RestoreMatchSettings(*engine);
    log::SetCapture(nullptr);
  }
};

}  // namespace ink::bench

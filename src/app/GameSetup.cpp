#include "app/GameSetup.h"

#include <cstdlib>
#include <iostream>

#include "battle/BattleContentCheck.h"
#include "battle/BattleScene.h"
#include "battle/BattleTrace.h"
#include "battle/FightCommand.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink::app {

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

bool InstallGame(Engine& engine, const Options&) {
  RegisterBattleScene(engine);
  return true;
}

namespace {
int CheckContent(Engine& engine) {
  AssetErrors errors;
  if (ConfigDataManager::LoadAll(ContentResources(engine), errors)) CheckBattleContent(engine, errors);
  for (auto& m : errors.messages) std::cerr << "content: " << m << "\n";
  if (!errors.empty()) {
    std::cerr << "inkstrike: " << errors.size() << " content problem(s)\n";
    return 1;
  }
  std::cout << "content OK\n";
  return 0;
}
}  // namespace

int RunGame(Engine& engine, const Options& opts) {
  if (!InstallGame(engine, opts)) return 1;
  if (opts.checkContent) return CheckContent(engine);

  FightChoice fight;
  if (!opts.fight.empty()) {
    std::string error;
    if (!ResolveFight(engine.config().contentDir, opts.fight, fight, error)) {
      std::cerr << "inkstrike: " << error << "\n";
      return 2;
    }
  }
  if (!opts.trace.empty()) {
    std::string error;
    if (!engine.Service<BattleTrace>().Open(engine, opts.trace, &error)) {
      std::cerr << "inkstrike: " << error << "\n";
      return 1;
    }
  }

  int64_t frames = opts.frames;
  if (frames < 0) {
    frames = 600;
    log::Info("no --frames given: running {} frames", frames);
  }
  if (!opts.fight.empty()) return RunFight(engine, fight, frames);
  engine.RunFrames(frames);
  log::Info("ran {} frames", engine.time().frameCount);
  return engine.exitCode();
}

}  // namespace ink::app

#include "app/GameSetup.h"

#include "app/WindowedLoop.h"

#include <cstdlib>
#include <iostream>

#include "battle/BattleContentCheck.h"
#include "battle/BattleScene.h"
#include "battle/BattleTrace.h"
#include "battle/FightCommand.h"
#include "battle/bot/AutoFight.h"
#include "battle/bot/AutoplayBot.h"
#include "data/ConfigDataManager.h"
#include "data/ContentCheck.h"
#include "data/ContentResources.h"
#include "data/profile/ProfileAssistant.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "services/GameNotificationsManager.h"
#include "services/ServicesSetup.h"
#include "services/TrueTime.h"

namespace ink::app {

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

namespace {
ServicesOptions ServiceOptionsFor(const Engine& engine, const Options& opts) {
  ServicesOptions s;
  s.dataDir = engine.config().dataDir;
  s.noAnalytics = opts.noAnalytics;
  s.remoteConfigFile = opts.remoteConfig;
  if (!opts.ads.empty()) ParseAdsMode(opts.ads, s.ads);  // checked by the command line
  else if (opts.headless) s.ads = AdsMode::Finished;      // nobody is there to close an advert
  return s;
}
}  // namespace

bool InstallGame(Engine& engine, const Options& opts) {
  // Settings first: everything that follows may read them. A broken file is
  // moved aside inside; only an unusable data folder leaves the memory store.
  if (!engine.config().dataDir.empty()) InstallSqliteSettings(engine, engine.config().dataDir);
  // Controls next: their frame hook must run before anything reads them.
  auto& controls = input::Controls::Of(engine);
  if (!opts.inputScript.empty()) {
    std::string error;
    if (!controls.script().LoadFile(opts.inputScript, error)) {
      std::cerr << "inkstrike: " << error << "\n";
      log::Error("{}", error);
      return false;
    }
    log::Info("input script {} loaded (last command at frame {})", opts.inputScript, controls.script().lastFrame());
  }
  InstallServices(engine, ServiceOptionsFor(engine, opts));
  RegisterBattleScene(engine);
  if (!opts.checkContent) StartClockAndProfile(engine);
  return true;
}

void StartClockAndProfile(Engine& engine) {
  // The clock first: the profile hands its timers to it.
  TrueTime::Of(engine).Start();
  ProfileAssistant::Of(engine).Load();
  GameNotificationsManager::I();
}

namespace {
int CheckContent(Engine& engine) {
  AssetErrors errors;
  // Tables, stat assets and their references first; then every battle template builds.
  for (auto& m : ink::CheckContent(ContentResources(engine))) errors.messages.push_back(m);
  if (ConfigDataManager::LoadAll(ContentResources(engine), errors)) CheckBattleContent(engine, errors);
  CheckServicesContent(engine, errors.messages);
  for (auto& m : errors.messages) std::cerr << "content: " << m << "\n";
  if (!errors.empty()) {
    std::cerr << "inkstrike: " << errors.size() << " content problem(s)\n";
    return 1;
  }
  std::cout << "content OK\n";
  return 0;
}
}  // namespace

int RunGame(Engine& engine, const Options& givenOpts) {
  Options opts = givenOpts;
  // Until the menus exist, a window opens straight into a fight.
  if (!opts.headless && opts.fight.empty() && !opts.checkContent) opts.fight = {"kestrel", "grell", "arena_1"};
  FightChoice fight;
  const bool fighting = !opts.fight.empty();
  if (fighting) {
    std::string error;
    if (!ResolveFight(engine.config().contentDir, opts.fight, fight, error)) {
      std::cerr << "inkstrike: " << error << "\n";
      return 2;
    }
    fight.aiLevel = opts.aiLevel;
    if (opts.story.size() == 2) {
      fight.storyMap = opts.story[0];
      fight.storyLevel = opts.story[1];
    }
  }
  if ((opts.autoplay || opts.aiLevel >= 0) && !fighting) {
    std::cerr << "inkstrike: --autoplay and --ai-level need --fight HERO OPPONENT ARENA\n";
    return 2;
  }
  if (opts.checkContent) return InstallGame(engine, opts) ? CheckContent(engine) : 1;

  auto setUp = [&] {
    if (!InstallGame(engine, opts)) return false;
    if (!opts.trace.empty()) {
      std::string error;
      if (!engine.Service<BattleTrace>().Open(engine, opts.trace, &error)) {
        std::cerr << "inkstrike: " << error << "\n";
        return false;
      }
    }
    if (opts.autoplay && opts.headless) return true;  // RunAutoFight builds the fight itself
    if (opts.autoplay) engine.Service<AutoplayBot>().Install(engine, opts.seed);
    return !fighting || PrepareFight(engine, fight);
  };
  if (!opts.headless) {
    int code = RunWindowed(engine, opts, setUp);
    if (fighting) RestoreMatchSettings(engine);
    return code;
  }
  if (!opts.screenshot.empty()) {
    std::cerr << "inkstrike: --screenshot needs a window; it cannot be used with --headless (try xvfb-run)\n";
    return 2;
  }
  if (!setUp()) {
    if (fighting) RestoreMatchSettings(engine);
    return 1;
  }

  if (opts.autoplay) return RunAutoFight(engine, fight, opts.frames, opts.seed, std::cout);
  int64_t frames = opts.frames;
  if (frames < 0) {
    frames = 600;
    log::Info("no --frames given: running {} frames", frames);
  }
  engine.RunFrames(frames);
  log::Info("ran {} frames", engine.time().frameCount);
  if (fighting) {
    int code = ReportFight(engine);
    RestoreMatchSettings(engine);
    return code;
  }
  return engine.exitCode();
}

}  // namespace ink::app

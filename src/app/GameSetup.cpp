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
#include "battle/SceneIndex.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "scenes/GameScenes.h"
#include "services/GameNotificationsManager.h"
#include "services/ServicesSetup.h"
#include "services/TrueTime.h"
#include "ui/DevOptions.h"
#include "ui/UiScript.h"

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
  // The script's screen commands (tap, wait-view) must be known before it is read.
  if (std::string error; !UiScriptHost::Install(engine, opts.dumpUi, error)) {
    std::cerr << "inkstrike: " << error << "\n";
    log::Error("{}", error);
    return false;
  }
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
  if (opts.fight.empty()) {
    DevOptions& dev = engine.Service<DevOptions>();
    dev.clearData = opts.clearData;
    dev.skipTutorial = opts.skipTutorial;
    dev.unlockLevels = opts.unlockLevels;
    if (!opts.grant.empty()) {
      std::string error;
      if (!DevOptions::ParseGrant(opts.grant, engine.config().contentDir, dev.grant, error)) {
        std::cerr << "inkstrike: " << error << "\n";
        return false;
      }
    }
    RegisterGameScenes(engine);
  } else {
    RegisterBattleScene(engine);
  }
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
  if (opts.aiLevel >= 0 && !fighting) {
    std::cerr << "inkstrike: --ai-level needs --fight HERO OPPONENT ARENA\n";
    return 2;
  }
  if (fighting && (opts.clearData || opts.skipTutorial || opts.unlockLevels || !opts.grant.empty())) {
    std::cerr << "inkstrike: --clear-data, --skip-tutorial, --unlock-levels and --grant act at the game's start; "
                 "they cannot be used with --fight\n";
    return 2;
  }
  if (!opts.grant.empty()) {
    GrantList check;
    std::string error;
    if (!DevOptions::ParseGrant(opts.grant, engine.config().contentDir, check, error)) {
      std::cerr << "inkstrike: " << error << "\nRun 'inkstrike --help' for the list of options.\n";
      return 2;
    }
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
    if (opts.autoplay && opts.headless && fighting) return true;  // RunAutoFight builds the fight itself
    // In the scene flow the bot plays whichever fight the menus start.
    if (opts.autoplay) engine.Service<AutoplayBot>().Install(engine, opts.seed);
    if (fighting) return PrepareFight(engine, fight);
    engine.LoadSceneNow(SceneIndex::BootScene);
    return true;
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

  if (opts.autoplay && fighting) return RunAutoFight(engine, fight, opts.frames, opts.seed, std::cout);
  input::InputScript& script = input::Controls::Of(engine).script();
  int64_t frames = opts.frames;
  if (frames < 0 && script.HasGameCommands()) {
    // A script that drives the screens runs to its end (each of its waits has a time limit).
    while (!engine.quitRequested() && !script.Finished(engine.time().frameCount)) engine.Step();
  } else {
    if (frames < 0) {
      frames = 600;
      log::Info("no --frames given: running {} frames", frames);
    }
    engine.RunFrames(frames);
  }
  log::Info("ran {} frames", engine.time().frameCount);
  if (const input::ScriptCommand* w = script.PendingWait(); w && !engine.quitRequested()) {
    const std::string msg = w->Where() + w->name + " " + (w->args.empty() ? "" : w->args[0]) +
                            ": the run ended (--frames) while waiting; shown: " + CurrentUiState(engine).Describe();
    std::cerr << "inkstrike: " << msg << "\n";
    log::Error("{}", msg);
    return 1;
  }
  if (fighting) {
    int code = ReportFight(engine);
    RestoreMatchSettings(engine);
    return code;
  }
  return engine.exitCode();
}

}  // namespace ink::app

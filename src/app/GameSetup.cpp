#include "app/GameSetup.h"

#include "app/WindowedLoop.h"

#include <cstdlib>
#include <iostream>
#include <set>

#include "battle/BattleContentCheck.h"
#include "scenes/BattleScene.h"
#include "battle/BattleTrace.h"
#include "scenes/FightCommand.h"
#include "scenes/AutoFight.h"
#include "battle/bot/AutoplayBot.h"
#include "data/ConfigDataManager.h"
#include "data/ContentCheck.h"
#include "data/ContentResources.h"
#include "meta/StoryCampaign.h"
#include "data/profile/ProfileAssistant.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/settings/SettingsStore.h"
#include "battle/SceneIndex.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplaySession.h"
#include "scenes/GameScenes.h"
#include "services/GameNotificationsManager.h"
#include "services/ServicesSetup.h"
#include "services/TrueTime.h"
#include "ui/DevOptions.h"
#include "ui/NoticeToast.h"
#include "ui/ReminderToast.h"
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
  // A replay reads nothing the player has stored: its header holds what the fight reads.
  if (!engine.config().dataDir.empty() && opts.replay.empty()) InstallSqliteSettings(engine, engine.config().dataDir);
  // The notice strip early, so what the loading steps report reaches the player.
  NoticeToast::Install(engine);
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
    dev.noDailyGift = opts.noDailyGift;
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
  ReminderToast::Install(engine);
}

namespace {
int CheckContent(Engine& engine) {
  AssetErrors errors;
  // Tables, stat assets and their references first; then every battle template builds.
  for (auto& m : ink::CheckContent(ContentResources(engine))) errors.messages.push_back(m);
  AssetErrors battle;
  if (ConfigDataManager::LoadAll(ContentResources(engine), battle)) {
    CheckBattleContent(engine, battle);
    std::vector<int> ranks;
    if (const auto& npcs = ConfigDataManager::configFighterNPC())
      for (const auto& o : npcs->records) ranks.push_back(static_cast<int>(o.rank));
    story::CheckCampaign(ContentResources(engine), ranks, battle);
  }
  CheckServicesContent(engine, battle.messages);
  // The passes read the same tables and stat assets: a problem found by two is one problem.
  std::vector<std::string> unique;
  std::set<std::string> once;
  for (const AssetErrors* pass : {&errors, &battle})
    for (auto& m : pass->messages)
      if (once.insert(m).second) unique.push_back(m);
  for (auto& m : unique) std::cerr << "content: " << m << "\n";
  if (!unique.empty()) {
    std::cerr << "inkstrike: " << unique.size() << " content problem(s)\n";
    return 1;
  }
  std::cout << "content OK\n";
  return 0;
}
}  // namespace

namespace {
// --replay: the fight comes from the file, headless or in a window.
int RunReplayGame(Engine& engine, const Options& givenOpts) {
  Options opts = givenOpts;
  const replay::Replay& r = *opts.loadedReplay;
  opts.noAnalytics = true;  // watching a replay is not playing
  opts.ads = r.header.ads;  // adverts answer as they did ("simulated": the recorded clicks close them)
  replay::Playback playback(engine, r, opts.replay);
  std::string error;
  bool viewerStopped = false;
  auto setUp = [&] {
    if (!InstallGame(engine, opts)) return false;
    if (!opts.trace.empty() && !engine.Service<BattleTrace>().Open(engine, opts.trace, &error)) {
      std::cerr << "inkstrike: " << error << "\n";
      return false;
    }
    if (!playback.Prepare(error)) {
      std::cerr << "inkstrike: " << error << "\n";
      log::Error("{}", error);
      return false;
    }
    return true;
  };
  int code = 0;
  if (opts.headless) {
    if (!setUp()) code = 1;
    else while (!playback.done()) engine.Step();
  } else {
    WindowExtras extras;
    extras.playback = true;
    extras.playbackDone = [&] { return playback.done(); };
    extras.viewerStopped = [&] { viewerStopped = true; };
    code = RunWindowed(engine, opts, setUp, extras);
  }
  if (viewerStopped) {
    std::cerr << "inkstrike: replay stopped at frame " << engine.time().frameCount << " of " << playback.endFrame()
              << "\n";
  } else if (code == 0) {
    code = playback.Finish(std::cout, std::cerr);
  }
  RestoreMatchSettings(engine);
  return code;
}

// The fight's replay at the end of a run: the result line on standard output
// (with --record), the file, and in a window last.inkreplay.
int FinishRecording(Engine& engine, const Options& opts, replay::FightRecording& rec, const nlohmann::json* printed) {
  rec.Stop();
  if (!rec.hasFight()) {
    if (!opts.record.empty()) std::cerr << "inkstrike: no fight was recorded; " << opts.record << " not written\n";
    return opts.record.empty() ? 0 : 1;
  }
  nlohmann::json result = printed ? *printed : rec.ResultNow();
  replay::Replay r = rec.Snapshot(result);
  if (!printed && !opts.record.empty()) std::cout << r.resultLine << std::endl;
  int code = 0;
  std::string error;
  if (!opts.record.empty()) {
    if (replay::Save(opts.record, r, error)) {
      log::Info("replay written: {}", opts.record);
    } else {
      std::cerr << "inkstrike: " << error << "\n";
      code = 1;
    }
  }
  if (!opts.headless) {
    if (replay::KeepAsLast(engine.config().dataDir, r, error)) log::Info("replay kept: {}/last.inkreplay", replay::ReplaysDir(engine.config().dataDir));
    else log::Error("{}", error);
  }
  return code;
}
}  // namespace

int RunGame(Engine& engine, const Options& givenOpts) {
  if (givenOpts.loadedReplay) return RunReplayGame(engine, givenOpts);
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
    if (!opts.mode.empty() && !ParseGameMode(opts.mode, fight.mode)) {
      std::cerr << "inkstrike: unknown mode \"" << opts.mode << "\"\n";
      return 2;
    }
    if (opts.tournamentRound >= 0) {
      if (!opts.mode.empty() && fight.mode != GameMode::TOURNAMENT) {
        std::cerr << "inkstrike: --tournament-round is for --mode tournament\n";
        return 2;
      }
      fight.mode = GameMode::TOURNAMENT;
      fight.tournamentRound = opts.tournamentRound;
    }
    if (!ParseBoosts(opts.boosts, fight, error) ||
        (!opts.revive.empty() && !ParseReviveAnswer(opts.revive, fight.revive))) {
      std::cerr << "inkstrike: " << (error.empty() ? "unknown --revive answer \"" + opts.revive + "\"" : error) << "\n";
      return 2;
    }
  }
  const bool fightOnly = opts.aiLevel >= 0 || !opts.mode.empty() || opts.tournamentRound >= 0 ||
                         !opts.boosts.empty() || !opts.revive.empty() || !opts.story.empty();
  if (fightOnly && !fighting) {
    std::cerr << "inkstrike: --ai-level, --story, --mode, --tournament-round, --boost and --revive need "
                 "--fight HERO OPPONENT ARENA\n";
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
  if (!opts.record.empty() && !fighting) {
    std::cerr << "inkstrike: --record needs a fight: --fight HERO OPPONENT ARENA\n";
    return 2;
  }
  // Every fight in a window is recorded (last.inkreplay); headless ones with --record.
  // A window without --fight records each fight its menus start, from its build.
  replay::FightRecording& recording = engine.Service<replay::FightRecording>();
  const bool record = fighting && (!opts.record.empty() || !opts.headless);
  const bool watchBattles = !fighting && !opts.headless;

  auto setUp = [&] {
    if (!InstallGame(engine, opts)) return false;
    if (!opts.trace.empty()) {
      std::string error;
      if (!engine.Service<BattleTrace>().Open(engine, opts.trace, &error)) {
        std::cerr << "inkstrike: " << error << "\n";
        return false;
      }
    }
    if (record) recording.Begin(opts.revive);
    if (watchBattles) {
      recording.WatchBattles([&engine](const replay::Replay& r) {
        std::string error;
        if (replay::KeepAsLast(engine.config().dataDir, r, error)) log::Info("replay kept: last.inkreplay");
        else log::Error("{}", error);
      });
    }
    if (opts.autoplay && opts.headless && fighting) return true;  // RunAutoFight builds the fight itself
    // In the scene flow the bot plays whichever fight the menus start.
    if (opts.autoplay) engine.Service<AutoplayBot>().Install(engine, opts.seed);
    if (fighting) return PrepareFight(engine, fight);
    engine.LoadSceneNow(SceneIndex::BootScene);
    return true;
  };
  // A trace or UI dump that could not be written in full fails the run, whatever the fight did.
  auto finishTrace = [&](int code) {
    BattleTrace* trace = engine.FindService<BattleTrace>();
    std::string error;
    if (!opts.trace.empty() && trace && !trace->Finish(&error)) {
      std::cerr << "inkstrike: " << error << "\n";
      code = code == 0 ? 1 : code;
    }
    UiScriptHost* ui = engine.FindService<UiScriptHost>();
    if (!opts.dumpUi.empty() && ui && !ui->DumpWritten(error)) {
      std::cerr << "inkstrike: " << error << "\n";
      code = code == 0 ? 1 : code;
    }
    return code;
  };
  if (!opts.headless) {
    WindowExtras extras;
    if (record || watchBattles) {
      extras.saveReplay = [&] {  // F9: the fight so far
        if (!recording.hasFight()) return;
        std::string error;
        const std::string path =
            replay::SaveTimestamped(engine.config().dataDir, recording.Snapshot(recording.ResultNow()), error);
        if (path.empty()) log::Error("{}", error);
        else log::Info("replay saved: {}", path);
      };
    }
    int code = RunWindowed(engine, opts, setUp, extras);
    if (watchBattles) {
      recording.Finish();
      recording.Stop();
    }
    if (record) {
      const int recCode = FinishRecording(engine, opts, recording, nullptr);
      if (code == 0) code = recCode;
    }
    if (fighting) RestoreMatchSettings(engine);
    return finishTrace(code);
  }
  if (!opts.screenshot.empty()) {
    std::cerr << "inkstrike: --screenshot needs a window; it cannot be used with --headless (try xvfb-run)\n";
    return 2;
  }
  if (!setUp()) {
    if (fighting) RestoreMatchSettings(engine);
    return 1;
  }

  if (opts.autoplay && fighting) {
    if (!record) return finishTrace(RunAutoFight(engine, fight, opts.frames, opts.seed, std::cout));
    nlohmann::json printed;
    int code = RunAutoFight(engine, fight, opts.frames, opts.seed, std::cout, [&](nlohmann::json& r) {
      replay::AddStateHash(r, engine);
      printed = r;
    });
    const int recCode = FinishRecording(engine, opts, recording, printed.is_null() ? nullptr : &printed);
    return finishTrace(code != 0 ? code : recCode);
  }
  if (fighting) {
    // Without --frames a fight runs to its end: its end sequence prints the result and quits.
    RunUntilFightEnds(engine, opts.frames);
    int code = ReportFight(engine, opts.frames < 0);
    if (record) {
      const int recCode = FinishRecording(engine, opts, recording, nullptr);
      if (code == 0) code = recCode;
    }
    RestoreMatchSettings(engine);
    return finishTrace(code);
  }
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
    return finishTrace(1);
  }
  return finishTrace(engine.exitCode());
}

}  // namespace ink::app

/*
 * Takes the program from its command line to a running game. Main parses the options, claims the
 * data directory and opens the log, finds the content, loads a replay if one is given, and only
 * then builds the Engine and hands it to RunGame or the arena preview. The order matters: the lock
 * comes before whatever writes in the data directory, and the seed must be settled before the
 * Engine is made from the config. Bad usage ends with 2, trouble with the surroundings with 1.
 */
#include "app/App.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <vector>

#include "app/AnimationPreview.h"
#include "app/ArenaPreview.h"
#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/util/DataDirLock.h"
#include "platform/util/DeviceClock.h"
#include "replay/ReplayFile.h"
#include "replay/ReplaySession.h"

namespace fs = std::filesystem;

namespace ink::app {

namespace {
// A whole decimal number from 0 to max, nothing else (no sign, no hex, no
// fraction): a value that does not fit is refused, never wrapped or clamped.
bool ParseWhole(const std::string& s, uint64_t max, uint64_t& out) {
  // The largest 64-bit value has 20 digits, so longer text is refused unread, even if it is only
  // padded with zeros.
  if (s.empty() || s.size() > 20) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    const uint64_t d = static_cast<uint64_t>(c - '0');
    // Tests v * 10 + d <= max without computing it, as the product could wrap. With max = 255 and
    // v = 25, the digit 5 gives a limit of 25 and passes, while 6 gives (255 - 6) / 10 = 24 and is
    // refused. max must be at least 9, or max - d itself would wrap.
    if (v > (max - d) / 10) return false;
    v = v * 10 + d;
  }
  out = v;
  return true;
}

// An empty string tells CLI11 that the value is accepted; other text becomes the error message.
// The parsed number is dropped here, and ParseCommandLine reads it again once parsing has
// succeeded.
CLI::Validator WholeNumber(uint64_t max) {
  return CLI::Validator(
      [max](std::string& s) -> std::string {
        uint64_t v;
        if (ParseWhole(s, max, v)) return {};
        std::string shown = s.size() > 30 ? s.substr(0, 30) + "..." : s;
        return "\"" + shown + "\" is not a whole number from 0 to " + std::to_string(max);
      },
      "0.." + std::to_string(max));
}
}  // namespace

// Returns -1 when the program should go on, otherwise the exit code: 0 after --help or --version,
// 2 for a bad command line. Options that were not given keep the value they had in o.
int ParseCommandLine(int argc, char** argv, Options& o) {
  CLI::App cli{"Inkstrike - a stick-figure fighting game", "inkstrike"};
  // Kept as text so that WholeNumber sees exactly what was typed, before any number conversion.
  // Empty afterwards means the option was not given.
  std::string framesText, seedText;
  cli.set_version_flag("--version", std::string("inkstrike ") + INKSTRIKE_VERSION);
  cli.add_flag("--headless", o.headless, "Run without window or sound (tests, soak runs, balancing)");
  // o.frames is signed and a negative value means no limit was given, so the largest accepted
  // count is the signed maximum; a bigger one would turn negative in the cast below.
  constexpr uint64_t kMaxFrames = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  cli.add_option("--frames", framesText, "Stop after N simulated frames (60 per second)")
      ->check(WholeNumber(kMaxFrames));
  cli.add_option("--seed", seedText, "Seed for the random source (same seed and input, same run)")
      ->check(WholeNumber(std::numeric_limits<uint64_t>::max()));
  cli.add_option("--data-dir", o.dataDir, "Where saves, settings, logs and screenshots go");
  cli.add_option("--content-dir", o.contentDir, "Where the game's content folder is");
  cli.add_option("--screenshot", o.screenshot, "Write the window to FILE.png after --frames N");
  cli.add_option("--trace", o.trace, "Write one JSON line per battle frame to FILE");
  cli.add_option("--input-script", o.inputScript, "Feed the controls from a frame-stamped script FILE");
  cli.add_option("--fight", o.fight, "Start a fight at once: HERO OPPONENT ARENA")->expected(3);
  cli.add_flag("--autoplay", o.autoplay, "A bot plays the player's fighter");
  cli.add_option("--ai-level", o.aiLevel, "Opponent AI level 0-9 for --fight (a row of the AI table)")
      ->check(CLI::Range(0, 9));
  cli.add_option("--story", o.story, "Story position for --fight: MAP LEVEL (opponent stats and damage scale with it)")
      ->expected(2)
      ->check(CLI::Range(0, 99));
  cli.add_option("--mode", o.mode, "Game mode of --fight (default arcade)")
      ->check(CLI::IsMember({"arcade", "survival", "training", "versus", "tournament"}));
  cli.add_option("--tournament-round", o.tournamentRound,
                 "Tournament round of --fight: 0 last sixteen, 1 quarter-final, 2 semi-final, 3 final")
      ->check(CLI::Range(0, 3));
  // The delimiter turns "power,hp" into two values, and each is checked against the list on its
  // own.
  cli.add_option("--boost", o.boosts, "One-shot boosts bought for --fight: power, hp, ki (comma-separated)")
      ->delimiter(',')
      ->check(CLI::IsMember({"power", "hp", "ki"}));
  cli.add_option("--revive", o.revive, "How --fight answers the revive offer: video, gems or decline")
      ->check(CLI::IsMember({"video", "gems", "decline"}));
  cli.add_flag("--check-content", o.checkContent, "Load and cross-check all content, report each problem");
  cli.add_option("--preview-arena", o.previewArena, "Draw arena KEY with stand-in fighters and effects to FILE.png")
      ->expected(2);
  cli.add_option("--preview-animations", o.previewAnimations,
                 "Write a contact sheet of every animation of a skin: SKIN FILE.png")
      ->expected(2);
  std::string clockOffset;
  cli.add_option("--clock-offset", clockOffset,
                 "Move the clock the game reads by DURATION (26h, -3d, 90m, 1d2h): timers, days, reminders");
  cli.add_option("--dump-ui", o.dumpUi, "Write one JSON line per view, dialog or scene change to FILE");
  cli.add_flag("--clear-data", o.clearData, "Developer: delete every saved setting and the save record at start");
  cli.add_flag("--skip-tutorial", o.skipTutorial, "Developer: a first launch skips the tutorial fight");
  cli.add_flag("--no-daily-gift", o.noDailyGift, "Developer: the menu does not open the daily gift by itself");
  cli.add_flag("--unlock-levels", o.unlockLevels,
               "Developer: open every story level of every chapter on both difficulties");
  cli.add_option("--grant", o.grant, "Developer: grant coins=N,gems=N,epickeys=N,commonkeys=N,cards=HERO:N at start (logged)");
  cli.add_option("--ads", o.ads, "How adverts answer: finished, skipped, failed or none (no ad service)")
      ->check(CLI::IsMember({"finished", "skipped", "failed", "none"}));
  cli.add_flag("--no-analytics", o.noAnalytics, "Record no analytics events this run");
  cli.add_option("--remote-config", o.remoteConfig, "Read the remote values from FILE (default: <data dir>/remote_config.json)");
  cli.add_option("--record", o.record, "Write the fight's replay to FILE (controls, state hashes, result)");
  cli.add_option("--replay", o.replay, "Play the replay FILE (in a window, or --headless) and print its result");
  cli.add_flag("--replay-any-build", o.replayAnyBuild,
               "Play a replay made by another version or with other fight content, checking its state hashes");
  cli.add_option("--log-level", o.logLevel, "debug, info, warn or error")
      ->check(CLI::IsMember({"debug", "info", "warn", "error"}));
  // The help and version exceptions derive from ParseError, so their handlers must come first;
  // otherwise --help would print an error and exit with 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "inkstrike: " << e.what() << "\nRun 'inkstrike --help' for the list of options.\n";
    return 2;
  }
  uint64_t v = 0;
  // The validator has already accepted the text, so this second parse only fetches the value.
  if (!framesText.empty() && ParseWhole(framesText, kMaxFrames, v)) o.frames = static_cast<int64_t>(v);
  if (!seedText.empty() && ParseWhole(seedText, std::numeric_limits<uint64_t>::max(), v)) o.seed = v;
  if (!clockOffset.empty()) {
    TimeSpan offset{0};
    std::string error;
    if (!ParseDuration(clockOffset, offset, &error)) {
      std::cerr << "inkstrike: --clock-offset: " << error << "\nRun 'inkstrike --help' for the list of options.\n";
      return 2;
    }
    // Whole seconds, with the sign kept: 1d2h becomes 93600, the same as 26h, and -3d becomes
    // -259200.
    o.clockOffsetSeconds = std::chrono::duration_cast<std::chrono::seconds>(offset).count();
  }
  return -1;
}

// The first match wins: the flag, the environment variable, the folders around the binary, then
// the path built in at compile time. The flag and the variable are returned as given, without a
// look at the disk, so a mistyped path is reported by Main instead of being silently replaced by
// another folder.
std::string FindContentDir(const std::string& fromFlag, const char* argv0) {
  std::error_code ec;
  // Either subfolder is enough to recognise a content folder. The error code keeps a path that
  // cannot be read from throwing; it just counts as no match.
  auto ok = [&](const fs::path& p) { return fs::is_directory(p / "DataTable", ec) || fs::is_directory(p / "Sprites", ec); };
  if (!fromFlag.empty()) return fromFlag;
  if (const char* env = std::getenv("INKSTRIKE_CONTENT_DIR"); env && *env) return env;
  // The binary's own folder, wherever it was started from (an installed game runs from any folder).
  std::vector<fs::path> dirs;
  // On Linux this link names the running binary itself, whatever argv[0] says. If it cannot be
  // read, no candidate is added and argv[0] is left to supply one.
  if (fs::path self = fs::read_symlink("/proc/self/exe", ec); !ec) dirs.push_back(self.parent_path());
  ec.clear();
  if (argv0 && *argv0) dirs.push_back(fs::weakly_canonical(fs::path(argv0), ec).parent_path());
  // Each folder is tried in two layouts: content beside the binary, and share/inkstrike/content
  // next to its bin folder. A binary in /usr/bin looks in /usr/bin/content, then in
  // /usr/share/inkstrike/content.
  for (const fs::path& exe : dirs)
    for (const fs::path& p : {exe / "content", exe / "../share/inkstrike/content"})
      if (ok(p)) return fs::weakly_canonical(p, ec).string();
  return INKSTRIKE_CONTENT_DIR;
}

// Only picks the path; Main creates it. A variable that is set but empty counts as unset, and with
// neither variable the folder is .inkstrike under the working directory.
std::string FindDataDir(const std::string& fromFlag) {
  if (!fromFlag.empty()) return fromFlag;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/inkstrike";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/inkstrike";
  return ".inkstrike";
}

namespace {
// --replay takes the whole fight from its file; flags that would set it up otherwise are refused.
std::string ReplayConflict(const Options& o) {
  std::vector<std::string> bad;
  if (!o.fight.empty()) bad.push_back("--fight");
  if (o.autoplay) bad.push_back("--autoplay");
  if (!o.inputScript.empty()) bad.push_back("--input-script");
  if (!o.record.empty()) bad.push_back("--record");
  if (o.seed != 0) bad.push_back("--seed");
  // Frames, AI level and tournament round use a negative value for "not given", because 0 is a
  // valid choice for each of them.
  if (o.frames >= 0) bad.push_back("--frames");
  if (o.aiLevel >= 0) bad.push_back("--ai-level");
  if (!o.story.empty()) bad.push_back("--story");
  if (!o.mode.empty()) bad.push_back("--mode");
  if (o.tournamentRound >= 0) bad.push_back("--tournament-round");
  if (!o.boosts.empty()) bad.push_back("--boost");
  if (!o.revive.empty()) bad.push_back("--revive");
  if (!o.ads.empty()) bad.push_back("--ads");
  if (o.checkContent || !o.previewAnimations.empty() || !o.previewArena.empty()) bad.push_back("content tools");
  std::string s;
  // Gives a list such as "--fight, --record" for the error message; an empty result means nothing
  // conflicts.
  for (auto& b : bad) s += (s.empty() ? "" : ", ") + b;
  return s;
}

// Text that matches none of the three names, including "info" and an empty string, gives Info.
log::Level ParseLevel(const std::string& s) {
  if (s == "debug") return log::Level::Debug;
  if (s == "warn") return log::Level::Warn;
  if (s == "error") return log::Level::Error;
  return log::Level::Info;
}
}  // namespace

int Main(int argc, char** argv, ProcessEnd* end) {
  Options opts;
  if (int rc = ParseCommandLine(argc, argv, opts); rc >= 0) return rc;
  opts.processEnd = end;

  std::string dataDir = FindDataDir(opts.dataDir);
  std::error_code ec;
  // The lock and the log both need the directory to exist. One that is already there is not an
  // error.
  fs::create_directories(dataDir, ec);
  if (ec) {
    std::cerr << "inkstrike: cannot create the data directory " << dataDir << ": " << ec.message() << "\n";
    return 1;
  }
  // Before the log and the store are touched: they belong to the run holding the lock.
  DataDirLock lock;
  std::string lockWhy;
  // Busy ends the run, while Failed only warns and goes on, so a directory that cannot be locked
  // does not stop the game. The lock is declared before the engine and so is destroyed after it:
  // the directory stays claimed until the engine has shut down.
  switch (lock.Acquire(dataDir, &lockWhy)) {
    case DataDirLock::Result::Held: break;
    case DataDirLock::Result::Busy:
      std::cerr << "inkstrike: another Inkstrike uses this data directory (" << dataDir
                << "); close it first, or give this one its own with --data-dir\n";
      return 1;
    case DataDirLock::Result::Failed:
      std::cerr << "inkstrike: warning: " << lockWhy << "; a second game on this data directory would not be noticed\n";
      break;
  }
  log::Init(dataDir + "/inkstrike.log", ParseLevel(opts.logLevel));

  EngineConfig cfg;
  cfg.headless = opts.headless;
  cfg.seed = opts.seed;
  cfg.contentDir = FindContentDir(opts.contentDir, argc > 0 ? argv[0] : nullptr);
  cfg.dataDir = dataDir;
  if (!fs::is_directory(cfg.contentDir, ec)) {
    std::cerr << "inkstrike: content folder not found: " << cfg.contentDir
              << " (use --content-dir or INKSTRIKE_CONTENT_DIR)\n";
    return 1;
  }
  // Done before the engine exists, as the replay supplies the seed and a refused file should cost
  // no set-up.
  if (!opts.replay.empty()) {
    if (std::string c = ReplayConflict(opts); !c.empty()) {
      std::cerr << "inkstrike: --replay plays the fight its file holds; it cannot be combined with " << c << "\n";
      return 2;
    }
    auto r = std::make_shared<replay::Replay>();
    std::string error, warning, version;
    // If loading fails but the file gave a version other than this build's, that is the more
    // useful explanation, so it replaces the loader's message. With --replay-any-build the
    // loader's own message stays.
    if (!replay::Load(opts.replay, *r, error, &version) && !version.empty() && version != INKSTRIKE_VERSION &&
        !opts.replayAnyBuild)
      error = replay::OtherVersion(opts.replay, version);
    // CheckPlayable runs only while error is still empty, so a replay already refused is not
    // examined further. It can refuse the replay too, or let it play with a warning.
    if (!error.empty() ||
        !replay::CheckPlayable(*r, opts.replay, cfg.contentDir, opts.replayAnyBuild, error, warning)) {
      std::cerr << "inkstrike: " << error << "\n";  // one line: the log would repeat it on stderr
      return 2;
    }
    if (!warning.empty()) std::cerr << "inkstrike: " << warning << "\n";
    // The fight has to run from the recorded seed. ReplayConflict has already turned away a
    // nonzero --seed, so this overrides no such choice.
    cfg.seed = r->header.seed;
    opts.loadedReplay = std::move(r);
  } else if (opts.replayAnyBuild) {
    std::cerr << "inkstrike: --replay-any-build goes with --replay FILE\n";
    return 2;
  }
  // Returns before the display check and without building an engine. Both elements exist because
  // the option expects exactly two values.
  if (!opts.previewAnimations.empty())  // offscreen: needs no display
    return WritePreviewSheet(cfg.contentDir, opts.previewAnimations[0], opts.previewAnimations[1]);
  // Has to come before the display check, so that content can be checked on a machine without a
  // screen.
  if (opts.checkContent) opts.headless = true;  // a report, not a window
  if (!opts.headless && opts.previewArena.empty() && !HasDisplay()) {
    std::cerr << "inkstrike: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                 "Run with a display, under Xvfb (xvfb-run inkstrike ...), or headless: inkstrike --headless --frames 600\n";
    return 1;
  }

  Engine engine(cfg);
  // Set before the game or the preview starts, so that neither first reads the clock without the
  // offset.
  DeviceClock::Of(engine).SetOffset(std::chrono::seconds(opts.clockOffsetSeconds));
  // Without --frames the preview is given 90 frames, as the negative default is no usable count.
  if (opts.previewArena.size() == 2)
    return RunArenaPreview(engine, opts.previewArena[0], opts.previewArena[1], opts.frames < 0 ? 90 : static_cast<int>(opts.frames));
  // The seed is read back from the engine, not from the options, so the log shows the one in use,
  // for a replay as well.
  log::Info("inkstrike {} (seed {}, content {}, data {})", INKSTRIKE_VERSION, engine.random().seed(), cfg.contentDir,
            dataDir);
  return RunGame(engine, opts);
}

}  // namespace ink::app

#pragma once
// The command line and the run loop, callable from tests (tests run the real binary too).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ink::replay {
struct Replay;
}

namespace ink::app {

// How the real process ends (main.cpp). With `quick`, a windowed run leaves
// its window, GL context and sound device for the system to reclaim instead
// of closing them (closing them takes a good part of a second) and sets
// `leftToSystem`: the caller then ends the process at once, once Main has
// returned (the engine, and with it every save, is gone by then).
struct ProcessEnd {
  bool quick = false;
  bool leftToSystem = false;
};

struct Options {
  bool headless = false;
  int64_t frames = -1;  // -1: run until quit
  uint64_t seed = 0;
  std::string dataDir;
  std::string contentDir;
  std::string screenshot;
  std::string trace;
  std::string inputScript;
  std::vector<std::string> fight;  // HERO OPPONENT ARENA
  bool autoplay = false;
  int aiLevel = -1;  // -1: from the match configuration
  std::vector<int> story;  // MAP LEVEL of the story position for --fight
  std::string mode;        // --mode for --fight: arcade (default), survival, training, versus, tournament
  int tournamentRound = -1;
  std::vector<std::string> boosts;  // --boost power,hp,ki
  std::string revive;               // --revive video|gems|decline
  bool checkContent = false;
  std::vector<std::string> previewAnimations;  // SKIN FILE.png
  std::string logLevel = "info";
  std::vector<std::string> previewArena;  // KEY FILE.png
  int64_t clockOffsetSeconds = 0;  // --clock-offset: moves the device clock the game reads
  std::string dumpUi;     // one JSON line per view, dialog or scene change
  // Developer switches of the boot.
  bool clearData = false;
  bool skipTutorial = false;
  bool noDailyGift = false;
  bool unlockLevels = false;
  std::string grant;      // coins=N,gems=N,cards=HERO:N
  std::string ads;           // finished|skipped|failed|none; empty: simulated (headless: finished)
  bool noAnalytics = false;
  std::string remoteConfig;  // FILE; empty: <data dir>/remote_config.json
  std::string record;        // --record FILE: write the fight's replay
  std::string replay;        // --replay FILE: play a replay
  bool replayAnyBuild = false;
  std::shared_ptr<const replay::Replay> loadedReplay;  // read from --replay before the engine starts
  ProcessEnd* processEnd = nullptr;  // from Main's caller; none: everything is closed in order
};

// Returns the process exit code: 0 success, 1 runtime failure, 2 bad command line.
int Main(int argc, char** argv, ProcessEnd* end = nullptr);
// Parses argv into opts; returns -1 to go on, or the exit code to stop with.
int ParseCommandLine(int argc, char** argv, Options& opts);

// Where content/ lives: --content-dir, $INKSTRIKE_CONTENT_DIR, next to the binary, or the source tree.
std::string FindContentDir(const std::string& fromFlag, const char* argv0);
// $XDG_DATA_HOME/inkstrike, or ~/.local/share/inkstrike, or --data-dir.
std::string FindDataDir(const std::string& fromFlag);

}  // namespace ink::app

// Replays and the window: a fight recorded in a window replays headless to the
// same result line (and is kept as last.inkreplay); one recorded headless
// plays in a window; F9 keeps the fight so far; Escape stops a replay.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/WindowedLoop.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlWindow.h"
#include "replay/ReplayFile.h"

namespace fs = std::filesystem;
using namespace ink;

namespace {

// An empty DISPLAY counts as none, just like an unset one.
bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Wiping the folder first means the tests' file checks, for presence and absence alike, speak of
// this run only. Each test passes its own name, so none wipes another's files.
fs::path FreshDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / "inkstrike_render_tests" / name;
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// A file that cannot be opened gives an empty string and no error, so callers must check that the
// text holds what they expect.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Takes a copy because it trims it: "a\nb\n\n" loses both end newlines and gives "b". Text with no
// newline left comes back whole, and empty text stays empty.
std::string LastLine(std::string s) {
  while (!s.empty() && s.back() == '\n') s.pop_back();
  const size_t at = s.rfind('\n');
  return at == std::string::npos ? s : s.substr(at + 1);
}

// Runs the binary (in a window unless args say --headless); returns the exit code, stdout in *out.
int Inkstrike(const fs::path& dir, const std::string& tag, const std::string& args, std::string* out) {
  // The tag names the output, the error log and the data folder, so two runs in one test need
  // different tags to stay apart.
  const fs::path o = dir / (tag + ".out"), e = dir / (tag + ".err");
  // The paths are in single quotes so that spaces survive the shell; a path must not hold a single
  // quote itself. The args go in as they are, so callers quote their own paths. The dummy driver
  // lets SDL run without a sound device.
  const std::string cmd = "SDL_AUDIODRIVER=dummy '" + std::string(INKSTRIKE_BINARY) + "' " + args + " --data-dir '" +
                          (dir / (tag + "-data")).string() + "' >'" + o.string() + "' 2>'" + e.string() + "'";
  const int status = std::system(cmd.c_str());
  *out = Slurp(o);
  // system() returns a wait status, not the exit code, so it has to be unpacked. Any other ending
  // becomes 128 and cannot pass for the 0 the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace

TEST(ReplayWindow, AFightRecordedInAWindowReplaysHeadlessToTheSameLine) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  const fs::path dir = FreshDir("replay_window_record");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the binary is started to read it.
  std::ofstream(dir / "script.txt") << "272 press ATK\n290 axis Horizontal 1 20\n300 back\n330 back\n340 press KI\n";
  const fs::path file = dir / "window.inkreplay";
  std::string recorded, replayed;
  ASSERT_EQ(Inkstrike(dir, "window",
                      "--fight ondine kragg arena_5 --seed 12 --frames 380 --input-script '" +
                          (dir / "script.txt").string() + "' --record '" + file.string() + "'",
                      &recorded),
            0)
      << "see " << dir;
  EXPECT_TRUE(fs::exists(dir / "window-data" / "replays" / "last.inkreplay")) << "a window keeps its last fight";
  ASSERT_EQ(Inkstrike(dir, "headless", "--headless --replay '" + file.string() + "'", &replayed), 0) << "see " << dir;
  // Guards the comparison below, which two empty outputs would also satisfy.
  EXPECT_NE(LastLine(recorded).find("\"state_hash\""), std::string::npos) << recorded;
  EXPECT_EQ(LastLine(replayed), LastLine(recorded));
}

TEST(ReplayWindow, AFightRecordedHeadlessPlaysInAWindow) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  const fs::path dir = FreshDir("replay_window_play");
  const fs::path file = dir / "headless.inkreplay";
  std::string recorded, replayed;
  ASSERT_EQ(Inkstrike(dir, "headless",
                      "--headless --fight zephine pyrra arena_4 --autoplay --seed 3 --frames 330 --record '" +
                          file.string() + "'",
                      &recorded),
            0)
      << "see " << dir;
  const fs::path png = dir / "end.png";
  // No --frames is given, so the replay's own end has to close the window and let the run return.
  ASSERT_EQ(Inkstrike(dir, "window", "--replay '" + file.string() + "' --screenshot '" + png.string() + "'", &replayed), 0)
      << "see " << dir;
  EXPECT_EQ(LastLine(replayed), LastLine(recorded));
  EXPECT_TRUE(fs::exists(png)) << "the window showed the replay to its end";
  // The data folder belongs to the "window" tag and starts out fresh, so a replays folder could
  // only come from this playback.
  EXPECT_FALSE(fs::exists(dir / "window-data" / "replays")) << "watching a replay records nothing";
}

TEST(ReplayWindow, F9KeepsTheFightAndEscapeStopsAReplay) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  const fs::path dir = FreshDir("replay_window_keys");
  EngineConfig cfg;
  cfg.headless = false;
  cfg.dataDir = dir.string();
  {
    // Each engine lives in its own block, so this one is destroyed before the second is built from
    // the same cfg.
    Engine engine(cfg);
    app::Options opts;
    opts.frames = 4;
    int saves = 0;
    app::WindowExtras extras;
    extras.saveReplay = [&] { ++saves; };
    EXPECT_EQ(app::RunWindowed(engine, opts,
                               [] {
                                 // The test opens no window itself, so the keys are sent from this
                                 // callback, while RunWindowed has one active.
                                 sdl::SdlWindow::Active()->SimulateKey("F9", true);
                                 sdl::SdlWindow::Active()->SimulateKey("F9", false);
                                 return true;
                               },
                               extras),
              0);
    // An exact count: the release of the key must not save a second time.
    EXPECT_EQ(saves, 1);
  }
  {
    Engine engine(cfg);
    app::Options opts;  // no --frames: a replay runs until its end or the viewer stops it
    bool stopped = false;
    app::WindowExtras extras;
    extras.playback = true;
    // Never reporting the end, with no frame limit set either, leaves Escape as the thing that
    // stops this run.
    extras.playbackDone = [] { return false; };
    extras.viewerStopped = [&] { stopped = true; };
    EXPECT_EQ(app::RunWindowed(engine, opts,
                               [] {
                                 sdl::SdlWindow::Active()->SimulateKey("Escape", true);
                                 sdl::SdlWindow::Active()->SimulateKey("Escape", false);
                                 return true;
                               },
                               extras),
              0);
    EXPECT_TRUE(stopped);
    // The engine outlives the loop, so its quit flag and input queue can still be read here.
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.Service<input::InputQueue>().events().size(), 0u) << "the keys steer the replay, not the game";
  }
}

// The real binary in a window: --frames N --screenshot writes what it shows,
// F12 saves numbered screenshots into the data directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>

#include "app/App.h"
#include "app/WindowedLoop.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace fs = std::filesystem;
using namespace ink;

namespace {

// A variable that is set but empty counts as no display, since it names none.
bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Gives an empty directory. Whatever is there is removed first, because process ids are reused and
// an old screenshot or log could otherwise satisfy a check.
fs::path FreshDir(const std::string& name) {
  // Per process: other builds on this machine run the same tests.
  fs::path p = fs::temp_directory_path() / "inkstrike_render_tests" / (name + "_" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

TEST(BinaryScreenshot, FramesThenScreenshotWritesTheWindow) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  fs::path dir = FreshDir("binary");
  fs::path png = dir / "out.png";
  // The shell sends both output streams to a file beside the screenshot, which the failure message
  // below points to.
  std::string cmd = std::string(INKSTRIKE_BINARY) + " --frames 30 --screenshot " + png.string() + " --data-dir " +
                    (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  // The status is 0 only if the process ended normally with exit code 0, so a crash on the way out
  // fails here too.
  ASSERT_EQ(rc, 0) << "see " << (dir / "log.txt");
  sdl::Image img;
  std::string err;
  ASSERT_TRUE(sdl::LoadImage(png.string(), img, &err)) << err;
  EXPECT_EQ(img.width, 1280);
  EXPECT_EQ(img.height, 720);
}

// The binary leaves its window and sound device for the system to close when
// it ends; what it wrote on the way out is all there.
TEST(BinaryScreenshot, AWindowedRunEndsWithItsLogReplayAndSettingsWritten) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  fs::path dir = FreshDir("binary_end");
  std::string cmd = std::string(INKSTRIKE_BINARY) + " --fight 0 3 0 --frames 40 --log-level info --data-dir " +
                    (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "out.txt");
  // The process has ended by now, so what is missing from the file was not written out in time.
  std::ifstream log(dir / "data" / "inkstrike.log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("ran 40 frames"), std::string::npos) << "the log's last lines are flushed: " << text;
  EXPECT_NE(text.find("replay kept"), std::string::npos) << text;
  bool replay = false;
  // The search goes through subdirectories, so the test does not depend on where under the data
  // directory replays are kept.
  for (const auto& f : fs::recursive_directory_iterator(dir / "data"))
    replay = replay || f.path().extension() == ".inkreplay";
  EXPECT_TRUE(replay) << "the fight's replay is written";
  EXPECT_TRUE(fs::exists(dir / "data" / "settings.db"));
  // SQLite removes its write-ahead log when the last connection closes cleanly. A leftover file
  // would mean that the process ended with the store still open.
  EXPECT_FALSE(fs::exists(dir / "data" / "settings.db-wal")) << "the settings store is closed, not abandoned";
}

TEST(BinaryScreenshot, UnwritableScreenshotPathFailsTheRun) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  fs::path dir = FreshDir("binary_bad");
  // A plain file stands where the path needs a directory. Unlike a read-only directory, this also
  // stops a run with root rights from writing the screenshot.
  fs::path blocker = dir / "file";
  { std::FILE* f = std::fopen(blocker.c_str(), "w"); std::fclose(f); }
  std::string cmd = std::string(INKSTRIKE_BINARY) + " --frames 2 --screenshot " + (blocker / "out.png").string() +
                    " --data-dir " + (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  EXPECT_NE(rc, 0) << "a screenshot that could not be written must not report success";
}

// A damaged store is kept aside at start, and the player is told on screen.
TEST(BinaryScreenshot, DamagedStoreShowsTheNoticeStrip) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  fs::path dir = FreshDir("notice");
  // The data directory is made ahead of the run so that the binary finds the damaged store already
  // in place at start.
  fs::create_directories(dir / "data");
  { std::FILE* f = std::fopen((dir / "data" / "settings.db").c_str(), "w"); std::fputs("not a database at all", f); std::fclose(f); }
  fs::path png = dir / "out.png";
  std::string cmd = std::string(INKSTRIKE_BINARY) + " --frames 40 --screenshot " + png.string() + " --data-dir " +
                    (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
  sdl::Image img;
  std::string err;
  ASSERT_TRUE(sdl::LoadImage(png.string(), img, &err)) << err;
  // The strip's gold badge sits at the top left of the centred strip.
  Color badge = img.At(235, 52);  // beside the "!" mark
  // Gold is tested as ranges, strong red, middling green and little blue, which leaves room for
  // shading but rules out white, grey and black.
  EXPECT_TRUE(badge.r > 0.9f && badge.g > 0.65f && badge.g < 0.9f && badge.b < 0.4f)
      << badge.r << " " << badge.g << " " << badge.b;
  // The strip's dark panel behind the text.
  Color panel = img.At(700, 60);
  // The three channels sum to 3 for white, so staying under 1.2 means a dark pixel.
  EXPECT_LT(panel.r + panel.g + panel.b, 1.2f) << panel.r << " " << panel.g << " " << panel.b;
}

// A damaged font is reported in one line, not once per text per frame.
TEST(BinaryScreenshot, ADamagedFontIsReportedOnce) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  fs::path dir = FreshDir("damaged_face");
  fs::create_directories(dir / "fonts");
  // Regular and bold are both damaged, so neither is left intact in this directory to stand in for
  // the other.
  for (const char* face : {"DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf"}) {
    fs::copy_file(fs::path(INKSTRIKE_CONTENT_DIR) / "Fonts" / face, dir / "fonts" / face);
    fs::resize_file(dir / "fonts" / face, 200000);  // cut short
  }
  // The variable is set in front of the command, so it applies to this one run and not to the
  // tests that follow.
  std::string cmd = "INKSTRIKE_FONT_DIR='" + (dir / "fonts").string() + "' " + INKSTRIKE_BINARY +
                    " --frames 120 --data-dir " + (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
  std::FILE* f = std::fopen((dir / "log.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  int fontLines = 0;
  char line[4096];
  std::string all;
  while (std::fgets(line, sizeof line, f)) {
    std::string l = line;
    // The comma joins both actions under the if: a matching line is counted and also kept for the
    // messages below.
    if (l.find("font") != std::string::npos) ++fontLines, all += l;
  }
  std::fclose(f);
  EXPECT_GE(fontLines, 1) << "the damage went unreported";
  // The bound leaves room for a few lines about two faces, while one report per frame would give
  // at least 120.
  EXPECT_LE(fontLines, 4) << all.substr(0, 2000);
  EXPECT_NE(all.find("damaged"), std::string::npos) << all;
}

TEST(WindowedLoop, F12SavesNumberedScreenshotsIntoTheDataDir) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  fs::path dir = FreshDir("f12");
  EngineConfig cfg;
  cfg.headless = false;
  cfg.seed = 1;
  cfg.dataDir = dir.string();
  Engine engine(cfg);
  app::Options opts;
  opts.frames = 6;
  // The callback gets its window through Active and returns false if there is none. A press and
  // its release make one keystroke, which should give one screenshot.
  int rc = app::RunWindowed(engine, opts, [] {
    auto* w = sdl::SdlWindow::Active();
    if (!w) return false;
    w->SimulateKey("F12", true);
    w->SimulateKey("F12", false);
    return true;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(engine.time().frameCount, 6) << "--frames runs exactly one step per frame";
  EXPECT_TRUE(fs::exists(dir / "screenshots" / "inkstrike-0001.png"));
  // The next free number being 2 also shows that the single keystroke saved a single file.
  EXPECT_EQ(app::NextScreenshotPath((dir / "screenshots").string()), (dir / "screenshots" / "inkstrike-0002.png").string());
}

TEST(WindowedLoop, WindowCloseQuits) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  fs::path dir = FreshDir("quit");
  EngineConfig cfg;
  cfg.headless = false;
  cfg.dataDir = dir.string();
  Engine engine(cfg);
  app::Options opts;  // no --frames: runs until quit
  int rc = app::RunWindowed(engine, opts, [] {
    // With no frame limit set, this request is the only thing here that ends the loop; if it were
    // ignored, the test would hang rather than fail.
    sdl::SdlWindow::Active()->SimulateQuit();
    return true;
  });
  EXPECT_EQ(rc, 0);
  // The exit code alone does not show why the loop ended, so the engine's own flag is checked as
  // well.
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace

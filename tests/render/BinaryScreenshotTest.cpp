// The real binary in a window: --frames N --screenshot writes what it shows,
// F12 saves numbered screenshots into the data directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "app/App.h"
#include "app/WindowedLoop.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace fs = std::filesystem;
using namespace ink;

namespace {

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

fs::path FreshDir(const std::string& name) {
  // One folder per process: several checkouts' suites may run on one machine at once.
  fs::path p = fs::temp_directory_path() / ("inkstrike_render_tests_" + std::to_string(::getpid())) / name;
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

TEST(BinaryScreenshot, FramesThenScreenshotWritesTheWindow) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  fs::path dir = FreshDir("binary");
  fs::path png = dir / "out.png";
  std::string cmd = std::string(INKSTRIKE_BINARY) + " --frames 30 --screenshot " + png.string() + " --data-dir " +
                    (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_EQ(rc, 0) << "see " << (dir / "log.txt");
  sdl::Image img;
  std::string err;
  ASSERT_TRUE(sdl::LoadImage(png.string(), img, &err)) << err;
  EXPECT_EQ(img.width, 1280);
  EXPECT_EQ(img.height, 720);
}

TEST(BinaryScreenshot, UnwritableScreenshotPathFailsTheRun) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  fs::path dir = FreshDir("binary_bad");
  fs::path blocker = dir / "file";
  { std::FILE* f = std::fopen(blocker.c_str(), "w"); std::fclose(f); }
  std::string cmd = std::string(INKSTRIKE_BINARY) + " --frames 2 --screenshot " + (blocker / "out.png").string() +
                    " --data-dir " + (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  EXPECT_NE(rc, 0) << "a screenshot that could not be written must not report success";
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
    sdl::SdlWindow::Active()->SimulateQuit();
    return true;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace

// The bracket screen of the real binary in a window, opened through the menus:
// the round of sixteen drawn with its fighters, the later rounds locked and
// dark, and the champion's gold badge in the middle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace fs = std::filesystem;
using namespace ink;

namespace {

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

int RunGame(const fs::path& dir, const std::string& script, const std::string& args) {
  std::ofstream(dir / "script.txt") << script;
  const std::string cmd = std::string(INKSTRIKE_BINARY) + " --seed 3 --no-daily-gift --data-dir " +
                          (dir / "data").string() + " --input-script " + (dir / "script.txt").string() + " " + args +
                          " >> " + (dir / "log.txt").string() + " 2>&1";
  return std::system(cmd.c_str());
}

// Share of the pixels of a box (top-left origin, inclusive) that pass a test.
float Share(const sdl::Image& img, int x0, int y0, int x1, int y1, const std::function<bool(Color)>& pass) {
  int n = 0, hit = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x, ++n)
      if (pass(img.At(x, y))) ++hit;
  return n ? static_cast<float>(hit) / static_cast<float>(n) : 0;
}

bool Gold(Color c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.45f; }
bool Cyan(Color c) { return c.b > 0.75f && c.g > 0.6f && c.r < 0.5f; }
bool Dark(Color c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.4f; }

}  // namespace

TEST(TournamentRender, TheBracketShowsItsFightersItsLockedRoundsAndTheChampionsBadge) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  const fs::path dir = fs::temp_directory_path() / "inkstrike_render_tests" / "tournament";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string open =
      "1 wait-view MenuView 20\n"
      "+1 tap OnStartTournament\n"
      "+1 wait-view TournamentView 10\n";
  // A first visit headless reads the rules once; the window then shows the bracket alone.
  ASSERT_EQ(RunGame(dir, open + "+30 tap OnCloseHelp\n", "--headless --skip-tutorial --unlock-levels"), 0)
      << "see " << (dir / "log.txt");
  const fs::path png = dir / "bracket.png";
  ASSERT_EQ(RunGame(dir, open, "--skip-tutorial --frames 420 --screenshot " + png.string()), 0) << "see " << (dir / "log.txt");
  sdl::Image img;
  std::string err;
  ASSERT_TRUE(sdl::LoadImage(png.string(), img, &err)) << err;
  ASSERT_EQ(img.width, 1280);
  // The bracket's middle is 364 px from the top; the champion's ring is gold around it.
  EXPECT_GT(Share(img, 560, 284, 720, 444, Gold), 0.05f) << "the champion's badge";
  // The first slot of the round of sixteen (top left) has its fighter's bright frame.
  EXPECT_GT(Share(img, 36, 125, 94, 183, Cyan), 0.03f) << "a filled slot of the round of sixteen";
  // The final's slots are locked: dark, without a filled slot's frame.
  for (int x : {455, 825}) {
    EXPECT_LT(Share(img, x - 30, 334, x + 30, 394, Cyan), 0.01f) << "final slot at x " << x;
    EXPECT_GT(Share(img, x - 30, 334, x + 30, 394, Dark), 0.5f) << "final slot at x " << x;
  }
}

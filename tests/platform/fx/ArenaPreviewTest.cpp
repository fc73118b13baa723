// The --preview-arena flag, run the way a developer runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Runs the program through the shell, adds its stdout and stderr to output and returns the exit
// code. The result is -1 if the shell cannot be started and 128 if the program did not exit
// normally, so neither can pass for 0 or 1.
int RunPreview(const std::string& args, std::string& output) {
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy DISPLAY= WAYLAND_DISPLAY= '") +
                    INKSTRIKE_BINARY + "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  // The pipe was read to its end first, so the program cannot block on a full pipe while pclose
  // waits for it.
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
}  // namespace

// The command names one picture; the second is expected beside it with "_far" added to the stem.
TEST(ArenaPreview, WritesBothPicturesWithoutADisplay) {
  ink::test::TempDir dir;
  const std::string png = dir / "arena_4.png";
  std::string out;
  EXPECT_EQ(RunPreview("--preview-arena arena_4 '" + png + "' --frames 20 --data-dir '" + (dir / "data") + "'", out), 0) << out;
  ASSERT_TRUE(fs::exists(png)) << out;
  EXPECT_GT(fs::file_size(png), 10000u);  // a picture, not an empty frame
  EXPECT_TRUE(fs::exists(dir / "arena_4_far.png")) << out;
}

TEST(ArenaPreview, AnUnknownArenaIsNamedAndFails) {
  ink::test::TempDir dir;
  std::string out;
  EXPECT_EQ(RunPreview("--preview-arena arena_99 '" + (dir / "x.png") + "' --data-dir '" + (dir / "data") + "'", out), 1);
  EXPECT_NE(out.find("arena_99"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir / "x.png"));
}

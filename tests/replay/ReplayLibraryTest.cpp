// Where a window keeps its replays: the last fight and the older ones moving
// along, at most 20; F9's replays under names of their own.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TempDir.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayTape.h"

using namespace ink;
using namespace ink::replay;
namespace fs = std::filesystem;

namespace {
// The number is kept as the end frame, which serves as a mark to tell later which replay a file
// holds.
Replay Numbered(int n) {
  Replay r;
  r.header.version = "0.1.0";
  r.header.contentHash = "0000000000000000";
  r.header.buttons = LayoutButtons();
  r.endFrame = n;
  r.resultLine = "{}";
  return r;
}

// A file that does not load fails the calling test with the reason, but the test runs on.
int EndFrameOf(const fs::path& p) {
  Replay r;
  std::string error;
  EXPECT_TRUE(Load(p.string(), r, error)) << error;
  return static_cast<int>(r.endFrame);
}
}  // namespace

TEST(ReplayLibrary, TheLastTwentyFightsAreKeptNewestFirst) {
  test::TempDir data;
  std::string error;
  // Three more than are kept: with 20 kept, 1 to 23 are saved and 1 to 3 must drop out.
  for (int n = 1; n <= kKeptLast + 3; ++n) ASSERT_TRUE(KeepAsLast(data.path(), Numbered(n), error)) << error;
  const fs::path dir = ReplaysDir(data.path());
  size_t files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.path().extension() == ".inkreplay";
  EXPECT_EQ(files, static_cast<size_t>(kKeptLast));
  EXPECT_EQ(EndFrameOf(dir / "last.inkreplay"), kKeptLast + 3);
  EXPECT_EQ(EndFrameOf(dir / "last.1.inkreplay"), kKeptLast + 2);
  // The oldest one left: last.inkreplay is 23, last.1 is 22, and so on down to last.19, which is
  // 4.
  EXPECT_EQ(EndFrameOf(dir / ("last." + std::to_string(kKeptLast - 1) + ".inkreplay")), 4);
}

TEST(ReplayLibrary, SavedFightsGetNamesOfTheirOwn) {
  test::TempDir data;
  std::string error;
  const std::string a = SaveTimestamped(data.path(), Numbered(7), error);
  const std::string b = SaveTimestamped(data.path(), Numbered(8), error);
  ASSERT_FALSE(a.empty()) << error;
  ASSERT_FALSE(b.empty()) << error;
  // The calls follow each other at once, so a name made from the time alone would usually be the
  // same twice.
  EXPECT_NE(a, b) << "two saves in the same second keep both";
  // rfind with position 0 looks only at the start, so this tests the prefix.
  EXPECT_EQ(fs::path(a).filename().string().rfind("fight-", 0), 0u);
  EXPECT_EQ(EndFrameOf(a), 7);
  EXPECT_EQ(EndFrameOf(b), 8);
  ASSERT_TRUE(KeepAsLast(data.path(), Numbered(9), error));
  EXPECT_TRUE(fs::exists(a)) << "moving the last fights along leaves saved ones alone";
}

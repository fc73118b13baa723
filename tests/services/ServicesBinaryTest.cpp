// The services in the real binary, headless: analytics lines in the data
// folder, remote values from a named file, and the advert answer flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../platform/RunBinary.h"
#include "../platform/TempDir.h"

using namespace ink::test;
namespace fs = std::filesystem;

namespace {
// Counts occurrences, overlapping ones included, because each search resumes one character after
// the last hit: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(ServicesBinary, AHeadlessRunRecordsAnalyticsUnlessToldNotTo) {
  TempDir on, off;
  RunResult r = Inkstrike("--headless --frames 30 --data-dir '" + on.path() + "'");
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(on / "analytics.jsonl");
  std::string first;
  // Fails both when the file was not created and when it is empty.
  ASSERT_TRUE(std::getline(in, first)) << r.output;
  // Parsed on its own because each line of the file is a separate JSON object. Malformed text
  // throws, which also fails the test.
  auto line = nlohmann::json::parse(first);
  EXPECT_TRUE(line.contains("time")) << first;

  // Uses a second folder, so the file written by the first run cannot be mistaken for one from
  // this run.
  r = Inkstrike("--headless --frames 30 --no-analytics --data-dir '" + off.path() + "'");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_FALSE(fs::exists(off / "analytics.jsonl"));
  EXPECT_NE(r.output.find("--no-analytics"), std::string::npos) << r.output;
}

TEST(ServicesBinary, ARemoteValuesFileIsReadAndABrokenOneIsReportedWithoutStoppingTheGame) {
  TempDir dir;
  dir.Write("good.json", R"({"time_show_inter": 30, "version_current": "7.9"})");
  dir.Write("broken.json", R"({"time_show_inter": )");
  // The three runs share one data folder and differ only in the values file they name. Each must
  // exit with 0.
  RunResult good = Inkstrike("--headless --frames 10 --remote-config '" + (dir / "good.json") + "' --data-dir '" +
                             (dir / "data") + "'");
  EXPECT_EQ(good.code, 0) << good.output;
  EXPECT_NE(good.output.find("Remote data loaded and ready"), std::string::npos) << good.output;

  RunResult broken = Inkstrike("--headless --frames 10 --remote-config '" + (dir / "broken.json") + "' --data-dir '" +
                               (dir / "data") + "'");
  EXPECT_EQ(broken.code, 0) << broken.output;
  // Two messages are expected: the reason, with the file's name, and the failed fetch that follows
  // from it.
  EXPECT_NE(broken.output.find("broken.json: not valid JSON"), std::string::npos) << broken.output;
  EXPECT_NE(broken.output.find("Fetch failed"), std::string::npos) << broken.output;

  RunResult missing = Inkstrike("--headless --frames 10 --remote-config '" + (dir / "absent.json") + "' --data-dir '" +
                                (dir / "data") + "'");
  EXPECT_EQ(missing.code, 0) << missing.output;
  // A file named on the command line but absent is reported, not silently replaced by the
  // defaults.
  EXPECT_NE(missing.output.find("absent.json: file not found"), std::string::npos) << missing.output;
}

TEST(ServicesBinary, FailedAdvertsAreAskedForThreeTimesThenNoMore) {
  TempDir dir;
  // 600 frames are ten seconds at 60 a second, which leaves time for the repeated requests.
  RunResult r = Inkstrike("--headless --frames 600 --ads failed --data-dir '" + dir.path() + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  // The exact count fails if the requests stop early and also if a fourth is made within the run.
  // Each kind of advert has its own three.
  EXPECT_EQ(Count(r.output, "rewarded video failed to load"), 3) << r.output;
  EXPECT_EQ(Count(r.output, "interstitial failed to load"), 3) << r.output;
}

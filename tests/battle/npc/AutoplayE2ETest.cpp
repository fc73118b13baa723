// Runs the real binary with the bot playing the hero: the fight runs to a
// winner and the last line of standard output is the result.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Launches the game binary as a child process with a bot playing the hero, and judges each run by
// its exit code, its error text and the JSON object on its last non-empty output line. RunBinary
// collects both streams and LastLine parses the result. The fixture gives each test its own data
// directory, which is shared by the runs within that test and removed afterwards. Fixed seeds make
// the fights repeatable, and the expected winners and revive outcomes rest on them.
struct RunOut {
  // Stays -1 if the shell cannot be started or the run does not exit normally, a value no real
  // exit code has.
  int code = -1;
  std::string out, err;
};

RunOut RunBinary(const std::string& args) {
  RunOut r;
  // The process id keeps test processes running side by side apart. Within one process the runs
  // follow each other and each removes its file, so the name can be reused.
  const fs::path errFile = fs::temp_directory_path() / ("inkstrike_autoplay_err_" + std::to_string(::getpid()));
  // The pipe carries standard output alone, so errors go to a file and log lines cannot end up
  // behind the result line.
  std::string cmd = std::string(INKSTRIKE_BINARY) + " " + args + " 2>" + errFile.string();
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read after pclose, which waits for the child to end, so the file is complete.
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  fs::remove(errFile);
  return r;
}

// Empty lines are skipped, so a trailing one does not hide the result. Exceptions are off in the
// parser: bad or empty text gives a discarded value, is_object() is false for it, and the calling
// test fails on its own assertion.
nlohmann::json LastLine(const std::string& out) {
  std::string line, last;
  std::istringstream in(out);
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return nlohmann::json::parse(last, nullptr, false);
}

class AutoplayE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("inkstrike_autoplay_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));  // several suites may run at once
    // Clears whatever an interrupted run with the same name and process id left, so the test
    // starts without saved data.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Begins with a space, so callers can append it straight to their last argument.
  std::string DataDir() const { return " --data-dir " + (dir / "data").string(); }
  fs::path dir;
};

TEST_F(AutoplayE2E, AFightRunsToAWinnerAndEndsWithOneJsonLine) {
  // 9 is the highest level accepted; 10 is refused in the last test.
  for (const char* level : {"0", "9"}) {
    SCOPED_TRACE(std::string("AI level ") + level);
    RunOut r = RunBinary(std::string("--headless --autoplay --fight kestrel sable arena_1 --seed 11 --ai-level ") + level +
                      DataDir());
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    nlohmann::json j = LastLine(r.out);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_TRUE(j["finished"].get<bool>());
    const std::string winner = j["winner"].get<std::string>();
    EXPECT_TRUE(winner == "player" || winner == "opponent") << winner;
    // Looks at the side that did not win, whose HP must be exactly 0: with the winner "player"
    // that is opponent_hp.
    EXPECT_EQ(j[winner == "player" ? "opponent_hp" : "player_hp"], 0);
    EXPECT_GT(j["fight_time"].get<double>(), 0.0);
    EXPECT_LT(j["fight_time"].get<double>(), 300.0);
    EXPECT_GT(j["frames"].get<int64_t>(), 0);
    EXPECT_EQ(j["ai_level"], std::stoi(level));
    for (const char* side : {"player", "opponent"})
      for (const char* k : {"combo", "strong", "dash", "block", "counter", "charge", "transform", "ki_blast", "beam",
                            "ultra", "clash"})
        ASSERT_TRUE(j[side].contains(k)) << side << " lacks " << k;
    // The keys above need only exist and may be 0; the bot's combo count is the one that must have
    // grown.
    EXPECT_GT(j["player"]["combo"].get<int>(), 0) << "the bot attacks";
    EXPECT_EQ((r.out + r.err).find("[error]"), std::string::npos) << r.out << r.err;
  }
}

TEST_F(AutoplayE2E, BetweenThemTwoFightsUseEveryMoveOfBothSidesAndAClash) {
  // The bot plays one policy whatever the opponent: its whole kit, a beam met with a beam.
  const char* fights[] = {"--fight holt magnar arena_6 --seed 9 --ai-level 3",
                          "--fight dace noxel arena_5 --seed 6 --ai-level 6"};
  // Sums both fights under keys such as "player combo", since a single fight need not show every
  // move.
  std::map<std::string, int> used;
  for (const char* f : fights) {
    RunOut r = RunBinary(std::string("--headless --autoplay --story 1 6 ") + f + DataDir());
    ASSERT_EQ(r.code, 0) << f << r.err;
    nlohmann::json j = LastLine(r.out);
    ASSERT_TRUE(j.is_object()) << r.out;
    for (const char* side : {"player", "opponent"})
      for (auto& [move, n] : j[side].items()) used[std::string(side) + " " + move] += n.get<int>();
  }
  // Transform and clash are missing from this list because each is asked of one side only, below.
  // A move absent from the results reads as 0 in the map and fails the check.
  for (const char* side : {"player", "opponent"})
    for (const char* move : {"combo", "strong", "dash", "block", "counter", "charge", "ki_blast", "beam", "ultra"})
      EXPECT_GT(used[std::string(side) + " " + move], 0) << side << " never used " << move;
  EXPECT_GT(used["opponent transform"], 0);
  EXPECT_GT(used["player clash"], 0) << "nobody met a beam with a beam";
}

TEST_F(AutoplayE2E, TheSameSeedGivesTheSameFight) {
  const std::string args = "--headless --autoplay --fight 2 5 1 --seed 99 --ai-level 4" + DataDir();
  // The second run starts on the data directory the first has used, so equal results also require
  // that nothing left there changes the fight.
  RunOut a = RunBinary(args), b = RunBinary(args);
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(LastLine(a.out), LastLine(b.out));
}

TEST_F(AutoplayE2E, StoppedByFramesTheFightIsReportedUnfinished) {
  RunOut r = RunBinary("--headless --autoplay --fight kestrel grell arena_1 --frames 120 --seed 1" + DataDir());
  EXPECT_EQ(r.code, 0) << r.err;
  nlohmann::json j = LastLine(r.out);
  ASSERT_TRUE(j.is_object()) << r.out;
  EXPECT_FALSE(j["finished"].get<bool>());
  EXPECT_TRUE(j["winner"].is_null());
  // 120 frames end the run before anyone has won. That stop still counts as a normal exit with
  // code 0, and the winner is null rather than a name.
  EXPECT_EQ(j["frames"], 120);
}

TEST_F(AutoplayE2E, TheReviveOfferIsAnsweredAsToldAndCounted) {
  // A fight the hero loses at this story position: the revive popup's video
  // lets it fight on (and fall again: one revive per battle), a refusal ends
  // it, and a new player's gem revive (fewer than 100 gems) does nothing until
  // the countdown runs out.
  const std::string fight = "--headless --autoplay --fight 0 12 4 --seed 2 --ai-level 1 --story 2 3" + DataDir();
  struct Case { const char* answer; int revives; };
  double refusedAt = 0;
  // The order matters: declining runs first and stores its fight time, which the video case must
  // exceed by more than 2 seconds.
  for (const Case c : {Case{"decline", 0}, Case{"video", 1}, Case{"gems", 0}}) {
    RunOut r = RunBinary(fight + " --revive " + c.answer);
    ASSERT_EQ(r.code, 0) << c.answer << r.err;
    nlohmann::json j = LastLine(r.out);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_EQ(j["winner"], "opponent") << c.answer;
    EXPECT_EQ(j["revives"], c.revives) << c.answer;
    const std::string answer = c.answer;
    if (answer == "decline")
      refusedAt = j["fight_time"].get<double>();
    else if (answer == "video")
      EXPECT_GT(j["fight_time"].get<double>(), refusedAt + 2) << "the revived hero fights on";
    else
      EXPECT_NE((r.out + r.err).find("fewer than 100 gems"), std::string::npos) << r.out << r.err;
    EXPECT_EQ((r.out + r.err).find("[error]"), std::string::npos) << r.out << r.err;
  }
}

TEST_F(AutoplayE2E, ASurvivalRunGoesOnToItsLastOpponent) {
  RunOut r = RunBinary("--headless --autoplay --fight 3 5 1 --seed 11 --mode survival --log-level info" + DataDir());
  ASSERT_EQ(r.code, 0) << r.err;
  nlohmann::json j = LastLine(r.out);
  ASSERT_TRUE(j.is_object()) << r.out;
  EXPECT_TRUE(j["finished"].get<bool>());
  // Stops the test on a loss, because a run that ended early would make the count below
  // meaningless.
  ASSERT_EQ(j["winner"], "player") << "this seed's run is won";
  size_t n = 0;
  // Counts the log line in the error text, which is why the run asks for log level info. Each
  // search starts one character after the last match, so no line is counted twice.
  for (size_t at = r.err.find("survival new-opponent sequence"); at != std::string::npos;
       at = r.err.find("survival new-opponent sequence", at + 1))
    ++n;
  // The first opponent is there from the start, so five opponents need four changes.
  EXPECT_EQ(n, 4u) << "five opponents in a run";
}

TEST_F(AutoplayE2E, ABadLevelOrALevelWithoutAFightIsRefused) {
  // Exit code 2 marks refused arguments: first a level given without a fight, then a level of 10.
  EXPECT_EQ(RunBinary("--headless --ai-level 3" + DataDir()).code, 2);
  EXPECT_EQ(RunBinary("--headless --autoplay --fight kestrel grell arena_1 --ai-level 10" + DataDir()).code, 2);
}

}  // namespace

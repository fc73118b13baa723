// Runs the real binary: --fight builds the battle, plays the opening and
// leaves both fighters idle; --trace writes one line per frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/sqlite/SqliteSettingsStore.h"

namespace fs = std::filesystem;

namespace {

// The code stays -1 unless the command ran and exited on its own, so a failed start can't match
// the 0, 1 or 2 a test expects.
struct RunResult {
  int code = -1;
  std::string output;
};

// Runs the game through the shell, which splits args into words, so a value holding spaces needs
// its own quotes. Standard error is merged into the output, and the tests search both as one text.
RunResult RunBinary(const std::string& args) {
  RunResult r;
  std::string cmd = std::string(INKSTRIKE_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  // Called only after the pipe has been read to its end. Closing earlier could cut the program off
  // while it still writes. The result is a wait status, not an exit code, so it has to be
  // unpacked.
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Gives each test its own scratch directory for settings, traces and content, so the runs don't
// touch the player's real data.
class FightCommandE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("inkstrike_fight_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));  // several suites may run at once
    // A directory left by an earlier process with the same ID would bring its old settings into
    // this run.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// Ties the trace to the fight: 600 requested frames must give 600 lines, and the state events in
// them show when the opening charges and ends.
TEST_F(FightCommandE2E, HeadlessFightRunsTheOpeningAndEndsWithBothFightersIdle) {
  const fs::path trace = dir / "trace.jsonl";
  RunResult r = RunBinary("--headless --fight kestrel grell arena_1 --frames 600 --seed 7 --trace " + trace.string() +
                    " --data-dir " + (dir / "data").string());
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("battle opening done: Player_Kestrel in Player"), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << "a clean fight logs no error:\n" << r.output;
  EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;

  std::ifstream in(trace);
  std::string line;
  std::vector<nlohmann::json> frames;
  while (std::getline(in, line)) {
    // With exceptions turned off, a malformed line comes back as a discarded value, and the test
    // can fail with the line's own text.
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    frames.push_back(j);
  }
  ASSERT_EQ(frames.size(), 600u);
  // -1 means not seen yet. Only the first entry into each state is kept, because the fight can
  // enter the same state again later.
  int64_t chargeFrame = -1, idleFrame = -1;
  for (size_t i = 0; i < frames.size(); ++i) {
    const auto& f = frames[i];
    // Frames are numbered from 1 and the vector from 0, so frames[0] must hold frame 1. The lookup
    // of the opening's last frame below relies on this.
    ASSERT_EQ(f["frame"].get<int64_t>(), static_cast<int64_t>(i) + 1);
    ASSERT_EQ(f["timeScale"].get<float>(), 1.0f);
    ASSERT_EQ(f["fighters"].size(), 2u);
    for (const auto& fighter : f["fighters"])
      for (const char* key : {"side", "stateID", "state", "pos", "facingRight", "hp", "ki", "powerLevel", "dead"})
        ASSERT_TRUE(fighter.contains(key)) << key << " missing at frame " << i + 1;
    for (const auto& e : f["events"]) {
      if (e["type"] != "state" || e["fighter"] != "P1") continue;
      if (e["toID"] == 4 && chargeFrame < 0) chargeFrame = f["frame"];
      if (e["toID"] == 1 && idleFrame < 0) idleFrame = f["frame"];
    }
  }
  // The opening: KI charge half a second in, idle four seconds later.
  EXPECT_NEAR(static_cast<double>(chargeFrame), 31, 1);
  // At 60 frames a second, half a second is 30 frames, so the charge begins on frame 31. Four
  // seconds more are 240 frames, which gives 271. A state that was never entered leaves -1 and
  // fails here.
  EXPECT_NEAR(static_cast<double>(idleFrame), 271, 1);
  const auto& last = frames.back()["fighters"];
  EXPECT_EQ(last[0]["side"], "P1");
  // The opponent's AI fights from the start, so the last frame may find both in any state.
  EXPECT_EQ(last[0]["state"].get<std::string>().rfind("Player", 0), 0u) << last[0]["state"];
  EXPECT_EQ(last[1]["side"], "P2");
  // rfind with position 0 can match only at the very start, so a result of 0 means the name begins
  // with this prefix.
  EXPECT_EQ(last[1]["state"].get<std::string>().rfind("NPC", 0), 0u) << last[1]["state"];
  EXPECT_NE(last[1]["stateID"], 0);
  // Guards the index below: an idleFrame of -1 would turn into a huge size_t and read outside the
  // vector.
  ASSERT_GT(idleFrame, 0);
  const auto& opening = frames[static_cast<size_t>(idleFrame - 1)]["fighters"];
  EXPECT_TRUE(opening[0]["facingRight"].get<bool>()) << "the hero starts left of the opponent";
  EXPECT_FALSE(opening[1]["facingRight"].get<bool>());
  EXPECT_FALSE(last[0]["dead"].get<bool>());
}

// The trace shows what is on screen: each fighter's animation, the camera, the
// live skills, and for every blow who or what dealt it.
TEST_F(FightCommandE2E, TheTraceShowsAnimationsTheCameraLiveSkillsAndWhoDealtEachHit) {
  // Without --frames the autoplay fight runs to its end, so the trace also holds the death
  // animation that the last check looks for.
  const fs::path trace = dir / "trace.jsonl";
  // A fight in which skills are thrown and land.
  RunResult r = RunBinary("--headless --autoplay --fight 2 14 4 --seed 4 --ai-level 2 --trace " + trace.string() +
                          " --data-dir " + (dir / "data").string());
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(trace);
  std::map<int, std::string> liveSkills;  // id -> template, as listed in the frames
  int hits = 0, skillHits = 0, framesWithSkills = 0;
  std::set<std::string> anims;
  for (std::string line; std::getline(in, line);) {
    // Unlike the test above, this parse throws on a malformed line, which also fails the test.
    auto f = nlohmann::json::parse(line);
    ASSERT_TRUE(f["camera"].is_object()) << line;
    EXPECT_GT(f["camera"]["size"].get<float>(), 0);
    ASSERT_EQ(f["camera"]["pos"].size(), 2u);
    for (const auto& fighter : f["fighters"]) anims.insert(fighter["anim"].get<std::string>());
    if (!f["skills"].empty()) ++framesWithSkills;
    // The skills of a frame are recorded before its events are checked, so a skill that hits in
    // the first frame that lists it is already known.
    for (const auto& s : f["skills"]) {
      ASSERT_TRUE(s["owner"] == "P1" || s["owner"] == "P2") << s;
      ASSERT_EQ(s["pos"].size(), 2u);
      // Entries are never removed, so a hit still finds its skill when the skill has left the
      // screen by the frame that reports the blow.
      liveSkills[s["id"].get<int>()] = s["skill"].get<std::string>();
    }
    for (const auto& e : f["events"]) {
      if (e["type"] != "hit") continue;
      ++hits;
      EXPECT_TRUE(e["attacker"] == "P1" || e["attacker"] == "P2") << "every blow has its dealer: " << e;
      EXPECT_NE(e["attacker"], e["target"]) << e;
      // Only blows dealt by a skill carry this field. A punch or kick counts in hits alone.
      if (e.contains("skillId")) {
        ++skillHits;
        // Looking up an unknown ID yields an empty name, which differs from the event's skill and
        // fails the check.
        EXPECT_EQ(liveSkills[e["skillId"].get<int>()], e["skill"]) << "a skill that was on screen: " << e;
      }
    }
  }
  // These minimums keep the checks inside the loops from passing on a trace without blows or
  // skills. They depend on the seed and AI level passed above.
  EXPECT_GT(hits, 5);
  EXPECT_GT(skillHits, 0) << "a KI blast landed";
  EXPECT_GT(framesWithSkills, 10);
  for (const char* a : {"idle_3_1", "buff_power_2_1_2", "Hit_die"}) EXPECT_TRUE(anims.count(a)) << a;
}

TEST_F(FightCommandE2E, FightAcceptsIdsAsWellAsKeysAndLeavesTheSavedHeroChoiceAlone) {
  const fs::path data = dir / "data";
  {
    // The store lives in its own block, so it is closed before the game opens the same file.
    fs::create_directories(data);
    auto store = ink::SqliteSettingsStore::Open((data / "settings.db").string(), nullptr);
    ASSERT_TRUE(store);
    // The saved hero 6 differs from the hero 3 given to --fight, so an overwritten choice would
    // show.
    store->SetInt("player.current", 6);
    ASSERT_TRUE(store->Save());
  }
  RunResult r = RunBinary("--headless --fight 3 21 5 --frames 300 --data-dir " + data.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("hero 3 against opponent 21 in arena 5"), std::string::npos) << r.output;
  auto store = ink::SqliteSettingsStore::Open((data / "settings.db").string(), nullptr);
  ASSERT_TRUE(store);
  // The default of -1 tells a deleted key apart from a kept value.
  EXPECT_EQ(store->GetInt("player.current", -1), 6);
}

TEST_F(FightCommandE2E, AFightWithNoInputEndsByItselfWithTheOpponentAsWinner) {
  // No --frames: the fight runs until its end sequence is over. Nobody presses
  // anything, nobody answers the revive: the opponent wins and the run ends.
  RunResult r = RunBinary("--headless --fight kestrel grell arena_1 --seed 3 --ai-level 5 --data-dir " +
                          (dir / "data").string());
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("fight over: NPC_Grell (opponent) wins"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Player_Kestrel is down"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("HUD: KO banner, lose picture"), std::string::npos) << "K.O. and YOU LOSE:\n" << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(FightCommandE2E, EveryModeAndItsFlagsAreReachable) {
  struct Case { const char* args; const char* says; };
  // Each row pairs flags with the text that reports the chosen mode. The fourth gives only
  // --tournament-round and still expects mode 4, so that flag selects the mode by itself.
  const Case cases[] = {
      {"--mode survival", "(mode 2, revive answer none)"},
      {"--mode training --frames 400", "(mode 3, revive answer none)"},
      {"--mode versus", "(mode 1, revive answer none)"},
      {"--tournament-round 2", "(mode 4, revive answer none)"},
      {"--mode arcade --boost power,hp,ki --revive gems", "(mode 0, revive answer gems)"},
  };
  // All rows share one data directory, so a later run starts from whatever the earlier ones saved.
  for (const Case& c : cases) {
    RunResult r = RunBinary(std::string("--headless --fight kestrel grell arena_1 --seed 5 --data-dir ") +
                            (dir / "data").string() + " " + c.args);
    EXPECT_EQ(r.code, 0) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << c.args << "\n" << r.output;
  }
  struct Bad { const char* args; const char* says; };
  // Each row breaks one rule, and the output must name the option at fault. Round 1 is refused
  // because of the arcade mode beside it, round 4 because of its value.
  const Bad bad[] = {
      {"--fight kestrel grell arena_1 --mode story", "--mode"},
      {"--fight kestrel grell arena_1 --mode arcade --tournament-round 1", "--tournament-round is for --mode tournament"},
      {"--fight kestrel grell arena_1 --tournament-round 4", "--tournament-round"},
      {"--fight kestrel grell arena_1 --boost speed", "--boost"},
      {"--fight kestrel grell arena_1 --revive maybe", "--revive"},
      {"--mode survival", "need --fight"},
  };
  for (const Bad& b : bad) {
    // The base command leaves out --fight, because the rows bring their own and the last one tests
    // its absence.
    RunResult r = RunBinary(std::string("--headless --data-dir ") + (dir / "data").string() + " " + b.args);
    EXPECT_EQ(r.code, 2) << b.args << "\n" << r.output;
    EXPECT_NE(r.output.find(b.says), std::string::npos) << b.args << "\n" << r.output;
  }
}

// The opening needs about 271 frames, so 100 stop it midway. The arguments are valid, so the exit
// code is 1 and not the 2 used for refused arguments.
TEST_F(FightCommandE2E, TooFewFramesForTheOpeningIsAFailure) {
  RunResult r = RunBinary("--headless --fight kestrel grell arena_1 --frames 100 --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("the fight opening has not finished"), std::string::npos) << r.output;
}

TEST_F(FightCommandE2E, BadFightValuesAreNamedAndExitTwo) {
  struct { const char* args; const char* says; } cases[] = {
      {"nobody grell arena_1", "unknown hero \"nobody\""},
      {"kestrel 99 arena_1", "unknown opponent \"99\""},
      {"kestrel grell moon", "unknown arena \"moon\""},
  };
  for (auto& c : cases) {
    // --fight comes last because each row supplies the three values that follow it.
    RunResult r = RunBinary(std::string("--headless --frames 10 --data-dir ") + (dir / "data").string() + " --fight " + c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

TEST_F(FightCommandE2E, CheckContentPassesOnTheShippedContentAndNamesABrokenArena) {
  RunResult ok = RunBinary("--headless --check-content --data-dir " + (dir / "data").string());
  EXPECT_EQ(ok.code, 0) << ok.output;

  const fs::path content = dir / "content";
  // The arena is broken in a copy, so the shipped content stays intact for other tests.
  fs::copy(INKSTRIKE_CONTENT_DIR, content, fs::copy_options::recursive);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game reads it. The MapInfo has a left but no right, which is the field the error must name.
  std::ofstream(content / "Map" / "arena_3.json") << R"({"name": "arena_3", "components": [{"type": "MapInfo", "left": 5}]})";
  RunResult bad = RunBinary("--headless --check-content --content-dir " + content.string() + " --data-dir " +
                      (dir / "data").string());
  EXPECT_EQ(bad.code, 1) << bad.output;
  EXPECT_NE(bad.output.find("arena_3.json"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("right: missing field"), std::string::npos) << bad.output;
}

}  // namespace

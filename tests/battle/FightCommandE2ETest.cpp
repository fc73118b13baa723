// Runs the real binary: --fight builds the battle, plays the opening and
// leaves both fighters idle; --trace writes one line per frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/sqlite/SqliteSettingsStore.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int code = -1;
  std::string output;
};

RunResult RunBinary(const std::string& args) {
  RunResult r;
  std::string cmd = std::string(INKSTRIKE_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class FightCommandE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("inkstrike_fight_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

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
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    frames.push_back(j);
  }
  ASSERT_EQ(frames.size(), 600u);
  int64_t chargeFrame = -1, idleFrame = -1;
  for (size_t i = 0; i < frames.size(); ++i) {
    const auto& f = frames[i];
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
  EXPECT_NEAR(static_cast<double>(idleFrame), 271, 1);
  const auto& last = frames.back()["fighters"];
  EXPECT_EQ(last[0]["side"], "P1");
  // The opponent's AI fights from the start, so the last frame may find both in any state.
  EXPECT_EQ(last[0]["state"].get<std::string>().rfind("Player", 0), 0u) << last[0]["state"];
  EXPECT_EQ(last[1]["side"], "P2");
  EXPECT_EQ(last[1]["state"].get<std::string>().rfind("NPC", 0), 0u) << last[1]["state"];
  EXPECT_NE(last[1]["stateID"], 0);
  ASSERT_GT(idleFrame, 0);
  const auto& opening = frames[static_cast<size_t>(idleFrame - 1)]["fighters"];
  EXPECT_TRUE(opening[0]["facingRight"].get<bool>()) << "the hero starts left of the opponent";
  EXPECT_FALSE(opening[1]["facingRight"].get<bool>());
  EXPECT_FALSE(last[0]["dead"].get<bool>());
}

TEST_F(FightCommandE2E, FightAcceptsIdsAsWellAsKeysAndLeavesTheSavedHeroChoiceAlone) {
  const fs::path data = dir / "data";
  {
    fs::create_directories(data);
    auto store = ink::SqliteSettingsStore::Open((data / "settings.db").string(), nullptr);
    ASSERT_TRUE(store);
    store->SetInt("player.current", 6);
    ASSERT_TRUE(store->Save());
  }
  RunResult r = RunBinary("--headless --fight 3 21 5 --frames 300 --data-dir " + data.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("hero 3 against opponent 21 in arena 5"), std::string::npos) << r.output;
  auto store = ink::SqliteSettingsStore::Open((data / "settings.db").string(), nullptr);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("player.current", -1), 6);
}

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
    RunResult r = RunBinary(std::string("--headless --frames 10 --data-dir ") + (dir / "data").string() + " --fight " + c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

TEST_F(FightCommandE2E, CheckContentPassesOnTheShippedContentAndNamesABrokenArena) {
  RunResult ok = RunBinary("--headless --check-content --data-dir " + (dir / "data").string());
  EXPECT_EQ(ok.code, 0) << ok.output;

  const fs::path content = dir / "content";
  fs::copy(INKSTRIKE_CONTENT_DIR, content, fs::copy_options::recursive);
  std::ofstream(content / "Map" / "arena_3.json") << R"({"name": "arena_3", "components": [{"type": "MapInfo", "left": 5}]})";
  RunResult bad = RunBinary("--headless --check-content --content-dir " + content.string() + " --data-dir " +
                      (dir / "data").string());
  EXPECT_EQ(bad.code, 1) << bad.output;
  EXPECT_NE(bad.output.find("arena_3.json"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("right: missing field"), std::string::npos) << bad.output;
}

}  // namespace

// The tournament through the real binary, headless, driven by taps with the
// bot playing each fight the menus start: a whole tournament won with the game
// restarted between rounds and the champion's reward paid once; a loss in the
// quarter final that stands although the game is killed before the bracket
// shows again; leaving a fight through the pause view; and a stored bracket
// that cannot be read.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save/DataManager.h"
#include "platform/RunBinary.h"
#include "platform/TempDir.h"
#include "platform/sqlite/SqliteSettingsStore.h"

extern char** environ;

using nlohmann::json;

namespace {

// The bracket from the menu; the rules popup shows by itself on the first visit.
std::string OpenBracket(bool first) {
  std::string s =
      "1 wait-view MenuView 20\n"
      "+1 tap OnStartTournament\n"
      "+1 wait-view TournamentView 10\n";
  if (first) s += "+30 tap OnCloseHelp\n";
  return s;
}

// Play the next round and wait for the fight to end back on the bracket.
const char* kPlayRound =
    "+10 tap OnPlay\n"
    "+1 wait-view BoosterDialog 5\n"
    "+10 tap OnNext\n"
    "+1 wait-view PrepareFightView 10\n"
    "+1 wait-view Battle 15\n"
    "+1 wait-view TournamentView 600\n";

// Tries of a round before the whole-tournament test gives up on the bot.
constexpr int kAttempts = 40;

struct Tournament : ::testing::Test {
  ink::test::TempDir dir;
  std::string data() const { return dir / "data"; }
  std::string Args(const std::string& script, int seed, const std::string& extra) {
    dir.Write("script.txt", script);
    std::filesystem::remove(dir / "ui.jsonl");
    return "--headless --seed " + std::to_string(seed) +
           " --skip-tutorial --unlock-levels --no-daily-gift --data-dir '" + data() + "' --input-script '" +
           (dir / "script.txt") + "' --dump-ui '" + (dir / "ui.jsonl") + "' " + extra;
  }
  ink::test::RunResult Run(const std::string& script, int seed, const std::string& extra = "--autoplay") {
    return ink::test::Inkstrike(Args(script, seed, extra));
  }
  std::unique_ptr<ink::SqliteSettingsStore> Store() {
    return ink::SqliteSettingsStore::Open(data() + "/settings.db", nullptr);
  }
  json Bracket() {
    auto s = Store();
    if (!s) return json();
    return json::parse(s->GetString(ink::DataManager::kTournamentKey, ""), nullptr, false);
  }
  json Save() {
    auto s = Store();
    if (!s) return json();
    return json::parse(s->GetString(ink::DataManager::kSaveKey, "{}"), nullptr, false);
  }
  // Hero cards of every hero, as stored.
  int CardsOwned() {
    auto s = Store();
    int n = 0;
    for (int h = 0; s && h < 64; ++h) n += s->GetInt("hero_" + std::to_string(h), 0);
    return n;
  }
  // Whether any --dump-ui line of the last run showed this popup.
  bool PopupShown(const std::string& name) {
    std::ifstream in(dir / "ui.jsonl");
    for (std::string line; std::getline(in, line);) {
      json j = json::parse(line, nullptr, false);
      if (j.is_discarded() || !j.contains("popups")) continue;
      for (auto& p : j["popups"])
        if (p == name) return true;
    }
    return false;
  }
  // Runs the game until its output says `until`, then kills it at once.
  bool RunAndKill(const std::string& args, const std::string& until, std::string& seen) {
    const std::string cmd = std::string("exec '") + INKSTRIKE_BINARY + "' " + args + " 2>&1";
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    const char* argv[] = {"sh", "-c", cmd.c_str(), nullptr};
    std::vector<std::string> envs = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"};
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/bin/sh", &fa, nullptr, const_cast<char**>(argv), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      return false;
    }
    bool found = false;
    char buf[4096];
    for (ssize_t n; !found && (n = read(out[0], buf, sizeof buf)) > 0;) {
      seen.append(buf, static_cast<size_t>(n));
      found = seen.find(until) != std::string::npos;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    return found && WIFSIGNALED(status);
  }
};

int Stage(const json& bracket) { return bracket.is_object() ? bracket.value("roundCurrent", -1) : -1; }

}  // namespace

TEST_F(Tournament, AWholeTournamentWonRoundByRoundAcrossRestartsPaysTheChampionOnce) {
  namespace fs = std::filesystem;
  for (int round = 0; round < 4; ++round) {
    // The semi final and the final are hard for the bot: a lost attempt is undone by
    // putting the data folder back as it was before the round, and the next seed tries.
    const std::string before = dir / "before-round";
    fs::remove_all(before);
    if (fs::exists(data())) fs::copy(data(), before, fs::copy_options::recursive);
    bool won = false;
    std::string last;
    for (int attempt = 0; attempt < kAttempts && !won; ++attempt) {
      if (attempt > 0) {
        fs::remove_all(data());
        if (fs::exists(before)) fs::copy(before, data(), fs::copy_options::recursive);
      }
      ink::test::RunResult run = Run(OpenBracket(round == 0) + kPlayRound, 100 * round + 1 + attempt);
      ASSERT_EQ(run.code, 0) << "round " << round << "\n" << run.output;
      EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
      won = run.output.find("tournament: round " + std::to_string(round) + " won") != std::string::npos;
      if (!won) { EXPECT_EQ(Stage(Bracket()), 5) << "a lost round ends the tournament"; }
      last = std::move(run.output);
    }
    ASSERT_TRUE(won) << "the bot won none of " << kAttempts << " tries of round " << round << "\n" << last;
    const json b = Bracket();
    ASSERT_EQ(Stage(b), round + 1) << "the bracket is stored between runs";
    EXPECT_TRUE(b["rounds"][round]["nodes"][0]["isWin"].get<bool>());
    if (round < 3) {
      EXPECT_TRUE(b["rounds"][round + 1]["unlock"].get<bool>());
      EXPECT_TRUE(b["rounds"][round + 1]["nodes"][0]["isUser"].get<bool>());
    }
  }
  // Each round's result was reported under the round it was fought in.
  std::vector<std::string> reported;
  std::ifstream analytics(data() + "/analytics.jsonl");
  for (std::string line; std::getline(analytics, line);) {
    json j = json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("event", "") == "winrate_tournament")
      reported.push_back(j["params"].value("level", "") + " " + j["params"].value("status", ""));
  }
  EXPECT_EQ(reported, (std::vector<std::string>{"Round_1_16 win", "Round_1_8 win", "Round_1_4 win", "Round_Final win"}));
  // The next start offers the champion's reward; no-thanks comes after 2 s and pays it.
  const int cardsBefore = CardsOwned();
  const int gemsBefore = Save().value("diamond", 0);
  ink::test::RunResult paid = Run(OpenBracket(false) + "+150 tap OnNoThank\n+30 wait-view TournamentView\n", 20, "");
  ASSERT_EQ(paid.code, 0) << paid.output;
  EXPECT_NE(paid.output.find("tournament: bracket shown, stage 4 (CHAMPION)"), std::string::npos) << paid.output;
  EXPECT_TRUE(PopupShown("objWin")) << "the champion's reward was offered";
  EXPECT_EQ(Save().value("diamond", -1), gemsBefore + 50);
  EXPECT_EQ(CardsOwned(), cardsBefore + 5);
  // And the start after that: the finished bracket, and no second reward.
  ink::test::RunResult again = Run(OpenBracket(false) + "+200 wait-view TournamentView\n", 21, "");
  ASSERT_EQ(again.code, 0) << again.output;
  EXPECT_NE(again.output.find("tournament: bracket shown, stage 4 (CHAMPION)"), std::string::npos) << again.output;
  EXPECT_FALSE(PopupShown("objWin")) << "paid once per tournament";
  EXPECT_EQ(Save().value("diamond", -1), gemsBefore + 50);
  EXPECT_EQ(CardsOwned(), cardsBefore + 5);
}

TEST_F(Tournament, ALossInTheQuarterFinalStandsThoughTheGameIsKilledBeforeTheBracketShows) {
  ink::test::RunResult first = Run(OpenBracket(true) + kPlayRound, 11);
  ASSERT_EQ(first.code, 0) << first.output;
  ASSERT_EQ(Stage(Bracket()), 1) << first.output;
  // The quarter final with nobody at the controls: the hero falls; the game dies
  // the moment the loss is recorded, before the bracket is shown again.
  std::string seen;
  ASSERT_TRUE(RunAndKill(Args(OpenBracket(false) + kPlayRound, 12, ""), "tournament: round 1 lost", seen)) << seen;
  const json b = Bracket();
  EXPECT_EQ(Stage(b), 5) << "the loss stands";
  EXPECT_TRUE(b["rounds"][0]["unlock"].get<bool>());
  for (int r = 1; r < 4; ++r) EXPECT_FALSE(b["rounds"][r]["unlock"].get<bool>()) << r;
  // The next start shows the lost tournament with its restart.
  ink::test::RunResult next = Run(OpenBracket(false) + "+30 tap OnRestart\n+10 wait-view TournamentView\n", 13, "");
  ASSERT_EQ(next.code, 0) << next.output;
  EXPECT_NE(next.output.find("tournament: bracket shown, stage 5 (YOU LOSE)"), std::string::npos) << next.output;
  EXPECT_NE(next.output.find("tournament: a new bracket is drawn"), std::string::npos);
  EXPECT_EQ(Stage(Bracket()), 0) << "the restart is stored at once";
}

TEST_F(Tournament, LeavingAFightThroughThePauseViewIsALoss) {
  ink::test::RunResult run = Run(OpenBracket(true) +
                                     "+10 tap OnPlay\n"
                                     "+1 wait-view BoosterDialog 5\n"
                                     "+10 tap OnNext\n"
                                     "+1 wait-view Battle 15\n"
                                     "+400 back\n"
                                     "+1 wait-view PauseView 5\n"
                                     "+20 tap BtnExit\n"
                                     "+1 wait-view TournamentView 30\n",
                                 7);
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("tournament: round 0 left from the pause view, a loss"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("tournament: bracket shown, stage 5 (YOU LOSE)"), std::string::npos) << run.output;
  EXPECT_EQ(Stage(Bracket()), 5);
}

TEST_F(Tournament, AStoredBracketThatCannotBeReadIsKeptAsideAndAFreshOneStarts) {
  {
    ink::test::RunResult boot = Run("1 wait-view MenuView 20\n", 3, "");
    ASSERT_EQ(boot.code, 0) << boot.output;
    auto s = Store();
    ASSERT_TRUE(s);
    s->SetString(ink::DataManager::kTournamentKey, "{\"playerWin\":false,\"roundCurrent\":2,\"rounds\":[tr");
    ASSERT_TRUE(s->Save());
  }
  ink::test::RunResult run = Run(OpenBracket(true), 3, "");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("is not readable"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("tournament: bracket shown, stage 0 (ROUND: 1-16)"), std::string::npos) << run.output;
  EXPECT_EQ(Stage(Bracket()), 0);
  auto s = Store();
  ASSERT_TRUE(s);
  const std::string prefix = ink::DataManager::kTournamentBackupPrefix;
  const size_t at = run.output.find(prefix);
  ASSERT_NE(at, std::string::npos) << run.output;
  const std::string key = run.output.substr(at, run.output.find('"', at) - at);
  EXPECT_EQ(s->GetString(key, ""), "{\"playerWin\":false,\"roundCurrent\":2,\"rounds\":[tr") << key;
}

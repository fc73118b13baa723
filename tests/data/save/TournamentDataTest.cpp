// The tournament bracket: drawing, winning and losing rounds, the stored text,
// and what the data manager does with a stored bracket it cannot read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../platform/TestEngine.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "data/save/TournamentData.h"
#include "platform/core/Random.h"
#include "platform/resources/ResourceStore.h"
#include "platform/settings/SettingsStore.h"
#include "services/AnalyticsManager.h"

using namespace ink;

namespace {

// The same seed and opponent count give the same bracket, which keeps failures repeatable. The
// count is also the exclusive upper limit for the drawn ids.
TournamentData Drawn(uint64_t seed, int opponents = 22) {
  Random rnd(seed);
  TournamentData d = TournamentData::Default();
  d.Reset(rnd, opponents);
  return d;
}

}  // namespace

TEST(TournamentData, AResetDrawsRoundZeroFromTheOpponentsThereAreAndEmptiesTheRest) {
  // Round 0 has 16 slots, so with 3 or 1 opponents ids must repeat; the draw may not run out or go
  // past the last id.
  for (int opponents : {22, 3, 1}) {
    TournamentData d = Drawn(7, opponents);
    ASSERT_EQ(d.rounds.size(), 4u);
    EXPECT_EQ(d.roundCurrent, 0);
    for (size_t r = 0; r < 4; ++r) {
      ASSERT_EQ(d.rounds[r].nodes.size(), static_cast<size_t>(TournamentData::kSlots[r]));
      EXPECT_EQ(d.rounds[r].unlock, r == 0);
      for (size_t i = 0; i < d.rounds[r].nodes.size(); ++i) {
        const TournamentNodeData& n = d.rounds[r].nodes[i];
        // Slot 0 is the player's in all four rounds, even in those that are still empty and hold
        // -1.
        EXPECT_EQ(n.isUser, i == 0) << r << "/" << i;
        EXPECT_FALSE(n.isWin);
        if (r == 0) {
          EXPECT_GE(n.CharId, 0);
          EXPECT_LT(n.CharId, opponents) << "only opponents that exist are drawn";
        } else {
          EXPECT_EQ(n.CharId, -1);
        }
      }
    }
  }
}

// The player sits in slot 0 and wins that pair, while the random source decides the others. The
// winner of slots 2k and 2k + 1 moves to slot k, so the pair 4 and 5 feeds slot 2 of the next
// round. The rounds shrink from 16 to 8, 4 and 2 slots.
TEST(TournamentData, AWinFillsTheNextRoundWithThePairWinnersInOrder) {
  TournamentData d = Drawn(11);
  Random flips(3);
  for (int round = 0; round < 4; ++round) {
    const TournamentData before = d;
    d.OnWin(flips);
    EXPECT_EQ(d.roundCurrent, round + 1);
    const auto& played = d.rounds[static_cast<size_t>(round)].nodes;
    EXPECT_TRUE(played[0].isWin);
    EXPECT_FALSE(played[1].isWin);
    for (size_t i = 0; i < played.size(); i += 2)
      EXPECT_NE(played[i].isWin, played[i + 1].isWin) << "one winner a pair";
    // The final has no round after it to fill.
    if (round == 3) break;
    const auto& next = d.rounds[static_cast<size_t>(round + 1)];
    EXPECT_TRUE(next.unlock);
    for (size_t k = 0; k < next.nodes.size(); ++k) {
      const TournamentNodeData& winner = played[2 * k].isWin ? played[2 * k] : played[2 * k + 1];
      EXPECT_EQ(next.nodes[k].CharId, winner.CharId) << "round " << round + 1 << " slot " << k;
    }
    EXPECT_TRUE(next.nodes[0].isUser);
    // Rounds further on are untouched.
    for (size_t r = static_cast<size_t>(round) + 2; r < 4; ++r) EXPECT_EQ(d.rounds[r], before.rounds[r]);
  }
  // Four wins bring roundCurrent to 4, one past the last round index, and that stands for
  // Completed.
  EXPECT_EQ(d.ERoundCurrent(), ETounamentRound::Completed);
  for (const auto& r : d.rounds) EXPECT_TRUE(r.unlock);
  // Past the final nothing more is won: the slots stay and the stage stays Completed.
  const TournamentData done = d;
  // A further win must be ignored, since there is no fifth round to index.
  d.OnWin(flips);
  EXPECT_EQ(d, done);
}

TEST(TournamentData, ALossEndsTheTournamentAndKeepsTheSlots) {
  // Loses at the start, after one win and in the final, so that one, two and four rounds are open
  // when the loss comes.
  for (int wins : {0, 1, 3}) {
    TournamentData d = Drawn(5);
    Random flips(9);
    for (int i = 0; i < wins; ++i) d.OnWin(flips);
    const TournamentData before = d;
    d.OnLose();
    EXPECT_EQ(d.ERoundCurrent(), ETounamentRound::Lose);
    EXPECT_TRUE(d.rounds[0].unlock);
    // A loss locks the later rounds again but leaves their drawn slots in place.
    for (size_t r = 1; r < 4; ++r) EXPECT_FALSE(d.rounds[r].unlock) << wins << " wins, round " << r;
    for (size_t r = 0; r < 4; ++r) EXPECT_EQ(d.rounds[r].nodes, before.rounds[r].nodes);
    // The play round follows the unlock flags, and with round 0 alone still open it falls back to
    // 0.
    EXPECT_EQ(d.PlayRound(), 0);
    // A lost tournament wins nothing more.
    d.OnWin(flips);
    EXPECT_EQ(d.ERoundCurrent(), ETounamentRound::Lose);
  }
}

TEST(TournamentData, ThePlayRoundIsTheHighestOpenRoundAndItsSlotOneTheOpponent) {
  TournamentData d = Drawn(2);
  Random flips(1);
  EXPECT_EQ(d.PlayRound(), 0);
  EXPECT_EQ(d.OpponentOf(0), d.rounds[0].nodes[1].CharId);
  d.OnWin(flips);
  EXPECT_EQ(d.PlayRound(), 1);
  const auto& r0 = d.rounds[0].nodes;
  // Slot 1 of round 1 is filled from slots 2 and 3 of round 0, so the next opponent is whichever
  // of those two won.
  EXPECT_EQ(d.OpponentOf(1), r0[2].isWin ? r0[2].CharId : r0[3].CharId);
  // Round indexes end at 3; one past the end gives -1, the same value as an empty slot.
  EXPECT_EQ(d.OpponentOf(4), -1);
}

TEST(TournamentData, TheStoredTextKeepsItsKeyOrderAndReadsBack) {
  TournamentData d = Drawn(4);
  Random flips(2);
  d.OnWin(flips);
  const std::string text = d.ToJson();
  // The prefix fixes the key order of the stored text: playerWin, roundCurrent, rounds, then
  // unlock before nodes.
  EXPECT_EQ(text.rfind(R"({"playerWin":false,"roundCurrent":1,"rounds":[{"unlock":true,"nodes":[{"CharId":)", 0), 0u)
      << text;
  // After one win the player's slot in round 0 is the one with both flags set.
  EXPECT_NE(text.find(R"(,"isWin":true,"isUser":true})"), std::string::npos) << text;
  TournamentData back;
  std::string why;
  // The 22 is the number of opponents that exist, and it must match the count used for the draw,
  // or valid ids could be refused.
  ASSERT_TRUE(TournamentData::FromJson(text, 22, back, why)) << why;
  EXPECT_EQ(back, d);
  EXPECT_EQ(back.ToJson(), text);
}

TEST(TournamentData, TextThatIsNotABracketIsRefusedSayingWhy) {
  const std::string good = Drawn(1).ToJson();
  // Starts from a good bracket and changes one thing. The plain json type sorts its keys, so the
  // text also loses the stored key order, but the messages expected below name the edit and not
  // the order.
  auto edited = [&good](const std::function<void(nlohmann::json&)>& f) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(good);
    nlohmann::json plain = j;
    f(plain);
    return plain.dump();
  };
  struct Case {
    std::string text;
    // A part of the message that must appear in it, so the wording around it may change.
    const char* says;
  };
  // Each edit sits just outside a rule where it can: CharId 22 is refused because with 22
  // opponents the last id is 21, and erasing one entry leaves 3 rounds of 4 or 7 slots of 8.
  const Case cases[] = {
      {"{ broken", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {edited([](nlohmann::json& j) { j["roundCurrent"] = 9; }), "\"roundCurrent\""},
      {edited([](nlohmann::json& j) { j["rounds"].erase(3); }), "\"rounds\" is not an array of 4"},
      {edited([](nlohmann::json& j) { j["rounds"][1]["nodes"].erase(0); }), "round 1: \"nodes\" is not an array of 8"},
      {edited([](nlohmann::json& j) { j["rounds"][0]["nodes"][3]["CharId"] = 22; }), "round 0: slot 3: \"CharId\""},
      {edited([](nlohmann::json& j) { j["rounds"][2]["nodes"][0]["isUser"] = "yes"; }), "round 2: slot 0: \"isUser\""},
      {edited([](nlohmann::json& j) { j.erase("playerWin"); }), "\"playerWin\""},
  };
  for (const Case& c : cases) {
    TournamentData out = TournamentData::Default();
    const TournamentData untouched = out;
    std::string why;
    EXPECT_FALSE(TournamentData::FromJson(c.text, 22, out, why)) << c.text;
    EXPECT_NE(why.find(c.says), std::string::npos) << why << " for " << c.text;
    // On failure the output must stay as it was, so a caller can keep its bracket after a refused
    // text.
    EXPECT_EQ(out, untouched);
  }
}

namespace {

// The content is loaded here, but Init is left to the tests, because some must put a stored
// bracket in place before it runs.
struct TournamentStoreTest : ::testing::Test {
  Engine engine{test::TestConfig()};
  DataManager* dm = nullptr;
  void SetUp() override {
    AnalyticsManager::instance().Init("");
    AssetErrors errors;
    ASSERT_TRUE(ConfigDataManager::LoadAll(ContentResources(engine), errors)) << errors.Join();
    dm = DataManager::I();
  }
};

}  // namespace

TEST_F(TournamentStoreTest, AFirstRunDrawsABracketInMemoryAndTheStoreKeepsWhatIsSaved) {
  dm->Init();
  EXPECT_EQ(dm->tournamentData.ERoundCurrent(), ETounamentRound::Round_1_16);
  EXPECT_NE(dm->tournamentData.rounds[0].nodes[5].CharId, -1);
  EXPECT_EQ(Settings().GetString(DataManager::kTournamentKey, "<none>"), "<none>") << "nothing stored at load";
  dm->OnWinTournament();
  dm->SaveTournamentData();
  const TournamentData won = dm->tournamentData;
  // Wiped in memory so that the equality below can come from the stored text alone.
  dm->tournamentData = TournamentData::Default();
  dm->LoadTournamentData();
  EXPECT_EQ(dm->tournamentData, won);
  // Clearing stores the empty text; the next load draws a new bracket.
  dm->OnClearTour();
  EXPECT_EQ(Settings().GetString(DataManager::kTournamentKey, "<none>"), "");
  dm->LoadTournamentData();
  EXPECT_EQ(dm->tournamentData.roundCurrent, 0);
  // The win had filled this slot, so -1 shows that a new bracket was drawn and the old one is
  // gone.
  EXPECT_EQ(dm->tournamentData.rounds[1].nodes[1].CharId, -1);
}

TEST_F(TournamentStoreTest, AnUnreadableStoredBracketIsKeptAsideAndAFreshOneStored) {
  // One text is not JSON at all; the other parses but has no rounds where four are needed. Both
  // must take the same path.
  for (const char* text : {"{ not json", R"({"playerWin":false,"roundCurrent":2,"rounds":[]})"}) {
    // Removes what the previous pass stored, including its backup, since both passes use the same
    // engine.
    Settings().DeleteAll();
    Settings().SetString(DataManager::kTournamentKey, text);
    // Marked as paid beforehand, so the check below shows that the flag is reset along with the
    // bracket.
    Settings().SetInt(DataManager::kTournamentRewardPaidKey, 1);
    dm->Init();
    EXPECT_EQ(dm->tournamentData.roundCurrent, 0) << text;
    EXPECT_EQ(dm->tournamentData.rounds.size(), 4u);
    EXPECT_FALSE(dm->isTournamentRewardPaid()) << "a fresh bracket has its reward still to win";
    EXPECT_EQ(dm->tournamentBackupKey.rfind(DataManager::kTournamentBackupPrefix, 0), 0u) << dm->tournamentBackupKey;
    EXPECT_EQ(Settings().GetString(dm->tournamentBackupKey, ""), text);
    TournamentData stored;
    std::string why;
    const auto& npcs = ConfigDataManager::configFighterNPC();
    const int count = npcs ? static_cast<int>(npcs->records.size()) : 0;
    // Unlike a first run, which stores nothing on load, replacing a bad bracket writes the new one
    // at once, so the stored text has to parse and equal the one in memory.
    EXPECT_TRUE(TournamentData::FromJson(Settings().GetString(DataManager::kTournamentKey, ""), count, stored, why))
        << why;
    EXPECT_EQ(stored, dm->tournamentData);
  }
}

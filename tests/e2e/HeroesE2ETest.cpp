// The hero shop and the "VS" screen through the real binary, headless and
// driven by taps: unlocking with gems and with cards, upgrading through a rank,
// the rank overview, refusals and their options, a fight's way in through the
// VS screen; and an upgrade that survives the game being killed at once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save/DataManager.h"
#include "platform/RunBinary.h"
#include "platform/TempDir.h"
#include "platform/sqlite/SqliteSettingsStore.h"

// POSIX leaves this declaration to the program. The kill test copies the environment from it for
// the process it starts.
extern char** environ;

using nlohmann::json;

namespace {

json HeroTable() {
  // A missing or broken table makes json::parse throw, so the test fails instead of working with
  // empty prices.
  std::ifstream in(std::string(INKSTRIKE_CONTENT_DIR) + "/DataTable/ConfigHeroData.json");
  return json::parse(in);
}

// What upgrading a hero from level `from` to `to` costs, as charged (coins and gems doubled).
struct Bill {
  int coins = 0, gems = 0, cards = 0;
};
Bill UpgradeBill(const json& hero, int from, int to) {
  Bill b;
  // Entry l holds the price of going from stored level l to l + 1, and `to` itself is not charged.
  // From 0 to 11 adds entries 0 to 10, from 9 to 10 adds entry 9 alone, and equal levels give an
  // empty bill.
  for (int l = from; l < to; ++l) {
    const json& c = hero["upgradeCosts"][l]["cost"];
    // Doubled first, then cut to a whole number, separately for each level: 12.5 becomes 25, and
    // 12.3 becomes 24. Doubling the finished sum could give another total.
    const int price = static_cast<int>(2.0f * c[0]["value"].get<float>());
    (c[0]["currencyType"] == "GEM" ? b.gems : b.coins) += price;
    // The second cost entry is the number of cards, taken as it stands and not doubled.
    b.cards += c[1]["value"].get<int>();
  }
  return b;
}

struct Heroes : ::testing::Test {
  ink::test::TempDir dir;
  std::string data() const { return dir / "data"; }
  std::string Args(const std::string& script, const std::string& extra) {
    // Building the arguments also writes the script file, so a second call in the same test
    // replaces the first script. The paths are quoted because the text is read by a shell.
    dir.Write("script.txt", script);
    return "--headless --seed 5 --skip-tutorial --no-daily-gift --data-dir '" + data() + "' --input-script '" +
           (dir / "script.txt") + "' --dump-ui '" + (dir / "ui.jsonl") + "' " + extra;
  }
  std::vector<std::string> Screens() {
    std::vector<std::string> out;
    std::ifstream in(dir / "ui.jsonl");
    for (std::string line; std::getline(in, line);) {
      json j = json::parse(line, nullptr, false);
      if (j.is_discarded()) continue;
      // Gives scene, view and dialogs as one string, such as "MainScene/ShopView/PopupInforRank,".
      // Without a dialog it ends at the second slash, as in "MainScene/PrepareFightView/".
      std::string s = j["scene"].get<std::string>() + "/" + (j["view"].is_null() ? "" : j["view"].get<std::string>()) + "/";
      for (auto& d : j["dialogs"]) s += d.get<std::string>() + ",";
      out.push_back(s);
    }
    return out;
  }
  std::unique_ptr<ink::SqliteSettingsStore> Store() {
    return ink::SqliteSettingsStore::Open(data() + "/settings.db", nullptr);
  }
};

bool Has(const std::vector<std::string>& v, const std::string& what) {
  for (auto& s : v)
    if (s == what) return true;
  return false;
}

}  // namespace

TEST_F(Heroes, TheShopFromTheMenuUnlocksUpgradesRefusesAndEveryFightPassesTheVsScreen) {
  const json table = HeroTable();
  const json& kestrel = table["records"][0];
  const Bill bill = UpgradeBill(kestrel, 0, 11);
  // Without a gem price among these eleven steps, the rank-up check further down would have
  // nothing to prove.
  ASSERT_GT(bill.gems, 0) << "the rank-up upgrade is paid in gems";
  const int brask = table["records"][1]["unlockPrice"][0]["value"];
  const int ondineCards = table["records"][2]["unlockPrice"][1]["value"];
  // Tarko is tried first, with the whole grant still unspent, so his price has to be above all the
  // gems granted.
  std::string script =
      "1 wait-view MenuView 20\n"
      "+1 tap OnShop\n"
      "+1 wait-view ShopView 10\n"
      // A locked hero with too few gems: refused, with the way to get gems.
      "+70 tap OnSelectItem.tarko\n"
      "+5 tap btnBuy\n"
      "+1 wait-view MessageWithOptionDialog 5\n"
      "+5 tap OnBackButton\n"
      // Brask with gems, Ondine with cards.
      "+5 tap OnSelectItem.brask\n"
      "+5 tap btnBuy\n"
      "+130 tap OnSelectItem.ondine\n"
      "+5 tap btnBuyFragment\n"
      "+130 tap OnSelectItem.kestrel\n"
      "+5 tap OnSelectHero\n";
  // Kestrel from level 1 to 12 (stored levels 0 -> 11): 9 -> 10 ranks up, 10 -> 11 does not.
  for (int i = 0; i < 11; ++i) script += "+130 tap btnUpgrade\n";
  script +=
      // Out of cards: refused, with the way to get cards.
      "+130 tap btnUpgrade\n"
      "+1 wait-view MessageWithOptionDialog 5\n"
      "+5 tap OnBackButton\n"
      "+5 tap OnShowInfoRank\n"
      "+1 wait-view PopupInforRank 5\n"
      "+40 tap OnPrev\n"
      "+40 tap OnBack\n"
      "+5 tap OnBack\n"
      "+1 wait-view MenuView 10\n"
      "+1 tap OnStartGame\n"
      "+1 wait-view SelectMapView 10\n"
      "+30 tap SelectMap.0\n"
      "+1 wait-view SelectLevelView 10\n"
      "+30 tap OnSelectLevel.0\n"
      "+1 wait-view BoosterDialog 5\n"
      "+10 tap OnNext\n"
      "+1 wait-view PrepareFightView 10\n"
      "+1 wait-view Battle 15\n";
  // Grants exactly what the script spends, with one cards entry for each hero. This makes the
  // twelfth upgrade tap run out of cards and lets the balances below be checked against 0.
  const std::string grant = "--unlock-levels --grant coins=" + std::to_string(bill.coins) +
                            ",gems=" + std::to_string(bill.gems + brask) + ",cards=kestrel:" + std::to_string(bill.cards) +
                            ",cards=ondine:" + std::to_string(ondineCards);
  ink::test::RunResult run = ink::test::Inkstrike(Args(script, grant));
  ASSERT_EQ(run.code, 0) << run.output;
  const auto screens = Screens();
  EXPECT_TRUE(Has(screens, "MainScene/ShopView/MessageWithOptionDialog,"));
  EXPECT_TRUE(Has(screens, "MainScene/ShopView/PopupInforRank,")) << "the rank overview covers the shop";
  EXPECT_TRUE(Has(screens, "MainScene/PrepareFightView/"));
  EXPECT_NE(run.output.find("shop: Brask unlocked with gems"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("shop: Ondine unlocked with cards"), std::string::npos);
  // The level in the message is one above the stored one: level 11 is the step from stored level 9
  // to 10, so its price is that single entry.
  EXPECT_NE(run.output.find("shop: Kestrel upgraded to level 11 (" + std::to_string(UpgradeBill(kestrel, 9, 10).gems) +
                            " GEM"),
            std::string::npos);
  EXPECT_NE(run.output.find("shop: Kestrel upgraded to level 12"), std::string::npos);
  EXPECT_NE(run.output.find("preparation screen: entering the battle"), std::string::npos);
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  auto s = Store();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetInt("hero.kestrel.level", 0), 11);
  EXPECT_EQ(s->GetInt("hero.brask.unlock", 0), 1);
  EXPECT_EQ(s->GetInt("hero.ondine.unlock", 0), 1);
  EXPECT_EQ(s->GetInt("hero.tarko.unlock", 0), 0);
  // The default of -1 tells a counter that was stored as 0 from one that was never written.
  EXPECT_EQ(s->GetInt("hero_0", -1), 0);
  EXPECT_EQ(s->GetInt("hero_2", -1), 0);
  EXPECT_EQ(s->GetInt("player.current", -1), 0) << "Kestrel chosen again";
  json save = json::parse(s->GetString(ink::DataManager::kSaveKey, "{}"), nullptr, false);
  EXPECT_EQ(save.value("gold", -1), 0) << "exactly the bill: an equal balance is enough";
  EXPECT_EQ(save.value("diamond", -1), 0);
}

TEST_F(Heroes, AnUpgradeSurvivesTheGameBeingKilledRightAfterIt) {
  const json kestrel = HeroTable()["records"][0];
  const Bill bill = UpgradeBill(kestrel, 0, 1);
  // The last wait names a view that does not come up, which keeps the game running until it is
  // killed. The 7 coins and 2 cards beyond the bill give remainders that differ from both the
  // grant and a default of 0.
  const std::string args = Args(
      "1 wait-view MenuView 20\n"
      "+1 tap OnShop\n"
      "+1 wait-view ShopView 10\n"
      "+70 tap btnUpgrade\n"
      "+1 wait-view NothingEverShown 60\n",
      "--grant coins=" + std::to_string(bill.coins + 7) + ",cards=kestrel:" + std::to_string(bill.cards + 2));
  // With exec the game takes the shell's place and keeps its process id, so the signal sent to pid
  // reaches the game itself and not a shell around it.
  const std::string cmd = std::string("exec '") + INKSTRIKE_BINARY + "' " + args + " 2>&1";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // Sends the child's standard output into the pipe; the 2>&1 in the command makes its errors
  // follow.
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  const char* argv[] = {"sh", "-c", cmd.c_str(), nullptr};
  std::vector<std::string> envs = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"};
  for (char** e = environ; *e; ++e) envs.emplace_back(*e);
  std::vector<char*> envp;
  // The pointers lead into the strings of envs, so that vector must be complete before this loop
  // and stay unchanged until the spawn. The null entry marks the end of the list.
  for (auto& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, "/bin/sh", &fa, nullptr, const_cast<char**>(argv), envp.data()), 0);
  posix_spawn_file_actions_destroy(&fa);
  // The parent has to give up its own write end, or read would never report the end of the output
  // and the loop would hang if the game stopped early.
  close(out[1]);
  // Killed the moment the shop reports the upgrade, before anything else can store it.
  std::string seen;
  char buf[4096];
  bool upgraded = false;
  // One message can arrive split over two reads, so the search covers everything received so far.
  // The loop ends on the message, at the end of the output or on a read error.
  for (ssize_t n; !upgraded && (n = read(out[0], buf, sizeof buf)) > 0;) {
    seen.append(buf, static_cast<size_t>(n));
    upgraded = seen.find("shop: Kestrel upgraded to level 2") != std::string::npos;
  }
  // Killing, reaping and closing come before the assertions, so a failed one leaves no process
  // behind. A game that had already ended keeps its id until waitpid, and its status then shows a
  // normal exit.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out[0]);
  ASSERT_TRUE(upgraded) << seen;
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game was killed, it did not end by itself";
  auto s = Store();
  ASSERT_TRUE(s);
  // Level, cards and coins are checked together, as an upgrade stored only in part would show in
  // one of them: 2 cards and 7 coins are what the bill leaves.
  EXPECT_EQ(s->GetInt("hero.kestrel.level", 0), 1) << "the level is kept";
  EXPECT_EQ(s->GetInt("hero_0", 0), 2) << "and the cards it took";
  json save = json::parse(s->GetString(ink::DataManager::kSaveKey, "{}"), nullptr, false);
  EXPECT_EQ(save.value("gold", -1), 7) << "and the payment";
}

// The chests, the card conversion and the casino through the real binary,
// headless and driven by taps: a common chest free after a video and for gems,
// an epic chest free and with a key, a multi-card reveal with and without the
// extra card, five cards converted for 3000 coins, a coin spin (the back key
// waits while the wheel turns) and ten draws for gems. Every price and prize
// adds up in the stored balances.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save/DataManager.h"
#include "platform/RunBinary.h"
#include "platform/TempDir.h"
#include "platform/sqlite/SqliteSettingsStore.h"

using nlohmann::json;

namespace {

// Sums the whole numbers a pattern's first group captures from every match in text.
int SumOf(const std::string& text, const std::string& pattern) {
  int sum = 0;
  // The pattern needs a first group that holds digits only, since std::stoi throws on anything
  // else. Matches are taken left to right without overlap, and no match at all gives 0. With
  // "rward_GOLD_([0-9]+)", a text holding rward_GOLD_100 and rward_GOLD_50 gives 150.
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    sum += std::stoi((*it)[1].str());
  return sum;
}

// The cards of every "chest:" line ("cards 0x4 6x2 ..."), of the extra card and of the conversion.
int ChestCards(const std::string& out) {
  int sum = 0;
  // The group takes only blanks, digits and "x", so it ends with the list itself. For "cards 0x4
  // 6x2" the inner pattern reads the number after each "x", giving 4 + 2 = 6; the number before it
  // is not added.
  const std::regex line("chest: [a-z]+ opened \\([a-z]+\\), cards([ 0-9x]+)");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    sum += SumOf((*it)[1].str(), "[0-9]+x([0-9]+)");
  return sum;
}

TEST(EconomyE2E, ChestsConversionAndTheCasinoFromTheMenusAddUp) {
  ink::test::TempDir dir;
  // Both free chests are left with the back key instead of card by card, and their cards still
  // count in the total at the end. The conversion comes before the spin, which fixes the coin
  // balance that the spin reports.
  dir.Write("script.txt",
            "1 wait-view MenuView 20\n"
            "+1 tap OnShowChest\n"
            "+1 wait-view PopupShop 10\n"
            "+30 tap OnOpenFree.common\n"
            "+1 wait-view PopupShowReward 30\n"
            "+5 back\n"
            "+30 tap OnOpenGem.common\n"
            "+1 wait-view PopupShowReward 5\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+200 tap OnNoThanks\n"
            "+5 tap OnClose\n"
            "+30 tap OnOpenFree.epic\n"
            "+1 wait-view PopupShowReward 5\n"
            "+5 back\n"
            "+30 tap OnOpenKey.epic\n"
            "+1 wait-view PopupShowReward 5\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+200 tap OnVideoAds\n"
            "+480 tap OnNextCard\n"
            "+5 tap OnClose\n"
            "+30 tap Back\n"
            "+1 wait-view MenuView 5\n"
            "+5 tap OnShowConvert\n"
            "+1 wait-view PopupConvert 5\n"
            "+20 tap OnSelectCard 2\n"
            "+5 tap OnConvertGold\n"
            "+1 wait-view PopupShowReward 10\n"
            "+100 tap OnNextCard\n"
            "+5 tap OnClose\n"
            "+30 tap OnBack\n"
            "+1 wait-view MenuView 5\n"
            "+5 tap OnCasino\n"
            "+1 wait-view CasinoView 10\n"
            "+30 tap FreeSpin\n"
            "+30 back\n"
            "+1 wait-view BuyGoldDialog 10\n"
            "+150 tap OnOK\n"
            "+30 tap SpinByGem\n"
            "+1 wait-view PopupShowReward 5\n"
            "+5 back\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+100 tap OnNextCard\n"
            "+200 tap OnNoThanks\n"
            "+5 tap OnClose\n"
            "+30 tap OnBack\n"
            "+1 wait-view MenuView 10\n");
  const std::string data = dir / "data";
  // The grant covers the fixed prices exactly: 6000 coins are 3000 for the conversion and 3000 for
  // the spin, and 500 gems are 50 for the common chest and 450 for the ten draws. The one key
  // opens the epic chest, and the five Ondine cards are the ones converted. What is left
  // afterwards can therefore only be prizes.
  ink::test::RunResult run = ink::test::Inkstrike(
      "--headless --seed 5 --skip-tutorial --no-daily-gift --data-dir '" + data + "' --input-script '" + (dir / "script.txt") +
      "' --dump-ui '" + (dir / "ui.jsonl") + "' --grant gems=500,epickeys=1,coins=6000,cards=ondine:5");
  // Ends the test here if the script did not run through, because the checks below would then
  // compare a half-played save.
  ASSERT_EQ(run.code, 0) << run.output;
  const std::string& out = run.output;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  // The texts also pin amounts: "0 coins left" holds only if the conversion was paid before the
  // spin, and the blank after "into 3" keeps a number such as 30 from matching.
  for (const char* seen :
       {"chest: common opened (free)", "chest: common opened (gems)", "chest: epic opened (free)",
        "chest: epic opened (key)", "reward: one more card for a video", "convert: 5 Ondine cards into 3 ",
        "casino: coin spin paid (0 coins left)", "casino: ten draws for 450 gems"})
    EXPECT_NE(out.find(seen), std::string::npos) << seen << "\n" << out;

  std::vector<std::string> screens;
  std::ifstream in(dir / "ui.jsonl");
  for (std::string l; std::getline(in, l);) {
    // With exceptions off, a line that is not whole JSON comes back as a discarded value and is
    // skipped instead of ending the test.
    json j = json::parse(l, nullptr, false);
    if (j.is_discarded()) continue;
    // Each screen becomes one string, the view, a slash, then every dialog with a comma after it,
    // such as "MenuView/PopupShop,PopupShowReward,". A null view leaves just the slash.
    std::string s = j["view"].is_null() ? "/" : j["view"].get<std::string>() + "/";
    for (auto& d : j["dialogs"]) s += d.get<std::string>() + ",";
    screens.push_back(s);
  }
  // The whole string must be equal, so the order of the dialogs counts and one more open dialog
  // would not match.
  auto shown = [&](const std::string& s) { return std::find(screens.begin(), screens.end(), s) != screens.end(); };
  EXPECT_TRUE(shown("MenuView/PopupShop,PopupShowReward,"));
  EXPECT_TRUE(shown("MenuView/PopupConvert,PopupShowReward,"));
  EXPECT_TRUE(shown("CasinoView/BuyGoldDialog,")) << "the spin's prize";
  EXPECT_TRUE(shown("CasinoView/PopupShowReward,")) << "the ten draws";

  auto store = ink::SqliteSettingsStore::Open(data + "/settings.db", nullptr);
  ASSERT_TRUE(store);
  json save = json::parse(store->GetString(ink::DataManager::kSaveKey, "{}"), nullptr, false);
  // The prizes are read from the game's own output, so no amount for this seed is written into the
  // test. The spin and the ten draws report theirs in different forms, hence two patterns for each
  // currency.
  const int spinCoins = SumOf(out, "rward_GOLD_([0-9]+)"), spinGems = SumOf(out, "rward_GEM_([0-9]+)");
  const int drawCoins = SumOf(out, "COIN:([0-9]+)"), drawGems = SumOf(out, "GEM:([0-9]+)");
  // A missing balance reads as -1, which can never equal the right side: the fixed amounts cancel
  // to 0 and the prizes only add to it.
  EXPECT_EQ(save.value("gold", -1), 6000 - 3000 - 3000 + spinCoins + drawCoins) << "conversion and spin paid";
  EXPECT_EQ(save.value("diamond", -1), 500 - 50 - 450 + spinGems + drawGems) << "the chest and the ten draws";
  // The granted key was spent on the epic chest, so only keys won in the casino remain.
  EXPECT_EQ(save.value("epickey", -1), SumOf(out, "rward_EPIC_KEY_([0-9]+)") + SumOf(out, "EPIC_KEY:([0-9]+)"));
  int cards = 0;
  // Counters hero_0 to hero_10 are added up; one that was never stored counts as 0.
  for (int i = 0; i < 11; ++i) cards += store->GetInt("hero_" + std::to_string(i), 0);
  const int extra = SumOf(out, "one more card for a video, [0-9]+x([0-9]+)");
  // Granted cards, plus chests, the extra card, the conversion and the draws. If the chests gave
  // 20, the video 2 and the draws 1, that is 5 + 20 + 2 - 5 + 3 + 1 = 26.
  EXPECT_EQ(cards, 5 + ChestCards(out) + extra - 5 + 3 + SumOf(out, "HERO:([0-9]+)"))
      << "every card of every chest is kept, closed early or not";
  EXPECT_EQ(store->GetInt("casino.pending", -1), -1) << "no prize left owed";
}

}  // namespace

#pragma once
// Developer switches given on the command line, read by the boot: wipe the
// saved data, skip the first-run tutorial, open every story level, and grant
// currencies and hero cards (for tests and demonstrations; every grant is
// logged). None of them is reachable from within the game.
#include <string>
#include <utility>
#include <vector>

namespace ink {

struct GrantList {
  int coins = 0, gems = 0, epicKeys = 0, commonKeys = 0;
  std::vector<std::pair<int, int>> cards;  // hero index, number of cards
  bool empty() const { return coins == 0 && gems == 0 && epicKeys == 0 && commonKeys == 0 && cards.empty(); }
};

struct DevOptions {
  bool clearData = false;     // --clear-data
  bool skipTutorial = false;  // --skip-tutorial
  bool unlockLevels = false;  // --unlock-levels
  bool noDailyGift = false;   // --no-daily-gift: the menu leaves the daily gift closed until asked
  GrantList grant;            // --grant

  // "coins=N,gems=N,epickeys=N,commonkeys=N,cards=HERO:N" (any of them, cards repeatable; HERO an id or
  // a key of roster.json). False, with error naming the bad part, otherwise.
  static bool ParseGrant(const std::string& text, const std::string& contentDir, GrantList& out, std::string& error);
};

}  // namespace ink

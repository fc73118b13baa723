/*
 * Turns the text of a --grant switch into a GrantList, item by item, and stops at the first bad
 * one. Amount checks the numbers and HeroIndex looks heroes up in the roster. On failure the list
 * may already hold earlier items, so callers must test the result before using it.
 */
#include "ui/DevOptions.h"

#include <charconv>
#include <fstream>

#include <nlohmann/json.hpp>

namespace ink {
namespace {
constexpr int kMaxGrant = 1'000'000'000;

// The whole string has to be a number: an empty one, "12x" and "+5" are refused, and out is then
// left untouched.
bool Amount(const std::string& s, int& out) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < 0 || v > kMaxGrant) return false;
  out = v;
  return true;
}

// The name is compared with the key and with the id written in decimal, so "3" finds id 3 but "03"
// does not. A roster of the wrong shape gives -1, like an unknown hero.
int HeroIndex(const nlohmann::json& roster, const std::string& name) {
  if (!roster.is_object() || !roster.contains("heroes") || !roster["heroes"].is_array()) return -1;
  for (auto& h : roster["heroes"]) {
    if (!h.is_object()) continue;
    const int id = h.value("id", -1);
    if (h.value("key", std::string()) == name || (!name.empty() && std::to_string(id) == name)) return id;
  }
  return -1;
}
}  // namespace

bool DevOptions::ParseGrant(const std::string& text, const std::string& contentDir, GrantList& out,
                            std::string& error) {
  out = {};
  nlohmann::json roster;
  bool rosterRead = false;
  size_t start = 0;
  // After the last item start becomes size + 1, which ends the loop. Empty items are skipped, so
  // "coins=5,,gems=2" is accepted.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    if (item.empty()) continue;
    size_t eq = item.find('=');
    if (eq == std::string::npos) {
      error = "--grant: \"" + item + "\" is not NAME=VALUE (coins=N, gems=N, cards=HERO:N)";
      return false;
    }
    const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
    // A repeated currency replaces the earlier amount, while repeated cards items add up as
    // separate entries.
    if (key == "coins" || key == "gems" || key == "epickeys" || key == "commonkeys") {
      int n = 0;
      if (!Amount(value, n)) {
        error = "--grant: " + key + " needs a whole number from 0 to " + std::to_string(kMaxGrant) + ", got \"" +
                value + "\"";
        return false;
      }
      (key == "coins" ? out.coins : key == "gems" ? out.gems : key == "epickeys" ? out.epicKeys : out.commonKeys) = n;
    } else if (key == "cards") {
      size_t colon = value.find(':');
      int n = 0;
      if (colon == std::string::npos || !Amount(value.substr(colon + 1), n)) {
        error = "--grant: cards needs HERO:N (a hero id or key and a number), got \"" + value + "\"";
        return false;
      }
      // Read once, and only when a cards item needs it. Parsing does not throw: a missing or
      // broken file gives a discarded value, and the hero is then reported as unknown.
      if (!rosterRead) {
        std::ifstream in(contentDir + "/roster.json");
        roster = nlohmann::json::parse(in, nullptr, false);
        rosterRead = true;
      }
      const int hero = HeroIndex(roster, value.substr(0, colon));
      if (hero < 0) {
        error = "--grant: unknown hero \"" + value.substr(0, colon) + "\" (an id or key of content/roster.json)";
        return false;
      }
      out.cards.emplace_back(hero, n);
    } else {
      error = "--grant: unknown item \"" + key + "\" (coins, gems, epickeys, commonkeys, cards)";
      return false;
    }
  }
  // "coins=0" is a valid item, but a list of nothing but zero currencies is refused here.
  if (out.empty()) {
    error = "--grant: nothing to grant (coins=N, gems=N, cards=HERO:N)";
    return false;
  }
  return true;
}

}  // namespace ink

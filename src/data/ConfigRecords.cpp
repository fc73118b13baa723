/*
 * Answers questions about single table rows: names of enum values, the parts of a comma-separated
 * list, prices, and the rank or skin at a level. Lookups by step or level check their index and
 * fall back to a default, an empty string or nullptr, so short tables don't cause reads past the
 * end.
 */
#include "data/ConfigRecords.h"

#include "data/ConfigTables.h"

namespace ink {

const char* RankName(ERank r) {
  for (auto& [e, n] : EnumNames<ERank>::List())
    if (e == r) return n;
  return "?";
}

const char* CurrencyName(CurrencyType c) {
  for (auto& [e, n] : EnumNames<CurrencyType>::List())
    if (e == c) return n;
  return "?";
}

// "a,,b" gives "a", "" and "b", and a text without a comma gives itself as the one entry, so the
// result is never empty.
std::vector<std::string> ConfigFighterRecord::GetLevelData() const {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t comma = level_data.find(',', start);
    if (comma == std::string::npos) {
      out.push_back(level_data.substr(start));
      return out;
    }
    out.push_back(level_data.substr(start, comma - start));
    start = comma + 1;
  }
}

int32_t HeroDataRecord::CostUpgrade::LevelRequire() const { return cost.empty() ? 0 : cost[0].LevelRequire; }

HeroDataRecord::Cost HeroDataRecord::CostUpgrade::GetFragment() const {
  // Without a card entry the result is a price of 0 that still carries the FRAGMENT currency.
  if (cost.size() > 1) return cost[1];
  Cost none;
  none.currencyType = CurrencyType::FRAGMENT;
  return none;
}

HeroDataRecord::Cost HeroDataRecord::CostUpgrade::GetCoin() const {
  if (cost.empty()) return {};
  // Copying the entry keeps its LevelRequire and currency; only the value changes, so an authored
  // 150 is charged as 300.
  Cost c = cost[0];
  c.value = static_cast<int32_t>(2.0f * static_cast<float>(cost[0].value));
  return c;
}

// With MaxLevel 30, level 29 gives step 2, and levels 30 and 45 both give step 3.
int32_t HeroDataRecord::RankStepOf(int32_t level) const { return std::min(MaxLevel, level) / 10; }

ERank HeroDataRecord::RankAtStep(int32_t step) const {
  if (step < 0 || static_cast<size_t>(step) >= ranks.size()) return ERank::D;
  return ranks[static_cast<size_t>(step)];
}

const std::string& HeroDataRecord::SkinAtStep(int32_t step) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  if (step < 0 || static_cast<size_t>(step) >= skin_name.size()) return kNone;
  return skin_name[static_cast<size_t>(step)];
}

const HeroDataRecord::CostUpgrade* HeroDataRecord::UpgradeCostAt(int32_t level) const {
  if (level < 0 || static_cast<size_t>(level) >= upgradeCosts.size()) return nullptr;
  return &upgradeCosts[static_cast<size_t>(level)];
}

int32_t HeroDataRecord::getGemUnlock() const { return unlockPrice.empty() ? 0 : unlockPrice[0].value; }
int32_t HeroDataRecord::getFragmentUnlock() const { return unlockPrice.size() > 1 ? unlockPrice[1].value : 0; }
int32_t HeroDataRecord::getLevelRequire() const { return unlockPrice.size() > 1 ? unlockPrice[1].LevelRequire : 0; }

std::vector<ConfigAIRecord> ConfigAI::GetAiLevel(int difficult) const {
  std::vector<ConfigAIRecord> out;
  for (const ConfigAIRecord& r : records)
    if (r.diffcult == difficult) out.push_back(r);
  return out;
}

}  // namespace ink

/*
 * Decides whether a purse can pay for a hero's upgrade or unlock. The checks only compare and take
 * nothing, so paying is up to the caller. A default ShopRefusal means go ahead; otherwise it
 * carries the message and the option that OptionCaption puts into words. The first failed check
 * decides which refusal is returned, so their order matters.
 */
#include "meta/HeroShopRules.h"

namespace ink {
namespace {
constexpr const char* kNeedCards = "You don't have enough CARD to upgrade. Do you want to get more CARD?";
constexpr const char* kNeedCoins = "You don't have enough COINS to upgrade.Do you want to get more COINS?";
constexpr const char* kNeedGemsUpgrade = "You don't have enough GEMS to upgrade.Do you want to get GEMS?";
constexpr const char* kNeedGemsUnlock = "You don't have enough GEMS to upgrade.Do you want to get more GEMS?";
}  // namespace

// Not capped at 1: 30 cards for a target of 20 give 1.5. A target of 0 or less counts as reached,
// which also avoids dividing by zero.
float CardRatio(int cards, int target) {
  if (target <= 0) return 1.0f;
  return static_cast<float>(cards) / static_cast<float>(target);
}

ShopRefusal CheckUpgrade(const HeroDataRecord& hero, const HeroDataRecord::CostUpgrade& cost, const Purse& purse) {
  using O = ShopRefusal::Option;
  // Fewer than two price entries are refused before GetFragment and GetCoin are asked.
  if (cost.cost.size() < 2) return {"This upgrade is not for sale.", O::None};
  // Reaching the required level exactly is enough, and so is the exact price below.
  if (purse.totalLevel < cost.LevelRequire())
    return {"You need to unlock level " + RequirementText(cost.LevelRequire()) + " to upgrade " + hero.name, O::StoryMode};
  if (purse.cards < cost.GetFragment().value) return {kNeedCards, O::OpenChest};
  const HeroDataRecord::Cost price = cost.GetCoin();
  switch (price.currencyType) {
    case CurrencyType::GOLD:
      if (purse.coins < price.value) return {kNeedCoins, O::CoinsShop};
      return {};
    case CurrencyType::GEM:
      if (purse.gems < price.value) return {kNeedGemsUpgrade, O::GemsShop};
      return {};
    default:
      // Nothing but coins and gems pays for an upgrade; never give it away.
      return {"This upgrade is not for sale.", O::None};
  }
}

ShopRefusal CheckUnlock(const HeroDataRecord& hero, CurrencyType with, const Purse& purse) {
  using O = ShopRefusal::Option;
  // Gems skip the level requirement, which only the way through cards asks for.
  if (with == CurrencyType::GEM) {
    if (purse.gems < hero.getGemUnlock()) return {kNeedGemsUnlock, O::GemsShop};
    return {};
  }
  if (with == CurrencyType::FRAGMENT) {
    if (purse.totalLevel < hero.getLevelRequire())
      return {"You need to unlock level " + RequirementText(hero.getLevelRequire()) + " to unlock " + hero.name,
              O::StoryMode};
    if (purse.cards < hero.getFragmentUnlock()) return {kNeedCards, O::OpenChest};
    return {};
  }
  return {"This hero is not for sale for that.", O::None};
}

// The result refers into names, or to a static empty string when i is past the end, so names must
// outlive its use.
const std::string& PickName(const std::vector<std::string>& names, size_t i) {
  static const std::string kNone;
  return i < names.size() ? names[i] : kNone;
}

const char* OptionCaption(ShopRefusal::Option o) {
  switch (o) {
    case ShopRefusal::Option::StoryMode: return "STORY MODE";
    case ShopRefusal::Option::OpenChest: return "OPEN CHEST";
    case ShopRefusal::Option::CoinsShop: return "COINS SHOP";
    case ShopRefusal::Option::GemsShop: return "GEMS SHOP";
    case ShopRefusal::Option::None: break;
  }
  return "";
}

}  // namespace ink

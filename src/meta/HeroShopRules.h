#pragma once
// The hero shop's arithmetic, apart from its screen: card progress toward a
// target, what an upgrade or an unlock would cost now, and why the shop refuses.
#include <string>
#include <vector>

#include "data/ConfigRecords.h"

namespace ink {

// cards / target for a progress bar; a target of 0 or less (nothing to collect,
// such as the card price of a hero that is owned from the start) reads as full.
float CardRatio(int cards, int target);

// Why a purchase cannot go ahead now, and what the refusal offers instead.
struct ShopRefusal {
  enum class Option { None, StoryMode, OpenChest, CoinsShop, GemsShop };
  std::string msg;
  Option option = Option::None;
  bool refused() const { return !msg.empty(); }
};

// What the player has, as the shop reads it.
struct Purse {
  int coins = 0, gems = 0, cards = 0, totalLevel = 0;
};

// The checks of an upgrade from the hero's current level, in order: story
// progress, cards, then the coin or gem price (doubled). An equal amount is enough.
ShopRefusal CheckUpgrade(const HeroDataRecord& hero, const HeroDataRecord::CostUpgrade& cost, const Purse& purse);
// The checks of an unlock with gems (no story requirement) or with cards.
ShopRefusal CheckUnlock(const HeroDataRecord& hero, CurrencyType with, const Purse& purse);
// Entry i of an authored list of picture names; "" when the list is short.
const std::string& PickName(const std::vector<std::string>& names, size_t i);

// Caption of a refusal's option button ("STORY MODE", ...).
const char* OptionCaption(ShopRefusal::Option o);

}  // namespace ink

#pragma once
// The daily systems' authored content: the gift calendar (one prize a game
// day, content/DataTable/DailyGiftCalendar) and the day's row of online
// prizes (content/DataTable/OnlinePrizes).
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

class Engine;

enum class GiftType : int32_t { COIN = 0, GEM = 1, COMMON_KEY = 2, EPIC_KEY = 3, HERO_0 = 4, RANDOM_HERO = 5 };

struct DailyItem {
  GiftType typeItem = GiftType::COIN;
  int32_t value = 0;
  void Reflect(FieldVisitor& v) {
    v("typeItem", typeItem);
    v("value", value);
  }
};

struct GiftCalendar {
  static constexpr const char* kAssetPath = "DataTable/DailyGiftCalendar";
  std::vector<DailyItem> dailyItems;
  void Reflect(FieldVisitor& v) { v("dailyItems", dailyItems); }
};

struct OnlinePrize {
  CurrencyType currencyType = CurrencyType::GOLD;
  int32_t baseValue = 0;
  void Reflect(FieldVisitor& v) {
    v("currencyType", currencyType);
    v("baseValue", baseValue);
  }
};

struct OnlinePrizes {
  static constexpr const char* kAssetPath = "DataTable/OnlinePrizes";
  std::vector<OnlinePrize> itemOnlineRewards;
  void Reflect(FieldVisitor& v) { v("itemOnlineRewards", itemOnlineRewards); }
};

// Read from the engine's content (cached per engine); empty, after an error naming the file, when unreadable.
const GiftCalendar& LoadGiftCalendar(Engine& engine);
const OnlinePrizes& LoadOnlinePrizes(Engine& engine);

}  // namespace ink

INK_ENUM_NAMES(ink::GiftType, {ink::GiftType::COIN, "COIN"}, {ink::GiftType::GEM, "GEM"},
               {ink::GiftType::COMMON_KEY, "COMMON_KEY"}, {ink::GiftType::EPIC_KEY, "EPIC_KEY"},
               {ink::GiftType::HERO_0, "HERO_0"}, {ink::GiftType::RANDOM_HERO, "RANDOM_HERO"})

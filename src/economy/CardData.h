#pragma once
// One prize of a multi-card reward (chests, the ten casino draws) and the list
// the reward popup presents. A reward is credited when it is paid for, as one
// stored step with the price; the popup only reveals what is already owned.
#include <string>
#include <vector>

#include "ui/BaseDialog.h"

namespace ink {

enum class ItemType { COIN = 0, GEM = 1, HERO = 2, EPIC_KEY = 3, COMMON_KEY = 4 };
const char* ItemTypeName(ItemType t);  // "COIN", "GEM", "HERO", "EPIC_KEY", "COMMON_KEY"
// The caption of a currency card: "COIN", "GEM", "EPIC KEY", "COMMON KEY" ("" for HERO).
const char* ItemCaption(ItemType t);

struct CardData {
  int ID = 0;     // hero index for HERO, unused otherwise
  int value = 0;  // cards, coins, gems or keys
  ItemType itemType = ItemType::HERO;

  // A card-reward hero with 2..4 cards; the very first one ever made is hero 0
  // (the stored flag "firtchest").
  static CardData Default();
  // The same with the given number of cards.
  static CardData WithValue(int v);
  // Exactly that hero and number (no draw, no first-card rule).
  static CardData Hero(int id, int v);

  void OnSetCoinValue(int v) { Set(ItemType::COIN, v); }
  void OnSetGemValue(int v) { Set(ItemType::GEM, v); }
  void OnSetEpicKeyValue(int v) { Set(ItemType::EPIC_KEY, v); }
  void OnSetCommonKeyValue(int v) { Set(ItemType::COMMON_KEY, v); }

  static constexpr const char* kFirstChestKey = "firtchest";

 private:
  void Set(ItemType t, int v) {
    itemType = t;
    value = v;
  }
};

struct RewardParams : DialogParams {
  std::vector<CardData> listData;

  // The epic chest: five card-reward heroes of 4..7 cards each.
  static std::shared_ptr<RewardParams> OnGetEpicData();
  // The common chest: three card-reward heroes of 2..4 cards each.
  static std::shared_ptr<RewardParams> OnGecCommonData();

  // Credits every card of the list to the player (the caller batches it with the price).
  void Credit(const std::string& location) const;
};

// Credits one card.
void CreditCard(const CardData& card, const std::string& location);

}  // namespace ink

/*
 * Builds reward cards and credits them to the player. The chest builders fill a list through the
 * random factories, Credit hands each card of a list to CreditCard, and CreditCard picks the
 * DataManager call by item type. Default and WithValue share one stored flag, so making a random
 * card can change the saved settings.
 */
#include "economy/CardData.h"

#include "battle/GameManager.h"
#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/settings/SettingsStore.h"

namespace ink {

const char* ItemTypeName(ItemType t) {
  switch (t) {
    case ItemType::COIN: return "COIN";
    case ItemType::GEM: return "GEM";
    case ItemType::HERO: return "HERO";
    case ItemType::EPIC_KEY: return "EPIC_KEY";
    case ItemType::COMMON_KEY: return "COMMON_KEY";
  }
  return "?";
}

const char* ItemCaption(ItemType t) {
  switch (t) {
    case ItemType::COIN: return "COIN";
    case ItemType::GEM: return "GEM";
    case ItemType::EPIC_KEY: return "EPIC KEY";
    case ItemType::COMMON_KEY: return "COMMON KEY";
    case ItemType::HERO: break;
  }
  return "";
}

// Range leaves out its upper end, so (2, 5) gives 2, 3 or 4 cards.
CardData CardData::Default() { return WithValue(Engine::Get().random().Range(2, 5)); }

CardData CardData::WithValue(int v) {
  CardData c;
  c.value = v;
  SettingsStore& s = Settings();
  if (s.GetInt(kFirstChestKey, 0) == 0) {
    c.ID = 0;
    s.SetInt(kFirstChestKey, 1);
  } else {
    // From the second card on the GameManager picks the hero; without one the card falls back to
    // hero 0.
    c.ID = GameManager::Exists() ? GameManager::I()->RandomHero() : 0;
  }
  return c;
}

CardData CardData::Hero(int id, int v) {
  CardData c;
  c.ID = id;
  c.value = v;
  return c;
}

std::shared_ptr<RewardParams> RewardParams::OnGetEpicData() {
  auto p = std::make_shared<RewardParams>();
  for (int i = 0; i < 5; ++i) p->listData.push_back(CardData::WithValue(Engine::Get().random().Range(4, 8)));
  return p;
}

std::shared_ptr<RewardParams> RewardParams::OnGecCommonData() {
  auto p = std::make_shared<RewardParams>();
  for (int i = 0; i < 3; ++i) p->listData.push_back(CardData::Default());
  return p;
}

void RewardParams::Credit(const std::string& location) const {
  for (const CardData& c : listData) CreditCard(c, location);
}

void CreditCard(const CardData& card, const std::string& location) {
  // An amount of zero or less adds nothing, and neither does a call made while no DataManager
  // exists.
  if (card.value <= 0 || !DataManager::Exists()) return;
  DataManager* dm = DataManager::I();
  switch (card.itemType) {
    case ItemType::COIN: dm->AddGold(card.value, location); break;
    case ItemType::GEM: dm->AddDiamond(card.value, location); break;
    // HERO is the one type whose ID matters here; the others are plain amounts.
    case ItemType::HERO: dm->AddFragment(card.ID, card.value, location); break;
    case ItemType::EPIC_KEY: dm->AddEpicKey(card.value, location); break;
    case ItemType::COMMON_KEY: dm->AddCommonKey(card.value, location); break;
  }
}

}  // namespace ink

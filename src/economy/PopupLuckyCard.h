#pragma once
// The lucky cards offered after a story fight: face-down cards of coins, gems
// and one hero's cards. The first pick of each offer is free; every other
// card opens after a rewarded video. Each prize is paid through the prize
// dialog, which credits it as it shows.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
class PopupLuckyCard;

// One face of a lucky card: the amount and its picture.
struct CardItemCurrency {
  ui::Text* txtValue = nullptr;
  ui::Image* imgIcon = nullptr;
  GameObject* obj = nullptr;
};

class LuckyCardItem : public Component {
 public:
  enum class STATE { LOCKED = 0, LOCKED_VIDEO = 1, UNLOCKED = 2 };

  PopupLuckyCard* popupParent = nullptr;
  int ID = 0;
  ui::Image* imgBackground = nullptr;
  std::array<std::string, 2> spriteBG{"card_bg2_D_locked", "card_bg2_L"};  // closed, opened
  GameObject* imgTicks = nullptr;
  ui::Button* btnVideoAds = nullptr;
  ui::Button* btnMain = nullptr;
  std::array<CardItemCurrency, 2> typeReward{};  // 0: coins and gems, 1: hero cards
  GameObject* objLock = nullptr;
  STATE state = STATE::LOCKED;
  int value = 0;
  int IDHero = 0;
  CurrencyType currency = CurrencyType::GOLD;
  std::string spriteCoin = "coin", spriteGem = "gem";

  void Awake() override;
  void OnOpenCard();
  void OnRefreshUI();
  void Deal(CurrencyType c, int amount, int hero);

 private:
  void Bind();
  void Open();
  bool bound_ = false;
  bool videoRunning_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class PopupLuckyCard : public Component {
 public:
  std::vector<LuckyCardItem*> cardItems;
  Event OnOpenCard;
  ui::Text* txtNote = nullptr;
  ui::Button* btnClose = nullptr;
  Transform* tfGem = nullptr;
  Transform* tfCoin = nullptr;
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Deals new cards: one hero card at a random place, coins or gems elsewhere.
  void OnShow();
  void OnOpenCardEvent();
  void Close();

 private:
  void Bind();
  void ShowBalances();
  bool bound_ = false;
  Event::Token itemToken_ = 0, openToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink

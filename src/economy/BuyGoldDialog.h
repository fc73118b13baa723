#pragma once
// The prize dialog: shows one prize, credits it at once (coins and gems fly
// into their counters), and offers one rewarded video that multiplies it —
// by two, or by three from the sixth offer made since a multiplier video was
// last watched. Widgets are bound by node name (the field names below).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
namespace skel {
class SkeletonAnimation;
}

struct BuyGoldDialogParams : DialogParams {
  int gold = 0;
  bool isX2 = false;
  std::string location;
  Transform* tfCoin = nullptr;  // where the coins fly; the claim button when empty
};

struct GemDialogParams : DialogParams {
  int value = 0;
  bool isX2 = true;
  std::string location;
  Transform* tfGem = nullptr;
};

struct CommonKeyDialogParams : DialogParams {
  int value = 0;
  bool isX2 = true;
  std::string location;
};

struct EpicKeyDialogParams : DialogParams {
  int value = 0;
  bool isX2 = true;
  std::string location;
};

struct HeroFragmentDialogParams : DialogParams {
  int value = 0;
  int id = 0;  // hero index
  bool isX2 = true;
  std::string location;
};

class BuyGoldDialog : public BaseDialog {
 public:
  enum class TypeItem { COIN = 0, GEM = 1, HERO = 2, COMMON_KEY = 3, EPIC_KEY = 4 };
  static const char* TypeItemName(TypeItem t);
  // The card's loops, by the reward card's animation names.
  static constexpr const char* kOpenShowCoin = "OPEN_SHOW_COIN";
  static constexpr const char* kOpenShow = "OPEN_SHOW";
  static constexpr float kExitDelay = 2.0f;

  // Offers of the multiplier since a multiplier video was last watched, the one on screen
  // included; kept for the run (per engine), not saved.
  static int& BuyGoldDialogCounter();

  skel::SkeletonAnimation* card = nullptr;
  std::vector<Color> skinsRank;  // card frame colour per rank, D..Z
  ui::Image* imgCardFrame = nullptr;
  ui::Text* txtValue = nullptr;
  ui::Image* imgMoney = nullptr;
  std::vector<std::string> spritesMoney{"coin", "gem", "common_key", "epic_key"};
  GameObject* objGroupCoin = nullptr;
  GameObject* objCardHero = nullptr;
  ui::Image* imgIconHero = nullptr;
  ui::Image* imgProgress = nullptr;
  ui::Text* txtPogress = nullptr;
  std::vector<std::string> spritesProgress{"bar_fill_gold", "bar_fill_ki"};
  GameObject* objProgress = nullptr;
  GameObject* objArrow = nullptr;
  ui::Button* btnExit = nullptr;
  ui::Button* btnVideo = nullptr;
  ui::Button* btnClaim = nullptr;
  ui::Text* txtX2 = nullptr;

  int value = 0;
  int ID = 0;
  Vector3 vtFxTo{};
  TypeItem typeItem = TypeItem::COIN;
  std::string location = "BuyGoldDialog";
  bool isX2 = false;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void WalkIn() override;
  void WalkOut() override;

  void OnOK();
  void OnClaim();
  void OnX2Rward();
  // What the label shows and the video would multiply by now.
  int Multiplier() const { return BuyGoldDialogCounter() > 5 ? 3 : 2; }

 private:
  void SetupCurrency(TypeItem type, int amount, bool x2, const std::string& where, Transform* target);
  void ShowProgress();
  struct Prize {
    TypeItem type = TypeItem::COIN;
    int id = 0;
    std::string location;
    Vector3 from{}, to{};
  };
  Prize CurrentPrize() const;
  // Pays amount more of the prize (coins and gems fly, the rest is added at once).
  static void Pay(const Prize& prize, int amount);
  Sequence ShowExitLater();
  bool credited_ = false;
  bool videoRunning_ = false;
  int showing_ = 0;  // counts showings, so a late video answer finds out whether its showing is still up
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ink

#pragma once
// The large card of the reward popup: it drops in face down, turns over (the
// animation's "footstep" event) and shows what it holds — a hero's portrait,
// name and card progress, or a currency and its amount. It credits nothing:
// rewards are owned from the moment they were paid for.
#include <functional>
#include <string>
#include <vector>

#include "economy/CardData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {
namespace ui {
class Image;
class Text;
}  // namespace ui
namespace skel {
class SkeletonAnimation;
}

class CardItem : public Component {
 public:
  enum class AnimationName {
    IDLE = 0,
    OPEN = 1,
    OPEN_COIN = 2,
    OPEN_END = 3,
    OPEN_SL = 4,
    OPEN_SHOW = 5,
    OPEN_SHOW_COIN = 6
  };
  static const char* AnimName(AnimationName a);

  skel::SkeletonAnimation* anim = nullptr;
  // Face colour per hero rank (D..Z), then two for currency cards (coins and
  // common keys, gems and epic keys).
  std::vector<Color> skinsRank;
  ui::Image* imgFace = nullptr;
  ui::Text* txtName = nullptr;
  ui::Text* txtAddValue = nullptr;
  ui::Image* imgIcon = nullptr;
  ui::Image* imgCoin = nullptr;
  std::string spriteCoin = "coin", spriteGem = "gem", spriteEpicKey = "epic_key", spriteCommonKey = "common_key";
  ui::Image* imgProgress = nullptr;
  ui::Text* txtPogress = nullptr;
  std::vector<std::string> spritesProgress{"bar_fill_gold", "bar_fill_ki"};
  GameObject* objProgress = nullptr;
  GameObject* objArrow = nullptr;
  GameObject* objCoin = nullptr;
  GameObject* objHero = nullptr;
  GameObject* objContent = nullptr;
  std::string open_card = "footstep";

  std::function<void()> OnShowComplete;
  bool isShow = false;  // from the start of the opening until the reveal
  ItemType itemType = ItemType::HERO;
  int IDHero = 0;
  int addValue = 0;
  int oldValue = 0;  // the hero's cards before this one

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  // Starts one card; before = the hero's cards before this card (hero cards only).
  void OnShow(ItemType type, int idHero, int value, int before);
  // Reveals at once (the animation's event does it; also when the animation is missing).
  void Reveal();
  // What the progress shows for a hero card: total and needed.
  static std::pair<int, int> Progress(int idHero, int before, int value);

 private:
  void Bind();
  int eventListener_ = 0;
  bool bound_ = false;
};

}  // namespace ink

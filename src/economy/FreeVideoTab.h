#pragma once
// The coin and gem panels of the shop popup: each offers a free prize for a
// rewarded video, then rests for its timer (three hours). Widgets are bound by
// node name: btnFreeCoinVideo / btnFreeGemVideo, img_bg_btnFreeVideo,
// txt_btnFreeVideo, objDongHo2 (the clock icon), objVideoIcon, txtFreeAmount, tfCoin / tfGem.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
class RewardSchedule;

class FreeVideoTab : public Component {
 public:
  ui::Button* btnFreeVideo = nullptr;
  ui::Image* img_bg_btnFreeVideo = nullptr;
  std::string sprite_bg_normal = "button_secondary";
  std::string sprite_bg_hightlight = "button_green";
  ui::Text* txt_btnFreeVideo = nullptr;
  ui::Text* txtFreeAmount = nullptr;
  GameObject* objDongHo2 = nullptr;
  GameObject* objVideoIcon = nullptr;  // in the clock's place while the offer can be collected

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 protected:
  virtual const char* ButtonNode() const = 0;
  virtual const char* Operation() const = 0;  // what a script taps the button by
  virtual RewardSchedule& schedule() const = 0;
  virtual int Amount() const = 0;
  // Watches the video (placement) and, when it is finished, pays and restarts the timer.
  void OnFreeVideo(const char* placement);
  virtual void ShowPrize() = 0;
  virtual void OnTap() = 0;

 private:
  bool videoRunning_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class TabCoins : public FreeVideoTab {
 public:
  int FreeCoinVideo = 1000;
  Transform* tfCoin = nullptr;
  void Awake() override;
  void OnEnable() override;
  void OnFreeCoinVideo() { OnFreeVideo("IAPCoin"); }

 protected:
  const char* ButtonNode() const override { return "btnFreeCoinVideo"; }
  const char* Operation() const override { return "OnFreeCoinVideo"; }
  RewardSchedule& schedule() const override;
  int Amount() const override { return FreeCoinVideo; }
  void ShowPrize() override;
  void OnTap() override { OnFreeCoinVideo(); }
};

class TabGems : public FreeVideoTab {
 public:
  static constexpr int kFreeGems = 25;
  Transform* tfGem = nullptr;
  void Awake() override;
  void OnFreeGemVideo() { OnFreeVideo("IAPGem"); }

 protected:
  const char* ButtonNode() const override { return "btnFreeGemVideo"; }
  const char* Operation() const override { return "OnFreeGemVideo"; }
  RewardSchedule& schedule() const override;
  int Amount() const override { return kFreeGems; }
  void ShowPrize() override;
  void OnTap() override { OnFreeGemVideo(); }
};

}  // namespace ink

#pragma once
// What a simulated advert looks like: a full-screen rewarded video with a
// countdown on real time and a close button, an interstitial with a close
// button, and a banner strip at the top. Built from the UI templates
// "UI/Ads/AdRewardedVideo", "UI/Ads/AdInterstitial" and "UI/Ads/AdBanner"
// on a canvas above everything else, kept across scene loads. The close
// button answers the mouse and touch; Esc / Enter / Space and the pad's A / B
// press it too.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace ink::ui {
class Button;
class Image;
class Text;
}  // namespace ink::ui

namespace ink::ads {

class SimulatedAdNetwork;
enum class AdKind;

class AdOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 32000;  // above views, dialogs and loading covers
  static constexpr const char* kVideoTemplate = "UI/Ads/AdRewardedVideo";
  static constexpr const char* kInterstitialTemplate = "UI/Ads/AdInterstitial";
  static constexpr const char* kBannerTemplate = "UI/Ads/AdBanner";

  void Bind(SimulatedAdNetwork* network) { network_ = network; }
  // Builds the three templates (hidden); false when one is missing or broken (logged).
  bool Build();

  // Full-screen adverts. autoCloseAfter >= 0 closes it by itself after that many real seconds.
  void ShowVideo(float seconds, float autoCloseAfter);
  void ShowInterstitial(float autoCloseAfter);
  void ShowBanner(bool shown);
  // What the close button does.
  void Close();

  bool fullScreenShown() const { return kind_ >= 0; }
  bool bannerShown() const;
  // Real seconds left before the video's reward (0 once earned).
  float timeLeft() const { return timeLeft_; }
  bool rewardEarned() const { return earned_; }
  GameObject* videoRoot() const { return video_; }
  GameObject* interstitialRoot() const { return inter_; }
  GameObject* bannerRoot() const { return banner_; }
  ui::Button* closeButton() const;

  void Update() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void HandleKeys();

  SimulatedAdNetwork* network_ = nullptr;
  GameObject* video_ = nullptr;
  GameObject* inter_ = nullptr;
  GameObject* banner_ = nullptr;
  ui::Text* countdownText_ = nullptr;
  ui::Text* noteText_ = nullptr;
  ui::Image* ring_ = nullptr;
  ui::Image* progress_ = nullptr;
  ui::Button* videoClose_ = nullptr;
  ui::Button* interClose_ = nullptr;
  int kind_ = -1;  // AdKind shown full screen, -1 none
  float length_ = 0, timeLeft_ = 0, autoClose_ = -1, shownFor_ = 0;
  bool earned_ = false;
  int64_t shownFrame_ = -1;
  int shownSecond_ = -1;
  int keyHook_ = 0;
};

}  // namespace ink::ads

#pragma once
// Rewarded videos and interstitials behind four game-level calls, one result
// per request. Only `Finished` pays: the caller grants its reward in the
// callback when the result is Finished; an interstitial step always goes on
// in its callback, whatever the result.
//
//   AdsController::Instance()->ShowRewardedVideoAd("Casino", [](ShowResult r) {
//     if (r == ShowResult::Finished) Pay();
//   });
//   AdsController::Instance()->ShowInterstitialAd([](ShowResult) { GoOn(); });
//
// While an advert covers the game the time scale is held at 0, and restored
// to what it was before once the advert has gone; callbacks run 0.1 s (real
// time) after that, on the main loop. The controller lives for the whole run.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Sequence.h"

namespace ink {

namespace ads {
class AdService;
enum class AdKind;
}  // namespace ads

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ShowResultName(ShowResult r);

// The service's identifiers of the three ad slots.
struct AdUnitIds {
  std::string bannerAdUnit = "inkstrike-desktop-banner";
  std::string interstitialAdUnit = "inkstrike-desktop-interstitial";
  std::string rewardedAdUnit = "inkstrike-desktop-rewarded";
};

class AdsController : public Component {
 public:
  using Callback = std::function<void(ShowResult)>;

  // Finds the run's controller, or creates it (it then preloads what it uses).
  static AdsController* Instance();
  static bool Exists();

  bool useBanner = true;
  bool useInterstital = true;
  bool useRewarded = true;
  int retryLoad = 2;  // consecutive failed loads of one kind retried before it stops asking
  AdUnitIds AdsUnit;
  AdUnitIds AdsUnitIOS;
  bool userConsent = true;

  bool isBannerAdLoaded = false;
  bool isInterstitialAdLoading = false;
  bool isRewardedAdsLoaded = false;
  bool isRewardedAdLoading = false;
  int tryLoadBannerCount = 0;
  int tryLoadVideoCount = 0;
  int tryLoadInterstitialCount = 0;
  Callback rewardedAdsCallback;
  Callback interstitialAdsCallback;
  bool isAdRewarded = false;
  float lastTimeShowInter = 0;  // game seconds before the next interstitial may show

  // Raised for every finished rewarded video, after the video is counted and
  // before the caller's callback (achievement and daily-task screens listen).
  Event OnVideoFinished;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Asking for an advert is the player's request: it clears the failure count
  // of that kind, so a slot that stopped retrying tries again.
  void ShowRewardedVideoAd(const std::string& location, Callback callback);
  void ShowInterstitialAd(Callback callback);
  bool IsRewardedAdsLoaded() const;
  void OnResetTimeInter();
  void ShowBanerAd();
  void HideBannerAd();
  bool IsInitInterstitial() const;
  void ManualResetTryLoadCount();

  // An advert covers the game (menus and the fight should ignore input meanwhile).
  bool isShowingAd() const { return showing_ != 0; }
  // Finished rewarded videos in this run.
  int videosFinished() const { return videosFinished_; }
  // Without a service (--ads none) every request answers Finished at once and nothing shows.
  bool hasService() const { return service_ != nullptr; }
  ads::AdService* service() const { return service_; }

  void RequestRewardBasedVideo();
  void RequestInterstitial();
  void RequestBanner();

 private:
  void Subscribe();
  void Freeze();
  void Unfreeze();
  Sequence RewardedCompletion();
  Sequence InterstitialCompletion();

  ads::AdService* service_ = nullptr;
  int showing_ = 0;  // adverts covering the game (0 or 1)
  float timeScaleBefore_ = 1;
  bool bannerShown_ = false;
  int videosFinished_ = 0;
  int holdHook_ = 0;
};

}  // namespace ink

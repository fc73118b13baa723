/*
 * Runs three advert slots on top of the ad service. Requests load a slot, the service's events
 * update its flags and failure counts, and the Show calls freeze the game and park the caller's
 * callback in a member. When the advert closes, the event handler unfreezes the game and starts a
 * completion sequence, which takes the callback out, answers it and loads the next advert. A
 * parked callback also marks its slot as busy. Without a service, Show requests for videos and
 * interstitials are answered at once and the loading calls do nothing.
 */
#include "services/AdsController.h"

#include <typeindex>

#include "battle/GameManager.h"
#include "data/ConfigRecords.h"
#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/services/AdService.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfig.h"

namespace ink {

REGISTER_COMPONENT(AdsController);

namespace {
constexpr float kCompletionDelay = 0.1f;  // real seconds between an advert closing and its answer
}

const char* ShowResultName(ShowResult r) {
  switch (r) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "?";
}

AdsController* AdsController::Instance() {
  Engine& e = Engine::Get();
  const std::type_index key(typeid(AdsController));
  // The slot caches the lookup; after a miss, a controller already in the scene is adopted before
  // a new one is created.
  if (auto* c = e.SingletonSlot(key)) return static_cast<AdsController*>(c);
  AdsController* found = e.FindObjectOfType<AdsController>(true);
  if (!found) found = e.CreateObject("AdsController")->AddComponent<AdsController>();
  e.SetSingletonSlot(key, found);  // the engine forgets it when the component goes
  return found;
}

// Unlike Instance, this creates nothing, and it answers false when there is no engine.
bool AdsController::Exists() {
  Engine* e = Engine::Current();
  return e && (e->SingletonSlot(std::type_index(typeid(AdsController))) ||
               e->FindObjectOfType<AdsController>(true) != nullptr);
}

void AdsController::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  // Last in the frame, so whatever else set the time scale meanwhile, the next frame runs at 0.
  holdHook_ = engine().AddHook(FramePhase::EndOfFrame, [this] {
    if (showing_) engine().time().timeScale = 0;
  });
  service_ = engine().FindService<ads::AdService>();
  if (!service_) {
    log::Info("ads: no ad service; every advert request answers Finished at once");
    return;
  }
  // Handlers go in before the first request, so no load event is missed.
  Subscribe();
  if (useBanner) RequestBanner();
  if (useInterstital) RequestInterstitial();
  if (useRewarded) RequestRewardBasedVideo();
}

void AdsController::Start() {
  // Turned away by the loading flag while the request from Awake is still pending.
  if (service_ && useRewarded) RequestRewardBasedVideo();
}

void AdsController::OnDestroy() {
  if (holdHook_) engine().RemoveHook(holdHook_);
  holdHook_ = 0;
  // The handlers capture this component, so they are cleared before it goes; the service may
  // outlive it.
  if (service_) service_->SetEvents({});
  // Destroyed in the middle of an advert, the controller must give the time scale back, or the
  // game would stay at 0.
  if (showing_) Unfreeze();
  service_ = nullptr;
}

void AdsController::Subscribe() {
  ads::AdEvents ev;
  ev.loaded = [this](ads::AdKind k) {
    switch (k) {
      case ads::AdKind::Banner:
        isBannerAdLoaded = true;
        // A success clears the count, so only failures in a row use up the retries.
        tryLoadBannerCount = 0;
        // Covers a banner asked for before it had loaded: ShowBanerAd leaves bannerShown_ set and
        // the banner appears here.
        if (bannerShown_) service_->Show(ads::AdKind::Banner);
        break;
      case ads::AdKind::Interstitial:
        isInterstitialAdLoading = false;
        tryLoadInterstitialCount = 0;
        break;
      case ads::AdKind::Rewarded:
        tryLoadVideoCount = 0;
        isRewardedAdsLoaded = true;
        isRewardedAdLoading = false;
        break;
    }
    log::Debug("ads: {} loaded", ads::AdKindName(k));
  };
  ev.failedToLoad = [this](ads::AdKind k, const std::string& error) {
    log::Info("ads: {} failed to load: {}", ads::AdKindName(k), error);
    switch (k) {
      case ads::AdKind::Banner:
        // Count first, then ask again: the request checks the count. With retryLoad at 2, failures
        // one and two lead to new loads, and the third makes the count 3, which the request
        // refuses.
        tryLoadBannerCount += 1;
        RequestBanner();
        break;
      case ads::AdKind::Interstitial:
        isInterstitialAdLoading = false;
        tryLoadInterstitialCount += 1;
        RequestInterstitial();
        break;
      case ads::AdKind::Rewarded:
        isRewardedAdsLoaded = false;
        isRewardedAdLoading = false;
        tryLoadVideoCount += 1;
        RequestRewardBasedVideo();
        break;
    }
  };
  ev.opening = [](ads::AdKind k) { log::Debug("ads: {} opening", ads::AdKindName(k)); };
  // Only noted here; the reward is answered after the advert closes, in RewardedCompletion.
  ev.rewarded = [this](ads::AdKind) { isAdRewarded = true; };
  ev.closed = [this](ads::AdKind k) {
    switch (k) {
      case ads::AdKind::Banner: RequestBanner(); break;
      case ads::AdKind::Interstitial:
        Unfreeze();
        // The game runs again at once, but the callback stays parked during the delay, so another
        // interstitial is refused until this one has been answered.
        StartSequence(InterstitialCompletion());
        break;
      case ads::AdKind::Rewarded:
        Unfreeze();
        StartSequence(RewardedCompletion());
        break;
    }
  };
  ev.leftApplication = [](ads::AdKind k) { log::Debug("ads: {} left the application", ads::AdKindName(k)); };
  service_->SetEvents(std::move(ev));
}

void AdsController::Update() {
  if (lastTimeShowInter > 0) lastTimeShowInter -= engine().time().deltaTime;  // game time: stands still while paused
}

void AdsController::Freeze() {
  // Saved only on the first freeze; saving again while showing would record the held 0 and
  // Unfreeze would then leave the game stopped.
  if (!showing_) timeScaleBefore_ = engine().time().timeScale;
  showing_ = 1;
  engine().time().timeScale = 0;
}

void AdsController::Unfreeze() {
  // Without this check, an extra call would write an old saved scale over the current one.
  if (!showing_) return;
  showing_ = 0;
  engine().time().timeScale = timeScaleBefore_;  // what it was, not 1: a paused fight stays paused
}

// ------------------------------------------------------------------ loading

void AdsController::RequestRewardBasedVideo() {
  if (!service_ || isRewardedAdLoading || tryLoadVideoCount > retryLoad) return;
  if (service_->IsShowing(ads::AdKind::Rewarded)) return;
  log::Debug("RequestRewardBasedVideo");
  // Both flags are set before Load, so an event raised during that call is not overwritten
  // afterwards.
  isRewardedAdsLoaded = false;
  isRewardedAdLoading = true;
  service_->Load(ads::AdKind::Rewarded, AdsUnit.rewardedAdUnit, {});
}

void AdsController::RequestInterstitial() {
  if (!service_ || isInterstitialAdLoading || tryLoadInterstitialCount > retryLoad) return;
  if (service_->IsShowing(ads::AdKind::Interstitial)) return;
  log::Debug("RequestInterstitial");
  isInterstitialAdLoading = true;
  // The previous interstitial is dropped before its replacement is loaded, which is why
  // ShowInterstitialAd asks for a new one only when none is loaded.
  service_->Destroy(ads::AdKind::Interstitial);
  service_->Load(ads::AdKind::Interstitial, AdsUnit.interstitialAdUnit, {});
}

void AdsController::RequestBanner() {
  if (!service_ || tryLoadBannerCount > retryLoad) return;
  log::Debug("RequestBanner");
  isBannerAdLoaded = false;
  service_->Destroy(ads::AdKind::Banner);
  ads::AdRequest request;
  // Of the three kinds, only the banner request carries the player's consent choice.
  request.nonPersonalised = !userConsent;
  service_->Load(ads::AdKind::Banner, AdsUnit.bannerAdUnit, request);
}

void AdsController::ManualResetTryLoadCount() {
  tryLoadBannerCount = 0;
  tryLoadVideoCount = 0;
  tryLoadInterstitialCount = 0;
}

// ------------------------------------------------------------------ showing

void AdsController::ShowRewardedVideoAd(const std::string& location, Callback callback) {
  if (!service_) {
    if (callback) callback(ShowResult::Finished);
    return;
  }
  // Logged before the readiness check, so the event counts requests and not videos shown.
  AnalyticsManager::instance().videoAds(location);
  isAdRewarded = false;
  // One advert at a time; a second request while one shows or answers is refused.
  if (!showing_ && !rewardedAdsCallback && IsRewardedAdsLoaded()) {
    rewardedAdsCallback = std::move(callback);
    // Callback and freeze are in place before Show, so an event raised during that call finds them
    // ready.
    Freeze();
    if (service_->Show(ads::AdKind::Rewarded)) {
      isRewardedAdsLoaded = false;
      log::Info("ads: rewarded video shown for \"{}\"", location);
      return;
    }
    Unfreeze();
    // The service refused to show: the callback is taken back so it can be answered below, and the
    // member is emptied, since a callback left there would block later requests.
    callback = std::move(rewardedAdsCallback);
    rewardedAdsCallback = nullptr;
  }
  // The player asked: a slot that gave up after its failures tries again.
  tryLoadVideoCount = 0;
  RequestRewardBasedVideo();
  log::Info("ads: no rewarded video ready for \"{}\"", location);
  // A refusal is answered before this call returns, while a shown video answers later from its
  // completion sequence. Callers must cope with both.
  if (callback) callback(ShowResult::Failed);
}

void AdsController::ShowInterstitialAd(Callback callback) {
  if (!service_) {
    if (callback) callback(ShowResult::Finished);
    return;
  }
  // Update counts this down in game time and it starts at 0, so the first interstitial is not held
  // back. If the remote value were 60, the next would be due after 60 game seconds; time spent
  // paused doesn't count.
  const bool due = lastTimeShowInter <= 0;
  // A player whose total level is still 0 gets no interstitials.
  const bool veteran = GameManager::I()->GetTotalLevel() > 0;
  if (!showing_ && !interstitialAdsCallback && IsInitInterstitial() && due && veteran) {
    HideBannerAd();
    OnResetTimeInter();
    interstitialAdsCallback = std::move(callback);
    Freeze();
    if (service_->Show(ads::AdKind::Interstitial)) {
      AnalyticsManager::instance().LogEvent("show_inter");
      log::Info("ads: interstitial shown");
      return;
    }
    Unfreeze();
    callback = std::move(interstitialAdsCallback);
    interstitialAdsCallback = nullptr;
  }
  // Turned away by the pacing or the level, a loaded interstitial is kept for the next break.
  if (!IsInitInterstitial()) {
    tryLoadInterstitialCount = 0;
    RequestInterstitial();
  }
  if (callback) callback(ShowResult::Failed);
}

bool AdsController::IsRewardedAdsLoaded() const {
  // The controller's own flag and the service must agree, since the flag alone could be out of
  // date.
  return service_ && isRewardedAdsLoaded && service_->IsLoaded(ads::AdKind::Rewarded);
}

bool AdsController::IsInitInterstitial() const { return service_ && service_->IsLoaded(ads::AdKind::Interstitial); }

void AdsController::OnResetTimeInter() {
  lastTimeShowInter = static_cast<float>(RemoteConfig::I().TimeShowInter());
}

void AdsController::ShowBanerAd() {
  if (!service_) return;
  bannerShown_ = true;
  // If nothing can be shown yet, a fresh load starts and the loaded handler shows the banner,
  // because bannerShown_ is already set.
  if (isBannerAdLoaded && service_->Show(ads::AdKind::Banner)) return;
  tryLoadBannerCount = 0;
  RequestBanner();
}

void AdsController::HideBannerAd() {
  if (!service_) return;
  bannerShown_ = false;
  service_->Hide(ads::AdKind::Banner);
  // Loads a replacement in advance; with bannerShown_ now false, it stays hidden when it arrives.
  RequestBanner();
}

// ------------------------------------------------------------------ answers

Sequence AdsController::RewardedCompletion() {
  co_await WaitRealSeconds{kCompletionDelay};
  // Moved out and cleared before it is called, so the callback may itself ask for another video
  // without being refused as busy.
  Callback cb = std::move(rewardedAdsCallback);
  rewardedAdsCallback = nullptr;
  // Read and reset together, so this reward can't carry over to the next video.
  const bool rewarded = isAdRewarded;
  isAdRewarded = false;
  isRewardedAdLoading = false;
  if (cb) {
    if (rewarded) {
      ++videosFinished_;
      // Counted in the save data the boot loaded; a run without it (a bare --fight) has nothing to count into.
      if (DataManager::Exists()) {
        DataManager* dm = DataManager::I();
        dm->AddAdReward();
        dm->UpdateDailyMission(static_cast<int>(DailyMissionType::VIDEOADS), 1);
      }
      OnVideoFinished.Invoke();
      log::Info("ads: rewarded video finished");
      cb(ShowResult::Finished);
    } else {
      log::Info("ads: rewarded video closed early: no reward");
      cb(ShowResult::Skipped);
    }
  }
  // Runs after the callback, so the next video starts loading once this one has been answered.
  RequestRewardBasedVideo();
}

Sequence AdsController::InterstitialCompletion() {
  co_await WaitRealSeconds{kCompletionDelay};
  Callback cb = std::move(interstitialAdsCallback);
  interstitialAdsCallback = nullptr;
  // A closed interstitial counts as Finished; there is no Skipped answer for this kind.
  if (cb) cb(ShowResult::Finished);
  // RequestInterstitial returns early while this flag is set, so it is cleared first.
  isInterstitialAdLoading = false;
  RequestInterstitial();
}

}  // namespace ink

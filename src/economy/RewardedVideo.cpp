#include "economy/RewardedVideo.h"

#include "platform/core/Log.h"

#if __has_include("services/AdsController.h")
#include "services/AdsController.h"
#define INKSTRIKE_HAS_ADS 1
#endif

namespace ink {

void WatchRewardedVideo(const std::string& placement, std::function<void(bool finished)> done) {
#ifdef INKSTRIKE_HAS_ADS
  AdsController::Instance()->ShowRewardedVideoAd(placement, [done = std::move(done)](ShowResult r) {
    if (done) done(r == ShowResult::Finished);
  });
#else
  // A build without the ad controller: the video counts as watched, as with no ad service.
  log::Info("rewarded video {}: no ad controller; answered as watched", placement);
  if (done) done(true);
#endif
}

}  // namespace ink

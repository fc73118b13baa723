/*
 * Reduces the ad service's result to yes or no: Finished gives true, and other results give false.
 */
#include "economy/RewardedVideo.h"

#include "services/AdsController.h"

namespace ink {

void WatchRewardedVideo(const std::string& placement, std::function<void(bool finished)> done) {
  AdsController::Instance()->ShowRewardedVideoAd(placement, [done = std::move(done)](ShowResult r) {
    if (done) done(r == ShowResult::Finished);
  });
}

}  // namespace ink

#pragma once
// One rewarded video for a prize: done(true) only when it was watched to the
// end (the only answer that pays), done(false) when it was skipped or failed.
#include <functional>
#include <string>

namespace ink {

void WatchRewardedVideo(const std::string& placement, std::function<void(bool finished)> done);

}  // namespace ink

/*
 * Answers advert loads after a set delay and shows loaded adverts on an overlay. Load picks the
 * result at once and stamps the kind's slot with an answer time; Tick, hooked into the PostUpdate
 * phase, delivers it as a loaded or failedToLoad event when that time comes. Show needs a loaded
 * slot, and a full-screen advert uses its load up, so the next one needs a new Load. The overlay
 * reports back through OverlayRewarded and OverlayClosed, which pass the news on as events.
 */
#include "platform/services/SimulatedAdNetwork.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdOverlay.h"
#include "platform/ui/UICanvas.h"

namespace ink::ads {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded video";
  }
  return "?";
}

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, SimulatedAdOptions options)
    : engine_(engine), options_(options), rng_(options.seed ^ 0xad5eedULL) {
  options_.fillRate = std::clamp(options_.fillRate, 0.0f, 1.0f);
  // Even with zero latency the answer comes from Tick, never from inside Load.
  options_.latencySeconds = std::max(options_.latencySeconds, 0.0f);
  hook_ = engine_.AddHook(FramePhase::PostUpdate, [this] { Tick(); });
}

// The hook captures a raw this, so it must go before the object does.
SimulatedAdNetwork::~SimulatedAdNetwork() {
  engine_.RemoveHook(hook_);
  if (overlay_) {
    overlay_->Bind(nullptr);
    GameObject* go = overlay_->gameObject();
    overlay_ = nullptr;
    engine_.DestroyImmediate(go);
  }
}

double SimulatedAdNetwork::Now() const { return engine_.time().unscaledTime; }

void SimulatedAdNetwork::Load(AdKind kind, const std::string& unitId, const AdRequest& request) {
  Slot& s = slot(kind);
  // A banner may be reloaded while it shows; a full-screen advert keeps its slot until it closes.
  if (s.showing && kind != AdKind::Banner) {
    log::Debug("ads: {} load ignored while one shows", AdKindName(kind));
    return;
  }
  ++s.requests;
  s.unit = unitId;
  s.nonPersonalised = request.nonPersonalised;
  s.loading = true;
  s.loaded = false;
  // A second Load before the answer restarts the wait: two quick calls count two requests but get
  // one answer.
  s.answerAt = Now() + options_.latencySeconds;
  switch (options_.forced) {
    case ForcedAnswer::Failed: s.willFill = false; break;
    case ForcedAnswer::Finished:
    case ForcedAnswer::Skipped: s.willFill = true; break;
    case ForcedAnswer::None: {
      std::uniform_real_distribution<float> draw(0.0f, 1.0f);
      // A full rate skips the draw; a rate of 0.25 fills about one load in four, and 0 fills none.
      s.willFill = options_.fillRate >= 1.0f || draw(rng_) < options_.fillRate;
      break;
    }
  }
}

void SimulatedAdNetwork::Tick() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.loading || Now() + 1e-9 < s.answerAt) continue;
    // Cleared before the event, so a handler can call Load for the same kind and its new request
    // survives.
    s.loading = false;
    const AdKind kind = static_cast<AdKind>(i);
    if (s.willFill) {
      s.loaded = true;
      if (events_.loaded) events_.loaded(kind);
    } else if (events_.failedToLoad) {
      events_.failedToLoad(kind, options_.forced == ForcedAnswer::Failed ? "failed (forced)" : "no fill");
    }
  }
}

AdOverlay& SimulatedAdNetwork::EnsureOverlay() {
  if (overlay_) return *overlay_;
  GameObject* go = engine_.CreateObject("[@AdOverlay]");
  engine_.DontDestroyOnLoad(go);
  auto* canvas = go->AddComponent<ui::UICanvas>();
  canvas->sortingOrder = AdOverlay::kSortingOrder;
  overlay_ = go->AddComponent<AdOverlay>();
  overlay_->Bind(this);
  overlay_->Build();
  return *overlay_;
}

bool SimulatedAdNetwork::Show(AdKind kind) {
  Slot& s = slot(kind);
  if (!s.loaded || (s.showing && kind != AdKind::Banner)) return false;
  AdOverlay& o = EnsureOverlay();
  // The slot check above covers one kind; this stops an interstitial opening over a rewarded
  // video.
  if (kind != AdKind::Banner && o.fullScreenShown()) return false;  // one full-screen advert at a time
  const bool forced = options_.forced == ForcedAnswer::Finished || options_.forced == ForcedAnswer::Skipped;
  switch (kind) {
    case AdKind::Banner:
      if (!o.bannerRoot()) return false;
      o.ShowBanner(true);
      s.showing = true;
      return true;
    case AdKind::Interstitial:
      if (!o.interstitialRoot()) return false;
      // The slot changes before the event, so a handler already sees the advert as showing and its
      // load as spent.
      s.loaded = false;
      s.showing = true;
      if (events_.opening) events_.opening(kind);
      o.ShowInterstitial(forced ? options_.forcedCloseSeconds : -1.0f);
      return true;
    case AdKind::Rewarded: {
      if (!o.videoRoot()) return false;
      s.loaded = false;
      s.showing = true;
      if (events_.opening) events_.opening(kind);
      if (events_.started) events_.started(kind);
      float autoClose = -1;
      // With the default 5 s video, Finished closes at 5.3 s, after the countdown, and Skipped at
      // 1 s. Half the video caps Skipped, so a 1 s video closes at 0.5 s.
      if (options_.forced == ForcedAnswer::Finished) autoClose = options_.videoSeconds + 0.3f;
      if (options_.forced == ForcedAnswer::Skipped) autoClose = std::min(options_.forcedCloseSeconds, options_.videoSeconds * 0.5f);
      o.ShowVideo(options_.videoSeconds, autoClose);
      return true;
    }
  }
  return false;
}

void SimulatedAdNetwork::Hide(AdKind kind) {
  if (kind != AdKind::Banner) return;
  // The loaded flag stays, so the banner can be shown again without another Load.
  slot(kind).showing = false;
  if (overlay_) overlay_->ShowBanner(false);
}

void SimulatedAdNetwork::Destroy(AdKind kind) {
  Slot& s = slot(kind);
  if (kind == AdKind::Banner && overlay_) overlay_->ShowBanner(false);
  if (s.showing && kind != AdKind::Banner) return;  // the shown advert closes first
  // Clearing loading also cancels a pending load: Tick passes the slot by and sends no event.
  s.loading = s.loaded = s.showing = false;
}

void SimulatedAdNetwork::OverlayRewarded() {
  if (events_.rewarded) events_.rewarded(AdKind::Rewarded);
}

void SimulatedAdNetwork::OverlayClosed(AdKind kind) {
  Slot& s = slot(kind);
  // A repeated close is ignored, so one showing gives one closed event.
  if (!s.showing) return;
  s.showing = false;
  if (events_.closed) events_.closed(kind);
}

}  // namespace ink::ads

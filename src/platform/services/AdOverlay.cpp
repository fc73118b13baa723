/*
 * Builds the advert panels from UI templates, shows them on request and reports what happens to
 * the ad network. Build has to come first, because a show call does nothing without its panel.
 * Showing a video or interstitial records it in kind_ and restarts the timing, Update then
 * advances that advert frame by frame, and Close ends it and tells the network. The close buttons,
 * the auto-close timer and the key hook lead to that same Close. The banner stays outside this
 * cycle and is simply switched on or off.
 */
#include "platform/services/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/input/InputEvents.h"
#include "platform/resources/ResourceStore.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"

namespace ink::ads {
bool AdOverlay::Build() {
  if (video_ && inter_ && banner_) return true;
  ResourceStore& store = engine().Service<ResourceStore>();
  bool ok = true;
  // A template that fails is logged and clears ok, but the remaining ones are still built, so one
  // broken advert does not take the others with it.
  auto make = [&](const char* path) -> GameObject* {
    AssetErrors errors;
    GameObject* go = store.InstantiateInactive(engine(), path, transform(), errors);
    if (!go) {
      log::Error("ads: the advert template {} cannot be built: {}", path, errors.Join("; "));
      ok = false;
    }
    return go;
  };
  if (!video_) video_ = make(kVideoTemplate);
  if (!inter_) inter_ = make(kInterstitialTemplate);
  if (!banner_) banner_ = make(kBannerTemplate);
  if (video_) {
    countdownText_ = ui_find::Get<ui::Text>(video_, "Countdown");
    noteText_ = ui_find::Get<ui::Text>(video_, "Note");
    ring_ = ui_find::Get<ui::Image>(video_, "CountdownRing");
    progress_ = ui_find::Get<ui::Image>(video_, "Progress");
    videoClose_ = ui_find::Get<ui::Button>(video_, "BtnClose");
    if (videoClose_) videoClose_->AddListener([this] { Close(); });
    else log::Error("ads: {} has no BtnClose button", kVideoTemplate);
  }
  if (inter_) {
    interClose_ = ui_find::Get<ui::Button>(inter_, "BtnClose");
    if (interClose_) interClose_->AddListener([this] { Close(); });
    else log::Error("ads: {} has no BtnClose button", kInterstitialTemplate);
  }
  // Keys are read before any game update, so a back press that closes an
  // advert does not also reach the screen below.
  input::Controls::Of(engine());
  keyHook_ = engine().AddHook(FramePhase::EarlyUpdate, [this] { HandleKeys(); });
  return ok;
}

void AdOverlay::OnDestroy() {
  // The hook's lambda captures this, so it has to be removed before the component is gone.
  if (keyHook_) engine().RemoveHook(keyHook_);
  keyHook_ = 0;
  if (network_) network_->OverlayGone();
  network_ = nullptr;
}

// Null when nothing is shown full screen, and also when the template had no BtnClose; HandleKeys
// then calls Close directly.
ui::Button* AdOverlay::closeButton() const {
  if (kind_ == static_cast<int>(AdKind::Rewarded)) return videoClose_;
  if (kind_ == static_cast<int>(AdKind::Interstitial)) return interClose_;
  return nullptr;
}

bool AdOverlay::bannerShown() const { return banner_ && banner_->activeSelf(); }

void AdOverlay::ShowVideo(float seconds, float autoCloseAfter) {
  if (!video_) return;
  kind_ = static_cast<int>(AdKind::Rewarded);
  // Refresh divides by length_, so a zero or negative duration is raised to 0.1 seconds.
  length_ = std::max(seconds, 0.1f);
  timeLeft_ = length_;
  autoClose_ = autoCloseAfter;
  shownFor_ = 0;
  earned_ = false;
  shownFrame_ = engine().time().frameCount;
  // No countdown value is negative, so -1 makes the Refresh below write the texts even if the last
  // video ended on the same number.
  shownSecond_ = -1;
  video_->SetActive(true);
  Refresh();
}

void AdOverlay::ShowInterstitial(float autoCloseAfter) {
  if (!inter_) return;
  kind_ = static_cast<int>(AdKind::Interstitial);
  autoClose_ = autoCloseAfter;
  shownFor_ = 0;
  shownFrame_ = engine().time().frameCount;
  inter_->SetActive(true);
}

void AdOverlay::ShowBanner(bool shown) {
  if (banner_) banner_->SetActive(shown);
}

void AdOverlay::Close() {
  if (kind_ < 0) return;
  const AdKind k = static_cast<AdKind>(kind_);
  // Cleared before the network hears of it, so its handler finds no full-screen advert and can
  // open another, and a repeated Close returns at the check above.
  kind_ = -1;
  if (k == AdKind::Rewarded && video_) video_->SetActive(false);
  if (k == AdKind::Interstitial && inter_) inter_->SetActive(false);
  if (network_) network_->OverlayClosed(k);
}

void AdOverlay::Update() {
  if (kind_ < 0) return;
  const float dt = engine().time().unscaledDeltaTime;  // adverts run while the game stands still
  shownFor_ += dt;
  if (kind_ == static_cast<int>(AdKind::Rewarded)) {
    timeLeft_ = std::max(0.0f, timeLeft_ - dt);
    // earned_ limits the reward to one report per showing, although timeLeft_ stays at 0 on later
    // frames.
    if (!earned_ && timeLeft_ <= 0) {
      earned_ = true;
      if (network_) network_->OverlayRewarded();
    }
    Refresh();
  }
  // The small slack absorbs rounding in the summed frame times. A limit of 0 closes on the first
  // Update, and a negative one leaves closing to the player.
  if (autoClose_ >= 0 && shownFor_ + 1e-4f >= autoClose_) Close();
}

void AdOverlay::Refresh() {
  if (kind_ != static_cast<int>(AdKind::Rewarded)) return;
  // With length_ 5 and 3.75 seconds left, the ring is filled to 0.75, the progress bar to 0.25,
  // and the text reads 4.
  const float left = timeLeft_ / length_;
  if (ring_) ring_->SetFill(left);
  if (progress_) progress_->SetFill(1 - left);
  // Rounding up keeps the number at 1 or more until the time has run out, so the change to 0 on
  // earning always gets past the check below and swaps in the reward note.
  const int second = earned_ ? 0 : static_cast<int>(std::ceil(timeLeft_));
  if (second == shownSecond_) return;  // texts change once a second
  shownSecond_ = second;
  if (countdownText_) countdownText_->SetText(earned_ ? "" : std::to_string(second));
  if (ring_) ring_->gameObject()->SetActive(!earned_);
  if (noteText_)
    noteText_->SetText(earned_ ? "<color=#FFC83D>Reward earned!</color> Close the video to collect it."
                               : "Watch to the end to earn your reward. Closing now earns nothing.");
}

void AdOverlay::HandleKeys() {
  if (kind_ < 0 || engine().time().frameCount <= shownFrame_) return;  // not the key that opened it
  auto& controls = input::Controls::Of(engine());
  bool press = controls.GetBackDown();
  if (press) controls.ConsumeBack();
  for (const input::Event& e : engine().Service<input::InputQueue>().events()) {
    if (e.type == input::EventType::KeyDown && !e.repeat &&
        (e.key == "return" || e.key == "keypad enter" || e.key == "space" || e.key == "escape"))
      press = true;
    if (e.type == input::EventType::PadButtonDown && (e.key == "a" || e.key == "b")) press = true;
  }
  if (!press) return;
  if (ui::Button* b = closeButton()) b->Click();
  else Close();
}

}  // namespace ink::ads

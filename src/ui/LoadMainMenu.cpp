/*
 * Covers the screen, loads a scene behind the cover and shows its progress. ShowBackground fades
 * in and then starts LoadSequence; HideBackground fades out. Both go through FadeTo, and shown_
 * stays true from the request to show until the fade-out has ended.
 */
#include "ui/LoadMainMenu.h"

#include <fmt/format.h>

#include "battle/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ink {

REGISTER_COMPONENT(LoadMainMenu);

namespace {
constexpr float kFade = 0.3f;
}

void LoadMainMenu::Reflect(FieldVisitor& v) {
  v.Ref("canv", canv);
  v.Ref("progressTx", progressTx);
  v.Ref("LoadingImage", LoadingImage);
  v.Ref("imgProgress", imgProgress);
}

void LoadMainMenu::Awake() {
  // Skipped if the cover was already asked for before Awake, which would otherwise blank it.
  if (!shown_) SetAlpha(0);
}

void LoadMainMenu::SetAlpha(float a) {
  if (canv) {
    canv->alpha = a;
    canv->blocksRaycasts = a > 0;
  }
  if (LoadingImage) LoadingImage->color.a = a;
}

void LoadMainMenu::FadeTo(float to, std::function<void()> done) {
  auto& tw = engine().Service<TweenManager>();
  if (LoadingImage) {
    // Ends a fade still running on the picture, so that two tweens do not pull its alpha in
    // different directions.
    tw.Kill(LoadingImage);
    tw.Fade(LoadingImage, &LoadingImage->color, to, kFade).SetRealTime();
  }
  if (!canv) {
    // With no canvas group to fade, the follow-up runs at once, so the scene still loads.
    if (done) done();
    return;
  }
  tw.Kill(canv);
  // Input is blocked during fades in both directions; HideBackground releases it at the end.
  canv->blocksRaycasts = true;
  // Real time: a cover fades whatever the game's time scale is.
  tw.Fade(canv, &canv->alpha, to, kFade).SetRealTime().OnComplete(std::move(done));
}

void LoadMainMenu::ShowBackground(int insceneIndex) {
  shown_ = true;
  percent_ = 0;
  if (progressTx) progressTx->SetText("0%");
  if (imgProgress) imgProgress->SetFill(0);
  log::Info("loading scene {} behind the cover", insceneIndex);
  // Loading waits for the full fade, so the scene change happens out of sight. A sequence left
  // from an earlier call is stopped first.
  FadeTo(1, [this, insceneIndex] {
    StopSequence(load_);
    load_ = StartSequence(LoadSequence(insceneIndex));
  });
}

Sequence LoadMainMenu::LoadSequence(int sceneIndex) {
  std::shared_ptr<AsyncOperation> op = engine().LoadSceneAsync(sceneIndex);
  percent_ = 0;
  for (;;) {
    // The cast drops the fraction: progress 0.999 shows as 99%, and only a full 1.0 ends the loop.
    percent_ = static_cast<int>(op->progress * 100);
    if (progressTx) progressTx->SetText(fmt::format("{0}%", percent_));
    if (imgProgress) imgProgress->SetFill(static_cast<float>(percent_) / 100.0f);
    // Waiting before the test leaves 100% on screen for a frame.
    co_await NextFrame{};
    if (percent_ >= 100) break;
  }
  // Other scenes must call HideBackground themselves, or the cover stays up.
  if (sceneIndex == SceneIndex::Tutorial) HideBackground();
}

void LoadMainMenu::HideBackground() {
  if (!shown_) return;
  FadeTo(0, [this] {
    shown_ = false;
    if (canv) canv->blocksRaycasts = false;
  });
}

}  // namespace ink

/*
 * Gives two shop tabs one shared flow: tap, watch a video, show the prize, restart the timer. The
 * base class binds the widgets, redraws them each frame from the timer and guards the video, while
 * TabCoins and TabGems supply the button name, timer, amount and prize dialog through virtual
 * methods. The timer restarts only after a finished video, so an abandoned one leaves the offer
 * open.
 */
#include "economy/FreeVideoTab.h"

#include "data/profile/CurrentUser.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "economy/RewardedVideo.h"
#include "services/AudioManager.h"
#include "platform/ui/UiFind.h"
#include "ui/DialogManager.h"

namespace ink {

REGISTER_COMPONENT(TabCoins);
REGISTER_COMPONENT(TabGems);

void FreeVideoTab::Reflect(FieldVisitor& v) {
  v("sprite_bg_normal", sprite_bg_normal, FieldOpt::Optional)("sprite_bg_hightlight", sprite_bg_hightlight,
                                                               FieldOpt::Optional);
}

void FreeVideoTab::Awake() {
  GameObject* root = gameObject();
  btnFreeVideo = ui_find::Get<ui::Button>(root, ButtonNode());
  img_bg_btnFreeVideo = ui_find::Get<ui::Image>(root, "img_bg_btnFreeVideo");
  txt_btnFreeVideo = ui_find::Get<ui::Text>(root, "txt_btnFreeVideo");
  txtFreeAmount = ui_find::Get<ui::Text>(root, "txtFreeAmount");
  objDongHo2 = ui_find::Node(root, "objDongHo2");
  objVideoIcon = ui_find::Node(root, "objVideoIcon");
  if (!btnFreeVideo) log::Error("{}: no button \"{}\" in its template", root->name(), ButtonNode());
  else {
    btnFreeVideo->action = Operation();
    btnFreeVideo->AddListener([this] { OnTap(); });
  }
}

void FreeVideoTab::Update() {
  const RewardSchedule& s = schedule();
  // Read once so that sprite, text and icons agree within the frame, even if the timer runs out
  // between them.
  const bool resting = s.IsCounDown();
  if (img_bg_btnFreeVideo) img_bg_btnFreeVideo->SetSprite(resting ? sprite_bg_normal : sprite_bg_hightlight);
  if (txt_btnFreeVideo) txt_btnFreeVideo->SetText(resting ? s.GetTimer() : "COLLECT");
  ui_find::Show(objDongHo2, resting);
  ui_find::Show(objVideoIcon, !resting);
  if (txtFreeAmount) txtFreeAmount->SetText("+" + std::to_string(Amount()));
}

void FreeVideoTab::OnFreeVideo(const char* placement) {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  // videoRunning_ is needed beside the timer, which restarts only after the video: a second tap
  // during playback would otherwise start another one.
  if (schedule().IsCounDown() || videoRunning_) return;
  videoRunning_ = true;
  std::weak_ptr<int> alive = alive_;
  // The timer belongs to the profile, which outlives this panel.
  RewardSchedule* timer = &schedule();
  WatchRewardedVideo(placement, [this, alive, timer](bool finished) {
    // Tested before any member is touched, since the panel may be destroyed by now.
    if (alive.expired()) {
      if (finished) log::Warn("free video finished after its panel was gone; nothing shown");
      return;
    }
    // Cleared for an unfinished video too, so the player can try again.
    videoRunning_ = false;
    if (!finished) return;
    ShowPrize();
    timer->OnResetTimer();
  });
}

// ---- coins

void TabCoins::Awake() {
  FreeVideoTab::Awake();
  if (GameObject* t = ui_find::Node(gameObject(), "tfCoin")) tfCoin = t->transform();
}

// Worked out on each enable and then held, so label and prize use the same amount: map 0 gives
// 1000, map 4 gives 1000 * 4 + 1000 = 5000.
void TabCoins::OnEnable() { FreeCoinVideo = 1000 * DataManager::I()->MapCurrent() + 1000; }

RewardSchedule& TabCoins::schedule() const { return *CurrentUser::main()._freeCoinVideoSchedule; }

void TabCoins::ShowPrize() {
  auto p = std::make_shared<BuyGoldDialogParams>();
  p->gold = FreeCoinVideo;
  p->isX2 = true;
  p->location = "TabCoins";
  p->tfCoin = tfCoin;
  DialogManager::Show(DialogIndex::BuyGoldDialog, p);
}

// ---- gems

void TabGems::Awake() {
  FreeVideoTab::Awake();
  if (GameObject* t = ui_find::Node(gameObject(), "tfGem")) tfGem = t->transform();
}

RewardSchedule& TabGems::schedule() const { return *CurrentUser::main()._freeGemVideoSchedule; }

// The gem amount is a constant, so unlike the coins it needs no enable step.
void TabGems::ShowPrize() {
  auto p = std::make_shared<GemDialogParams>();
  p->value = kFreeGems;
  p->location = "TabGems";
  p->tfGem = tfGem;
  DialogManager::Show(DialogIndex::BuyGoldDialog, p);
}

}  // namespace ink

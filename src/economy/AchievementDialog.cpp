/*
 * Shows how many rewarded videos have been watched and hands out one epic key when the count is
 * high enough. Setup fills in the count, the bar and the button picture when the dialog is
 * prepared, while Update keeps the text for an already collected reward current. OnCollect checks
 * the saved state again, records the reward as taken and leaves the crediting of the key to
 * BuyGoldDialog.
 */
#include "economy/AchievementDialog.h"

#include <algorithm>

#include "data/profile/CurrentUser.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "economy/DailyRules.h"
#include "economy/Schedules.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/dialogs/SimpleDialogs.h"

namespace ink {

REGISTER_COMPONENT(AchievementDialog);

void AchievementDialog::Reflect(FieldVisitor& v) {
  BaseDialog::Reflect(v);
  v("spriteReady", spriteReady, FieldOpt::Optional)("spriteNotReady", spriteNotReady, FieldOpt::Optional);
}

void AchievementDialog::Awake() {
  BaseDialog::Awake();
  GameObject* root = gameObject();
  CurrentAdsWatched = ui_find::Get<ui::Text>(root, "CurrentAdsWatched");
  ProgressBar = ui_find::Get<ui::Image>(root, "ProgressBar");
  imageButtonCollect = ui_find::Get<ui::Image>(root, "imageButtonCollect");
  txtCollect = ui_find::Get<ui::Text>(root, "txtCollect");
  if (auto* b = ui_find::Get<ui::Button>(root, "imageButtonCollect")) {
    b->action = "OnCollect";
    b->AddListener([this] { OnCollect(); });
  }
  if (auto* b = ui_find::Get<ui::Button>(root, "BtnBack")) {
    b->action = "OnBack";
    b->AddListener([this] { OnBack(); });
  }
}

void AchievementDialog::Setup(std::shared_ptr<DialogParams>) {
  DataManager* dm = DataManager::I();
  const int watched = dm->totalAdsWatched();
  if (CurrentAdsWatched) CurrentAdsWatched->SetText(std::to_string(watched) + "/" + std::to_string(kAdsForReward));
  // The cast comes before the division, or whole-number division would give 0 until the goal is
  // met. With a goal of 10, 7 videos fill 0.7 and 14 are held at 1.
  if (ProgressBar) ProgressBar->SetFill(std::clamp(static_cast<float>(watched) / kAdsForReward, 0.f, 1.f));
  isReadyToCollect = FreeRewardBadge(dm->isGetFreeVideoReward(), watched);
  // Changes the picture alone; the button still takes taps, and OnCollect answers a tap that comes
  // too early with a message.
  if (imageButtonCollect) imageButtonCollect->SetSprite(isReadyToCollect ? spriteReady : spriteNotReady);
}

void AchievementDialog::Update() {
  const bool collected = DataManager::I()->isGetFreeVideoReward();
  if (!txtCollect) return;
  ui_find::Show(txtCollect->gameObject(), collected);
  // Set again on each update because the timer text keeps changing while the dialog is open.
  if (collected) txtCollect->SetText(CurrentUser::main()._OnedaySchedule->GetTimer());
}

void AchievementDialog::OnCollect() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DataManager* dm = DataManager::I();
  auto message = [](const char* text) {
    auto p = std::make_shared<MessageDialogParams>();
    p->msg = text;
    DialogManager::Show(DialogIndex::MessageDialog, p);
  };
  // Tested before the video count, so a player who has collected gets that message and not the one
  // about watching more videos.
  if (dm->isGetFreeVideoReward()) {
    message(kAlreadyCollected);
    return;
  }
  if (!FreeRewardBadge(false, dm->totalAdsWatched())) {
    message(kNotReady);
    return;
  }
  DialogManager::Hide(this);
  // The mark is set and saved before the prize dialog opens, so a further collect attempt stops at
  // the first check above.
  dm->saveData.isGetFreeVideoReward = true;
  dm->SaveGameData();
  auto p = std::make_shared<EpicKeyDialogParams>();
  p->value = 1;
  // Without the doubling offer the prize dialog shows its claim button straight away and credits
  // exactly this one key.
  p->isX2 = false;
  p->location = "AchievementDialog";
  DialogManager::Show(DialogIndex::BuyGoldDialog, p);
}

void AchievementDialog::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  DialogManager::Hide(this);
}

}  // namespace ink

/*
 * Runs a chest panel from the button press to the reward popup. The three open handlers go through
 * PayAndCredit, which checks and takes the price and credits the cards, and then hand its result
 * to OnOpenReward for the animation and the popup. A free common opening first waits for a
 * rewarded video, an epic one does not. Update redraws the free state and the countdown, while
 * OnRefressItem redraws the key state when the items change; both ask IsFree, so the two states
 * exclude each other. Bind has to run before the widgets are used, so Awake and OnEnable both call
 * it.
 */
#include "economy/TabChest.h"

#include "data/ConfigRecords.h"
#include "data/profile/CurrentUser.h"
#include "data/save/DataManager.h"
#include "economy/CardData.h"
#include "economy/PopupShop.h"
#include "economy/RewardedVideo.h"
#include "economy/Schedules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/TrueTime.h"
#include "ui/DialogManager.h"

namespace ink {

REGISTER_COMPONENT(TabChestCommon);
REGISTER_COMPONENT(TabChestEpic);

const char* TabChest::AnimName(EAnimationName a) {
  switch (a) {
    case EAnimationName::END: return "END";
    case EAnimationName::IDLE_OPEN: return "IDLE_OPEN";
    case EAnimationName::IDLE: return "IDLE";
    case EAnimationName::OPEN: return "OPEN";
    case EAnimationName::START: return "START";
  }
  return "IDLE";
}

// Counts as zero keys while there is no DataManager, so the panel can be drawn before the save
// data is up.
int TabChest::keys() const {
  if (!DataManager::Exists()) return 0;
  return epic() ? DataManager::I()->epickey() : DataManager::I()->commonkey();
}

// Precondition: the current profile already holds both chest timers, as the result is a reference
// and cannot say "none".
RewardSchedule& TabChest::schedule() const {
  CurrentUser& u = CurrentUser::main();
  if (epic()) return *u._EpicChestSchedule;
  return *u._CommonChestSchedule;
}

bool TabChest::IsFree() const {
  // A timer reads "not counting" while the clock is unknown; that must not open chests for free.
  return TrueTime::main().IsKnown() && !schedule().IsCounDown();
}

void TabChest::Awake() { Bind(); }

void TabChest::Bind() {
  // A second pass would add every listener again, and one press would then pay twice.
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  txtTimeSchedule = ui_find::Get<ui::Text>(r, "txtTimeSchedule");
  objFree = ui_find::Node(r, "objFree");
  objFreeNokey = ui_find::Node(r, "objFreeNokey");
  objFreeHaskey = ui_find::Node(r, "objFreeHaskey");
  txtFreeKey = ui_find::Get<ui::Text>(r, "txtFreeKey");
  txtKeyFree2 = ui_find::Get<ui::Text>(r, "txtKeyFree2");
  objNokey = ui_find::Node(r, "objNokey");
  objHasKey = ui_find::Node(r, "objHasKey");
  txtKey = ui_find::Get<ui::Text>(r, "txtKey");
  txtKey2 = ui_find::Get<ui::Text>(r, "txtKey2");
  chest = ui_find::Get<skel::SkeletonAnimation>(r, "Chest");
  panel_dont_tap = ui_find::Node(r, "panel_dont_tap");
  // Climbs to the nearest PopupShop among the parents. It stays null outside a shop, which
  // OnOpenGem allows for.
  for (Transform* t = transform()->parent(); t && !shopPopup; t = t->parent())
    shopPopup = t->gameObject()->GetComponent<PopupShop>();
  // Every button of a kind answers the same (the free, key and gem states each have their own).
  const std::string kind = epic() ? ".epic" : ".common";
  // Tries the bare name first, then the numbered ones: btnOpenKey, btnOpenKey1, btnOpenKey2. The
  // first missing name ends the search, so the numbers must have no gap.
  auto bindAll = [&](const std::string& prefix, const std::string& action, std::function<void()> fn) {
    for (int i = 0;; ++i) {
      auto* b = ui_find::Get<ui::Button>(r, prefix + (i ? std::to_string(i) : ""));
      if (!b) break;
      b->action = action + kind;
      b->AddListener(fn);
    }
  };
  bindAll("btnOpenFree", "OnOpenFree", [this] { OnOpenFree(); });
  bindAll("btnOpenGem", "OnOpenGem", [this] { OnOpenGem(); });
  bindAll("btnOpenKey", "OnOpenKey", [this] { OnOpenKey(); });
}

void TabChest::OnEnable() {
  Bind();
  OnRefressItem();
  // The flag keeps one subscription per enabled period. Without a DataManager it stays false, and
  // the next enable tries again.
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { OnRefressItem(); });
    subscribed_ = true;
  }
  StartSequence(ShowChest());
}

void TabChest::OnDisable() {
  StopAllSequences();
  // The panel can be disabled while a video is pending, so the tap blocker must not be left up for
  // the next time it is shown.
  ui_find::Show(panel_dont_tap, false);
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

Sequence TabChest::ShowChest() {
  // Waits frame by frame until the skeleton is valid. A panel without a chest ends the sequence at
  // once.
  while (!chest || !chest->valid()) {
    if (!chest) co_return;
    co_await NextFrame{};
  }
  chest->SetAnimation(0, AnimName(EAnimationName::START), false);
  QueueIdle();
}

void TabChest::QueueIdle() {
  if (!chest || !chest->valid()) return;
  // Ready means openable without gems, so having enough gems alone still gives the closed idle.
  const bool ready = IsFree() || keys() > 0;
  chest->AddAnimation(0, AnimName(ready ? EAnimationName::IDLE_OPEN : EAnimationName::IDLE), true);
}

void TabChest::Update() {
  if (IsFree()) {
    ShowFreeState();
    return;
  }
  ui_find::Show(objFree, false);
  if (txtTimeSchedule) txtTimeSchedule->SetText("FREE IN " + schedule().GetTimer());
}

void TabChest::ShowFreeState() {
  ui_find::Show(objFree, true);
  ui_find::Show(objNokey, false);
  ui_find::Show(objHasKey, false);
  const int k = keys();
  if (epic()) {
    // The free opening counts as one more key.
    if (txtKeyFree2) txtKeyFree2->SetText(std::to_string(k + 1));
  } else {
    // With 0 keys the common chest shows objFreeNokey and "0/1", with 2 keys objFreeHaskey and
    // "2/1".
    ui_find::Show(objFreeNokey, k <= 0);
    ui_find::Show(objFreeHaskey, k > 0);
    if (txtFreeKey) txtFreeKey->SetText(std::to_string(k) + "/1");
  }
  if (txtTimeSchedule) txtTimeSchedule->SetText("FREE");
}

void TabChest::OnRefressItem() {
  // ShowFreeState owns these nodes while the chest is free; drawing the key state as well would
  // show both.
  if (IsFree()) return;
  const int k = keys();
  ui_find::Show(objFree, false);
  ui_find::Show(objNokey, k <= 0);
  ui_find::Show(objHasKey, k > 0);
  if (txtKey) txtKey->SetText(std::to_string(k) + "/1");
  if (txtKey2) txtKey2->SetText(std::to_string(k));
}

std::shared_ptr<RewardParams> TabChest::PayAndCredit(Pay how) {
  DataManager* dm = DataManager::I();
  // All refusals come before the first change, so null means that nothing was taken. The exact
  // price is enough: 50 gems open a common chest, 49 do not.
  if (how == Pay::Key && keys() < 1) return nullptr;
  if (how == Pay::Gem && dm->diamond() < gemPrice()) return nullptr;
  if (how == Pay::Free && !IsFree()) return nullptr;
  auto params = epic() ? RewardParams::OnGetEpicData() : RewardParams::OnGecCommonData();
  {
    // The braces end the batch before the timer restarts below, with price, cards and mission
    // progress inside it.
    DataManager::FlushBatch batch(*dm);
    // Free has no branch here, since its price is the timer restart.
    if (how == Pay::Key) {
      if (epic())
        dm->SpendEpicKey(1, location());
      else
        dm->SpendCommonKey(1, location());
    } else if (how == Pay::Gem) {
      dm->SpendDiamond(gemPrice(), location());
    }
    params->Credit(location());
    dm->UpdateDailyMission(static_cast<int>(epic() ? DailyMissionType::CHEST_EPIC : DailyMissionType::CHEST_COMMON), 1);
  }
  // After the cards are stored: a crash in between leaves a free chest, never lost cards.
  if (how == Pay::Free) schedule().OnResetTimer();
  std::string got;
  for (const CardData& c : params->listData) got += " " + std::to_string(c.ID) + "x" + std::to_string(c.value);
  log::Info("chest: {} opened ({}), cards{}", epic() ? "epic" : "common",
            how == Pay::Key   ? "key"
            : how == Pay::Gem ? "gems"
                              : "free",
            got);
  return params;
}

void TabChest::OnOpenReward(std::shared_ptr<RewardParams> params) {
  if (chest && chest->valid()) chest->SetAnimation(0, AnimName(EAnimationName::OPEN), false);
  AudioManager::I()->PlaySound(MenuSoundIndex::OPEN_CARD);
  DialogManager::Show(DialogIndex::PopupShowReward, std::move(params));
  // Queued after the payment, so the idle fits what is left: spending the last key while the timer
  // counts ends in IDLE, not IDLE_OPEN.
  QueueIdle();
  // After a free opening the timer already counts, so this brings back the key state that
  // ShowFreeState had hidden.
  OnRefressItem();
}

void TabChest::OnOpenKey() {
  auto p = PayAndCredit(Pay::Key);
  if (!p) {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    return;
  }
  OnOpenReward(std::move(p));
}

void TabChest::OnOpenGem() {
  auto p = PayAndCredit(Pay::Gem);
  if (!p) {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    if (shopPopup) shopPopup->GoToPanel(static_cast<int>(PopupShopParams::TypePopup::GEMS));
    return;
  }
  AnalyticsManager::instance().spend_virtual_currency(epic() ? "epic_key" : "common_key", "1", "", location());
  OnOpenReward(std::move(p));
}

void TabChest::OnOpenFree() {
  // videoRunning_ keeps further presses from starting another video until the first one answers.
  if (!IsFree() || videoRunning_) return;
  auto open = [this] {
    // IsFree is checked again in here, because time passes between the press and the end of the
    // video.
    auto p = PayAndCredit(Pay::Free);
    if (!p) return;
    AnalyticsManager::instance().spend_virtual_currency(epic() ? "epic_key" : "common_key", "1", "", location());
    OnOpenReward(std::move(p));
  };
  if (epic()) {
    open();
    return;
  }
  videoRunning_ = true;
  ui_find::Show(panel_dont_tap, true);
  WatchRewardedVideo("TabChestCommon", [this, open, alive = std::weak_ptr<int>(alive_)](bool finished) {
    // Has to come first: alive_ dies with the panel, and past this point the callback uses this.
    if (alive.expired()) return;
    videoRunning_ = false;
    ui_find::Show(panel_dont_tap, false);
    // An unfinished video leaves the timer untouched, so the free opening can be tried again.
    if (finished) open();
  });
}

}  // namespace ink

/*
 * Runs one button that hands out two separately timed prizes. Each frame it reads both profile
 * timers to drive the badge and the label, which shows FREE or the shorter wait. A tap pays what
 * is ready: coins first, with the gems held back until the coin dialog closes, or the gems at once
 * when the coins are resting. Held-back gems travel through gemsPending_, set by the close
 * callback and used up by the next Update.
 */
#include "economy/FreeCurrencyButton.h"

#include "data/profile/CurrentUser.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "platform/ui/UiFind.h"
#include "ui/DialogManager.h"

namespace ink {

REGISTER_COMPONENT(FreeCurrencyButton);

void FreeCurrencyButton::Reflect(FieldVisitor& v) {
  v("freeCoinsBase", freeCoinsBase, FieldOpt::Optional)("freeCoinsPerMap", freeCoinsPerMap, FieldOpt::Optional)(
      "freeGems", freeGems, FieldOpt::Optional);
}

void FreeCurrencyButton::Awake() {
  objFreeCurrencyNote = ui_find::Node(gameObject(), "objFreeCurrencyNote");
  txtFreeCurrency = ui_find::Get<ui::Text>(gameObject(), "txtFreeCurrency");
  if (auto* b = gameObject()->GetComponent<ui::Button>()) b->AddListener([this] { OnFreeCurrency(); });
}

bool FreeCurrencyButton::IsReady() {
  CurrentUser& u = CurrentUser::main();
  return !u._freeCoinSchedule->IsCounDown() || !u._freeGemSchedule->IsCounDown();
}

// Grows with the current map: with the defaults, map 0 gives 500 and map 3 gives 500 + 500 * 3 =
// 2000.
int FreeCurrencyButton::FreeCoins() const { return freeCoinsBase + freeCoinsPerMap * DataManager::I()->MapCurrent(); }

void FreeCurrencyButton::Update() {
  if (gemsPending_) {
    gemsPending_ = false;
    ShowGems();
  }
  const bool ready = IsReady();
  ui_find::Show(objFreeCurrencyNote, ready);
  if (!txtFreeCurrency) return;
  if (ready) {
    txtFreeCurrency->SetText("FREE");
    return;
  }
  // Both rest: the one that comes back first.
  CurrentUser& u = CurrentUser::main();
  const RewardSchedule& next = *u._freeCoinSchedule->ExpiredTime <= *u._freeGemSchedule->ExpiredTime
                                   ? static_cast<const RewardSchedule&>(*u._freeCoinSchedule)
                                   : *u._freeGemSchedule;
  txtFreeCurrency->SetText(next.GetTimer());
}

void FreeCurrencyButton::OnFreeCurrency() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  CurrentUser& u = CurrentUser::main();
  const bool coins = !u._freeCoinSchedule->IsCounDown();
  const bool gems = !u._freeGemSchedule->IsCounDown();
  // The flag also blocks a tap in the gap between the coin dialog closing and the gems showing.
  if ((!coins && !gems) || gemsPending_) return;
  // Each timer restarts as its prize shows, so a second tap cannot pay twice.
  if (coins) u._freeCoinSchedule->OnResetTimer();
  if (!coins) {
    ShowGems();
    return;
  }
  auto p = std::make_shared<BuyGoldDialogParams>();
  p->gold = FreeCoins();
  p->isX2 = true;
  p->location = "FreeCurrency";
  BaseDialog* d = DialogManager::Show(DialogIndex::BuyGoldDialog, p);
  if (!gems) return;
  // Without a coin dialog there is no close to wait for, so the gems show now.
  if (!d) {
    ShowGems();
    return;
  }
  // The gems follow once the coin prize is closed (on the next frame: the dialog is still going back to its pool).
  std::weak_ptr<int> alive = alive_;
  // The token dies with this component, so a late close does not touch a destroyed button.
  d->AddOnClose([this, alive] {
    if (!alive.expired()) gemsPending_ = true;
  });
}

void FreeCurrencyButton::ShowGems() {
  RewardSchedule& timer = *CurrentUser::main()._freeGemSchedule;
  // Checked again because this can run long after the tap that found the gems ready.
  if (timer.IsCounDown()) return;
  timer.OnResetTimer();
  auto p = std::make_shared<GemDialogParams>();
  p->value = freeGems;
  p->location = "FreeCurrency";
  DialogManager::Show(DialogIndex::BuyGoldDialog, p);
}

}  // namespace ink

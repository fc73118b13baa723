/*
 * Shows a row of timed prizes and pays them one by one. Setup makes the tiles once from the prize
 * table, and Refresh gives each its state, worked out from the saved counter and the seconds on
 * the game clock. Update then lets a counting tile turn collectable by itself. A tap works the
 * state out again, stores the new counter, restarts the clock, saves, and only then opens the
 * prize dialog. While enabled, the dialog also refreshes whenever the data manager reports an item
 * change.
 */
#include "economy/NoelGiftDialog.h"

#include "data/ConfigRecords.h"
#include "data/ContentResources.h"
#include "data/profile/CurrentUser.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "economy/Schedules.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "services/TrueTime.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"

namespace ink {

REGISTER_COMPONENT(NoelGiftDialog);

namespace {
constexpr const char* kLocation = "ItemOnlineReward";
const char* IconOf(CurrencyType c) {
  switch (c) {
    case CurrencyType::GOLD: return "coin";
    case CurrencyType::GEM: return "gem";
    case CurrencyType::KEY_EPIC: return "epic_key";
    case CurrencyType::KEY_COMMON: return "common_key";
    case CurrencyType::FRAGMENT: return "icon_cards";
  }
  return "coin";
}
int Seconds() { return TrueTime::main().time_get_online_reward; }
}  // namespace

// Not cached: the current map is read at each call, so the tile and the payment use the same
// formula.
int ItemOnlineReward::Value() const {
  return OnlinePrizeValue(currencyType, baseValue, DataManager::I()->MapCurrent());
}

void ItemOnlineReward::Bind(GameObject* item) {
  root = item;
  button = item->GetComponent<ui::Button>();
  imageBG = item->GetComponent<ui::Image>();
  imgIcon = ui_find::Get<ui::Image>(item, "imgIcon");
  objCollect = ui_find::Node(item, "objCollect");
  objTimer = ui_find::Node(item, "objTimer");
  txtTimer = ui_find::Get<ui::Text>(item, "txtTimer");
  txtValue = ui_find::Get<ui::Text>(item, "txtValue");
}

// Stores the state first because OnUpdate, called last to fill the timer text, branches on it.
void ItemOnlineReward::OnShow(OnlineState state) {
  itemState = state;
  ui_find::Show(objCollect, state == OnlineState::WAIT_COLLECT);
  ui_find::Show(objTimer, state == OnlineState::TIMER_COUNTDOWN || state == OnlineState::WAIT_COUNTDOWN);
  if (imgIcon) imgIcon->SetSprite(IconOf(currencyType));
  if (txtValue) txtValue->SetText("x" + format::Thousands(Value()));
  OnUpdate();
}

void ItemOnlineReward::OnUpdate() {
  if (itemState == OnlineState::WAIT_COUNTDOWN) {
    if (txtTimer) txtTimer->SetText("03:00");
  } else if (itemState == OnlineState::TIMER_COUNTDOWN) {
    // Calls back into OnShow, which calls OnUpdate again; the recursion stops there because
    // WAIT_COLLECT matches neither branch.
    if (Seconds() >= kOnlineRewardSeconds) {
      OnShow(OnlineState::WAIT_COLLECT);
      return;
    }
    if (txtTimer) txtTimer->SetText(OnlineCountdownText(Seconds()));
  }
}

void NoelGiftDialog::Reflect(FieldVisitor& v) {
  BaseDialog::Reflect(v);
  v("spritesBG", spritesBG, FieldOpt::Optional);
}

void NoelGiftDialog::Awake() {
  BaseDialog::Awake();
  txtCoin = ui_find::Get<ui::Text>(gameObject(), "txtCoin");
  txtGem = ui_find::Get<ui::Text>(gameObject(), "txtGem");
  txtTimer = ui_find::Get<ui::Text>(gameObject(), "txtTimer");
  if (auto* b = ui_find::Get<ui::Button>(gameObject(), "BtnBack")) {
    b->action = "Back";
    b->AddListener([this] {
      AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
      DialogManager::Hide(this);
    });
  }
}

void NoelGiftDialog::Build() {
  // The tiles are kept between showings, so a filled list means there is nothing to make.
  if (!itemOnlineRewards.empty()) return;
  GameObject* row = ui_find::Node(gameObject(), "Prizes");
  if (!row) {
    log::Error("NoelGiftDialog: no \"Prizes\" node in its template; no prizes shown");
    return;
  }
  const auto& prizes = LoadOnlinePrizes(engine()).itemOnlineRewards;
  for (size_t i = 0; i < prizes.size(); ++i) {
    AssetErrors errors;
    GameObject* go = ContentResources(engine()).Instantiate(engine(), kItemTemplate, row->transform(), errors);
    // Stops at the first failure but keeps the tiles already made, whose IDs still match their
    // rows in the table.
    if (!go) {
      log::Error("NoelGiftDialog: a prize could not be made: {}", errors.Join("; "));
      return;
    }
    go->SetName("Prize" + std::to_string(i + 1));
    ItemOnlineReward item;
    item.Bind(go);
    item.ID = static_cast<int>(i);
    item.currencyType = prizes[i].currencyType;
    item.baseValue = prizes[i].baseValue;
    if (item.button) {
      item.button->action = "OnCollect";
      // Captured by value: item is a local whose copy goes into the list, so a pointer to it would
      // dangle.
      const int id = item.ID;
      item.button->AddListener([this, id] { OnCollect(id); });
    }
    itemOnlineRewards.push_back(item);
  }
}

void NoelGiftDialog::Setup(std::shared_ptr<DialogParams>) {
  // Runs before the tiles are drawn so that Refresh reads the counter after a possible day change.
  DataManager::I()->CheckResetNewDay();
  Build();
  Refresh();
}

void NoelGiftDialog::OnEnable() {
  // The flag keeps the subscription single, so OnDisable has exactly one token to give back.
  if (subscribed_ || !DataManager::Exists()) return;
  itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { Refresh(); });
  subscribed_ = true;
}

void NoelGiftDialog::OnDisable() {
  // Skipped when the data manager no longer exists; the flag is cleared either way so the next
  // enable can subscribe afresh.
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
  BaseDialog::OnDisable();
}

void NoelGiftDialog::Refresh() {
  DataManager* dm = DataManager::I();
  if (txtCoin) txtCoin->SetText(format::Thousands(dm->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(dm->diamond()));
  const int c = dm->get_online_reward_counter();
  for (auto& item : itemOnlineRewards) {
    item.OnShow(OnlinePrizeState(item.ID, c, Seconds()));
    // spritesBG is indexed by the state's numeric value, so its order must follow the enum; with a
    // shorter list the background stays as it was.
    if (item.imageBG && static_cast<size_t>(item.itemState) < spritesBG.size())
      item.imageBG->SetSprite(spritesBG[static_cast<size_t>(item.itemState)]);
  }
}

void NoelGiftDialog::Update() {
  for (auto& item : itemOnlineRewards) {
    // The old state is kept to swap the background just on the frame a tile changes, since the
    // tile itself has no access to the dialog's sprite list.
    const OnlineState before = item.itemState;
    item.OnUpdate();
    if (item.itemState != before && item.imageBG && static_cast<size_t>(item.itemState) < spritesBG.size())
      item.imageBG->SetSprite(spritesBG[static_cast<size_t>(item.itemState)]);
  }
  if (txtTimer) txtTimer->SetText("Reset In " + CurrentUser::main()._OnedaySchedule->GetTimerMinutesAndHourAndSecond());
}

void NoelGiftDialog::OnCollect(int ID) {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  if (ID < 0 || static_cast<size_t>(ID) >= itemOnlineRewards.size()) return;
  ItemOnlineReward& item = itemOnlineRewards[static_cast<size_t>(ID)];
  DataManager* dm = DataManager::I();
  // The state is worked out afresh: a stale tile never pays.
  item.itemState = OnlinePrizeState(ID, dm->get_online_reward_counter(), Seconds());
  if (item.itemState != OnlineState::WAIT_COLLECT) {
    Refresh();
    return;
  }
  const int value = item.Value();
  // The counter holds the ID collected last: taking the third tile stores 2. Storing it and
  // restarting the clock before the dialog opens means a repeated tap is judged against the new
  // values, and the claim is saved before its prize is shown.
  dm->saveData.get_online_reward_counter = ID;
  TrueTime::main().OnResetTimeGetRewardOnline();
  dm->SaveGameData();
  log::Info("online reward: prize {} collected", ID + 1);
  switch (item.currencyType) {
    case CurrencyType::KEY_EPIC: {
      auto p = std::make_shared<EpicKeyDialogParams>();
      p->value = value;
      p->isX2 = false;
      p->location = kLocation;
      DialogManager::Show(DialogIndex::BuyGoldDialog, p);
      break;
    }
    case CurrencyType::GEM: {
      auto p = std::make_shared<GemDialogParams>();
      p->value = value;
      p->location = kLocation;
      p->tfGem = txtGem ? txtGem->transform() : nullptr;
      DialogManager::Show(DialogIndex::BuyGoldDialog, p);
      break;
    }
    default: {
      auto p = std::make_shared<BuyGoldDialogParams>();
      p->gold = value;
      p->isX2 = true;
      p->location = kLocation;
      p->tfCoin = txtCoin ? txtCoin->transform() : nullptr;
      DialogManager::Show(DialogIndex::BuyGoldDialog, p);
      break;
    }
  }
  dm->UpdateDailyMission(static_cast<int>(DailyMissionType::ONLINE_GIFT), 1);
  // Moves the tiles to their new states at once, without waiting for an item change.
  Refresh();
}

}  // namespace ink

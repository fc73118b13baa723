/*
 * Runs one showing of the gift calendar from Setup to OnDisable. Setup finds the calendar day from
 * the saved day count, makes or reuses the tiles, paints them and starts a short timer that ends
 * in OnClaim. A tap on the current tile ends there too, and the saved collected flag lets the
 * first of the two through. OnClaim stores the claim, repaints the tile and passes the prize to
 * Pay, which opens a dialog matching the prize type. Update keeps the balances and the next day's
 * label current, and OnDisable runs the caller's callbacks once per showing.
 */
#include "economy/PopupDailyGift.h"

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/ContentResources.h"
#include "data/profile/CurrentUser.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "economy/DailyRules.h"
#include "economy/PopupUnlock.h"
#include "economy/Schedules.h"
#include "meta/HeroReady.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(PopupDailyGift);

namespace {
constexpr const char* kLocation = "PopupDailyGift";
// Hero 0's cards in the calendar are always two, whatever the day's value.
constexpr int kHeroZeroCards = 2;
// Colours for the next day's label: the first once today's gift is collected and the label counts
// down, the second while it still reads as a plain day name.
const Color kTimerCollected = Color::FromHex(0xFFD23D);
const Color kTimerBefore = Color::FromHex(0xFFFFFF);
}  // namespace

// The button sits on the tile itself, while the other parts are looked up by node name. A tile
// without some of them still works, because ShowTile and Update test the pointers they write
// through.
void DailyItemUI::Bind(GameObject* tile) {
  root = tile;
  btnGet = tile->GetComponent<ui::Button>();
  imgIcon = ui_find::Get<ui::Image>(tile, "imgIcon");
  txtValue = ui_find::Get<ui::Text>(tile, "txtValue");
  txtDay = ui_find::Get<ui::Text>(tile, "txtDay");
  objTarget = ui_find::Node(tile, "objTarget");
  objDone = ui_find::Node(tile, "objDone");
  txtTimer = ui_find::Get<ui::Text>(tile, "txtTimer");
}

void PopupDailyGift::Reflect(FieldVisitor& v) {
  BaseDialog::Reflect(v);
  v("spriteItem", spriteItem, FieldOpt::Optional);
}

void PopupDailyGift::Awake() {
  BaseDialog::Awake();
  txtCoin = ui_find::Get<ui::Text>(gameObject(), "txtCoin");
  txtGem = ui_find::Get<ui::Text>(gameObject(), "txtGem");
  if (auto* b = ui_find::Get<ui::Button>(gameObject(), "BtnBack")) {
    b->action = "Back";
    b->AddListener([this] {
      AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
      Back();
    });
  }
}

void PopupDailyGift::Setup(std::shared_ptr<DialogParams> p) {
  // A null or differently typed parameter object gives null here, which leaves both callbacks
  // empty; OnDisable tests them before calling.
  auto params = std::dynamic_pointer_cast<PopupDailyGiftParams>(p);
  claimCallback = params ? params->claimCallback : nullptr;
  onCloseGift = params ? params->onClose : nullptr;
  isCollected = false;
  closing_ = false;
  closed_ = false;
  DataManager* dm = DataManager::I();
  // Must come before playedDay and the collected flag are read, so that the index and the tile
  // states describe the day as it stands after the check.
  dm->CheckResetNewDay();
  dailyItems = LoadGiftCalendar(engine()).dailyItems;
  _giftId = GiftCalendarIndex(dm->saveData.playedDay, static_cast<int>(dailyItems.size()));
  BuildTiles();
  for (size_t i = 0; i < dailyItemUIs.size(); ++i) ShowTile(i);
  // The popup can be set up again on the same object. Stopping the earlier sequence first leaves a
  // single claim timer running.
  StopAllSequences();
  StartSequence(AutoClaim());
}

void PopupDailyGift::BuildTiles() {
  GameObject* grid = ui_find::Node(gameObject(), "Grid");
  if (!grid) {
    log::Error("PopupDailyGift: no \"Grid\" node in its template; the days are not shown");
    dailyItemUIs.clear();
    return;
  }
  // Tiles stay from one showing to the next and only the shortfall is made: with 5 tiles and 7
  // days, two are added. If one can't be made the loop stops, so there may be fewer tiles than
  // days, and code that indexes tiles has to check the tile count as well.
  while (dailyItemUIs.size() < dailyItems.size()) {
    AssetErrors errors;
    GameObject* tile = ContentResources(engine()).Instantiate(engine(), kTileTemplate, grid->transform(), errors);
    if (!tile) {
      log::Error("PopupDailyGift: a day tile could not be made: {}", errors.Join("; "));
      break;
    }
    DailyItemUI ui;
    ui.Bind(tile);
    const size_t i = dailyItemUIs.size();
    tile->SetName("Day" + std::to_string(i + 1));
    if (ui.btnGet) {
      ui.btnGet->action = "OnClaim";
      ui.btnGet->AddListener([this, i] {
        // The index is fixed when the tile is made but _giftId is read at the tap, so a reused
        // tile answers correctly on a later day.
        if (static_cast<int>(i) == _giftId) OnClaim();
      });
    }
    dailyItemUIs.push_back(ui);
  }
  // Tiles beyond a shorter calendar are hidden rather than destroyed.
  for (size_t i = 0; i < dailyItemUIs.size(); ++i) dailyItemUIs[i].root->SetActive(i < dailyItems.size());
}

// Paints one tile from the calendar entry and the claim state. OnClaim calls it for the current
// day even when that day has no tile, hence the check against both lists.
void PopupDailyGift::ShowTile(size_t i) {
  if (i >= dailyItemUIs.size() || i >= dailyItems.size()) return;
  DailyItemUI& t = dailyItemUIs[i];
  const DailyItem& item = dailyItems[i];
  const GiftTileState state = GiftTile(static_cast<int>(i), _giftId, DataManager::I()->isCollectDailyGift());
  const size_t type = static_cast<size_t>(item.typeItem);
  if (t.imgIcon) {
    // The gift type's number is the index into spriteItem. With the four default names, 0 to 3
    // pick a currency icon, and higher numbers fall back to hero 0's portrait or the card icon.
    // Without a record for hero 0 the icon stays as it was.
    if (type < spriteItem.size())
      t.imgIcon->SetSprite(spriteItem[type]);
    else if (const HeroDataRecord* h = HeroRecord(0); h && !h->sprite_avatar.empty())
      t.imgIcon->SetSprite(item.typeItem == GiftType::HERO_0 ? h->sprite_avatar[0] : "icon_cards");
  }
  if (t.txtValue)
    t.txtValue->SetText("x" + std::to_string(item.typeItem == GiftType::HERO_0 ? kHeroZeroCards : item.value));
  if (t.txtDay) {
    t.txtDay->SetText("DAY " + std::to_string(i + 1));
    // The next day's tile shows its timer in the label's place.
    ui_find::Show(t.txtDay->gameObject(), static_cast<int>(i) != _giftId + 1);
  }
  ui_find::Show(t.objDone, state == GiftTileState::Claimed);
  ui_find::Show(t.objTarget, state == GiftTileState::Claimable);
  // Cleared because this tile may have carried the countdown on an earlier day; Update fills in
  // the one that needs it.
  if (t.txtTimer) t.txtTimer->SetText("");
  if (t.btnGet) t.btnGet->interactable = state == GiftTileState::Claimable;
}

// If the player taps the tile during the delay, the later OnClaim finds the gift collected and
// returns.
Sequence PopupDailyGift::AutoClaim() {
  co_await WaitSeconds{kAutoClaimDelay};
  OnClaim();
}

void PopupDailyGift::Update() {
  DataManager* dm = DataManager::I();
  if (txtCoin) txtCoin->SetText(format::Thousands(dm->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(dm->diamond()));
  const size_t next = static_cast<size_t>(_giftId) + 1;
  // On the last day there is no following tile: with 7 tiles and _giftId 6, next is 7 and the
  // label work is skipped.
  if (next >= dailyItemUIs.size() || !dailyItemUIs[next].txtTimer) return;
  ui::Text* timer = dailyItemUIs[next].txtTimer;
  if (dm->isCollectDailyGift()) {
    timer->color = kTimerCollected;
    timer->SetText(CurrentUser::main()._OnedaySchedule->GetTimerMinutesAndHour());
  } else {
    timer->color = kTimerBefore;
    timer->SetText("DAY " + std::to_string(next + 1));
  }
}

void PopupDailyGift::OnClaim() {
  DataManager* dm = DataManager::I();
  if (dm->isCollectDailyGift() || dailyItems.empty()) return;
  // The flag is set and saved before the prize is paid, so a second call from the tile or the
  // timer stops at the check above and can't pay twice.
  dm->SetCollectDailyGift(true);
  dm->SaveGameData();
  ShowTile(static_cast<size_t>(_giftId));
  log::Info("daily gift: day {} claimed (calendar day {})", dm->saveData.playedDay, _giftId + 1);
  Pay(dailyItems[static_cast<size_t>(_giftId)]);
  isCollected = true;
}

// Opens the dialog for the prize and changes no balance itself. Most prizes share BuyGoldDialog,
// where the type of the parameter object tells the kind of prize, so a new gift type needs its own
// parameters here. The coin and gem targets may be null when the popup lacks those labels.
void PopupDailyGift::Pay(const DailyItem& item) {
  Transform* coinTo = txtCoin ? txtCoin->transform() : nullptr;
  Transform* gemTo = txtGem ? txtGem->transform() : nullptr;
  switch (item.typeItem) {
    case GiftType::COIN: {
      auto p = std::make_shared<BuyGoldDialogParams>();
      p->gold = item.value;
      p->isX2 = true;
      p->location = kLocation;
      p->tfCoin = coinTo;
      DialogManager::Show(DialogIndex::BuyGoldDialog, p);
      return;
    }
    case GiftType::GEM: {
      auto p = std::make_shared<GemDialogParams>();
      p->value = item.value;
      p->location = kLocation;
      p->tfGem = gemTo;
      DialogManager::Show(DialogIndex::BuyGoldDialog, p);
      return;
    }
    case GiftType::COMMON_KEY: {
      auto p = std::make_shared<CommonKeyDialogParams>();
      p->value = item.value;
      p->isX2 = true;
      p->location = kLocation;
      DialogManager::Show(DialogIndex::BuyGoldDialog, p);
      return;
    }
    case GiftType::EPIC_KEY: {
      auto p = std::make_shared<EpicKeyDialogParams>();
      p->value = item.value;
      p->isX2 = true;
      p->location = kLocation;
      DialogManager::Show(DialogIndex::BuyGoldDialog, p);
      return;
    }
    case GiftType::HERO_0:
    case GiftType::RANDOM_HERO: {
      // HERO_0 gets -1 without a lookup and goes straight to cards. RANDOM_HERO opens the unlock
      // popup when a hero id comes back, and its value then plays no part; a negative result falls
      // through to the cards below.
      const int locked = item.typeItem == GiftType::RANDOM_HERO ? RandomHeroUnlock() : -1;
      if (locked >= 0) {
        auto p = std::make_shared<PopupUnlockParams>();
        p->ID = locked;
        DialogManager::Show(DialogIndex::PopupUnlock, p);
        return;
      }
      // Every hero is already unlocked: cards of one of them instead of nothing.
      auto p = std::make_shared<HeroFragmentDialogParams>();
      p->id = item.typeItem == GiftType::HERO_0 ? 0 : RandomUnlockedHero();
      // The same fixed count that ShowTile prints for hero 0, so the tile and the payment agree.
      p->value = item.typeItem == GiftType::HERO_0 ? kHeroZeroCards : item.value;
      p->isX2 = true;
      p->location = kLocation;
      DialogManager::Show(DialogIndex::BuyGoldDialog, p);
      return;
    }
  }
}

// closing_ blocks a second call while Hide is running, and closed_ blocks one after OnDisable.
// closing_ is released afterwards so that a popup which is still open can be closed again.
void PopupDailyGift::Back() {
  if (closing_ || closed_) return;
  closing_ = true;
  DialogManager::Hide(this);
  closing_ = false;
}

void PopupDailyGift::OnDisable() {
  BaseDialog::OnDisable();
  // closed_ starts out true and Setup clears it, so a disable before the first Setup, or a second
  // one after closing, runs no callbacks.
  if (closed_) return;
  closed_ = true;
  // Closing before the delay is over cancels the automatic claim, and the day stays unclaimed.
  StopAllSequences();
  if (claimCallback) claimCallback();
  // A copy, because the callback may set this popup up again, which would replace the member while
  // it is being called.
  auto closeFn = onCloseGift;
  SettingsStore& settings = Settings(engine());
  // After the tutorial the first gift leads on: to the shop when a hero is ready, else to the story map.
  if (settings.GetInt("DailyGift", 0) == 1) {
    // Moved on from 1 to 2 before anything else happens, so this lead-on takes place once. In this
    // branch the close callback gets true when a hero is ready; the other paths pass false.
    settings.SetInt("DailyGift", 2);
    if (!CanUpgradeOrUnlockHero()) {
      if (closeFn) closeFn(false);
      if (ContentResources(engine()).Exists("UI/SelectMapView"))
        LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::SelectMapView); });
      return;
    }
    if (closeFn) closeFn(true);
    return;
  }
  if (closeFn) closeFn(false);
}

}  // namespace ink

/*
 * Runs the casino wheel: it takes the price or waits for the video, draws a segment, turns the
 * wheel to it and pays the prize. The result is fixed before the wheel moves and is kept in the
 * settings under kPendingKey until PayPrize removes it, so Setup can pay a spin that was
 * interrupted. isSpinning guards the whole path and blocks new spins and leaving. The ten draws
 * for gems skip the wheel: they are credited together with their price, and a popup then shows
 * them.
 */
#include "economy/CasinoView.h"

#include "battle/GameManager.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigRecords.h"
#include "data/profile/CurrentUser.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "economy/CardData.h"
#include "economy/PopupShop.h"
#include "economy/RewardedVideo.h"
#include "economy/Schedules.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "platform/util/ThisPlatform.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "services/TrueTime.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"

namespace ink {
namespace {
int HeroRows() {
  const auto& t = ConfigDataManager::configHeroData();
  // Without the hero table the count is 1, so a random pick over the rows still has a valid range
  // and gives hero 0.
  return t ? static_cast<int>(t->records.size()) : 1;
}
}  // namespace

REGISTER_COMPONENT(CasinoView);

void CasinoView::Awake() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  for (int i = 0; i < casino::kSegments; ++i) {
    // Widgets are found by number, "RewardImage0" upwards, and the number is the wheel segment, so
    // names and wheel rows must keep the same order.
    RewardImages[static_cast<size_t>(i)] = ui_find::Get<ui::Image>(r, "RewardImage" + std::to_string(i));
    RewardTexts[static_cast<size_t>(i)] = ui_find::Get<ui::Text>(r, "RewardText" + std::to_string(i));
  }
  if (GameObject* w = ui_find::Node(r, "RotateObject")) RotateObject = w->transform();
  gold = FindText("LBL_GOLD");
  txtGemShow = FindText("txtGemShow");
  videoReaddy = FindNode("videoReaddy");
  videoNotReaddy = FindNode("videoNotReaddy");
  txtTimeCountdown = FindText("txtTimeCountdown");
  if (GameObject* g = FindNode("tfCoin2")) tfCoin2 = g->transform();
  if (GameObject* g = FindNode("tfGem2")) tfGem2 = g->transform();
  // The buttons are bound silent because their handlers play the sounds themselves: a click, the
  // spin or the back sound.
  FreeButton = BindButton(
      "FreeButton", "FreeSpin", [this] { FreeSpin(); }, /*silent=*/true);
  AdsButton = BindButton(
      "AdsButton", "AdsSpin", [this] { AdsSpin(); }, /*silent=*/true);
  GemButton = BindButton(
      "GemButton", "SpinByGem", [this] { SpinByGem(); }, /*silent=*/true);
  BindButton(
      "BtnBack", "OnBack", [this] { OnBack(); }, /*silent=*/true);
  if (!RotateObject) log::Error("CasinoView: no \"RotateObject\" (the wheel) in its template");
}

void CasinoView::OnEnable() {
  // The flag keeps repeated enabling from subscribing twice. If there is no DataManager yet, the
  // next enable tries again.
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { UpdateDisplay(); });
    subscribed_ = true;
  }
  isSpinning = false;
  mIsSpinning = false;
  const bool wide = ThisPlatform::IsIphoneX();
  if (auto* rt = ui::RectTransform::Of(FindNode("tfButtonBack"))) rt->anchoredPosition.x = wide ? 100.f : 59.f;
  if (auto* rt = ui::RectTransform::Of(FindNode("tfCoin"))) rt->anchoredPosition.x = wide ? -228.f : -144.f;
}

void CasinoView::OnDisable() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
  // Stops the turn so that its completion does not start the payout on a hidden view.
  if (RotateObject) engine().Service<TweenManager>().Kill(RotateObject);
  // A spin cut short keeps its prize owed (stored); the next visit pays it.
  isSpinning = false;
  mIsSpinning = false;
  SetButtons(true);
}

void CasinoView::Setup(std::shared_ptr<ViewParams> params) {
  ShellView::Setup(std::move(params));
  const auto& wheel = casino::Wheel();
  // One index serves the wheel and both widget arrays, so the wheel must not have more rows than
  // there are bound segments.
  for (size_t i = 0; i < wheel.size(); ++i) {
    ui::Image* im = RewardImages[i];
    if (im) {
      size_t sprite = 0;
      switch (wheel[i].type) {
        case CasinoRewardType::GEM: sprite = 1; break;
        case CasinoRewardType::EPIC_KEY: sprite = 2; break;
        case CasinoRewardType::COMMON_KEY: sprite = 3; break;
        // Types without a case, gold among them, keep sprite 0.
        default: break;
      }
      im->SetSprite(RewardImageSprites[sprite]);
      im->preserveAspect = true;
      im->transform()->SetLocalScale({1, 1, 1});
    }
    if (RewardTexts[i]) RewardTexts[i]->SetText(format::Thousands(wheel[i].amount));
  }
  UpdateDisplay();
  // A prize owed from a spin that was cut short.
  const int owed = Settings().GetInt(kPendingKey, -1);
  if (owed >= 0 && owed < casino::kSegments) {
    log::Info("casino: paying the prize of an unfinished spin (segment {})", owed);
    // Locks the view as a normal spin does; CRGetReward unlocks it after paying.
    isSpinning = true;
    SetButtons(false);
    StartSequence(CRGetReward(owed));
  }
}

void CasinoView::UpdateDisplay() {
  if (!DataManager::Exists()) return;
  if (gold) gold->SetText(format::Thousands(DataManager::I()->gold()));
  if (txtGemShow) txtGemShow->SetText(format::Thousands(DataManager::I()->diamond()));
  if (AdsButton) {
    // Greying only changes the look and leaves the button pressable. It is refreshed when this
    // method runs, not every frame.
    const bool loaded = AdsController::Instance() && AdsController::Instance()->IsRewardedAdsLoaded();
    if (auto* im = AdsButton->GetComponent<ui::Image>()) im->grayscale = !loaded;
  }
}

bool CasinoView::VideoResting() const {
  // An unknown time counts as resting, since the countdown cannot be judged without it. AdsSpin
  // and the display in Update use this same test, so they agree.
  return !TrueTime::main().IsKnown() || CurrentUser::main()._FreeSpinVideoSchedule->IsCounDown();
}

void CasinoView::Update() {
  ShellView::Update();
  const bool resting = VideoResting();
  ui_find::Show(videoNotReaddy, resting);
  ui_find::Show(videoReaddy, !resting);
  if (resting && txtTimeCountdown) txtTimeCountdown->SetText(CurrentUser::main()._FreeSpinVideoSchedule->GetTimer());
  // The idle sway stops during a spin, otherwise it would overwrite the rotation the tween sets.
  // It runs on unscaled time and so ignores the game's time scale.
  if (!isSpinning && RotateObject) {
    swayTime_ += engine().time().unscaledDeltaTime;
    RotateObject->SetLocalRotation(casino::SwayAngle(swayTime_));
  }
}

void CasinoView::OnBackKey() {
  // While the wheel turns (or the ten draws are revealed) the key waits: the spin is paid.
  if (isSpinning) return;
  // The ten draws do not set isSpinning, so their popup has to be recognised by its dialog id.
  BaseDialog* d = DialogManager::Exists() ? DialogManager::CurrentDialog() : nullptr;
  if (d && d->dialogID == DialogIndex::PopupShowReward) return;
  ShellView::OnBackKey();
}

void CasinoView::OnBack() {
  if (isSpinning) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  // Reached from a fight's result (nothing before it but the blank view): back to the story's levels when
  // that screen exists, else the menu.
  const bool levels = HasTemplate("SelectLevelView");
  // The stack is read inside the callback, at the moment of switching. The last entry is this view
  // and the one before it is where the player came from; the size test covers a stack with nothing
  // below.
  LoadUIView::Cover([levels] {
    auto& stack = ViewManager::stackView();
    const bool emptyBefore = stack.size() >= 2 && stack[stack.size() - 2] == ViewIndex::EmptyView;
    ViewManager::SwitchPrevious(emptyBefore && levels ? ViewIndex::SelectLevelView : ViewIndex::MenuView);
  });
}

void CasinoView::SetButtons(bool on) {
  // The back button is not in this list; OnBack tests isSpinning itself.
  for (ui::Button* b : {FreeButton, AdsButton, GemButton})
    if (b) b->interactable = on;
}

int CasinoView::GetID_Reward() { return casino::Draw(casino::Chances(), engine().random().value()); }

// Stores the drawn segment as owed before returning it. Each wheel spin must get its segment here,
// not from GetID_Reward directly, or an interrupted spin would leave nothing for Setup to pay.
int CasinoView::DrawOwed() {
  const int k = GetID_Reward();
  Settings().SetInt(kPendingKey, k);
  return k;
}

namespace {
void OpenShop(PopupShopParams::TypePopup panel) {
  auto p = std::make_shared<PopupShopParams>();
  p->targetPanel = panel;
  DialogManager::Show(DialogIndex::PopupShop, p);
}
}  // namespace

// Despite its name this spin costs kCoinPrice coins; a player with fewer is sent to the coin shop
// and nothing is drawn.
void CasinoView::FreeSpin() {
  if (isSpinning) return;
  DataManager* dm = DataManager::I();
  if (dm->gold() < casino::kCoinPrice) {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    OpenShop(PopupShopParams::TypePopup::COINS);
    return;
  }
  int k = 0;
  {
    // Price and owed segment share one batch, so they are stored as one step. The inner braces end
    // the batch before the wheel starts.
    DataManager::FlushBatch batch(*dm);
    dm->SpendGold(casino::kCoinPrice, "CasinoView");
    k = DrawOwed();
  }
  log::Info("casino: coin spin paid ({} coins left)", dm->gold());
  mIsSpinning = true;
  Spin(k);
  UpdateDisplay();
}

void CasinoView::AdsSpin() {
  if (isSpinning || VideoResting()) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  SetButtons(false);
  isSpinning = true;  // the video's answer decides; the back key waits for it
  // The answer can come after the view is destroyed. The weak pointer detects that, and it has to
  // be tested before any member is touched.
  WatchRewardedVideo("Casino", [this, alive = std::weak_ptr<int>(alive_)](bool finished) {
    if (alive.expired()) return;
    // Unlocks first, so an unfinished video leaves the view usable; a finished one locks it again
    // through Spin.
    isSpinning = false;
    SetButtons(true);
    if (!finished || !gameObject()->activeInHierarchy()) return;
    int k = 0;
    {
      DataManager::FlushBatch batch(*DataManager::I());
      k = DrawOwed();
    }
    log::Info("casino: video spin");
    Spin(k);
    UpdateDisplay();
    // The rest period starts only after a finished video has led to a spin, so a cancelled video
    // can be tried again at once.
    CurrentUser::main()._FreeSpinVideoSchedule->OnResetTimer();
  });
}

// Draws and spins without taking a price; the spin type does not influence the result.
void CasinoView::RequestSpin(SpinType) {
  int k = 0;
  {
    DataManager::FlushBatch batch(*DataManager::I());
    k = DrawOwed();
  }
  Spin(k);
}

// Expects a segment already stored as owed. The random values here change only how the wheel
// travels, never what is won.
void CasinoView::Spin(int segment) {
  SetButtons(false);
  AudioManager::I()->PlaySound(MenuSoundIndex::SPIN);
  isSpinning = true;
  lastSegment = segment;
  Random& rnd = engine().random();
  // The upper ends are excluded: the jitter is -10 to 9 and the turns are 12 to 17.
  const int jitter = rnd.Range(-10, 10);
  const int turns = rnd.Range(12, 18);
  const auto& eases = casino::SpinEases();
  const Ease ease = eases[static_cast<size_t>(rnd.Range(0, static_cast<int>(eases.size())))];
  // The mission counts the spin when it starts, so the later payment of an interrupted spin does
  // not count it again.
  DataManager::I()->UpdateDailyMission(static_cast<int>(DailyMissionType::CASINO), 1);
  // Without a wheel there is nothing to turn, but the prize is paid by the same sequence.
  if (!RotateObject) {
    StartSequence(CRGetReward(segment));
    return;
  }
  engine()
      .Service<TweenManager>()
      .RotateLocal(RotateObject, casino::TargetAngle(segment, jitter, turns), casino::kSpinSeconds)
      .SetEase(ease)
      .SetRealTime()
      .SetOwner(this)
      .OnComplete([this, segment] { StartSequence(CRGetReward(segment)); });
}

// Waits half a real second on the stopped wheel. The view unlocks only after PayPrize has run, so
// no new spin can replace the stored segment while it is still owed.
Sequence CasinoView::CRGetReward(int segment) {
  co_await WaitRealSeconds{0.5f};
  PayPrize(segment);
  SetButtons(true);
  isSpinning = false;
  mIsSpinning = false;
}

void CasinoView::PayPrize(int segment) {
  const CasinoRewardConfig& s = casino::Wheel()[static_cast<size_t>(segment)];
  std::shared_ptr<DialogParams> p;
  switch (s.type) {
    case CasinoRewardType::GOLD: {
      auto c = std::make_shared<BuyGoldDialogParams>();
      c->gold = s.amount;
      // Set by hand because the coin parameters default to no multiplier, unlike those of the
      // other prizes.
      c->isX2 = true;
      c->location = "CasinoView";
      c->tfCoin = tfCoin2;
      p = c;
      break;
    }
    case CasinoRewardType::GEM: {
      auto g = std::make_shared<GemDialogParams>();
      g->value = s.amount;
      g->location = "CasinoView";
      g->tfGem = tfGem2;
      p = g;
      break;
    }
    case CasinoRewardType::EPIC_KEY: {
      auto k = std::make_shared<EpicKeyDialogParams>();
      k->value = s.amount;
      k->location = "CasinoView";
      p = k;
      break;
    }
    case CasinoRewardType::COMMON_KEY: {
      auto k = std::make_shared<CommonKeyDialogParams>();
      k->value = s.amount;
      k->location = "CasinoView";
      p = k;
      break;
    }
    case CasinoRewardType::FIGHTER_RANDOM: {
      auto h = std::make_shared<HeroFragmentDialogParams>();
      h->id = engine().random().Range(0, HeroRows());
      // The upper end is excluded, so this gives 9 to 14 cards.
      h->value = engine().random().Range(9, 15);
      h->location = "CasinoView";
      p = h;
      break;
    }
    // A type without a case of its own is used as a hero index: one with the value 7 would give a
    // single card of hero 7.
    default: {
      auto h = std::make_shared<HeroFragmentDialogParams>();
      h->id = static_cast<int>(s.type);
      h->value = 1;
      h->location = "CasinoView";
      p = h;
      break;
    }
  }
  // The prize dialog credits it as it is shown; from here on it is no longer owed.
  Settings().DeleteKey(kPendingKey);
  DialogManager::Show(DialogIndex::BuyGoldDialog, p);
  log::Info("casino: rward_{}_{}", CasinoRewardTypeName(s.type), s.amount);
}

void CasinoView::SpinByGem() {
  if (isSpinning) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DataManager* dm = DataManager::I();
  if (dm->diamond() < casino::kTenDrawGemPrice) {
    OpenShop(PopupShopParams::TypePopup::GEMS);
    return;
  }
  auto params = std::make_shared<RewardParams>();
  std::string got;
  {
    DataManager::FlushBatch batch(*dm);
    dm->SpendDiamond(casino::kTenDrawGemPrice, "CasinoView");
    // Counted here for all draws at once, since this path never reaches Spin.
    dm->UpdateDailyMission(static_cast<int>(DailyMissionType::CASINO), casino::kTenDraws);
    for (int i = 0; i < casino::kTenDraws; ++i) {
      const CasinoRewardConfig& s = casino::Wheel()[static_cast<size_t>(GetID_Reward())];
      CardData c = CardData::Default();
      switch (s.type) {
        case CasinoRewardType::FIGHTER_RANDOM:
          // Hero builds exactly the drawn hero, so the first-card rule of the random factories
          // cannot replace it.
          c = CardData::Hero(engine().random().Range(0, HeroRows()), engine().random().Range(9, 15));
          break;
        case CasinoRewardType::GOLD: c.OnSetCoinValue(s.amount); break;
        case CasinoRewardType::GEM: c.OnSetGemValue(s.amount); break;
        case CasinoRewardType::EPIC_KEY: c.OnSetEpicKeyValue(1); break;
        case CasinoRewardType::COMMON_KEY: c.OnSetCommonKeyValue(1); break;
        default: c = CardData::Hero(static_cast<int>(s.type), 1); break;
      }
      params->listData.push_back(c);
      got += std::string(" ") + ItemTypeName(c.itemType) + ":" + std::to_string(c.value);
    }
    // Credited inside the batch that took the gems, so no pending key is needed and closing the
    // popup early loses nothing.
    params->Credit("CasinoView");
  }
  log::Info("casino: ten draws for {} gems:{}", casino::kTenDrawGemPrice, got);
  UpdateDisplay();
  DialogManager::Show(DialogIndex::PopupShowReward, params);
}

}  // namespace ink

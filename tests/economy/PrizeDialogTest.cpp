// The prize dialog, the shop's free coin and gem videos, the shop frame and
// the menu's free coins and gems, from their real templates.
#include <gtest/gtest.h>

#include "../services/ClockTestSupport.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "economy/FreeCurrencyButton.h"
#include "economy/FreeVideoTab.h"
#include "economy/PopupShop.h"
#include "platform/core/Log.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/resources/ResourceStore.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AdsController.h"
#include "ui/DialogManager.h"

using namespace ink;
using std::chrono::hours;
using std::chrono::minutes;

namespace {

constexpr int kFlight = 90;  // frames until the last flying piece of a claim has landed

// GoogleTest builds this fixture anew for every test. The tests compare balances with absolute
// amounts, so they count on gold, gems and keys starting at zero after Init.
struct Prizes : ::testing::Test {
  test::ClockedEngine e;
  DataManager* dm = nullptr;
  void SetUp() override {
    e.StartClock();
    dm = DataManager::I();
    dm->Init();
    DialogManager::I();
    e.engine.RunFrames(3);
  }
  // The cast gives null when the dialog shown is of another class, so a test that uses the result
  // unchecked relies on the prize dialog having come up.
  BuyGoldDialog* Show(std::shared_ptr<DialogParams> p) {
    return dynamic_cast<BuyGoldDialog*>(DialogManager::Show(DialogIndex::BuyGoldDialog, std::move(p)));
  }
  // With x2 true the dialog offers the doubling video; with false it is a plain prize that counts
  // as no offer.
  static std::shared_ptr<BuyGoldDialogParams> Coins(int gold, bool x2 = true) {
    auto p = std::make_shared<BuyGoldDialogParams>();
    p->gold = gold;
    p->isX2 = x2;
    p->location = "Test";
    return p;
  }
  // A missing button reads as not shown, so an EXPECT_FALSE on it also passes when the template
  // has no such button.
  static bool Shown(ui::Button* b) { return b && b->gameObject()->activeSelf(); }
  BaseDialog* Top() { return DialogManager::CurrentDialog(); }
};

// The base prize is paid without any button press. The video adds the same amount again, and Claim
// merely closes the dialog, so the balance must still be 4000 after it.
TEST_F(Prizes, CoinPrizeFliesInAndAFinishedVideoDoublesIt) {
  BuyGoldDialog* d = Show(Coins(2000));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->txtValue->text, "x2000");
  EXPECT_EQ(d->txtX2->text, "X2");
  EXPECT_TRUE(Shown(d->btnVideo));
  EXPECT_FALSE(Shown(d->btnClaim));
  // Coins reach the balance as the pieces land, so the flight has to run out before the gold is
  // compared.
  e.engine.RunFrames(kFlight);
  EXPECT_EQ(dm->gold(), 2000);
  d->btnVideo->Click();
  e.engine.RunFrames(kFlight);
  EXPECT_EQ(dm->gold(), 4000);
  EXPECT_EQ(d->txtValue->text, "x4000");
  EXPECT_FALSE(Shown(d->btnVideo));
  EXPECT_TRUE(Shown(d->btnClaim));
  d->btnClaim->Click();
  EXPECT_FALSE(d->isShow);
  EXPECT_EQ(dm->gold(), 4000);
}

TEST_F(Prizes, FromTheSixthOfferThePrizeIsTripled) {
  // The counter belongs to the class and not to one dialog, so a value left by an earlier test in
  // the same process would shift which offer is the sixth.
  BuyGoldDialog::BuyGoldDialogCounter() = 0;
  for (int offer = 1; offer <= 5; ++offer) {
    BuyGoldDialog* d = Show(Coins(100));
    EXPECT_EQ(d->txtX2->text, "X2") << "offer " << offer;
    DialogManager::Hide(d);  // left unwatched
  }
  // A prize without the video is no offer.
  DialogManager::Hide(Show(Coins(100, false)));
  e.engine.RunFrames(kFlight);
  // The prizes shown so far have paid as well, so the gain is measured from this balance.
  const int before = dm->gold();
  BuyGoldDialog* d = Show(Coins(2000));
  EXPECT_EQ(d->txtX2->text, "X3");
  e.engine.RunFrames(kFlight);
  d->btnVideo->Click();
  e.engine.RunFrames(kFlight);
  // The starting balance was read before the dialog opened, so the 6000 is the base 2000 plus 4000
  // for the video.
  EXPECT_EQ(dm->gold(), before + 6000);
  EXPECT_EQ(d->txtValue->text, "x6000");
  EXPECT_EQ(BuyGoldDialog::BuyGoldDialogCounter(), 0) << "a finished video starts the count again";
  DialogManager::Hide(d);
  EXPECT_EQ(Show(Coins(100))->txtX2->text, "X2");
}

// The second round shows that the delay starts afresh when the dialog is shown again, and is not
// left over as already passed.
TEST_F(Prizes, TheExitButtonWaitsTwoSecondsEveryShowing) {
  for (int showing = 0; showing < 2; ++showing) {
    BuyGoldDialog* d = Show(Coins(10));
    EXPECT_FALSE(Shown(d->btnExit));
    // Frames are a sixtieth of a second, so two seconds are 120 frames: 115 fall just short of
    // them and the next 10 go just past.
    e.engine.RunFrames(115);
    EXPECT_FALSE(Shown(d->btnExit));
    e.engine.RunFrames(10);
    ASSERT_TRUE(Shown(d->btnExit));
    d->btnExit->Click();
    EXPECT_FALSE(d->isShow);
  }
}

// The class of the parameters selects the kind of prize. Gems are paid with the flight as coins
// are, while keys and hero cards are in the balance as soon as Show returns.
TEST_F(Prizes, GemsKeysAndCardsArePaidEachTheirWay) {
  auto gems = std::make_shared<GemDialogParams>();
  gems->value = 25;
  gems->location = "Test";
  BuyGoldDialog* d = Show(gems);
  EXPECT_EQ(d->typeItem, BuyGoldDialog::TypeItem::GEM);
  EXPECT_TRUE(Shown(d->btnVideo)) << "gem prizes offer the video unless told otherwise";
  e.engine.RunFrames(kFlight);
  EXPECT_EQ(dm->diamond(), 25);
  DialogManager::Hide(d);

  auto keys = std::make_shared<EpicKeyDialogParams>();
  keys->value = 1;
  keys->isX2 = false;
  keys->location = "Test";
  d = Show(keys);
  EXPECT_EQ(dm->epickey(), 1) << "keys are added at once";
  EXPECT_TRUE(Shown(d->btnClaim));
  DialogManager::Hide(d);

  auto common = std::make_shared<CommonKeyDialogParams>();
  common->value = 2;
  common->location = "Test";
  d = Show(common);
  EXPECT_EQ(dm->commonkey(), 2);
  // The video option was left at its default, which offers it. The doubled keys are also paid at
  // once, so no frames run between the click and the check.
  d->btnVideo->Click();
  EXPECT_EQ(dm->commonkey(), 4);
  DialogManager::Hide(d);

  AssetErrors errors;
  // The configuration is loaded before the hero card prize is shown; the kinds of prize above are
  // checked without it.
  ASSERT_TRUE(ConfigDataManager::LoadAll(ContentResources(e.engine), errors)) << errors.Join();
  auto cards = std::make_shared<HeroFragmentDialogParams>();
  cards->id = 1;
  cards->value = 7;
  cards->location = "Test";
  // The cards are compared with what was owned before, so the check holds whatever number the hero
  // starts with.
  const int owned = dm->GetFragment(1);
  BaseDialog* shown = DialogManager::Show(DialogIndex::BuyGoldDialog, cards);
  EXPECT_EQ(dm->GetFragment(1), owned + 7);
  auto* bd = dynamic_cast<BuyGoldDialog*>(shown);
  EXPECT_TRUE(bd->objCardHero->activeSelf());
  EXPECT_FALSE(bd->objGroupCoin->activeSelf());
  // The text is matched up to the slash alone, so a change to the number of cards needed does not
  // break the check.
  EXPECT_NE(bd->txtPogress->text.find(std::to_string(owned + 7) + "/"), std::string::npos) << bd->txtPogress->text;
}

// Payment belongs to a call of Show with parameters and not to the dialog's entrance. If the
// entrance paid, coming back from the message would give 600 and not 300.
TEST_F(Prizes, NothingOrLessPaysNothingAndAReturnToThePrizePaysNoMore) {
  Show(Coins(0));
  e.engine.RunFrames(kFlight);
  EXPECT_EQ(dm->gold(), 0);
  DialogManager::Hide(Top());

  BuyGoldDialog* d = Show(Coins(300));
  // A message over the prize, then closed: the prize walks in again but is not paid again.
  DialogManager::Show(DialogIndex::MessageDialog);
  DialogManager::Hide(Top());
  // Closing the message makes the same prize dialog current again, without a new Show for it.
  EXPECT_EQ(Top(), d);
  e.engine.RunFrames(kFlight);
  EXPECT_EQ(dm->gold(), 300);
}

// The same with the desktop's simulated ad network, every video closed early.
struct SkippedVideos : Prizes {
  // The base setup comes first, since it starts the engine's clock and the data. The simulated
  // network is then put in place before the ads controller is asked for and before the frames that
  // let it load a video.
  void SetUp() override {
    Prizes::SetUp();
    ads::SimulatedAdOptions o;
    o.forced = ads::ForcedAnswer::Skipped;
    // At 60 frames a second the load takes about 6 frames and the early close about 30, so the 30
    // frames of setup and the 90 of Watch leave room for both.
    o.latencySeconds = 0.1f;
    o.forcedCloseSeconds = 0.5f;
    // A fixed seed keeps whatever the network draws at random the same from run to run.
    o.seed = 3;
    e.engine.SetService<ads::AdService>(std::make_shared<ads::SimulatedAdNetwork>(e.engine, o));
    AdsController::Instance();
    e.engine.RunFrames(30);  // the first video has loaded
  }
  // The frames carry the video from the click through its early close, so callers can check the
  // outcome straight away.
  void Watch(ui::Button* b) {
    b->Click();
    e.engine.RunFrames(90);
  }
};

TEST_F(SkippedVideos, AnUnfinishedVideoPaysNothingAndKeepsTheOfferCount) {
  // Five offers already counted make the next one the sixth, so it shows X3, and showing it raises
  // the counter to 6.
  BuyGoldDialog::BuyGoldDialogCounter() = 5;
  BuyGoldDialog* d = Show(Coins(1000));
  EXPECT_EQ(d->txtX2->text, "X3");
  // These 10 frames and the 90 in Watch make 100, short of the 120 of the normal delay. The exit
  // button can therefore be visible afterwards only because the video was left unfinished.
  e.engine.RunFrames(10);
  EXPECT_FALSE(Shown(d->btnExit));
  Watch(d->btnVideo);
  EXPECT_TRUE(Shown(d->btnExit)) << "the way out shows at once after an unfinished video";
  EXPECT_TRUE(Shown(d->btnVideo));
  EXPECT_EQ(d->txtValue->text, "x1000");
  e.engine.RunFrames(kFlight);  // the pieces of the prize stood still while the advert showed
  // The base prize does not depend on the video, so it still arrives in full.
  EXPECT_EQ(dm->gold(), 1000);
  EXPECT_EQ(BuyGoldDialog::BuyGoldDialogCounter(), 6) << "only a finished video starts the count again";
  DialogManager::Hide(d);
  EXPECT_EQ(Show(Coins(10))->txtX2->text, "X3");
}

// Here the video is the price of the whole prize and not of a doubling, so closing it early must
// open no prize dialog and must not start the three-hour wait.
TEST_F(SkippedVideos, AnUnfinishedFreeVideoGivesNothingAndTheOfferStays) {
  AssetErrors errors;
  GameObject* tab = sprites::ContentStore(e.engine).Instantiate(e.engine, "UI/Shop/TabCoins", nullptr, errors);
  ASSERT_NE(tab, nullptr) << errors.Join();
  e.engine.RunFrames(1);
  Watch(ui_find::Get<ui::Button>(tab, "btnFreeCoinVideo"));
  // The current dialog can be null or one that is already hidden; both mean that no prize is on
  // screen.
  EXPECT_TRUE(Top() == nullptr || !Top()->isShow);
  EXPECT_EQ(dm->gold(), 0);
  EXPECT_FALSE(e.user()._freeCoinVideoSchedule->IsCounDown());
}

struct ShopTabs : Prizes {
  // EXPECT is used because GoogleTest's ASSERT macros need a function that returns void. The frame
  // after creation lets the tab's components start before they are read.
  GameObject* Tab(const char* path) {
    AssetErrors errors;
    GameObject* go = sprites::ContentStore(e.engine).Instantiate(e.engine, path, nullptr, errors);
    EXPECT_NE(go, nullptr) << errors.Join();
    e.engine.RunFrames(1);
    return go;
  }
  ui::Button* Btn(GameObject* root, const char* name) { return ui_find::Get<ui::Button>(root, name); }
  std::string Caption(GameObject* root) { return ui_find::Get<ui::Text>(root, "txt_btnFreeVideo")->text; }
};

TEST_F(ShopTabs, FreeCoinVideoPaysStartsItsTimerAndComesBackAfterThreeHours) {
  // The map is set before the tab is made because the tab works out its amount when it comes up:
  // 3000 on map 2, against 1000 on map 0 further down.
  dm->SetMapCurrent(2);
  GameObject* tab = Tab("UI/Shop/TabCoins");
  EXPECT_EQ(tab->GetComponent<TabCoins>()->FreeCoinVideo, 3000);
  EXPECT_EQ(Caption(tab), "COLLECT");
  EXPECT_FALSE(ui_find::Node(tab, "objDongHo2")->activeSelf());
  Btn(tab, "btnFreeCoinVideo")->Click();
  auto* d = dynamic_cast<BuyGoldDialog*>(Top());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->value, 3000);
  EXPECT_EQ(d->location, "TabCoins");
  EXPECT_TRUE(Shown(d->btnVideo));
  e.engine.RunFrames(kFlight);
  EXPECT_EQ(dm->gold(), 3000);
  DialogManager::Hide(d);

  // The wait begins with the free video itself; the prize dialog's own doubling video was not
  // pressed.
  auto& timer = *e.user()._freeCoinVideoSchedule;
  EXPECT_TRUE(timer.IsCounDown());
  e.engine.RunFrames(1);
  EXPECT_TRUE(ui_find::Node(tab, "objDongHo2")->activeSelf());
  // Only hours and minutes are compared, since the frames that have run may have moved the
  // seconds.
  EXPECT_EQ(Caption(tab).substr(0, 5), "02:59");
  Btn(tab, "btnFreeCoinVideo")->Click();  // resting: nothing happens
  // The current dialog is still the prize that was hidden above, so the check is that it did not
  // open again.
  EXPECT_FALSE(Top()->isShow);
  e.Pass(hours(3) + minutes(1));
  e.engine.RunFrames(1);
  EXPECT_EQ(Caption(tab), "COLLECT");
  dm->SetMapCurrent(0);
  // Changing the map does not reach a tab that is already up. Switching it off and on makes it
  // work out its amount again.
  tab->SetActive(false);
  tab->SetActive(true);
  EXPECT_EQ(tab->GetComponent<TabCoins>()->FreeCoinVideo, 1000);
}

TEST_F(ShopTabs, FreeGemVideoPaysTwentyFiveWhateverTheMap) {
  // A map other than the first is chosen so that an amount that grew with the map, as the coin
  // video's does, would fail here.
  dm->SetMapCurrent(3);
  GameObject* tab = Tab("UI/Shop/TabGems");
  Btn(tab, "btnFreeGemVideo")->Click();
  auto* d = dynamic_cast<BuyGoldDialog*>(Top());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->typeItem, BuyGoldDialog::TypeItem::GEM);
  EXPECT_EQ(d->value, 25);
  e.engine.RunFrames(kFlight);
  EXPECT_EQ(dm->diamond(), 25);
  EXPECT_TRUE(e.user()._freeGemVideoSchedule->IsCounDown());
}

// Panels and toggles share their indexes: 1 is gems, 2 coins and 3 chests. The parameters, a
// toggle and GoToPanel are three ways to the same switch, which also has to change the title.
TEST_F(Prizes, ShopOpensOnItsPanelAndSwitchesTabs) {
  auto p = std::make_shared<PopupShopParams>();
  p->targetPanel = PopupShopParams::TypePopup::GEMS;
  auto* shop = dynamic_cast<PopupShop*>(DialogManager::Show(DialogIndex::PopupShop, p));
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->panels[1]->activeSelf());
  EXPECT_FALSE(shop->panels[2]->activeSelf());
  EXPECT_EQ(shop->txtTitle->text, "GEM");
  ASSERT_NE(shop->toggles[3], nullptr) << "the chest tab is there";
  shop->toggles[2]->SetIsOn(true);  // turning a tab on selects it
  EXPECT_EQ(shop->targetPanel, 2);
  EXPECT_TRUE(shop->panels[2]->activeSelf());
  EXPECT_FALSE(shop->panels[1]->activeSelf());
  EXPECT_EQ(shop->txtTitle->text, "COIN");
  // A new player: the six-hour timers rest, the videos are free, so both badges show.
  EXPECT_TRUE(shop->objCoinsNote->activeSelf());
  EXPECT_TRUE(shop->objGemsNote->activeSelf());
  // This starts the free coin video's countdown. No frame runs before the check, so ShowCoin is
  // what has to bring the badges up to date.
  e.user()._freeCoinVideoSchedule->OnResetTimer();
  shop->ShowCoin();
  EXPECT_FALSE(shop->objCoinsNote->activeSelf());
  EXPECT_FALSE(shop->objChestNote->activeSelf()) << "a chest tab with no chest to open has no badge";
  shop->GoToPanel(3);
  EXPECT_TRUE(shop->panels[3]->activeSelf());
  EXPECT_EQ(shop->txtTitle->text, "CHEST");
  dm->AddGold(1234, "Test");  // balances follow every change while shown
  // The text is read with no frame in between, so it must be set by the change of balance itself.
  EXPECT_EQ(shop->txtCoin->text, "1234");
  ui_find::Get<ui::Button>(shop->gameObject(), "btnBack")->Click();
  EXPECT_FALSE(shop->isShow);
}

TEST_F(Prizes, ShopWithoutAPanelDoesNotShow) {
  std::string logged;
  log::SetCapture(&logged);
  BaseDialog* d = DialogManager::Show(DialogIndex::PopupShop);
  // The capture points at a local string, so it is ended before the ASSERT below, which could
  // leave the function early and keep the log writing to a dead string.
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("without a panel"), std::string::npos);
  // Show still hands back the dialog object when it refuses to open it; what tells a caller is
  // that the object is inactive.
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(Prizes, MenuFreeCoinsAndGemsEverySixHours) {
  AssetErrors errors;
  GameObject* b = sprites::ContentStore(e.engine).Instantiate(e.engine, "UI/Parts/FreeCurrencyButton", nullptr, errors);
  ASSERT_NE(b, nullptr) << errors.Join();
  auto* free = b->GetComponent<FreeCurrencyButton>();
  e.engine.RunFrames(1);
  EXPECT_FALSE(free->objFreeCurrencyNote->activeSelf()) << "a new player waits six hours";
  EXPECT_EQ(free->txtFreeCurrency->text, "06:00:00");
  b->GetComponent<ui::Button>()->Click();
  EXPECT_TRUE(Top() == nullptr || !Top()->isShow);

  // Countdowns follow the game clock and reminders are dated by the device clock, so both are
  // moved by the same span to stay in step.
  e.MoveDevice(hours(6) + minutes(1));
  e.Pass(hours(6) + minutes(1));
  e.engine.RunFrames(1);
  EXPECT_TRUE(free->objFreeCurrencyNote->activeSelf());
  EXPECT_EQ(free->txtFreeCurrency->text, "FREE");
  b->GetComponent<ui::Button>()->Click();
  auto* coins = dynamic_cast<BuyGoldDialog*>(Top());
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->typeItem, BuyGoldDialog::TypeItem::COIN);
  EXPECT_EQ(coins->value, 500);
  e.engine.RunFrames(kFlight);
  // One click gives two prizes in turn: hiding the coins lets the gem dialog come up within the
  // next frames.
  DialogManager::Hide(coins);
  e.engine.RunFrames(2);
  auto* gems = dynamic_cast<BuyGoldDialog*>(Top());
  // The hidden coin dialog would also pass the cast, so isShow is checked as well.
  ASSERT_TRUE(gems && gems->isShow);
  EXPECT_EQ(gems->typeItem, BuyGoldDialog::TypeItem::GEM);
  e.engine.RunFrames(kFlight);
  DialogManager::Hide(gems);
  EXPECT_EQ(dm->gold(), 500);
  EXPECT_EQ(dm->diamond(), 10);
  EXPECT_TRUE(e.user()._freeCoinSchedule->IsCounDown());
  EXPECT_TRUE(e.user()._freeGemSchedule->IsCounDown());
  e.engine.RunFrames(1);
  EXPECT_FALSE(free->objFreeCurrencyNote->activeSelf());
  // Their reminders are booked six hours on.
  std::vector<int> ids;
  // Ids below 8 are left out, so reminders that do not belong to the reward timers cannot upset
  // the comparison. The ids are then sorted so that the order of the list does not matter.
  for (auto& n : e.engine.Service<LocalNotifications>().Pending())
    if (n.id >= 8) ids.push_back(n.id);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{10, 11}));
}

}  // namespace

// Chests, the reward popup, the casino and the card conversion, from their
// real templates and tables: prices, free openings on the game clock, cards
// owned from the moment they are paid for, the wheel's draw and where it stops.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "../services/ClockTestSupport.h"
#include "battle/CardWeights.h"
#include "battle/GameManager.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigRecords.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "economy/CardData.h"
#include "economy/CardItem.h"
#include "economy/CardItem2.h"
#include "economy/CasinoView.h"
#include "economy/CasinoWheel.h"
#include "economy/PopupConvert.h"
#include "economy/PopupFreeSpin.h"
#include "economy/PopupLuckyCard.h"
#include "economy/PopupShop.h"
#include "economy/PopupShowReward.h"
#include "economy/Schedules.h"
#include "economy/TabChest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Controls.h"
#include "platform/resources/ResourceStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "ui/DialogManager.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"

using namespace ink;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

// Every hero's cards, as stored.
std::map<int, int> Cards() {
  std::map<int, int> m;
  // Ids 0 to 10 each get an entry, with 0 for a hero without cards, so two results can be
  // compared. A card of a higher id would not be counted here or in TotalCards.
  for (int i = 0; i < 11; ++i) m[i] = DataManager::I()->GetFragment(i);
  return m;
}
// The hero of a draw is random, so tests compare this sum before and after a reward instead of
// asking for one hero's count.
int TotalCards() {
  int n = 0;
  for (auto [id, c] : Cards()) n += c;
  return n;
}

// Base for the tests that need a running game clock, the loaded tables and a fresh save. The
// engine is a member, so it outlives TearDown and is destroyed with the fixture.
struct Economy : ::testing::Test {
  // The device clock reads 12:00; the game clock starts from it.
  test::ClockedEngine e{DateTime::FromCivil(2026, 3, 14, 12, 0, 0)};
  DataManager* dm = nullptr;
  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
    // tables that did not load.
    ASSERT_TRUE(ConfigDataManager::I()->Init());
    // Until the game clock is started a chest is not free, as ChestsWithoutClock shows. The
    // free-opening tests depend on this call.
    e.StartClock();
    dm = DataManager::I();
    dm->Init();
    GameManager::I()->Init(nullptr);
    DialogManager::I();
    e.engine.RunFrames(3);
  }
  // The tables are held statically and would otherwise carry over into the next test. A test
  // outside this fixture has to clear them itself.
  void TearDown() override { ConfigDataManager::Clear(); }
  GameObject* Make(const char* path) {
    AssetErrors errors;
    GameObject* go = sprites::ContentStore(e.engine).Instantiate(e.engine, path, nullptr, errors);
    // A fatal assertion cannot be used in a function that returns a value, so a failed load is
    // only recorded here and null goes back. Callers assert on the result before using it.
    EXPECT_NE(go, nullptr) << errors.Join();
    e.engine.RunFrames(1);
    return go;
  }
  BaseDialog* Top() { return DialogManager::CurrentDialog(); }
  // The reward popup when it is the dialog on show.
  PopupShowReward* Reward() {
    BaseDialog* d = Top();
    // Null covers three cases: no dialog, a hidden one, or one of another type. Tests therefore
    // use it both to prove that a reward opened and that none did.
    return d && d->isShow ? dynamic_cast<PopupShowReward*>(d) : nullptr;
  }
  // Steps until the shown card has turned over.
  void Turn(PopupShowReward* r) {
    // The 240-frame limit turns a card that never finishes into a failure instead of an endless
    // loop. The assertion below leaves only this helper, and the calling test goes on.
    for (int i = 0; i < 240 && r->cardItem->isShow; ++i) e.engine.RunFrames(1);
    ASSERT_FALSE(r->cardItem->isShow) << "the card turns over";
  }
  void PressBack() {
    input::Event ev{input::EventType::Back, "", 0, {}, {}, 0, false};
    input::Controls::Of(e.engine).script().PushEvent(e.engine.time().frameCount + 1, ev);
    e.engine.RunFrames(1);
  }
};

struct Chests : Economy {
  TabChest* common = nullptr;
  TabChest* epic = nullptr;
  void SetUp() override {
    // An override replaces the base set-up, so it is called by hand, and first: Make needs the
    // engine and the tables to be ready.
    Economy::SetUp();
    GameObject* tab = Make("UI/Shop/TabChest");
    ASSERT_NE(tab, nullptr);
    common = ui_find::Get<TabChestCommon>(tab, "TabChestCommon");
    epic = ui_find::Get<TabChestEpic>(tab, "TabChestEpic");
    ASSERT_NE(common, nullptr);
    ASSERT_NE(epic, nullptr);
  }
};

TEST_F(Chests, FortyNineGemsAreNotEnoughAndFiftyOpenTheCommonChestWithItsCardsAlreadyOwned) {
  // One gem below the price of 50, to pin the boundary. The single gem added later makes the same
  // call succeed.
  dm->AddDiamond(49, "Test");
  common->OnOpenGem();
  EXPECT_EQ(dm->diamond(), 49) << "no charge";
  EXPECT_EQ(TotalCards(), 0);
  EXPECT_EQ(Reward(), nullptr);
  dm->AddDiamond(1, "Test");
  common->OnOpenGem();
  EXPECT_EQ(dm->diamond(), 0);
  PopupShowReward* r = Reward();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->listCardData.size(), 3u);
  int shown = 0;
  // Adds up what the popup promises, to compare with the stored cards below. Three entries of 2 to
  // 4 give 6 to 12; entries of 2, 3 and 4 would make 9.
  for (const CardData& c : r->listCardData) {
    EXPECT_EQ(c.itemType, ItemType::HERO);
    EXPECT_GE(c.value, 2);
    EXPECT_LE(c.value, 4);
    shown += c.value;
  }
  EXPECT_EQ(r->listCardData[0].ID, 0) << "a new player's very first card is the first hero";
  EXPECT_EQ(Settings().GetInt(CardData::kFirstChestKey, 0), 1);
  EXPECT_EQ(TotalCards(), shown) << "every card is owned before any is revealed";
  // A count of 1 after two calls shows that the refused opening did not advance the mission.
  EXPECT_EQ(dm->GetDailyMission(static_cast<int>(DailyMissionType::CHEST_COMMON)).number, 1);
}

TEST_F(Chests, TheEpicChestTakesAKeyOrTwoHundredGemsForFiveBigCards) {
  epic->OnOpenKey();
  EXPECT_EQ(Reward(), nullptr) << "no key, nothing opens";
  dm->AddEpicKey(1, "Test");
  epic->OnOpenKey();
  EXPECT_EQ(dm->epickey(), 0);
  ASSERT_NE(Reward(), nullptr);
  ASSERT_EQ(Reward()->listCardData.size(), 5u);
  for (const CardData& c : Reward()->listCardData) {
    EXPECT_GE(c.value, 4);
    EXPECT_LE(c.value, 7);
  }
  // The popup from the key opening is closed before the gem path starts, so the two openings do
  // not overlap.
  DialogManager::Hide(Top());
  dm->AddDiamond(199, "Test");
  epic->OnOpenGem();
  EXPECT_EQ(dm->diamond(), 199);
  dm->AddDiamond(1, "Test");
  epic->OnOpenGem();
  EXPECT_EQ(dm->diamond(), 0);
  // One key opening and one gem opening make 2; the try without a key and the one with 199 gems
  // add nothing.
  EXPECT_EQ(dm->GetDailyMission(static_cast<int>(DailyMissionType::CHEST_EPIC)).number, 2);
}

TEST_F(Chests, AFreeCommonChestAtNoonStillCountsDownAtOneAndKeysDoNotMoveTheTimer) {
  ASSERT_TRUE(common->IsFree()) << "a new player's chests are free";
  ASSERT_TRUE(epic->IsFree());
  // Taken before the opening, because the one-hour wait is measured from this moment.
  const DateTime noon = e.clock().Now();
  common->OnOpenFree();  // the video answers at once, watched to the end
  ASSERT_NE(Reward(), nullptr);
  DialogManager::Hide(Top());
  EXPECT_FALSE(common->IsFree());
  common->OnOpenFree();
  EXPECT_EQ(Reward(), nullptr) << "no second free chest";
  // Half an hour in, a restarted timer would be visible: it would end at 13:30 instead of 13:00.
  e.Pass(minutes(30));
  dm->AddCommonKey(1, "Test");
  common->OnOpenKey();
  ASSERT_NE(Reward(), nullptr);
  DialogManager::Hide(Top());
  e.engine.RunFrames(1);
  EXPECT_EQ(common->txtTimeSchedule->text.substr(0, 8), "FREE IN ");
  ASSERT_TRUE(common->schedule().ExpiredTime);
  EXPECT_EQ(*common->schedule().ExpiredTime, noon + hours(1)) << "the key opening left the timer alone";
  // The remaining gap is computed rather than written as 30 minutes, so time that may have passed
  // while frames ran cannot carry the clock beyond 13:00.
  e.Pass(noon + hours(1) - e.clock().Now());  // 13:00 exactly
  EXPECT_FALSE(common->IsFree()) << "still counting down at exactly 13:00";
  // The end of the wait is exclusive: at 13:00:00 the chest is still closed, at 13:00:01 it is
  // free.
  e.Pass(seconds(1));
  EXPECT_TRUE(common->IsFree());
}

TEST_F(Chests, TheFreeEpicChestShowsOneMoreKeyThanOwned) {
  dm->AddEpicKey(2, "Test");
  e.engine.RunFrames(1);
  EXPECT_TRUE(common->objFree->activeSelf());
  // With two keys owned the label reads 3 while the free opening is available. Once that is used,
  // the panel switches to owned over needed, 2/1.
  EXPECT_EQ(epic->txtKeyFree2->text, "3");
  epic->OnOpenFree();
  DialogManager::Hide(Top());
  e.engine.RunFrames(1);
  EXPECT_FALSE(epic->objFree->activeSelf());
  EXPECT_TRUE(epic->objHasKey->activeSelf());
  EXPECT_EQ(epic->txtKey->text, "2/1");
  EXPECT_EQ(dm->epickey(), 2) << "the free opening took no key";
  // The extra second steps past the exact end of the wait, the moment at which the common chest is
  // still counting down.
  e.Pass(hours(24) + seconds(1));
  EXPECT_TRUE(epic->IsFree()) << "free again the next day";
}

TEST(ChestsWithoutClock, AChestIsNotFreeBeforeTheGameClockIsKnown) {
  // Built without a device time and without StartClock, which is why this test cannot use the
  // Economy fixture.
  test::ClockedEngine e;
  ASSERT_TRUE(ConfigDataManager::I()->Init());
  DataManager::I()->Init();
  GameManager::I()->Init(nullptr);
  AssetErrors errors;
  GameObject* tab = sprites::ContentStore(e.engine).Instantiate(e.engine, "UI/Shop/TabChest", nullptr, errors);
  ASSERT_NE(tab, nullptr) << errors.Join();
  auto* common = ui_find::Get<TabChestCommon>(tab, "TabChestCommon");
  e.engine.RunFrames(1);
  EXPECT_FALSE(common->IsFree());
  common->OnOpenFree();
  EXPECT_EQ(TotalCards(), 0);
  ConfigDataManager::Clear();
}

TEST_F(Economy, TheRevealTurnsOneCardPerTapAndOffersOneMoreAfterTheLast) {
  auto p = std::make_shared<RewardParams>();
  // Hero 1 comes twice on purpose, to check that its second card continues the count of its first.
  for (int id : {1, 1, 2}) p->listData.push_back(CardData::Hero(id, 3));
  // The cards are paid here, before the popup opens; turning them over only shows what is already
  // owned.
  p->Credit("Test");
  auto* r = dynamic_cast<PopupShowReward*>(DialogManager::Show(DialogIndex::PopupShowReward, p));
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->cardItem->isShow);
  r->OnNextCard();
  EXPECT_EQ(r->numberCardCurrent, 0) << "a tap while the card turns does nothing";
  Turn(r);
  EXPECT_EQ(r->txtItemsRemaining->text, "2");
  // Both of hero 1's cards are already paid, 6 in all, yet the text says 3: the display counts
  // from the amount owned before the reward, one card at a time.
  EXPECT_EQ(r->cardItem->txtPogress->text, "3/" + std::to_string(CardItem::Progress(1, 0, 0).second));
  r->OnNextCard();
  Turn(r);
  EXPECT_EQ(r->cardItem->oldValue, 3) << "the second card of a hero counts on from the first";
  r->OnNextCard();
  Turn(r);
  EXPECT_TRUE(r->btnVideoAds->gameObject()->activeSelf()) << "the extra-card offer follows the last card";
  EXPECT_FALSE(r->btnNextCard->interactable);
  // Read after the first three cards were paid, so the difference below is the extra card alone.
  const int before = TotalCards();
  r->btnVideoAds->Click();
  EXPECT_EQ(r->listCardData.size(), 4u);
  EXPECT_EQ(TotalCards(), before + r->listCardData[3].value) << "the extra card is owned when its video ends";
  Turn(r);
  r->OnNextCard();
  EXPECT_TRUE(r->summaryShown()) << "no second offer";
  int tiles = 0;
  // Counts the tiles in use. Four tiles for four entries means that the two cards of hero 1 are
  // not merged in the summary.
  for (CardItem2* t : r->cardsItem2) tiles += t->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(tiles, 4);
}

TEST_F(Economy, OneCardMakesNoOfferAndClosingEarlyKeepsEveryCard) {
  auto one = std::make_shared<RewardParams>();
  // This card is shown but not credited, so it adds nothing to the stored cards. The total at the
  // end of the test can therefore be compared with the epic chest alone.
  one->listData.push_back(CardData::Hero(3, 2));
  auto* r = dynamic_cast<PopupShowReward*>(DialogManager::Show(DialogIndex::PopupShowReward, one));
  Turn(r);
  r->OnNextCard();
  EXPECT_TRUE(r->summaryShown());
  DialogManager::Hide(r);

  dm->AddDiamond(200, "Test");
  GameObject* tab = Make("UI/Shop/TabChest");
  ui_find::Get<TabChestEpic>(tab, "TabChestEpic")->OnOpenGem();
  r = Reward();
  ASSERT_NE(r, nullptr);
  int total = 0;
  for (const CardData& c : r->listCardData) total += c.value;
  DialogManager::Hide(r);  // closed before a single card turned
  EXPECT_EQ(TotalCards(), total);
}

TEST(HeroDraws, AnEntryOfWeightZeroIsNeverDrawn) {
  // xs and expected run in parallel: expected[i] is the index that the draw xs[i] must give.
  struct Case {
    std::vector<int> weights;
    std::vector<float> xs;
    std::vector<int> expected;
  };
  // Weights 5, 5, 0 sum to 10: 0.49 reaches 4.9 and stays in entry 0, while 0.5 reaches 5.0 and
  // belongs to entry 1. A draw of 1.0 reaches the very end and must fall back to the last entry
  // with weight, not the zero behind it. In 0, 3, 0, 1, 0 the step from 1 to 3 lies at 3/4. With
  // no weight at all the answer is -1.
  const std::vector<Case> cases = {
      {{5, 5, 0}, {0.0f, 0.49f, 0.5f, 0.999f, 1.0f}, {0, 0, 1, 1, 1}},
      {{0, 3, 0, 1, 0}, {0.0f, 0.74f, 0.75f, 1.0f}, {1, 1, 3, 3}},
      {{0, 0, 0}, {0.3f}, {-1}},
      {{100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 0}, {1.0f}, {9}},
  };
  for (const Case& c : cases)
    for (size_t i = 0; i < c.xs.size(); ++i)
      EXPECT_EQ(GameManager::WeightedChoice(c.weights, c.xs[i]), c.expected[i]) << "x = " << c.xs[i];
}

TEST_F(Economy, ConversionNeverGivesBackTheSameHeroAndUnlocksFallBackToCards) {
  // The heroes 10 and 0 are the two ends of the id range, where excluding one id from a draw is
  // easiest to get wrong.
  for (int i = 0; i < 500; ++i) EXPECT_NE(GameManager::I()->RandomHeroConvert(10), 10);
  for (int i = 0; i < 500; ++i) EXPECT_NE(GameManager::I()->RandomHeroConvert(0), 0);
  const auto& heroes = ConfigDataManager::configHeroData()->records;
  for (const auto& h : heroes) h.setUnlocked();
  std::map<int, int> seen;
  for (int i = 0; i < 300; ++i) ++seen[GameManager::I()->RandomHeroUnlock()];
  // More than three different heroes in 300 draws rules out a fallback that keeps returning one
  // fixed hero.
  EXPECT_GT(seen.size(), 3u) << "with nothing left to unlock, a card-reward hero, not always the last";
}

TEST(CasinoWheel, TheSegmentWeightsHoldOverManySeededSpins) {
  // The fixed seed makes the result repeatable, so this statistical test does not fail now and
  // then by chance.
  Random rnd(2024);
  const auto chances = casino::Chances();
  constexpr int kSpins = 20000;
  std::array<int, casino::kSegments> hits{};
  for (int i = 0; i < kSpins; ++i) ++hits[static_cast<size_t>(casino::Draw(chances, rnd.value()))];
  double chi = 0;
  for (size_t k = 0; k < hits.size(); ++k) {
    // Chances are percentages: 10 would mean 2000 expected hits, and 2060 hits would add 60 * 60 /
    // 2000 = 1.8 to the sum. A segment with chance 0 would divide by zero, so each needs a
    // positive one.
    const double expected = kSpins * chances[k] / 100.0;
    chi += (hits[k] - expected) * (hits[k] - expected) / expected;
  }
  EXPECT_LT(chi, 18.475) << "chi-square with 7 degrees of freedom at the 1% level";
}

TEST(CasinoWheel, TheTargetAngleLandsOnTheDrawnSegment) {
  // Neither the offset from the middle of a wedge nor the number of full turns may change the
  // segment the wheel stops on.
  for (int k = 0; k < casino::kSegments; ++k)
    for (int jitter : {-10, 0, 9})
      for (int turns : {12, 17}) EXPECT_EQ(casino::SegmentAt(casino::TargetAngle(k, jitter, turns)), k);
}

struct Casino : Economy {
  CasinoView* view = nullptr;
  void SetUp() override {
    Economy::SetUp();
    GameObject* go = Make("UI/CasinoView");
    ASSERT_NE(go, nullptr);
    view = go->GetComponent<CasinoView>();
    ASSERT_NE(view, nullptr);
    // No view manager opens the view here, so Setup is called by hand. It is also the step that
    // takes up a prize still owed from an earlier spin.
    view->Setup(nullptr);
  }
  // Steps until the wheel has stopped and its prize is shown.
  void SpinOut() {
    for (int i = 0; i < 600 && view->isSpinning; ++i) e.engine.RunFrames(1);
    ASSERT_FALSE(view->isSpinning);
  }
  // The segment whose wedge points up, by the wheel's and the wedges' angles as the template sets them.
  int SegmentUp() {
    const float wheel = view->RotateObject->localRotation();
    for (int k = 0; k < casino::kSegments; ++k) {
      GameObject* seg = ui_find::Node(view->gameObject(), "Segment" + std::to_string(k));
      // Adds the wheel's turn to the wedge's own angle and drops full turns: 4374 with a wedge at
      // -45 gives 4329, which leaves 9. fmod keeps the sign of its input, so the two folds below
      // bring the result within 180 either way; 350 becomes -10.
      float a = std::fmod(wheel + seg->transform()->localRotation(), 360.0f);
      if (a > 180) a -= 360;
      if (a < -180) a += 360;
      // The tolerance of 11 covers the offsets of up to 10 degrees used in the target angle test.
      // If no wedge is that close to the top, the result is -1.
      if (std::fabs(a) <= 11) return k;
    }
    return -1;
  }
};

TEST_F(Casino, ASpinWithExactlyThreeThousandCoinsLeavesNoneAndStopsOnTheDrawnSegment) {
  dm->AddGold(2999, "Test");
  view->FreeSpin();
  EXPECT_FALSE(view->isSpinning);
  EXPECT_EQ(dm->gold(), 2999);
  auto* shop = dynamic_cast<PopupShop*>(Top());
  ASSERT_NE(shop, nullptr) << "too few coins: the shop's coins";
  EXPECT_EQ(shop->targetPanel, static_cast<int>(PopupShopParams::TypePopup::COINS));
  DialogManager::Hide(shop);
  dm->AddGold(1, "Test");
  view->FreeSpin();
  EXPECT_TRUE(view->isSpinning);
  EXPECT_EQ(dm->gold(), 0);
  // The drawn segment is stored together with the payment, before the wheel stops, so closing the
  // game cannot lose the prize. The default -1 stands for nothing owed.
  EXPECT_EQ(Settings().GetInt(CasinoView::kPendingKey, -1), view->lastSegment) << "the prize is owed from the payment";
  EXPECT_FALSE(view->FreeButton->interactable);
  SpinOut();
  // Compares the angles of the template with the draw, so artwork that does not match the segment
  // order fails here even if the angle arithmetic is right.
  EXPECT_EQ(SegmentUp(), view->lastSegment);
  auto* prize = dynamic_cast<BuyGoldDialog*>(Top());
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(prize->value, casino::Wheel()[static_cast<size_t>(view->lastSegment)].amount);
  EXPECT_EQ(prize->location, "CasinoView");
  EXPECT_EQ(Settings().GetInt(CasinoView::kPendingKey, -1), -1);
  EXPECT_TRUE(view->FreeButton->interactable);
  EXPECT_EQ(dm->GetDailyMission(static_cast<int>(DailyMissionType::CASINO)).number, 1);
}

TEST_F(Casino, TheBackKeyWaitsWhileTheWheelTurnsAndALeftSpinIsPaidNextTime) {
  dm->AddGold(3000, "Test");
  view->FreeSpin();
  ASSERT_TRUE(view->isSpinning);
  // Kept in a local because the next visit may write lastSegment again.
  const int owed = view->lastSegment;
  view->OnBack();
  EXPECT_TRUE(view->isSpinning) << "back does nothing while the wheel turns";
  // Leaving anyway (the game closed mid-spin): the prize stays owed and the next visit pays it.
  view->gameObject()->SetActive(false);
  EXPECT_EQ(Settings().GetInt(CasinoView::kPendingKey, -1), owed);
  view->gameObject()->SetActive(true);
  view->Setup(nullptr);
  SpinOut();
  auto* prize = dynamic_cast<BuyGoldDialog*>(Top());
  ASSERT_NE(prize, nullptr);
  // The amount comes from the segment drawn on the first visit: coming back pays that prize and
  // takes no new payment or draw.
  EXPECT_EQ(prize->value, casino::Wheel()[static_cast<size_t>(owed)].amount);
  EXPECT_EQ(Settings().GetInt(CasinoView::kPendingKey, -1), -1);
}

TEST_F(Casino, TenDrawsForFourHundredFiftyGemsAddTenStepsAndTenCards) {
  dm->AddDiamond(449, "Test");
  view->SpinByGem();
  EXPECT_EQ(dm->diamond(), 449);
  // The refused purchase leaves a dialog on top, which is closed so that it does not stand in
  // front of the reward.
  DialogManager::Hide(Top());
  dm->AddDiamond(1, "Test");
  const int coins = dm->gold(), gems = dm->diamond();
  view->SpinByGem();
  auto* r = Reward();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->listCardData.size(), 10u);
  EXPECT_EQ(dm->GetDailyMission(static_cast<int>(DailyMissionType::CASINO)).number, 10);
  // Prizes can be coins or gems, and gems go into the balance the price came from. Starting at
  // 450, a single 20-gem prize would leave 450 - 450 + 20 = 20, so the won amounts must be part of
  // the check.
  int gold = 0, gem = 0;
  for (const CardData& c : r->listCardData) {
    if (c.itemType == ItemType::COIN) gold += c.value;
    if (c.itemType == ItemType::GEM) gem += c.value;
  }
  EXPECT_EQ(dm->gold(), coins + gold) << "the ten prizes are owned before the reveal";
  EXPECT_EQ(dm->diamond(), gems - 450 + gem);
  EXPECT_FALSE(view->isSpinning) << "no wheel animation";
}

TEST_F(Economy, FiveCardsAndThreeThousandCoinsBecomeThreeCardsOfAnotherHero) {
  auto* c = dynamic_cast<PopupConvert*>(DialogManager::Show(DialogIndex::PopupConvert));
  ASSERT_NE(c, nullptr);
  c->OnSelectCard(4);
  EXPECT_EQ(c->txtNote->text,
            "Convert 5 " + ConfigDataManager::configHeroData()->records[4].name + " cards into 3 random cards");
  c->OnConvertGold();
  // Neither coins nor cards are there yet, and the coin message appears, so the coins are checked
  // before the cards.
  EXPECT_NE(dynamic_cast<MessageWithOptionDialog*>(Top()), nullptr) << "no coins: the coin message first";
  DialogManager::Hide(Top());
  dm->AddGold(3000, "Test");
  // One card below the five needed, with enough coins, so only the card check can refuse.
  dm->AddFragment(4, 4, "Test");
  c->OnConvertGold();
  EXPECT_EQ(dm->gold(), 3000) << "four cards are not enough";
  DialogManager::Hide(Top());
  dm->AddFragment(4, 1, "Test");
  c->OnConvertGold();
  EXPECT_EQ(dm->gold(), 0);
  EXPECT_EQ(dm->GetFragment(4), 0);
  // With hero 4 back at 0, a total of 3 also proves that none of the new cards belong to hero 4.
  EXPECT_EQ(TotalCards(), 3) << "the three new cards are owned at once";
  EXPECT_TRUE(c->converting());
  c->OnBack();
  EXPECT_EQ(Top(), c) << "the pack is opening: no way out yet";
  // Ends as soon as the reward shows; after 300 frames it gives up and the assertion below reports
  // it.
  for (int i = 0; i < 300 && !Reward(); ++i) e.engine.RunFrames(1);
  ASSERT_NE(Reward(), nullptr) << "the pack opens onto the new cards";
  EXPECT_NE(Reward()->listCardData[0].ID, 4);
  DialogManager::Hide(Reward());
  EXPECT_FALSE(c->converting());
  EXPECT_EQ(dm->GetDailyMission(static_cast<int>(DailyMissionType::CONVERT_CARD)).number, 1);
}

}  // namespace

namespace {

TEST_F(Economy, TheFirstLuckyCardIsFreeTheRestTakeAVideoAndAllOpenReadsDone) {
  GameObject* go = Make("UI/PopupLuckyCard");
  ASSERT_NE(go, nullptr);
  go->SetActive(true);
  auto* panel = go->GetComponent<PopupLuckyCard>();
  ASSERT_EQ(panel->cardItems.size(), 3u);
  int heroes = 0;
  for (LuckyCardItem* c : panel->cardItems) {
    // The three cards start out equal. Opening one of them is what moves the other two to
    // LOCKED_VIDEO.
    EXPECT_EQ(c->state, LuckyCardItem::STATE::LOCKED) << "a fresh offer's cards open without a video";
    heroes += c->currency == CurrencyType::FRAGMENT ? 1 : 0;
  }
  EXPECT_EQ(heroes, 1);
  LuckyCardItem* first = panel->cardItems[0];
  const int coins = dm->gold(), gems = dm->diamond(), cards = TotalCards();
  first->OnOpenCard();
  EXPECT_EQ(first->state, LuckyCardItem::STATE::UNLOCKED);
  auto* prize = dynamic_cast<BuyGoldDialog*>(Top());
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(prize->location, "LuckyCard");
  e.engine.RunFrames(90);
  // The prize may be coins, gems or hero cards, so the three gains are added: 200 coins would give
  // 200 + 0 + 0. A prize paid twice or in two currencies would break the equality.
  EXPECT_EQ(dm->gold() - coins + dm->diamond() - gems + TotalCards() - cards, first->value) << "the free card paid";
  DialogManager::Hide(prize);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(panel->cardItems[i]->state, LuckyCardItem::STATE::LOCKED_VIDEO);
    EXPECT_TRUE(panel->cardItems[i]->btnVideoAds->gameObject()->activeSelf());
  }
  for (size_t i = 1; i < 3; ++i) {
    panel->cardItems[i]->OnOpenCard();  // the video answers at once, watched to the end
    DialogManager::Hide(Top());
  }
  EXPECT_EQ(panel->txtNote->text, "I'm Done");
  // Switching the panel off and on is what deals a new offer, including after all three cards have
  // been opened.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(panel->cardItems[0]->state, LuckyCardItem::STATE::LOCKED) << "the next offer is dealt anew";
}

TEST_F(Economy, TheFreeSpinPaysTheDrawnHerosCardsAndItsCloseWaitsForTheWheel) {
  GameObject* go = Make("UI/PopupFreeSpin");
  ASSERT_NE(go, nullptr);
  go->SetActive(true);
  auto* spin = go->GetComponent<PopupFreeSpin>();
  ASSERT_EQ(spin->configHero.size(), 8u);
  const std::vector<int> weights = CardRewardWeights(*GameManager::I());
  for (const RewardConfig& c : spin->configHero) {
    EXPECT_EQ(c.amount, 3);
    // The weights are indexed by hero id while configHero is indexed by wheel segment, so the
    // lookup goes through idHero and not through the loop position.
    EXPECT_EQ(c.chance, weights[static_cast<size_t>(c.idHero)]);
  }
  spin->OnSpineVideo();
  ASSERT_TRUE(spin->isSpinning);
  spin->OnBack();
  EXPECT_TRUE(go->activeSelf()) << "no way out while the wheel turns";
  for (int i = 0; i < 600 && spin->isSpinning; ++i) e.engine.RunFrames(1);
  auto* prize = dynamic_cast<BuyGoldDialog*>(Top());
  ASSERT_NE(prize, nullptr);
  // lastSegment is a position on the wheel, and configHero translates it to the hero that must be
  // paid.
  const RewardConfig& won = spin->configHero[static_cast<size_t>(spin->lastSegment)];
  EXPECT_EQ(prize->ID, won.idHero);
  // The save starts without cards, so exactly 3, the amount of each segment, shows that the prize
  // was paid once.
  EXPECT_EQ(DataManager::I()->GetFragment(won.idHero), 3);
  DialogManager::Hide(prize);
  EXPECT_FALSE(go->activeSelf()) << "closing the hero's cards closes the free spin";
}

}  // namespace

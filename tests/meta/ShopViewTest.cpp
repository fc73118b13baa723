// The hero shop, the rank overview and the "VS" screen in the real main scene
// with the real templates and tables: unlocking, upgrading through a rank,
// the stat panel, refusals and what they offer, and a fight's way in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../platform/TestEngine.h"
#include "../platform/UiTestSupport.h"
#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/SceneIndex.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "economy/PopupShop.h"
#include "meta/CharacterItem.h"
#include "meta/InforHero.h"
#include "meta/InforRankDialog.h"
#include "meta/PrepareFightView.h"
#include "meta/ShopView.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ResourceStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFind.h"
#include "scenes/GameScenes.h"
#include "ui/AnimationSelectMap.h"
#include "ui/DevOptions.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/HeroUIManager.h"
#include "ui/UI2DManager.h"
#include "ui/UiScript.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"

using namespace ink;

namespace {

// Drives the real screens the way a player would: the helpers press named controls, step the
// engine frame by frame and read texts back from the current view. SetUp creates the engine before
// setting its DevOptions and registers the scenes before a test loads one. Tests put most levels
// and balances in place before opening the shop, so its first display already reflects them.
struct HeroScreens : ::testing::Test {
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    engine = std::make_unique<Engine>(test::TestConfig());
    // The menu's own daily gift is tested apart; these flows start with it closed.
    engine->Service<DevOptions>().noDailyGift = true;
    ASSERT_TRUE(ConfigDataManager::I()->Init());
    DataManager::I()->Init();
    GameManager::I()->Init(nullptr);
    RegisterGameScenes(*engine);
  }
  void TearDown() override { ConfigDataManager::Clear(); }

  // The condition is tested before each step and once more after the last one, so a state that
  // already holds costs no frame and one reached on the final frame still counts.
  bool Until(const std::function<bool()>& f, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (f()) return true;
      engine->Step();
    }
    return f();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
  UiState State() { return CurrentUiState(*engine); }
  // A view that is still busy does not count as shown, so a tap that follows does not land in the
  // middle of a transition.
  bool Shown(const std::string& view) { return State().view == view && !State().busy; }
  // Presses the first control with this name and steps one frame so that the press takes effect.
  // It returns straight away rather than walking on through controls the press may have changed.
  // When nothing matches, the failure it records names the screen the test was stuck on.
  bool Tap(const std::string& name) {
    for (ui::Selectable* s : Tappables(*engine))
      if (TapName(s) == name) {
        s->Submit();
        engine->Step();
        return true;
      }
    ADD_FAILURE() << "nothing tappable named " << name << " on " << State().Describe();
    return false;
  }
  // Gives null when there is no current view or when the current view is not the shop.
  ShopView* Shop() {
    auto* v = ViewManager::I()->currentView;
    return v ? v->GetComponent<ShopView>() : nullptr;
  }
  // A text of the detail panel (list cells have texts of the same names).
  std::string Text(const char* node) {
    // The detail panel is searched first and the whole view second, so the helper also works for
    // texts outside the panel, such as the rival's name on the "VS" screen. A text that is not
    // found gives a placeholder string, which fails the comparison instead of crashing the test.
    GameObject* root = ViewManager::I()->currentView->gameObject();
    GameObject* panel = ui_find::Node(root, "DetailPanel");
    auto* t = panel ? ui_find::Get<ui::Text>(panel, node) : nullptr;
    if (!t) t = ui_find::Get<ui::Text>(root, node);
    return t ? t->text : "<none>";
  }
  // A missing node and a hidden one both read as false, and a node under a hidden parent counts as
  // hidden too.
  bool Active(const char* node) {
    GameObject* g = ui_find::Node(ViewManager::I()->currentView->gameObject(), node);
    return g && g->activeInHierarchy();
  }
  // A failed ASSERT leaves only this helper, not the test that called it. These macros also need a
  // function returning void, which is why nothing is handed back.
  void OpenShop() {
    engine->LoadSceneNow(SceneIndex::MainScene);
    ASSERT_TRUE(Until([&] { return Shown("MenuView"); }));
    ASSERT_TRUE(Tap("OnShop"));
    ASSERT_TRUE(Until([&] { return Shown("ShopView"); }));
    ASSERT_NE(Shop(), nullptr);
  }
  // Waits for the upgrade or unlock effect to end, noting the first animation it played.
  std::string EffectPlayed() {
    // Call this right after the tap: the animation name has to be taken while the effect is still
    // playing, before the wait. It is empty when nothing plays on track 0.
    auto* fx = Shop()->fxUpgrade;
    std::string first = fx && fx->Current(0) ? fx->CurrentName(0) : "";
    EXPECT_TRUE(Until([&] { return !Shop()->effectPlaying(); }, 400)) << "the effect ends";
    EXPECT_FALSE(Active("objBlackPanel")) << "and gives the screen back";
    return first;
  }
  void Select(const char* key) { ASSERT_TRUE(Tap(std::string("OnSelectItem.") + key)); }
  DataManager* Data() { return DataManager::I(); }
};

}  // namespace

TEST_F(HeroScreens, UnlockingWithGemsAndWithCardsMakesTheHeroTheCurrentOne) {
  // Both balances match the prices exactly, 150 gems for Brask and 15 cards for Ondine, so the
  // zeros checked later show that the full price was taken and that an equal amount is enough.
  // Cards are kept per hero; index 2 is Ondine's.
  Data()->AddDiamond(150, "test");
  Data()->AddFragment(2, 15, "test");
  Settings().SetInt("campaign.target.level", 10);  // total level 10: Ondine's card requirement ("1.11")
  OpenShop();
  Select("brask");
  EXPECT_TRUE(Active("btnBuy"));
  EXPECT_FALSE(Active("btnUpgrade"));
  EXPECT_EQ(Text("txtHpTitle"), "Max HP") << "a locked hero shows its top-level stats";
  // The stored level 0 is displayed as 1, and a locked hero also shows the top level after the
  // slash.
  EXPECT_EQ(Text("txtLevel"), "Level 1/30");
  EXPECT_EQ(Text("txtGemUnlock"), "150");
  ASSERT_TRUE(Tap("btnBuy"));
  EXPECT_EQ(EffectPlayed(), "uprank");
  const HeroDataRecord& brask = *HeroRecord(1);
  EXPECT_TRUE(brask.getUnlocked());
  EXPECT_EQ(Data()->diamond(), 0) << "a balance equal to the price is enough";
  EXPECT_EQ(GameManager::I()->player(), 1);
  // Unlocking a hero also advances the daily mission for it.
  EXPECT_EQ(Data()->GetDailyMission(static_cast<int>(DailyMissionType::UNLOCK_HERO)).number, 1);
  EXPECT_TRUE(Active("btnUpgrade"));
  EXPECT_EQ(Text("txtHpTitle"), "HP");

  Select("ondine");
  EXPECT_EQ(Text("txtButtonUnlockFragment"), "UNLOCK");
  EXPECT_EQ(Text("txt_fragment"), "15/15");
  ASSERT_TRUE(Tap("btnBuyFragment"));
  EXPECT_EQ(EffectPlayed(), "uprank");
  EXPECT_TRUE(HeroRecord(2)->getUnlocked());
  EXPECT_EQ(Data()->GetFragment(2), 0);
  EXPECT_EQ(GameManager::I()->player(), 2);
}

TEST_F(HeroScreens, UpgradingThroughARankSwitchesTheFigureAndShowsTheIncrements) {
  const HeroDataRecord& kestrel = *HeroRecord(0);
  // Stored level 9 is shown as "Level 10". Price row 9 pays for reaching stored level 10, which is
  // a new rank step, and row 10 pays for the upgrade after that.
  Settings().SetInt(kestrel.saveKey + "level", 9);
  Settings().SetInt("campaign.target.map", 5);  // far enough in the story for every upgrade
  const int rankUpGems = kestrel.upgradeCosts[9].GetCoin().value;
  const int nextCoins = kestrel.upgradeCosts[10].GetCoin().value;
  ASSERT_EQ(kestrel.upgradeCosts[9].GetCoin().currencyType, CurrencyType::GEM) << "the rank-up costs gems";
  // The player gets exactly the gems, coins and cards for these two upgrades. The zero balances at
  // the end then prove that each upgrade took its own currency and nothing more.
  Data()->AddDiamond(rankUpGems, "test");
  Data()->AddGold(nextCoins, "test");
  Data()->AddFragment(0, kestrel.upgradeCosts[9].GetFragment().value + kestrel.upgradeCosts[10].GetFragment().value,
                      "test");
  OpenShop();
  EXPECT_EQ(Text("txtLevel"), "Level 10");
  EXPECT_EQ(Text("txtCostUpgrade"), std::to_string(rankUpGems));
  auto* cost = ui_find::Get<ui::Text>(Shop()->gameObject(), "txtCostUpgrade");
  EXPECT_EQ(cost->color.r, 1.0f);
  EXPECT_EQ(cost->color.g, 1.0f) << "white: the gem balance covers a gem price, whatever the coins";
  HeroUIManager* model = Shop()->heroUI;
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->shownSkin(), kestrel.skin_name[0]);
  // The stat panel shows what the next level adds.
  const std::string hp = Text("txtHp");
  // The increment is rich text inside the same label, a green part starting with a plus sign, so
  // the test searches for it rather than comparing the whole text.
  EXPECT_NE(hp.find("<color=#75FA59>+"), std::string::npos) << hp;

  ASSERT_TRUE(Tap("btnUpgrade"));
  EXPECT_EQ(EffectPlayed(), "uprank") << "9 -> 10 reaches the next rank step";
  EXPECT_EQ(kestrel.getLevel(), 10);
  EXPECT_EQ(model->shownSkin(), kestrel.skin_name[1]);
  EXPECT_EQ(model->shownAnimation(), std::string("idle_rank_") + RankName(kestrel.ranks[1]));
  EXPECT_EQ(Data()->diamond(), 0);
  EXPECT_EQ(Text("txtLevel"), "Level 11");
  EXPECT_EQ(Text("txtCostUpgrade"), std::to_string(nextCoins));

  // This upgrade costs coins where the first cost gems, and it stays within rank step 1, so the
  // plain effect plays.
  ASSERT_TRUE(Tap("btnUpgrade"));
  EXPECT_EQ(EffectPlayed(), "update") << "10 -> 11 stays in the rank step";
  EXPECT_EQ(kestrel.getLevel(), 11);
  EXPECT_EQ(Data()->gold(), 0);
  EXPECT_EQ(Data()->GetFragment(0), 0);
  EXPECT_EQ(Data()->GetDailyMission(static_cast<int>(DailyMissionType::UPGRADE_HERO)).number, 2);
}

TEST_F(HeroScreens, RefusedUpgradesSayWhatIsMissingAndOfferWhereToGetIt) {
  const HeroDataRecord& kestrel = *HeroRecord(0);
  Settings().SetInt(kestrel.saveKey + "level", 5);  // level 5 -> 6 needs story progress
  OpenShop();
  struct Step {
    std::function<void()> arrange;
    const char* msg;
    const char* option;
  };
  const auto& cost = kestrel.upgradeCosts[5];
  // The arrangements add up: each step keeps what the earlier ones set and removes just the reason
  // for the last refusal. The messages therefore appear in the order in which the shop checks:
  // story, cards, coins.
  const Step steps[] = {
      {[] {}, "You need to unlock level ", "STORY MODE"},
      {[&] { Settings().SetInt("campaign.target.map", 5); }, "You don't have enough CARD to upgrade.", "OPEN CHEST"},
      {[&] { Data()->AddFragment(0, cost.GetFragment().value, "test"); }, "You don't have enough COINS", "COINS SHOP"},
  };
  for (const Step& s : steps) {
    s.arrange();
    ASSERT_TRUE(Tap("btnUpgrade"));
    ASSERT_EQ(State().dialogs, (std::vector<std::string>{"MessageWithOptionDialog"})) << s.msg;
    auto* d = DialogManager::CurrentDialog();
    EXPECT_NE(ui_find::Get<ui::Text>(d->gameObject(), "TXT_MSG")->text.find(s.msg), std::string::npos) << s.msg;
    // The static_cast relies on the dialog name having been asserted above.
    auto* opt = static_cast<MessageWithOptionDialog*>(d)->btnOption;
    EXPECT_EQ(ui_find::Get<ui::Text>(opt->gameObject(), "Label")->text, s.option);
    EXPECT_EQ(kestrel.getLevel(), 5) << "nothing is spent on a refusal";
    // The dialog is closed before the next round, which expects to find exactly one open.
    ASSERT_TRUE(Tap("OnBackButton"));
  }
}

TEST_F(HeroScreens, TheRankOverviewIsADialogOverTheShop) {
  const HeroDataRecord& kestrel = *HeroRecord(0);
  // Level 12 lies in rank step 1, as the steps change at 10 and 20. The overview therefore opens
  // at index 1, with steps 0 and 1 free and step 2 locked.
  Settings().SetInt(kestrel.saveKey + "level", 12);
  OpenShop();
  ASSERT_TRUE(Tap("OnShowInfoRank"));
  ASSERT_EQ(State().dialogs, (std::vector<std::string>{"PopupInforRank"}));
  EXPECT_EQ(State().view, "ShopView") << "the shop stays under it";
  auto* d = dynamic_cast<InforRankDialog*>(DialogManager::CurrentDialog());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->totalRank, 3);
  EXPECT_EQ(d->index, 1) << "it opens at the hero's rank step";
  EXPECT_FALSE(d->heroes[0].imgLock->activeSelf());
  EXPECT_FALSE(d->heroes[1].imgLock->activeSelf());
  EXPECT_TRUE(d->heroes[2].imgLock->activeSelf()) << "a step not reached is locked";
  EXPECT_FALSE(d->heroes[3].root->activeSelf()) << "slots beyond the hero's steps are hidden";
  EXPECT_EQ(d->heroes[2].heroUI->shownSkin(), kestrel.skin_name[2]);
  ASSERT_TRUE(Tap("OnNext"));
  EXPECT_EQ(d->index, 2);
  EXPECT_FALSE(d->btnNext->gameObject()->activeSelf()) << "no next at the last step";
  // The strip slides to the new step over several frames, so its position is read only after it
  // has had time to settle, and with a tolerance of 1.
  Frames(40);
  auto* strip = d->rectTf->GetComponent<ui::RectTransform>();
  EXPECT_NEAR(strip->anchoredPosition.x, -840, 1);
  ASSERT_TRUE(Tap("OnBack"));
  EXPECT_TRUE(State().dialogs.empty());
}

TEST_F(HeroScreens, TheListScrollsToTheSelectedHeroAndTheMaxLevelReadsAsDone) {
  // Among 11 rows, a jump to row 9 is held back to row 7, while row 2 is used as it is. With just
  // 3 rows the result is 0 and does not go negative.
  EXPECT_EQ(ShopView::JumpRow(9, 11), 7);
  EXPECT_EQ(ShopView::JumpRow(2, 11), 2);
  EXPECT_EQ(ShopView::JumpRow(0, 3), 0);
  const HeroDataRecord& kestrel = *HeroRecord(0);
  Settings().SetInt(kestrel.saveKey + "level", kestrel.MaxLevel);
  OpenShop();
  EXPECT_FALSE(Active("btnUpgrade"));
  EXPECT_FALSE(Active("objEffect")) << "no upgrade markers at the top level";
  EXPECT_TRUE(Active("objMax"));
  EXPECT_EQ(Text("txtLevel"), "Level 30");
  // The colour tags stay in the text at the top level but enclose nothing, so an empty pair is the
  // sign that no increment is shown.
  EXPECT_NE(Text("txtHp").find("<color=#75FA59></color>"), std::string::npos) << "no increment: " << Text("txtHp");
}

TEST_F(HeroScreens, EveryFightFromTheMenuPassesTheVsScreen) {
  engine->LoadSceneNow(SceneIndex::MainScene);
  ASSERT_TRUE(Until([&] { return Shown("MenuView"); }));
  ASSERT_TRUE(Tap("OnStartGame"));
  ASSERT_TRUE(Until([&] { return Shown("SelectMapView"); }, 120));
  ASSERT_TRUE(Tap("SelectMap.0"));
  ASSERT_TRUE(Until([&] { return Shown("SelectLevelView"); }, 120));
  ASSERT_TRUE(Tap("OnSelectLevel.0"));
  // The booster choice is a dialog and not a view of its own, so the test waits on the dialog list
  // here instead of calling Shown.
  ASSERT_TRUE(Until([&] { return State().dialogs.size() == 1 && State().dialogs[0] == "BoosterDialog"; }, 60));
  ASSERT_TRUE(Tap("OnNext"));
  ASSERT_TRUE(Until([&] { return Shown("PrepareFightView"); }, 120));
  auto* vs = ViewManager::I()->currentView->GetComponent<PrepareFightView>();
  ASSERT_NE(vs, nullptr);
  EXPECT_EQ(UI2DManager::I()->idUI, UI2DManager::ARCADE) << "the fight screens' backdrop";
  EXPECT_EQ(vs->heroUI->shownHero(), GameManager::I()->player());
  // The opponent is already chosen when this screen opens, so its figure and name can be compared
  // with the record of the current npc.
  const auto& rival = *OpponentRecord(GameManager::I()->npc);
  EXPECT_EQ(vs->p2Image->skin(), rival.skin_name);
  EXPECT_EQ(Text("txtNameP2"), format::Upper(rival.name_show));
  // At 60 frames a second this is 3 seconds, half a second short of the hold, so the fight must
  // not have been entered yet. The wait below allows 4 more seconds for the rest of the hold and
  // the change of scene.
  Frames(60 * 3);
  EXPECT_FALSE(vs->entered()) << "the screen holds for 3.5 s";
  EXPECT_EQ(engine->activeScene()->buildIndex(), SceneIndex::MainScene);
  ASSERT_TRUE(Until([&] { return engine->activeScene()->buildIndex() == SceneIndex::Battle; }, 60 * 4));
}

TEST_F(HeroScreens, TheKeyboardWalksTheListAndTheListFollows) {
  OpenShop();
  Frames(70);  // the list has scrolled to the chosen hero
  // Press and release go into separate frames, so each call is a complete key press and the next
  // one counts as new. The two extra frames let the selection and the list catch up with the
  // focus.
  auto key = [&](const char* k) {
    test::StepWith(*engine, {test::Key(input::EventType::KeyDown, k)});
    test::StepWith(*engine, {test::Key(input::EventType::KeyUp, k)});
    Frames(2);
  };
  key("down");  // the first press shows the focus
  int furthest = 0;
  // Eleven heroes need at most ten moves from top to bottom, so 14 presses are more than enough.
  // The highest index seen is recorded, so the result does not depend on where the spare presses
  // leave the focus.
  for (int i = 0; i < 14; ++i) {
    key("down");
    if (Shop()->itemSelect) furthest = std::max(furthest, Shop()->itemSelect->fighterIndex);
  }
  EXPECT_EQ(furthest, 10) << "the focus reaches the last hero: the list scrolls with it";
  EXPECT_GT(Shop()->list->scrollPosition(), 0.0f);
  EXPECT_EQ(Text("txtName"), "DACE") << "the focused hero is the one shown";
  // Moving right leaves the list for the buy buttons of the hero shown. Either one may take the
  // focus, and both lead to a refusal because this test grants no gems or cards.
  key("right");
  ui::Selectable* f = ui::UISystem::Of(*engine).focused();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(TapName(f) == "btnBuy" || TapName(f) == "btnBuyFragment") << TapName(f);
  key("return");
  EXPECT_EQ(State().dialogs, (std::vector<std::string>{"MessageWithOptionDialog"})) << "Enter presses it: refused";
}

TEST_F(HeroScreens, ARefusalsShopOptionOpensTheShopOnItsPanel) {
  // Three cards cover the first upgrade, so the card check passes and the missing coins become the
  // reason. Without them the dialog would offer the chest instead of the coins shop.
  Data()->AddFragment(0, 3, "test");
  OpenShop();
  ASSERT_TRUE(Tap("btnUpgrade"));
  ASSERT_TRUE(Tap("OnOptionButton"));  // COINS SHOP
  ASSERT_EQ(State().dialogs, (std::vector<std::string>{"PopupShop"}));
  auto* shop = DialogManager::CurrentDialog()->GetComponent<PopupShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->targetPanel, 2) << "the coins panel";
  EXPECT_TRUE(ui_find::Node(shop->panels[2], "btnFreeCoinVideo")) << "with its free video";
  ASSERT_TRUE(Tap("Tab1"));
  EXPECT_EQ(shop->targetPanel, 1);
  EXPECT_TRUE(shop->panels[1]->activeSelf());
  EXPECT_FALSE(shop->panels[2]->activeSelf());
  ASSERT_TRUE(Tap("Back"));
  EXPECT_TRUE(State().dialogs.empty());
  EXPECT_TRUE(Shown("ShopView"));
}

TEST_F(HeroScreens, BackdropSetsShowOneAtATimeAndTheVsAnimationReportsItsEnd) {
  engine->LoadSceneNow(SceneIndex::MainScene);
  ASSERT_TRUE(Until([&] { return Shown("MenuView"); }));
  UI2DManager* m = UI2DManager::I();
  ASSERT_EQ(m->UIList.size(), 5u);
  m->ShowUI(UI2DManager::SHOP);
  // Exactly one set may be active after the switch; the shop's set is at index 3 and the fight
  // screens' set at index 1.
  for (size_t i = 0; i < m->UIList.size(); ++i) EXPECT_EQ(m->UIList[i]->activeSelf(), i == 3) << i;
  m->ShowUI(UI2DManager::ARCADE);
  auto* relay = ui_find::Get<AnimationSelectMap>(m->UIList[1], "VsFlash");
  ASSERT_NE(relay, nullptr);
  int ended = 0;
  // The handler writes to a local counter, so the animation has to finish within this test body.
  // PlayVS only starts it: the count is still 0 right after the call and becomes 1 during the 150
  // frames stepped below.
  relay->eventComplete.Subscribe([&] { ++ended; });
  ASSERT_TRUE(m->PlayVS());
  EXPECT_EQ(ended, 0);
  Frames(150);
  EXPECT_EQ(ended, 1) << "the animation's end is relayed once";
  m->ShowUI(UI2DManager::MENU);
  EXPECT_FALSE(m->PlayVS()) << "the menu's set has no VS animation";
}

TEST_F(HeroScreens, AHeroCardShowsItsRankCardAndALockWhileLocked) {
  engine->LoadSceneNow(SceneIndex::MainScene);
  AssetErrors errors;
  // The card is created on its own with no parent, so ShowData and SetChoosed are tested without
  // the shop's list around it.
  GameObject* card = ContentResources(*engine).Instantiate(*engine, "UI/Cells/CharacterItem", nullptr, errors);
  ASSERT_NE(card, nullptr) << errors.Join();
  auto* item = card->GetComponent<CharacterItem>();
  const HeroDataRecord& tarko = *HeroRecord(3);
  // The numeric value of the rank is the index into both background lists, locked and unlocked.
  const int rank = static_cast<int>(tarko.getRank());
  item->ShowData(3);
  EXPECT_EQ(item->imgBackground->sprite, GameManager::I()->spritesBG2_Locked[static_cast<size_t>(rank)]);
  EXPECT_TRUE(item->objLock->activeSelf());
  EXPECT_EQ(item->img_fighter->sprite, tarko.spriteLocked2);
  EXPECT_EQ(item->imgRank->sprite, "rank_" + std::string(RankName(tarko.getRank())));
  EXPECT_EQ(item->_name, "Tarko");
  tarko.setUnlocked();
  // The card takes the unlock state when ShowData runs, so the test calls it again after unlocking
  // and then expects the normal background, no lock and the first rank's portrait.
  item->ShowData(3);
  EXPECT_EQ(item->imgBackground->sprite, GameManager::I()->spritesBG2[static_cast<size_t>(rank)]);
  EXPECT_FALSE(item->objLock->activeSelf());
  EXPECT_EQ(item->img_fighter->sprite, tarko.sprite_avatar2[0]);
  item->SetChoosed(true);
  EXPECT_TRUE(item->objActive->activeSelf());
  item->SetChoosed(false);
  EXPECT_FALSE(item->objActive->activeSelf());
}

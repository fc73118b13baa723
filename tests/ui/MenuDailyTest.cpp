// The main menu's daily systems in one engine on the real content: every
// badge shows exactly while its reward waits, a daily task pays once, and the
// online seconds count only while the game runs unpaused.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../platform/TestEngine.h"
#include "../platform/UiTestSupport.h"
#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/SceneIndex.h"
#include "data/ConfigDataManager.h"
#include "data/save/DataManager.h"
#include "economy/AchievementDialog.h"
#include "economy/DailyTaskPanel.h"
#include "platform/core/GameObject.h"
#include "platform/input/Controls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "scenes/GameScenes.h"
#include "services/TrueTime.h"
#include "ui/DevOptions.h"
#include "ui/DialogManager.h"
#include "ui/UiScript.h"
#include "ui/ViewManager.h"
#include "ui/views/MenuView.h"

using namespace ink;

namespace {

struct MenuDaily : ::testing::Test {
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    engine = std::make_unique<Engine>(test::TestConfig());
    // The gift is opened by hand here, to see its badge before and after.
    engine->Service<DevOptions>().noDailyGift = true;
    ASSERT_TRUE(ConfigDataManager::I()->Init());
    DataManager::I()->Init();
    GameManager::I()->Init(nullptr);
    RegisterGameScenes(*engine);
    TrueTime::Of(*engine).Start();  // the boot starts the clock in the game: the day is day 0
    engine->LoadSceneNow(SceneIndex::MainScene);
    ASSERT_TRUE(Until([&] { return Shown("MenuView"); }));
  }
  void TearDown() override { ConfigDataManager::Clear(); }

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
  bool Shown(const std::string& view) { return State().view == view && !State().busy; }
  bool DialogShown(const std::string& d) {
    auto s = State();
    return !s.dialogs.empty() && s.dialogs.back() == d;
  }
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
  MenuView* Menu() { return ViewManager::I()->currentView->GetComponent<MenuView>(); }
  bool Lit(const char* badge) {
    GameObject* g = ui_find::Node(Menu()->gameObject(), badge);
    EXPECT_NE(g, nullptr) << badge;
    return g && g->activeInHierarchy();
  }
  DataManager* Data() { return DataManager::I(); }
  int& Seconds() { return TrueTime::Of(*engine).time_get_online_reward; }
};

TEST_F(MenuDaily, EveryBadgeShowsExactlyWhileItsRewardWaits) {
  // A new player: today's gift and the login task wait; nothing else does.
  EXPECT_TRUE(Lit("OBJ_DAILY_LOGIN_NOTE"));
  EXPECT_TRUE(Lit("OBJ_DAILY_TASK_NOTE"));
  EXPECT_FALSE(Lit("objOnlineRewardNote"));
  EXPECT_FALSE(Lit("objFreeRewardNote"));
  EXPECT_FALSE(Lit("objUpgradeHeroNote"));
  EXPECT_TRUE(Lit("objChestNote")) << "a new player's chests open free";
  EXPECT_FALSE(Lit("objSpinNote")) << "no lucky wheel yet";

  // Online prizes: lit from 180 counted seconds until the day's last prize is taken.
  Seconds() = 179;
  Frames(1);
  EXPECT_FALSE(Lit("objOnlineRewardNote"));
  Seconds() = 180;
  Frames(1);
  EXPECT_TRUE(Lit("objOnlineRewardNote"));
  Data()->saveData.get_online_reward_counter = 10;
  Frames(1);
  EXPECT_FALSE(Lit("objOnlineRewardNote"));
  Data()->saveData.get_online_reward_counter = -1;
  Seconds() = 0;

  // The video reward: lit from the tenth video until it is collected.
  Data()->saveData.totalAdsWatched = 9;
  Data()->OnItemChange.Invoke();
  EXPECT_FALSE(Lit("objFreeRewardNote"));
  Data()->AddAdReward();
  EXPECT_TRUE(Lit("objFreeRewardNote"));
  Data()->saveData.isGetFreeVideoReward = true;
  Data()->OnItemChange.Invoke();
  EXPECT_FALSE(Lit("objFreeRewardNote"));

  // The hero shop: lit once some hero can be bought.
  Data()->AddDiamond(100000, "test");
  EXPECT_TRUE(Lit("objUpgradeHeroNote"));

  // Tasks: the login task claimed puts it out; a finished task lights it again.
  ASSERT_TRUE(Tap("OnDailyMission"));
  Frames(30);
  ASSERT_TRUE(Tap("ClaimTaskLOGIN"));
  EXPECT_FALSE(Lit("OBJ_DAILY_TASK_NOTE"));
  Data()->UpdateDailyMission(static_cast<int>(DailyMissionType::STORY_MODE), 3);
  EXPECT_TRUE(Lit("OBJ_DAILY_TASK_NOTE"));
  ASSERT_TRUE(Tap("CloseDailyTasks"));
  Frames(30);

  // The gift: claimed by itself a second after its popup opens, then the badge goes.
  ASSERT_TRUE(Tap("OnDailyLoginReward"));
  EXPECT_TRUE(DialogShown("PopupDailyGift"));
  EXPECT_TRUE(Lit("OBJ_DAILY_LOGIN_NOTE"));
  ASSERT_TRUE(Until([&] { return DialogShown("BuyGoldDialog"); }, 90));
  EXPECT_TRUE(Data()->isCollectDailyGift());
  DialogManager::Hide();
  ASSERT_TRUE(Until([&] { return DialogShown("PopupDailyGift"); }));
  ASSERT_TRUE(Tap("Back"));
  EXPECT_FALSE(Lit("OBJ_DAILY_LOGIN_NOTE"));
}

TEST_F(MenuDaily, ADailyTaskPaysOnce) {
  ASSERT_TRUE(Tap("OnDailyMission"));
  Frames(30);
  auto* panel = ui_find::Get<DailyTaskPanel>(Menu()->gameObject(), "OBJ_DAILY_TASK_PANEL");
  ASSERT_NE(panel, nullptr);
  const auto& missions = ConfigDataManager::configDailyMission()->records;
  int login = -1;
  for (size_t i = 0; i < missions.size(); ++i)
    if (missions[i].idMission == DailyMissionType::LOGIN) login = static_cast<int>(i);
  ASSERT_GE(login, 0);
  const int reward = missions[static_cast<size_t>(login)].reward;
  const int before = Data()->gold();
  panel->OnClaim(login);
  panel->OnClaim(login);  // the second tap finds it claimed
  Frames(180);            // the coins land
  EXPECT_EQ(Data()->gold(), before + reward);
  EXPECT_TRUE(Data()->GetDailyMission(static_cast<int>(DailyMissionType::LOGIN)).isClaimed);
  EXPECT_EQ(Data()->GetDailyMission(static_cast<int>(DailyMissionType::ALL)).number, 1);
  // A task below its target pays nothing.
  int story = -1;
  for (size_t i = 0; i < missions.size(); ++i)
    if (missions[i].idMission == DailyMissionType::STORY_MODE) story = static_cast<int>(i);
  panel->OnClaim(story);
  Frames(180);
  EXPECT_EQ(Data()->gold(), before + reward);
}

TEST_F(MenuDaily, OnlineSecondsCountOnlyWhileTheGameRunsUnpaused) {
  Seconds() = 0;
  // An hour of the clock with the game paused counts nothing.
  engine->time().timeScale = 0;
  Frames(3600);
  TrueTime::Of(*engine).Tick(std::chrono::hours(1), 0.0f);
  EXPECT_EQ(Seconds(), 0);
  EXPECT_FALSE(Lit("objOnlineRewardNote"));
  // Three minutes of play open the prize.
  engine->time().timeScale = 1;
  Frames(180 * 60 + 2);
  EXPECT_GE(Seconds(), 180);
  EXPECT_TRUE(Lit("objOnlineRewardNote"));
}

}  // namespace

namespace {

// Calendar day 21 gives a random hero.
constexpr int kRandomHeroDay = 20;

TEST_F(MenuDaily, TheRandomHeroGiftUnlocksALockedHero) {
  Data()->saveData.playedDay = kRandomHeroDay;
  ASSERT_TRUE(Tap("OnDailyLoginReward"));
  ASSERT_TRUE(Until([&] { return DialogShown("PopupUnlock"); }, 90)) << State().Describe();
  const int hero = GameManager::I()->player();
  ASSERT_NE(hero, 0) << "hero 0 is owned from the start";
  EXPECT_TRUE(HeroRecord(hero)->getUnlocked());
}

TEST_F(MenuDaily, WithEveryHeroUnlockedTheRandomHeroGiftGivesCardsOfOne) {
  for (int h = 0; h < HeroCount(); ++h) HeroRecord(h)->setUnlocked();
  int before = 0;
  for (int h = 0; h < HeroCount(); ++h) before += Data()->GetFragment(h);
  Data()->saveData.playedDay = kRandomHeroDay;
  ASSERT_TRUE(Tap("OnDailyLoginReward"));
  ASSERT_TRUE(Until([&] { return DialogShown("BuyGoldDialog"); }, 90)) << State().Describe();
  int after = 0;
  for (int h = 0; h < HeroCount(); ++h) after += Data()->GetFragment(h);
  EXPECT_EQ(after - before, 3) << "the calendar's three cards";
}

}  // namespace

namespace {

TEST_F(MenuDaily, TheBackKeyClosesTheGiftThenTheTaskPanelThenAsksToQuit) {
  auto back = [&] {
    input::Event e;
    e.type = input::EventType::Back;
    engine->Service<input::InputQueue>().Push(e);
    engine->Step();
    engine->Step();
  };
  ASSERT_TRUE(Tap("OnDailyLoginReward"));
  ASSERT_TRUE(Until([&] { return DialogShown("BuyGoldDialog"); }, 90));
  back();
  ASSERT_TRUE(DialogShown("PopupDailyGift")) << State().Describe();
  back();
  EXPECT_TRUE(State().dialogs.empty()) << State().Describe();
  EXPECT_FALSE(Lit("OBJ_DAILY_LOGIN_NOTE")) << "the gift closed by the back key still updates the menu";

  ASSERT_TRUE(Tap("OnDailyMission"));
  Frames(30);
  auto* panel = ui_find::Get<DailyTaskPanel>(Menu()->gameObject(), "OBJ_DAILY_TASK_PANEL");
  ASSERT_TRUE(panel && panel->isOpen);
  back();
  EXPECT_FALSE(panel->isOpen);
  EXPECT_TRUE(State().dialogs.empty()) << "the panel closes instead of asking to quit";
  Frames(30);
  back();
  EXPECT_EQ(State().dialogs, (std::vector<std::string>{"ExitGameDialog"}));
}

}  // namespace

namespace {

TEST_F(MenuDaily, TheTenthVideoOfTheDayMakesTheEpicKeyReadyOnce) {
  Data()->saveData.totalAdsWatched = 9;
  ASSERT_TRUE(Tap("OnAdsAchievement"));
  ASSERT_TRUE(DialogShown("AchievementDialog"));
  auto* dialog = DialogManager::CurrentDialog()->GetComponent<AchievementDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->CurrentAdsWatched->text, "9/10");
  EXPECT_FALSE(dialog->isReadyToCollect);
  ASSERT_TRUE(Tap("OnCollect"));
  EXPECT_TRUE(DialogShown("MessageDialog")) << "not ready: it says why";
  DialogManager::Hide();
  ASSERT_TRUE(Tap("OnBack"));

  Data()->AddAdReward();
  ASSERT_TRUE(Tap("OnAdsAchievement"));
  dialog = DialogManager::CurrentDialog()->GetComponent<AchievementDialog>();
  EXPECT_EQ(dialog->CurrentAdsWatched->text, "10/10");
  EXPECT_TRUE(dialog->isReadyToCollect);
  const int keys = Data()->epickey();
  ASSERT_TRUE(Tap("OnCollect"));
  ASSERT_TRUE(Until([&] { return DialogShown("BuyGoldDialog"); }, 30));
  EXPECT_EQ(Data()->epickey(), keys + 1);
  EXPECT_TRUE(Data()->isGetFreeVideoReward());
  DialogManager::Hide();
  Frames(2);

  ASSERT_TRUE(Tap("OnAdsAchievement"));
  ASSERT_TRUE(Tap("OnCollect"));
  EXPECT_TRUE(DialogShown("MessageDialog")) << "collected today: it says so";
  EXPECT_EQ(Data()->epickey(), keys + 1);
}

}  // namespace

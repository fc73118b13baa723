/*
 * Drives view switching, the dialog stack, back-key routing and coin claims through a real engine
 * whose UI content is a handful of JSON files written to a temporary folder. The fixture starts
 * the engine on MenuView. View tests request a switch, run frames until it finishes, then read the
 * current view and the history. Dialog tests check their results straight after the call, with no
 * frames in between. Claims are checked part-way through the coins' flight as well as at the end,
 * and the split into pieces is tested without an engine.
 */
#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "../platform/TestEngine.h"
#include "data/save/DataManager.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "services/AnalyticsManager.h"
#include "ui/DialogManager.h"
#include "ui/ViewManager.h"

using namespace ink;

namespace {

// A view that counts its walks and takes a little time to walk out.
struct ProbeView : View {
  int walkedIn = 0, backs = 0;
  // Keeps a switch in progress for several frames, so a second request can arrive before the first
  // finishes.
  float WalkOut() override { return 0.1f; }
  void WalkedIn() override { ++walkedIn; }
  void OnBack() override { ++backs; }
};
struct ProbeDialog : BaseDialog {
  int walkIns = 0;
  void WalkIn() override {
    // The base call keeps the normal walk-in behaviour; the probe only adds a count.
    BaseDialog::WalkIn();
    ++walkIns;
  }
};
// The JSON in SetUp names these types as strings, so they must be registered under the same names
// to be created.
REGISTER_COMPONENT(ProbeView);
REGISTER_COMPONENT(ProbeDialog);

struct UiShellTest : ::testing::Test {
  // Declared before the engine because members are destroyed in reverse order: the engine goes
  // first, while its content folder object still exists.
  test::TempDir content;
  std::unique_ptr<Engine> engine;
  void SetUp() override {
    for (const char* v : {"EmptyView", "MenuView", "ShopView", "SettingView", "CasinoView"})
      content.Write(std::string("UI/") + v + ".json",
                    std::string(R"({"name": ")") + v + R"(", "components": [{"type": "ProbeView"}]})");
    content.Write("UI/HelpView.json", R"({"name": "HelpView"})");  // no View on it
    for (const char* d : {"MessageDialog", "YesNoDialog", "RatingDialog"})
      content.Write(std::string("UI/") + d + ".json",
                    std::string(R"({"name": ")") + d + R"(", "components": [{"type": "ProbeDialog"}]})");
    EngineConfig cfg = test::TestConfig();
    cfg.contentDir = content.path();
    engine = std::make_unique<Engine>(cfg);
    engine->Service<ResourceStore>().SetRoot(content.path());
    // Set before any frame runs, so the first Settle brings up MenuView without a SwitchView call
    // and the history starts empty.
    ViewManager::I()->currentViewIndex = ViewIndex::MenuView;
    DialogManager::I();
    Settle();
  }
  // 30 frames are half a second, well past the probe's 0.1 s walk-out.
  void Settle(int frames = 30) { engine->RunFrames(frames); }
  ViewIndex Current() { return ViewManager::I()->currentView ? ViewManager::I()->currentView->viewID : ViewIndex::None; }
  std::vector<ViewIndex> History() { return ViewManager::stackView(); }
};

}  // namespace

// The history holds the views to go back to, not the current one. It goes {Menu}, then {Menu,
// Shop}; asking for Shop while it is on top pops it, leaving {Menu}, and SwitchPrevious empties
// it.
TEST_F(UiShellTest, ViewHistoryPushesAndPopsBack) {
  ASSERT_EQ(Current(), ViewIndex::MenuView);
  ViewManager::SwitchView(ViewIndex::ShopView);
  Settle();
  EXPECT_EQ(Current(), ViewIndex::ShopView);
  EXPECT_EQ(History(), (std::vector<ViewIndex>{ViewIndex::MenuView}));
  ViewManager::SwitchView(ViewIndex::SettingView);
  Settle();
  ViewManager::SwitchView(ViewIndex::ShopView);  // back to the top of the history
  Settle();
  EXPECT_EQ(History(), (std::vector<ViewIndex>{ViewIndex::MenuView}));
  ViewManager::SwitchPrevious(nullptr, nullptr);
  Settle();
  EXPECT_EQ(Current(), ViewIndex::MenuView);
  EXPECT_TRUE(History().empty());
}

TEST_F(UiShellTest, BackEmptyWithViewLeavesNoWayBack) {
  ViewManager::SwitchView(ViewIndex::ShopView);
  Settle();
  ViewManager::SwitchView(ViewIndex::SettingView);
  Settle();
  // The history is {Menu, Shop} at this point; the call drops both entries and does not push
  // SettingView.
  ViewManager::BackEmptyWithView(ViewIndex::CasinoView, nullptr, nullptr);
  Settle();
  EXPECT_EQ(Current(), ViewIndex::CasinoView);
  EXPECT_TRUE(History().empty());
}

TEST_F(UiShellTest, SwitchPreviousWithEmptyViewOnTopGoesToDefaultAndPushes) {
  ViewManager::SwitchView([] {});  // to EmptyView
  Settle();
  ViewManager::SwitchView(ViewIndex::ShopView);
  Settle();
  ASSERT_EQ(History().back(), ViewIndex::EmptyView);
  // EmptyView on top is not a place to return to, so the argument is used as the destination.
  ViewManager::SwitchPrevious(ViewIndex::CasinoView);
  Settle();
  EXPECT_EQ(Current(), ViewIndex::CasinoView);
  EXPECT_EQ(History().back(), ViewIndex::ShopView);  // pushed, not popped
}

TEST_F(UiShellTest, TwoSwitchesInOneFrameOnlyTheSecondCompletes) {
  int firstDone = 0, secondDone = 0;
  ViewManager::SwitchView(ViewIndex::ShopView, [&] { ++firstDone; });
  ViewManager::SwitchView(ViewIndex::SettingView, [&] { ++secondDone; });
  Settle();
  EXPECT_EQ(Current(), ViewIndex::SettingView);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  // MenuView is still current at both calls because no frame ran between them, so it is pushed
  // twice.
  EXPECT_EQ(History(), (std::vector<ViewIndex>{ViewIndex::MenuView, ViewIndex::MenuView}));
}

TEST_F(UiShellTest, MissingViewComponentIsLoggedAndLeavesNoView) {
  std::string logged;
  log::SetCapture(&logged);
  ViewManager::SwitchView(ViewIndex::HelpView);
  Settle();
  log::SetCapture(nullptr);
  // The old view is not kept as a fallback, so code reading currentView has to allow for null.
  EXPECT_EQ(ViewManager::I()->currentView, nullptr);
  EXPECT_NE(logged.find("[ViewManager] Not found HelpView"), std::string::npos) << logged;
}

TEST_F(UiShellTest, DialogsStackAndTheCurrentOneSurvivesHiding) {
  auto* a = static_cast<ProbeDialog*>(DialogManager::Show(DialogIndex::MessageDialog));
  auto* b = static_cast<ProbeDialog*>(DialogManager::Show(DialogIndex::YesNoDialog));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(DialogManager::CurrentDialog(), b);
  int closed = 0;
  b->AddOnClose([&] { ++closed; });
  std::string logged;
  log::SetCapture(&logged);
  DialogManager::Hide(a);  // not the current one: refused
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("Hide wrong dialog"), std::string::npos);
  EXPECT_TRUE(a->isShow);
  bool ran = false;
  // The close callbacks and the action run inside this call, and the dialog underneath becomes
  // current before it returns.
  DialogManager::HideAndRun(b, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(DialogManager::CurrentDialog(), a);
  EXPECT_EQ(a->walkIns, 2);  // walks in again when uncovered
  DialogManager::Hide();
  EXPECT_EQ(DialogManager::CurrentDialog(), a);  // still pointed at, but hidden
  EXPECT_FALSE(a->isShow);
  // With the dialog hidden the back key reaches the view.
  auto* view = static_cast<ProbeView*>(ViewManager::I()->currentView);
  EXPECT_EQ(HandleBackKey(nullptr, nullptr, [&] { view->OnBack(); }), BackKeyResult::ScreenBack);
  EXPECT_EQ(view->backs, 1);
  // A reused instance does not run the previous caller's close action.
  auto* again = DialogManager::Show(DialogIndex::YesNoDialog);
  EXPECT_EQ(again, b);
  DialogManager::Hide();
  EXPECT_EQ(closed, 1);
}

// A visible dialog gets the key before the callbacks, which is why they can be null here. Once it
// is hidden, the first callback decides whether the key goes to the tutorial, and the second
// advances it.
TEST_F(UiShellTest, BackKeyClosesDialogUnlessItSkipsTheKey) {
  BaseDialog* d = DialogManager::Show(DialogIndex::RatingDialog);
  d->isSkipDevice = true;
  EXPECT_EQ(HandleBackKey(nullptr, nullptr, nullptr), BackKeyResult::IgnoredByDialog);
  EXPECT_TRUE(d->isShow);
  d->isSkipDevice = false;
  EXPECT_EQ(HandleBackKey(nullptr, nullptr, nullptr), BackKeyResult::ClosedDialog);
  EXPECT_FALSE(d->isShow);
  int advanced = 0;
  EXPECT_EQ(HandleBackKey([] { return true; }, [&] { ++advanced; }, nullptr), BackKeyResult::Tutorial);
  EXPECT_EQ(advanced, 1);
}

TEST(ClaimSplit, PiecesAndWorth) {
  // Ten pieces at most: 25 / 10 gives 2 each, and the last also takes the remainder 5, making 7,
  // so the sum stays 25. Amounts below ten give one piece per coin.
  EXPECT_EQ(DialogManager::SplitClaim(25), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
  EXPECT_EQ(DialogManager::SplitClaim(10), std::vector<int>(10, 1));
  EXPECT_EQ(DialogManager::SplitClaim(3), std::vector<int>(3, 1));
  EXPECT_TRUE(DialogManager::SplitClaim(0).empty());
  EXPECT_TRUE(DialogManager::SplitClaim(-4).empty());
}

TEST_F(UiShellTest, ClaimCreditsTheBalanceAsPiecesLand) {
  AnalyticsManager::instance().Init("");
  DataManager::I()->Init();
  int ones = 0, all = 0;
  // The first callback runs per piece, not per coin, so 25 coins give ten calls; the second runs
  // once for the whole claim.
  DialogManager::I()->OnClaimCoin(25, "Test", {0, 0, 0}, {600, 300, 0}, [&] { ++ones; }, [&] { ++all; });
  engine->RunFrames(30);  // 0.5 s: none has landed
  EXPECT_EQ(DataManager::I()->gold(), 0);
  engine->RunFrames(60);
  EXPECT_EQ(DataManager::I()->gold(), 25);
  EXPECT_EQ(ones, 10);
  EXPECT_EQ(all, 1);
}

TEST_F(UiShellTest, ClaimStillPaysWhenTheScreenGoesMidFlight) {
  AnalyticsManager::instance().Init("");
  DataManager::I()->Init();
  DialogManager::I()->OnClaimCoin(25, "Test", {0, 0, 0}, {600, 300, 0}, nullptr, nullptr);
  engine->RunFrames(65);  // some pieces have landed, the rest are in the air
  int partial = DataManager::I()->gold();
  EXPECT_GT(partial, 0);
  EXPECT_LT(partial, 25);
  // No frame runs after this, so the coins still in the air must be credited during destruction
  // itself, and those already landed must not be paid again.
  engine->DestroyImmediate(DialogManager::I()->gameObject());
  EXPECT_EQ(DataManager::I()->gold(), 25);
}

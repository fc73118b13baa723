// The shell's own rules: the update check, remote values with their code
// defaults, the links it opens, and menu buttons that appear only once their
// screens exist.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "../platform/TempDir.h"
#include "../platform/TestEngine.h"
#include "battle/GameManager.h"
#include "battle/SceneIndex.h"
#include "data/ConfigDataManager.h"
#include "data/save/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Controls.h"
#include "platform/resources/ResourceStore.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/settings/SettingsStore.h"
#include "platform/util/Device.h"
#include "scenes/GameScenes.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "ui/BootGameManager.h"
#include "ui/DevOptions.h"
#include "ui/DialogManager.h"
#include "ui/Links.h"
#include "ui/UiScript.h"
#include "ui/ViewManager.h"

using namespace ink;
namespace fs = std::filesystem;

// The lock matters only when there is something to prompt for: build 7 against 7.9 with lock 1
// gives neither, while 8 with lock 2 prompts without blocking.
TEST(UpdateCheck, OlderBuildsArePromptedAndOnlyALockBlocks) {
  struct Case {
    int build;
    double remote, lock;
    bool prompt, locked;
  };
  // Converting NaN or 1e300 to int is undefined in C++, so the check has to turn such values down
  // before truncating. They must read as "no update", as must a negative version.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {7, 7.9, 1, false, false},                                                        // 7.9 reads as 7: not newer
      {7, 8, 0, true, false},    {7, 8, 1, true, true},       {7, 8, 1.7, true, true},  // the lock truncates too
      {7, 8, 2, true, false},    {7, 0, 1, false, false},                               // not configured
      {7, nan, 1, false, false}, {7, 1e300, 1, false, false}, {7, -3, 0, false, false},
  };
  for (const Case& c : cases) {
    auto r = BootGameManager::CheckVersion(c.build, c.remote, c.lock);
    EXPECT_EQ(r.prompt, c.prompt) << c.build << " vs " << c.remote;
    EXPECT_EQ(r.locked, c.locked) << c.build << " vs " << c.remote << " lock " << c.lock;
  }
}

TEST(ShellLinks, SettingsOverrideTheContentLinkAndOnlyPlainWebLinksOpen) {
  Engine e(test::TestConfig());
  std::vector<std::string> opened;
  // Records the links instead of handing them to the system, so the list at the end holds exactly
  // those that got through.
  Device::Of(e).openLinkHook = [&](const std::string& url) { opened.push_back(url); };
  // rfind with position 0 can match only at the start, so this is a "begins with" test.
  EXPECT_EQ(Links::Social(e).rfind("https://", 0), 0u) << "the content's link";
  Settings(e).SetString("social.url", "https://example.org/ink");
  EXPECT_EQ(Links::Social(e), "https://example.org/ink");
  // A setting wins over the content's link only if it is a web link. This one makes Store return
  // an empty string, which Open then refuses.
  Settings(e).SetString("store.url", "file:///etc/passwd");
  EXPECT_EQ(Links::Store(e), "");
  EXPECT_FALSE(Links::Open(e, Links::Store(e), "store page"));
  EXPECT_TRUE(Links::Open(e, Links::Social(e), "social page"));
  // Calls the device directly, past Links, to show that it does its own check: the scheme is fine
  // here, but the rest holds shell characters and a space.
  EXPECT_FALSE(Device::Of(e).OpenLink("https://a.org/$(reboot) x"));
  // Three links were tried and one arrived; a refused link must not reach the hook at all.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/ink"}));
}

namespace {

// The real content plus a few screens that later parts of the game bring.
struct MenuWithLaterScreens : ::testing::Test {
  // A scratch copy, so the added templates do not touch the real content. Declared before the
  // engine and therefore destroyed after it, which keeps the files in place for as long as the
  // engine lives.
  test::TempDir content;
  // Held by pointer because it can be built only once the scratch content is filled and its path
  // is in the config.
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    fs::copy(INKSTRIKE_CONTENT_DIR, content.path(), fs::copy_options::recursive);
    // Each screen gets the smallest template that will do, a stretched root with an EmptyView.
    // They are written before the engine is built, so it finds them from the start.
    for (const char* v : {"ShopView", "TournamentView", "PrepareFightView"})
      content.Write(std::string("UI/") + v + ".json",
                    std::string(R"({"name": ")") + v +
                        R"(", "components": [{"type": "RectTransform", "stretch": true}, {"type": "EmptyView"}]})");
    EngineConfig cfg = test::TestConfig();
    cfg.contentDir = content.path();
    engine = std::make_unique<Engine>(cfg);
    // The menu's own daily gift is tested apart; these flows start with it closed.
    engine->Service<DevOptions>().noDailyGift = true;
    ASSERT_TRUE(ConfigDataManager::I()->Init());
    DataManager::I()->Init();
    GameManager::I()->Init(nullptr);
    RegisterGameScenes(*engine);
  }
  void TearDown() override { ConfigDataManager::Clear(); }

  // Tests the condition before each step and once after the last, like a poll with a limit in
  // frames.
  bool Until(const std::function<bool()>& f, int frames = 400) {
    for (int i = 0; i < frames; ++i) {
      if (f()) return true;
      engine->Step();
    }
    return f();
  }
  bool MenuShown() { return CurrentUiState(*engine).view == "MenuView" && !CurrentUiState(*engine).busy; }
  // False for a node that is missing as well as for one that is off, itself or through a parent.
  bool Active(const char* node) {
    GameObject* g = engine->Find(node);
    return g && g->activeInHierarchy();
  }
};

}  // namespace

TEST_F(MenuWithLaterScreens, ButtonsShowOnceTheirScreensExistAndTheTournamentAfterTheFirstLevels) {
  engine->LoadSceneNow(SceneIndex::MainScene);
  ASSERT_TRUE(Until([&] { return MenuShown(); }));
  EXPECT_TRUE(AudioManager::I()->isMusicPlaying()) << "the menu starts its music";
  EXPECT_EQ(AudioManager::I()->currentMusic, MusicIndex::MENU);
  EXPECT_TRUE(Active("BtnShop"));
  EXPECT_FALSE(Active("BtnTournament")) << "a new player has no tournament yet";
  EXPECT_TRUE(Active("BtnCasino")) << "the casino's screen is there";
  // The second half leaves the menu and comes back, because the tournament button is expected to
  // follow the setting when the menu is shown again.
  Settings(*engine).SetInt("campaign.target.level", 2);
  ViewManager::SwitchView(ViewIndex::ShopView);
  ASSERT_TRUE(Until([&] { return CurrentUiState(*engine).view == "ShopView"; }));
  ViewManager::SwitchView(ViewIndex::MenuView);
  ASSERT_TRUE(Until([&] { return MenuShown(); }));
  EXPECT_TRUE(Active("BtnTournament"));
}

TEST_F(MenuWithLaterScreens, PlayOpensThePreparationScreenOnceThereIsOne) {
  engine->LoadSceneNow(SceneIndex::MainScene);
  ASSERT_TRUE(Until([&] { return MenuShown(); }));
  GameManager::I()->gameMode = GameMode::ARCADE;
  GameManager::I()->OnPlay();
  // Because a PrepareFightView template exists in this content, play leads there; the scene must
  // still be the menu's.
  ASSERT_TRUE(Until([&] { return CurrentUiState(*engine).view == "PrepareFightView"; }));
  EXPECT_EQ(engine->activeScene()->buildIndex(), SceneIndex::MainScene) << "no battle before the preparation";
}

TEST_F(MenuWithLaterScreens, TheBackKeyClosesAnAdvertFirstThenADialogThenAsksToQuit) {
  ads::SimulatedAdOptions o;
  // Short loading, long video: at 60 frames a second the 5 seconds last 300 frames, far beyond the
  // 30 allowed below, so the advert cannot end by itself before the back key is tried.
  o.latencySeconds = 0.1f;
  o.videoSeconds = 5;
  // Put in place before the scene loads, so the menu starts with the simulated network.
  engine->SetService<ads::AdService>(std::make_shared<ads::SimulatedAdNetwork>(*engine, o));
  engine->LoadSceneNow(SceneIndex::MainScene);
  ASSERT_TRUE(Until([&] { return MenuShown() && AdsController::Instance()->IsRewardedAdsLoaded(); }));
  // One key event, then two frames for it to be taken and acted on before the test looks at the
  // result.
  auto back = [&] {
    input::Event e;
    e.type = input::EventType::Back;
    engine->Service<input::InputQueue>().Push(e);
    engine->Step();
    engine->Step();
  };
  auto shownDialogs = [&] { return CurrentUiState(*engine).dialogs; };
  // Empty until the advert reports, which tells "no answer yet" apart from every real result.
  std::optional<ShowResult> answer;
  // The dialog goes up first and the advert over it, so the first back has two things it could
  // close.
  DialogManager::Show(DialogIndex::ExitGameDialog);
  AdsController::Instance()->ShowRewardedVideoAd("test", [&](ShowResult r) { answer = r; });
  ASSERT_TRUE(Until([&] { return CurrentUiState(*engine).popups.size() == 1; }, 30)) << "the video shows";
  back();
  ASSERT_TRUE(Until([&] { return answer.has_value(); }, 30));
  EXPECT_EQ(*answer, ShowResult::Skipped) << "the advert takes the first back";
  EXPECT_EQ(shownDialogs(), (std::vector<std::string>{"ExitGameDialog"})) << "and only the advert";
  back();
  EXPECT_TRUE(shownDialogs().empty()) << "then the dialog closes";
  // Nothing is left to close now, so back brings up the quit question. It is the same dialog as
  // before, but this time the menu opened it, and asking must not yet quit.
  back();
  EXPECT_EQ(shownDialogs(), (std::vector<std::string>{"ExitGameDialog"})) << "then the menu asks to quit";
  EXPECT_FALSE(engine->quitRequested());
}

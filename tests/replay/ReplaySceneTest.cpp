// A fight the menus start is recorded from the moment its battle is built,
// whatever ran before it (the random source moved on, the clock far along, a
// survival run's carry-over), and its replay, built straight from the
// command line's set-up, plays the same fight.
#include <gtest/gtest.h>

#include <sstream>

#include "app/App.h"
#include "app/GameSetup.h"
#include "battle/GameManager.h"
#include "battle/SceneIndex.h"
#include "battle/bot/AutoplayBot.h"
#include "battle_ui/FightOutcome.h"
#include "data/ConfigDataManager.h"
#include "platform/core/Engine.h"
#include "replay/ReplaySession.h"

using namespace ink;

namespace {
EngineConfig Headless(uint64_t seed) {
  EngineConfig c;
  c.headless = true;
  c.seed = seed;
  c.contentDir = INKSTRIKE_CONTENT_DIR;
  return c;
}
}  // namespace

TEST(ReplayScene, AFightTheMenusStartedReplaysFromItsBuild) {
  std::vector<replay::Replay> kept;
  {
    Engine e(Headless(77));
    app::Options opts;
    opts.headless = true;
    opts.ads = "finished";
    opts.noAnalytics = true;
    ASSERT_TRUE(app::InstallGame(e, opts));
    e.RegisterScene(SceneIndex::EmptyScene, "Empty", [](Engine&, Scene&) {});
    bool tables = false;
    ConfigDataManager::I()->Init([&] { tables = true; });
    // The menus: time passes and the random source is drawn from.
    for (int i = 0; i < 150 || !tables; ++i) {
      e.Step();
      e.random().Range(0, 1000);
    }
    GameManager* gm = GameManager::I();
    gm->gameMode = GameMode::SURVIVAL;
    gm->SetPlayer(4);
    gm->npc = 6;
    gm->map = 2;
    gm->currentHP = 321;              // won the run's last fight with this much
    gm->arcadeLastEnemy = {1, 3};     // two opponents beaten already
    gm->enemyAILv = 5;
    replay::FightRecording& rec = e.Service<replay::FightRecording>();
    rec.WatchBattles([&](const replay::Replay& r) { kept.push_back(r); });
    AutoplayBot& bot = e.Service<AutoplayBot>();
    bot.Install(e, 77);
    e.LoadSceneAsync(SceneIndex::Battle);
    for (int i = 0; i < 60 * 40 && !e.Service<FightOutcome>().decided; ++i) e.Step();
    for (int i = 0; i < 30; ++i) e.Step();
    e.LoadSceneAsync(SceneIndex::EmptyScene);  // the result screen leads back to the menus
    for (int i = 0; i < 5; ++i) e.Step();
    bot.Uninstall();
    rec.Finish();
    rec.Stop();
  }
  ASSERT_EQ(kept.size(), 1u) << "one battle, one replay";
  const replay::Replay& r = kept[0];
  EXPECT_EQ(r.header.start, replay::StartKind::Scene);
  EXPECT_GT(r.header.startFrame, 150);
  EXPECT_FALSE(r.header.randomState.empty()) << "the menus drew from the random source";
  EXPECT_EQ(r.header.survivalHp, 321);
  EXPECT_EQ(r.header.survivalBeaten, (std::vector<int>{1, 3}));

  // Through the file, then played in an engine that never saw the menus.
  replay::Replay back;
  std::string error;
  ASSERT_TRUE(replay::Parse(replay::Write(r), "scene", back, error)) << error;
  Engine e(Headless(back.header.seed));
  app::Options opts;
  opts.headless = true;
  opts.ads = "finished";
  opts.noAnalytics = true;
  opts.replay = "scene";
  ASSERT_TRUE(app::InstallGame(e, opts));
  replay::Playback playback(e, back, "scene");
  ASSERT_TRUE(playback.Prepare(error)) << error;
  for (int i = 0; i < 100000 && !playback.done(); ++i) e.Step();
  std::ostringstream out, err;
  EXPECT_EQ(playback.Finish(out, err), 0) << err.str();
  EXPECT_EQ(out.str(), r.resultLine + "\n");
}

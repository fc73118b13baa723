/*
 * Runs whole battles through the engine and checks what comes out: the analytics event, the
 * opponent's ultra lock, the tutorial opening, the frame trace, the loading cover and the handling
 * of missing content. The tests set mode, level or fighters on the game manager before the battle
 * scene is built, then step until a condition holds. The two missing-content tests run a second
 * engine on a trimmed copy of the content. Since the configuration tables are shared, both reload
 * them from the shipped content at the end.
 */
#include <filesystem>
#include <fstream>

#include "BattleTestSupport.h"
#include "battle/BattleTrace.h"
#include "battle/LoadBattle.h"
#include "services/AnalyticsManager.h"

namespace fs = std::filesystem;

namespace ink::test {
namespace {

class BattleDriverTest : public BattleTest {};

TEST_F(BattleDriverTest, AnalyticsNamesTheSelectedStoryLevelExceptInTournaments) {
  // The tournament row has the same level and map as the versus row, so the mode alone accounts
  // for its empty event.
  struct { GameMode mode; int level, map; const char* event; } cases[] = {
      {GameMode::VERSUS, 3, 1, "Play_Level_17"}, {GameMode::ARCADE, 0, 0, "Play_Level_0"}, {GameMode::TOURNAMENT, 3, 1, ""}};
  AnalyticsManager::instance().Init("");
  for (auto& c : cases) {
    // Cleared for each case, or the tournament row would find the event left by the arcade battle.
    AnalyticsManager::instance().ClearRecent();
    gm->gameMode = c.mode;
    GameManager::I()->levelSelected = c.level;
    GameManager::I()->mapSelected = c.map;
    StartBattle();  // a fresh scene: the last event is this battle's
    EXPECT_EQ(AnalyticsManager::instance().lastEvent(), c.event);
  }
}

TEST_F(BattleDriverTest, OpponentUltraSkillOpensOnlyOnTheSeventhAndFifteenthLevel) {
  for (int level = 0; level < 15; ++level) {
    GameManager::I()->levelSelected = level;
    StartBattle();
    // Levels count from 0, so the seventh and fifteenth are 6 and 14. The lock is expected to be
    // false for those two and true for the other thirteen.
    EXPECT_EQ(npc()->LockUltraSkill(), !(level == 6 || level == 14)) << level;
  }
}

TEST_F(BattleDriverTest, TutorialOpeningWalksBothFightersToTheirMarksFirst) {
  gm->isTutorialBattle = true;
  StartBattle();
  // Stops on the step where the player is first seen charging, so the positions below show that
  // both fighters were on their marks by then.
  ASSERT_TRUE(StepUntil([&] { return player()->stateID() == StateID::ChargeEnergyStateID; }));
  EXPECT_EQ(player()->transform()->position(), (Vector3{-60, 50, 0}));
  EXPECT_EQ(npc()->transform()->position(), (Vector3{60, 50, 0}));
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }));
  EXPECT_EQ(player()->Level, ConfigDataManager::configHeroData()->records[0].MaxLevel) << "the tutorial hero is maxed";
}

TEST_F(BattleDriverTest, TheTraceWritesOneLinePerFrameWithThatFramesEvents) {
  const fs::path file = fs::temp_directory_path() / "inkstrike_driver_trace.jsonl";
  std::string error;
  // Opened before StartBattle, so that the frame that builds the battle becomes lines[0].
  ASSERT_TRUE(engine.Service<BattleTrace>().Open(engine, file.string(), &error)) << error;
  StartBattle();
  BattleTrace* trace = BattleTrace::Active();
  ASSERT_NE(trace, nullptr);
  // Recorded between two steps, the hit and the first note come out with the next frame: lines[1]
  // holds both, lines[2] just the second note. The opponent is the one hit (P2) and the player the
  // attacker (P1).
  trace->Hit({npc(), {player(), nullptr}, HitDataIndexName::ATK_COMBO_3, 12, "blocked"});
  trace->Note("first");
  engine.Step();
  trace->Note("second");
  engine.Step();
  // Closed before the file is read back, so that its lines are complete.
  trace->Close();
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(lines.size(), 3u) << "the building frame and two more";
  const auto& events = lines[1]["events"];
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["type"], "hit");
  EXPECT_EQ(events[0]["target"], "P2");
  EXPECT_EQ(events[0]["index"], 3);
  EXPECT_EQ(events[0]["damage"], 12);
  EXPECT_EQ(events[0]["result"], "blocked");
  EXPECT_EQ(events[0]["attacker"], "P1");
  EXPECT_EQ(events[0]["skill"], "") << "a melee blow";
  EXPECT_EQ(events[1]["what"], "first");
  ASSERT_EQ(lines[2]["events"].size(), 1u);
  EXPECT_EQ(lines[2]["events"][0]["what"], "second");
  fs::remove(file);
}

TEST_F(BattleDriverTest, LoadingCoverFadesInLoadsTheBattleAndIsHiddenByTheStartSequence) {
  GameObject* gui = engine.CreateObject("GlobalGUI");
  // The cover has to survive the change to the battle scene, which it is there to hide.
  engine.DontDestroyOnLoad(gui);
  LoadBattle* cover = gui->AddComponent<LoadBattle>();
  gm->SetPlayer(0);
  gm->npc = 0;
  gm->map = 0;
  int called = 0;
  cover->EnterBattle([&] { ++called; });
  EXPECT_TRUE(cover->shown);
  // The waits follow the sequence: callback with the cover opaque, battle scene active, progress
  // at 100%, cover hidden. Each has its own step limit, so a stall fails at the stage where it
  // happens.
  ASSERT_TRUE(StepUntil([&] { return called == 1; }, 60));
  EXPECT_FLOAT_EQ(cover->canv, 1.0f);
  ASSERT_TRUE(StepUntil([&] { return engine.activeScene()->buildIndex() == SceneIndex::Battle; }, 30));
  ASSERT_TRUE(StepUntil([&] { return cover->progressTx == "100%"; }, 5)) << cover->progressTx;
  EXPECT_FLOAT_EQ(cover->imgProgress, 1.0f);
  ASSERT_TRUE(StepUntil([&] { return !cover->shown; }, 120)) << "hidden 0.5 s into the start sequence";
  EXPECT_FLOAT_EQ(cover->canv, 0.0f);
  EXPECT_TRUE(InGameManager::Find()->hideLoading);
  // Checked again at the end: the callback ran once over the whole sequence.
  EXPECT_EQ(called, 1);
}

TEST_F(BattleDriverTest, MissingStatAssetFailsTheBuildWithItsName) {
  const fs::path content = fs::temp_directory_path() / "inkstrike_driver_content";
  // A failed ASSERT returns before the clean-up at the end, and fs::copy without an overwrite
  // option fails on files that already exist, so leftovers go first.
  fs::remove_all(content);
  fs::copy(INKSTRIKE_CONTENT_DIR, content, fs::copy_options::recursive);
  fs::remove(content / "CharacterInfo" / "Hero" / "kestrel.json");
  {
    // The inner scope destroys this engine before the content folder it uses is deleted.
    EngineConfig cfg = TestConfig();
    cfg.contentDir = content.string();
    Engine e(cfg);
    AssetErrors errors;
    // The tables still load without the hero's file, so the failure checked below comes from
    // building the battle.
    ASSERT_TRUE(ConfigDataManager::LoadAll(ContentResources(e), errors)) << errors.Join();
    RegisterBattleScene(e);
    GameManager::I()->SetPlayer(0);
    e.LoadSceneNow(SceneIndex::Battle);
    e.RunFrames(60);
    ASSERT_NE(InGameManager::Find(), nullptr);
    EXPECT_TRUE(InGameManager::Find()->buildFailed());
    EXPECT_NE(logText.find("CharacterInfo/Hero/kestrel"), std::string::npos) << logText;
  }
  fs::remove_all(content);
  // The shipped tables come back for the other tests.
  AssetErrors errors;
  ConfigDataManager::LoadAll(ContentResources(engine), errors);
}

}  // namespace
}  // namespace ink::test

namespace ink::test {
namespace {

TEST_F(BattleDriverTest, ABrokenNextSurvivalOpponentLeavesTheOldOneAndNoHalfBuiltFighter) {
  const fs::path content = fs::temp_directory_path() / "inkstrike_driver_survival";
  fs::remove_all(content);
  fs::copy(INKSTRIKE_CONTENT_DIR, content, fs::copy_options::recursive);
  // The file to remove is taken from the last row of the table, so the test still fits when rows
  // are added.
  const std::string last = ConfigDataManager::configFighterNPC()->records.back().GetLevelData().front();
  fs::remove(content / "CharacterInfo" / ("AI_" + last + ".json"));
  {
    EngineConfig cfg = TestConfig();
    cfg.contentDir = content.string();
    Engine e(cfg);
    AssetErrors errors;
    ASSERT_TRUE(ConfigDataManager::LoadAll(ContentResources(e), errors)) << errors.Join();
    RegisterBattleScene(e);
    GameManager* g = GameManager::I();
    g->SetPlayer(0);
    g->gameMode = GameMode::SURVIVAL;
    g->npc = 0;
    g->map = 0;
    // Everyone but the broken last opponent is beaten already.
    const int rows = static_cast<int>(ConfigDataManager::configFighterNPC()->records.size());
    // With opponent 0 fighting and rows 1 to rows - 2 marked as beaten, only the last row is left
    // to draw. For 5 rows, 1, 2 and 3 are beaten and 4 comes next.
    for (int i = 1; i < rows - 1; ++i) g->arcadeLastEnemy.push_back(i);
    e.LoadSceneNow(SceneIndex::Battle);
    e.Step();
    InGameManager* b = InGameManager::Find();
    // The first opponent's files are intact, so this build must succeed; the removed file matters
    // only for the next round.
    ASSERT_FALSE(b->buildFailed());
    for (int i = 0; i < 400 && !b->isFighting; ++i) e.Step();
    NpcControl* old = b->NPC();
    old->SetHP(0);
    e.RunFrames(300);
    // Shows that the broken row really was drawn, so the checks below concern a failed build and
    // not a draw that never happened.
    EXPECT_EQ(g->npc, rows - 1);
    EXPECT_EQ(b->NPC(), old) << "the fallen opponent stays the battle's opponent";
    std::vector<NpcControl*> alive;
    e.FindObjectsOfType(alive, true);
    EXPECT_EQ(alive.size(), 1u) << "no half-built opponent is left in the scene";
    EXPECT_NE(logText.find("the next opponent could not be built"), std::string::npos) << logText;
  }
  fs::remove_all(content);
  // The shared tables were loaded from the trimmed copy, so the shipped ones are put back.
  AssetErrors errors;
  ConfigDataManager::LoadAll(ContentResources(engine), errors);
}

}  // namespace
}  // namespace ink::test

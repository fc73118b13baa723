/*
 * Checks the course of a battle over time: the start sequence with and without rank-ups, the fight
 * clock, a frozen time scale, the survival rounds, a missing arena and the camera's targets. Watch
 * steps a battle and notes the frame of each milestone, while F turns expected seconds into
 * frames, so the two can be compared within one frame. The other tests run to a state and then
 * look at the fighters and the game manager.
 */
#include <map>
#include <set>

#include "BattleTestSupport.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle_ui/InGameGUI.h"

namespace ink::test {
namespace {

class BattleLifecycleTest : public BattleTest {};

// Frames after the battle's first frame at which each milestone of the start
// sequence happened.
struct Milestones {
  std::vector<std::pair<int64_t, std::string>> skins;  // first frame each skin showed
  std::vector<int64_t> bursts;
  // -1 means the state was not seen during the watched frames.
  int64_t charge = -1, idle = -1;
};

// Steps the battle and compares the player with the step before. Skins and bursts are noted at
// each change, charge and idle only the first time. The skin shown before the first step is the
// baseline and is not recorded itself.
Milestones Watch(BattleTest& t, int frames) {
  Milestones m;
  const int64_t start = t.frame();
  std::string skin = t.battle->Player()->animator->skin();
  int bursts = 0;
  for (int i = 0; i < frames; ++i) {
    t.engine.Step();
    PlayerControl* p = t.battle->Player();
    const int64_t at = t.frame() - start;
    // The assignment inside the call makes the recorded skin the new baseline for the next step.
    if (p->animator->skin() != skin) m.skins.push_back({at, skin = p->animator->skin()});
    // The count is compared once per step, so two bursts within one step would give a single
    // entry.
    if (p->effectSpam->transformBursts() != bursts) {
      bursts = p->effectSpam->transformBursts();
      m.bursts.push_back(at);
    }
    if (m.charge < 0 && p->stateID() == StateID::ChargeEnergyStateID) m.charge = at;
    if (m.idle < 0 && p->stateID() == StateID::IdleStateID) m.idle = at;
  }
  return m;
}

// Simulated frames at 60 per second; the sums of float steps may land one frame either way.
constexpr int64_t F(double seconds) { return static_cast<int64_t>(seconds * 60 + 0.5); }

TEST_F(BattleLifecycleTest, HeroWithoutRankUpsStartsTheOpeningAfterHalfASecond) {
  StartBattle(0, 0, 0);
  // Long enough for the last milestone, idle at 4.5 s or frame 270.
  Milestones m = Watch(*this, 420);
  EXPECT_TRUE(m.skins.empty());
  EXPECT_TRUE(m.bursts.empty());
  EXPECT_NEAR(static_cast<double>(m.charge), F(0.5), 1);
  EXPECT_NEAR(static_cast<double>(m.idle), F(0.5 + 4.0), 1) << "2 s charge, 1.2 s ready banner, 0.8 s";
  EXPECT_NE(npc()->stateID(), StateID::NullStateID) << "the opponent's AI runs from the fight start";
  EXPECT_TRUE(battle->isFighting);
  EXPECT_TRUE(battle->hideLoading);
}

TEST_F(BattleLifecycleTest, HeroWithTwoRankUpsTransformsTwiceThenOpens) {
  const HeroDataRecord& kestrel = ConfigDataManager::configHeroData()->records[0];
  // Set before StartBattle, because the player is loaded with the skin of its current rank.
  Settings().SetInt(kestrel.saveKey + "level", 20);
  StartBattle(0, 0, 0);
  EXPECT_EQ(player()->animator->skin(), kestrel.skin_name[2]) << "loaded with the current rank's skin";
  Milestones m = Watch(*this, 600);
  // Two transformations give three changes: at 0.5 s the figure falls back from skin 2 to skin 0,
  // then it climbs to 1 and 2.
  ASSERT_EQ(m.skins.size(), 3u);
  EXPECT_EQ(m.skins[0].second, kestrel.skin_name[0]);
  EXPECT_NEAR(static_cast<double>(m.skins[0].first), F(0.5), 1);
  EXPECT_EQ(m.skins[1].second, kestrel.skin_name[1]);
  EXPECT_NEAR(static_cast<double>(m.skins[1].first), F(1.6), 1);
  EXPECT_EQ(m.skins[2].second, kestrel.skin_name[2]);
  EXPECT_NEAR(static_cast<double>(m.skins[2].first), F(2.7), 1);
  ASSERT_EQ(m.bursts.size(), 2u);
  // Each burst comes 0.3 s ahead of its skin: 1.3 s before 1.6 s, and 2.4 s before 2.7 s.
  EXPECT_NEAR(static_cast<double>(m.bursts[0]), F(1.3), 1);
  EXPECT_NEAR(static_cast<double>(m.bursts[1] - m.bursts[0]), F(1.1), 1) << "two transformations 1.1 s apart";
  EXPECT_NEAR(static_cast<double>(m.charge), F(2.7), 1);
  // The same 4 s opening as without rank-ups, counted from 2.7 s instead of 0.5 s: about frame
  // 402.
  EXPECT_NEAR(static_cast<double>(m.idle), F(2.7 + 4.0), 1);
}

TEST_F(BattleLifecycleTest, FightClockRunsOnlyWhileFightingAndNotPaused) {
  StartBattle(0, 0, 0);
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }));
  EXPECT_FLOAT_EQ(battle->fightTime, 0) << "the opening does not count";
  engine.RunFrames(60);
  const float afterSecond = battle->fightTime;
  EXPECT_NEAR(afterSecond, 1.0f, 1e-3f);
  battle->OnPause();
  engine.RunFrames(120);
  EXPECT_FLOAT_EQ(battle->fightTime, afterSecond);
  battle->OnResume();
  engine.RunFrames(30);
  // 60 frames before the pause and 30 after it make 1.5 s; the 120 paused frames add nothing.
  EXPECT_NEAR(battle->fightTime, 1.5f, 1e-3f);
}

TEST_F(BattleLifecycleTest, TimeScaleZeroFreezesTheOpening) {
  StartBattle(0, 0, 0);
  engine.time().timeScale = 0;
  // More than twice the roughly 270 frames the opening takes at normal speed, yet the player must
  // not have entered a state.
  engine.RunFrames(600);
  EXPECT_EQ(player()->stateID(), StateID::NullStateID);
  engine.time().timeScale = 1;
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }, 300));
}

TEST_F(BattleLifecycleTest, SurvivalBringsFourNewOpponentsThenTheFifthEndsWithAWin) {
  gm->gameMode = GameMode::SURVIVAL;
  gm->arcadeLastEnemy.clear();
  StartBattle(0, 3, 0);
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }));
  // Starts with the first opponent; the four rounds add one each, which gives the five distinct
  // ones expected at the end.
  std::vector<int32_t> opponents{gm->npc};
  for (int round = 1; round <= 4; ++round) {
    NpcControl* old = npc();
    old->SetHP(0);
    ASSERT_TRUE(StepUntil([&] { return npc() != old; }, 600)) << "round " << round;
    NpcControl* fresh = npc();
    // Both fighters must point at each other again after the swap.
    EXPECT_EQ(fresh->oppenent, player());
    EXPECT_EQ(player()->oppenent, fresh);
    EXPECT_EQ(static_cast<int>(gm->arcadeLastEnemy.size()), round);
    ASSERT_TRUE(StepUntil([&] { return fresh->stateID() == StateID::IdleStateID; }, 600));
    // 200 frames are about 3.3 s, just past that delay.
    engine.RunFrames(200);  // the old opponent goes 3 s after the new one starts
    std::vector<NpcControl*> alive;
    engine.FindObjectsOfType(alive, true);
    EXPECT_EQ(alive, std::vector<NpcControl*>{fresh}) << "the old opponent is gone";
    opponents.push_back(gm->npc);
    EXPECT_EQ(player()->stateID(), StateID::IdleStateID) << "the player keeps fighting";
  }
  std::set<int32_t> unique(opponents.begin(), opponents.end());
  EXPECT_EQ(unique.size(), 5u);
  // Already true while the fifth opponent still stands: four are on the beaten list, and this
  // fight is the last.
  EXPECT_TRUE(gm->CheckEndSurvivalMode());
  npc()->SetHP(0);
  // Checked without a step in between, so the win state and the stored result must be set within
  // SetHP.
  EXPECT_STREQ(player()->currentState->ClassName(), "PlayerWinState");
  EXPECT_TRUE(gm->isWin);
  EXPECT_EQ(gm->currentHP, player()->HP());
}

TEST_F(BattleLifecycleTest, BrokenArenaIsReportedNotCrashed) {
  gm->map = 0;
  // An arena index the table lacks.
  gm->SetPlayer(0);
  gm->npc = 0;
  gm->map = 99;
  engine.LoadSceneNow(SceneIndex::Battle);
  engine.Step();
  InGameManager* b = InGameManager::Find();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->buildFailed());
  EXPECT_NE(logText.find("arena 99 is not in the arena table"), std::string::npos) << logText;
  // Stepping on shows that the scene keeps running after the failed build.
  engine.RunFrames(10);
}

TEST_F(BattleLifecycleTest, CameraFramesBothFighters) {
  StartBattle(0, 0, 0);
  CameraFxHandle* cam = CameraFxHandle::I();
  EXPECT_TRUE(cam->isInitDone);
  // Compared as pointers: the camera must hold the fighters' own transforms to follow them.
  EXPECT_EQ(cam->playerP1, player()->transform());
  EXPECT_EQ(cam->npcP2, npc()->transform());
}

}  // namespace
}  // namespace ink::test

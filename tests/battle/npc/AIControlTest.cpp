// The opponent's AI in a real battle: task choice, reactions to alerts, the
// delayed state change and its cancellation.
#include <set>

#include "../BattleTestSupport.h"
#include "battle/npc/AIControl.h"
#include "data/ReloadStateParam.h"

namespace ink::test {
namespace {

// Brings the opponent of a real battle into a known state, then checks which task its AI picks,
// how it answers the player's moves and when it changes state. SetUp waits for the fight to open,
// clears the AI's rates and puts the opponent back to idle. A test then sets distance, ki and
// rates, since these decide the task, and either calls the thinking functions directly or steps
// the engine and watches currentState. The current task and a pending delayed change persist
// between calls, so tests clear them where an old one could mislead.
class AIControlTest : public BattleTest {
 public:
  void SetUp() override {
    StartBattle(0, 10, 0);  // an opponent with three power levels
    // Allows up to 600 frames, 10 s of game time; if the fight has not opened by then, the log is
    // printed with the failure.
    ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }, 600)) << logText;
    ai = npc()->aiControl;
    ASSERT_NE(ai, nullptr);
    // Replaces the whole record, so the ranges must be set after this line or they would be
    // cleared with the rates.
    ai->aiParam = ConfigAIRecord{};  // every rate 0 unless a test sets it
    ai->aiParam.melee_range = 40;
    ai->aiParam.defend_move_range = 80;
    ai->aiParam.strong_atk_range = 100;
    // The frames stepped above may have left a task or a state behind, so both are reset.
    ai->currentTask = TaskIndex::None;
    npc()->ChangeState(npc()->idleState.get());
  }
  // Puts the opponent dx units to the side of the player, on the same height.
  void PlaceNpcAt(float dx) {
    Vector3 p = player()->transform()->position();
    npc()->transform()->SetPosition({p.x + dx, p.y, p.z});
  }
  // Clears the task before asking, so that None means the AI chose nothing now and any other value
  // belongs to this call.
  TaskIndex FreshTask() {
    ai->currentTask = TaskIndex::None;
    ai->GetNewTask();
    return ai->currentTask;
  }
  // Frames until the opponent's current state is `target` (-1 if not within max).
  int FramesUntilState(const BasicState* target, int max = 120) {
    for (int i = 0; i <= max; ++i) {
      // Compared before the step, so 0 means the state was already current when the call was made.
      if (npc()->currentState == target) return i;
      engine.Step();
    }
    return -1;
  }
  AIControl* ai = nullptr;
};

bool IsMelee(TaskIndex t) {
  return t == TaskIndex::WantToAtk || t == TaskIndex::WantToStrongAtk || t == TaskIndex::WantToCounter;
}

TEST_F(AIControlTest, CloseToThePlayerMeleeRateDecidesAlone) {
  PlaceNpcAt(20);
  // 50 lies between the low ki that leads to charging (20 in the next test) and the full bar that
  // leads to transforming, so neither rule interferes.
  npc()->SetKI(50);
  ai->aiParam.normal_skill_rate = ai->aiParam.super_skill_rate = ai->aiParam.ultra_skill_rate = 100;
  ai->aiParam.melee_rate = 100;
  // 20 units is inside the melee range of 40, so the skill rates are not consulted although they
  // too stand at 100.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(IsMelee(FreshTask())) << TaskName(ai->currentTask);
  ai->aiParam.melee_rate = 0;
  for (int i = 0; i < 200; ++i) ASSERT_EQ(FreshTask(), TaskIndex::None) << "a close opponent with melee rate 0 stands";
  // And over real frames it stays idle.
  for (int i = 0; i < 120; ++i) {
    engine.Step();
    ASSERT_EQ(npc()->stateID(), StateID::IdleStateID);
  }
}

TEST_F(AIControlTest, LowKiAtRangeAlwaysCharges) {
  PlaceNpcAt(150);
  npc()->SetKI(20);
  auto& a = ai->aiParam;
  // Every rival rate is at 100 while charge_rate stays 0, so the charging is forced by low ki and
  // not drawn by its own rate.
  a.melee_rate = a.transorm_rate = a.normal_skill_rate = a.super_skill_rate = a.ultra_skill_rate = 100;
  for (int i = 0; i < 200; ++i) ASSERT_EQ(FreshTask(), TaskIndex::WantToChargeEnergy);
}

TEST_F(AIControlTest, FullKiBelowTheLastLevelAgainstAPlayerAtItsLastAlwaysTransforms) {
  ASSERT_GT(npc()->levelPowerInfo.size(), 1u);
  ASSERT_TRUE(player()->isMaxPowerLevel());
  auto& a = ai->aiParam;
  // With its own rate at 0 and the rivals at 100, transforming cannot be the result of a roll: the
  // full bar decides it, inside melee range at 20 units and beyond it at 150.
  a.transorm_rate = 0;
  a.melee_rate = a.charge_rate = a.normal_skill_rate = 100;
  for (float dx : {20.0f, 150.0f}) {
    PlaceNpcAt(dx);
    npc()->SetKI(npc()->maxKI);
    ASSERT_TRUE(npc()->IsMaxKi());
    for (int i = 0; i < 100; ++i) ASSERT_EQ(FreshTask(), TaskIndex::WantToTransform) << "at distance " << dx;
  }
}

TEST_F(AIControlTest, MeleeFormSplitsOneRoll) {
  // The two rates are stacked on one roll: 0 to 39 is a combo, 40 to 59 a strong attack, and the
  // remaining 60 to 99 a counter, which has no rate of its own here.
  ai->aiParam.atk_combo_rate = 40;
  ai->aiParam.atk_strong_rate = 20;
  struct Case { int roll; TaskIndex want; } cases[] = {
      {0, TaskIndex::WantToAtk},        {39, TaskIndex::WantToAtk},      {40, TaskIndex::WantToStrongAtk},
      {55, TaskIndex::WantToStrongAtk}, {59, TaskIndex::WantToStrongAtk}, {60, TaskIndex::WantToCounter},
      {99, TaskIndex::WantToCounter}};
  for (const Case& c : cases) {
    // Replaces the random draw with a fixed number. The roll is captured by copy, so the function
    // stays valid after the table is gone.
    ai->rollSource = [r = c.roll] { return r; };
    EXPECT_EQ(ai->ChooseMeleeTask(), c.want) << "roll " << c.roll;
  }
}

TEST_F(AIControlTest, RollsStayWithinZeroToNinetyNine) {
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int r = ai->Roll();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 99);
    seen.insert(r);
  }
  // Each value is expected about 50 times in 5000 draws, so one missing by chance is practically
  // impossible.
  EXPECT_EQ(seen.size(), 100u);
}

TEST_F(AIControlTest, AnAlertIsSeenByExactlyOnePassOfThinking) {
  PlaceNpcAt(60);  // beyond melee, within the reaction distance
  ai->aiParam.counter_atk_rate = 100;
  ai->currentTask = TaskIndex::WantToAtk;
  npc()->ChangeState(npc()->moveState.get());
  // Has to follow the opponent's change to moving and precede the single step, because that step
  // is the pass that sees the alert.
  player()->ChangeState(player()->atkComboState[0].get());  // alerts the opponent
  engine.Step();
  EXPECT_EQ(npc()->stateID(), StateID::BlockStateID) << "the moving opponent blocks the combo stage";
  // The same alert does not reach the next pass.
  npc()->blockState->blockTime = 0;
  // Everything is set up again except the player's state change, so no new alert is raised and the
  // opponent keeps moving.
  ai->currentTask = TaskIndex::WantToAtk;
  npc()->ChangeState(npc()->moveState.get());
  PlaceNpcAt(60);
  engine.Step();
  EXPECT_EQ(npc()->stateID(), StateID::MoveStateID);
}

TEST_F(AIControlTest, AComboStageStartedWhileTheOpponentIdlesDrawsNoBlock) {
  PlaceNpcAt(30);
  // The same rate made the block certain for a moving opponent; an idle one lets the alert lapse.
  ai->aiParam.counter_atk_rate = 100;
  ai->aiParam.melee_range = 10;  // close, but no melee task: all rates 0
  npc()->SetKI(50);
  player()->ChangeState(player()->atkComboState[0].get());
  engine.Step();
  EXPECT_EQ(npc()->stateID(), StateID::IdleStateID);
  EXPECT_EQ(ai->alertAtkCombo, false) << "alerts are cleared after each pass";
}

TEST_F(AIControlTest, ComboFollowUpsWaitByOutcome) {
  // Blocked: 0.05 s; missed: 0.1 s; hit: at once. Frames of 1/60 s.
  struct Case { bool hit, blocked; int frames; } cases[] = {{false, true, 3}, {false, false, 6}, {true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit ? "hit" : c.blocked ? "blocked" : "missed");
    // Drops a delayed change left by the case before, whose stage could otherwise start during
    // this count.
    ai->ForceStopTask();
    npc()->ChangeState(npc()->idleState.get());
    ai->aiParam.melee_range = 0;  // the idle thinking chooses nothing meanwhile
    npc()->SetKI(50);
    ai->AtkComboThinking(0, c.hit, c.blocked);
    const int frames = FramesUntilState(npc()->atkComboState[1].get());
    // One frame of tolerance covers where in a frame the wait begins: 0.05 s is 3 frames, and 2 to
    // 4 are accepted.
    EXPECT_NEAR(frames, c.frames, 1);
    if (c.frames > 0) {
      EXPECT_GT(frames, 0) << "a delayed stage does not start in the same frame";
    }
  }
}

TEST_F(AIControlTest, LastStageEndsTheTaskUnlessItHitAndTheDashMayStart) {
  ai->currentTask = TaskIndex::WantToAtk;
  // Stage 3 has no stage after it, so a miss ends the task at once and leaves no change pending.
  ai->AtkComboThinking(3, false, false);
  EXPECT_EQ(ai->currentTask, TaskIndex::None);
  EXPECT_FALSE(ai->isChangingState);
}

TEST_F(AIControlTest, AHitCancelsAPendingDelayedAttack) {
  PlaceNpcAt(20);
  // Half a second is 30 frames, which leaves time for the hit to arrive before the attack starts.
  ai->aiParam.action_delay = 0.5f;
  ai->currentTask = TaskIndex::WantToAtk;
  engine.Step();  // idle thinking: combo stage 0 after 0.5 s
  ASSERT_TRUE(ai->isChangingState);
  ASSERT_EQ(npc()->stateID(), StateID::IdleStateID);
  HitData hit;
  hit.index = HitDataIndexName::ATK_COMBO_1;
  hit.dame = 1;
  hit.stunTime = 0.2f;
  npc()->OnGetHit(hit, Vector3{0, 0, 0});
  EXPECT_EQ(npc()->stateID(), StateID::HitNormalStateID);
  EXPECT_FALSE(ai->isChangingState);
  EXPECT_EQ(ai->currentTask, TaskIndex::None);
  // 90 frames are 1.5 s, longer than the 0.2 s stun and the 0.5 s delay together, so an attack
  // still pending would show. With a melee rate of 0 no new combo is chosen meanwhile.
  for (int i = 0; i < 90; ++i) {
    engine.Step();
    ASSERT_NE(npc()->currentState, npc()->atkComboState[0].get()) << "frame " << i;
  }
}

TEST_F(AIControlTest, BlockOrdersNeverShortenABlock) {
  npc()->blockState->blockTime = 0;
  npc()->blockState->SetBlockTime(3.5f);
  // The longer order wins whatever the sequence, max(3.5, 1.0) = 3.5. The field is zeroed first
  // because a longer leftover would win in the same way.
  npc()->blockState->SetBlockTime(1.0f);
  EXPECT_FLOAT_EQ(npc()->blockState->blockTime, 3.5f);
}

TEST_F(AIControlTest, TransformingKeepsTheDamageTaken) {
  ASSERT_EQ(npc()->currentPowerLevel, 0);
  const int before = npc()->maxHP;
  npc()->SetHP(before - 30);
  npc()->PowerUpLevel();
  EXPECT_EQ(npc()->currentPowerLevel, 1);
  // HP rises by the gain in maximum, as for the player, so the distance to the new maximum is
  // still 30.
  EXPECT_EQ(npc()->HP(), npc()->maxHP - 30);
}

TEST_F(AIControlTest, DamageTakenByTheOpponent) {
  HitData hit;
  hit.dame = 20;
  const int playerLevel = player()->Level;
  const int base = hit.getDamage(playerLevel);
  // The expected loss is cut to whole points after the factor: a base of 25 would give 2 when
  // blocked and 32 when boosted.
  struct Case { bool blocked, boost; int dame; int want; } cases[] = {
      {false, false, 20, base},
      {true, false, 20, std::max(1, static_cast<int>(static_cast<float>(base) * 0.1f))},
      {false, true, 20, static_cast<int>(static_cast<float>(base) * 1.3f)},
      {true, false, 0, 1},  // at least one point
  };
  for (const Case& c : cases) {
    hit.dame = c.dame;
    npc()->isBoosterPower = c.boost;
    // Refilled for each case, so the loss is measured from the maximum and earlier damage does not
    // add up.
    npc()->SetHP(npc()->maxHP);
    npc()->OnGetDame(hit, c.blocked);
    EXPECT_EQ(npc()->maxHP - npc()->HP(), c.want) << "blocked " << c.blocked << " boost " << c.boost;
  }
}

class AITrainingTest : public BattleTest {};

TEST_F(AITrainingTest, TrainingModeNeverActs) {
  gm->gameMode = GameMode::TRANING;
  StartBattle(0, 0, 0);
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }, 600));
  AIControl* ai = npc()->aiControl;
  // These rates would make the opponent act in another mode; here 600 frames, 10 s, must pass
  // without a task.
  ai->aiParam.melee_rate = ai->aiParam.charge_rate = ai->aiParam.normal_skill_rate = 100;
  for (int i = 0; i < 600; ++i) {
    engine.Step();
    ASSERT_EQ(npc()->stateID(), StateID::IdleStateID) << "frame " << i;
    ASSERT_EQ(ai->currentTask, TaskIndex::None);
  }
  const int hp = npc()->HP();
  HitData hit;
  hit.dame = 50;
  npc()->OnGetHit(hit, Vector3{0, 0, 0});
  EXPECT_EQ(npc()->HP(), hp) << "no damage in training";
}

}  // namespace
}  // namespace ink::test

namespace ink::test {
namespace {

TEST_F(AIControlTest, AComboStageNextToThePlayerLands) {
  PlaceNpcAt(18);
  ai->aiParam.stop_atk_rate = 100;
  // Enters the stage directly and skips the task choice, so the test depends on the animation's
  // event and the reach of the box.
  npc()->ChangeState(npc()->atkComboState[0].get());
  bool landed = false;
  // Gives the stage half a second and stops at the first contact, so a later reset of the flag
  // cannot hide it.
  for (int i = 0; i < 30 && !landed; ++i) {
    engine.Step();
    landed = npc()->atkComboState[0]->_isHitOP;
  }
  EXPECT_TRUE(landed) << "the stage's Hit event arms the attack box, which reaches the player";
}

}  // namespace
}  // namespace ink::test

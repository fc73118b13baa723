// The player's fighter in the real battle scene, driven through the scripted
// controls: ground states, the combo, hit intake, death and revive, the beam.
#include <cmath>

#include "../BattleTestSupport.h"
#include "battle/npc/AIControl.h"
#include "battle/MapInfo.h"
#include "battle_ui/InGameGUI.h"
#include "battle/fighter/FighterMoveController2D.h"
#include "battle/skills/BaseSkill.h"
#include "data/GameConfig.h"
#include "data/ReloadStateParam.h"
#include "platform/input/Controls.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "services/GameControls.h"
#include "ui/ViewManager.h"

namespace ink::test {
namespace {

using input::AxisId;

// Every test here begins in a running fight with the player idle at x -60 on full KI and the
// opponent switched off at x 60, so a blow lands just when the test deals it. A test scripts input
// for the coming frame, steps the engine once and then reads the fighter's state, or calls
// OnGetHit directly, which takes effect without a step.
class PlayerStatesTest : public BattleTest {
 protected:
  // The wait needs both conditions: a started fight alone does not mean the player has reached
  // idle, from which the tests press their buttons.
  void SetUp() override {
    StartBattle(0, 0, 0);
    controls = &input::Controls::Of(engine);
    ASSERT_TRUE(StepUntil([&] { return battle->isFighting && player()->stateID() == StateID::IdleStateID; }))
        << logText;
    // The opponent's AI stands still: these tests strike the player themselves.
    npc()->SetTraining(true);
    // Fighters apart on the ground, the opponent to the right.
    Place(player(), -60, 0);
    Place(npc(), 60, 0);
    player()->SetKI(player()->maxKI);
    // The opponent stands by: its blasts and beams are real skills that would hit.
    if (auto* ai = npc()->GetComponent<AIControl>()) ai->SetEnabled(false);
    // Idle is entered before the component is disabled, so the opponent rests in a known state
    // instead of the one the opening left it in.
    npc()->ChangeState(npc()->idleState.get());
    npc()->SetEnabled(false);
    // Effects left from the opening are returned, because tests here count or wait on what they
    // spawn themselves. The pool may not exist yet, hence the check.
    if (SpawnPool* pool = Pools().FindPool(GameConfig::EFFECT_POOL_NAME)) pool->DespawnAll();
    // One frame with the new positions, so the test body starts from a scene that has already seen
    // them.
    engine.Step();
  }
  static void Place(BaseCharacter* f, float x, float y) { f->transform()->SetPosition({x, y, 0}); }
  // Scripted controls land in the next simulated frame.
  int64_t Next() const { return engine.time().frameCount + 1; }
  // The press is scripted for the frame after the current one, so it does nothing until the next
  // engine.Step(). Two presses with no step between them land in the same frame, which the KI test
  // uses.
  void Press(input::Button b) { controls->script().Press(Next(), b); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // Null in any state but the combo, so tests assert on it before they read its step or timer.
  AtkComboState* Combo() const { return dynamic_cast<AtkComboState*>(player()->currentState); }
  // A plain hit that the story's first level turns into `dame` HP of damage.
  static HitData Hit(HitType type, int dame, bool canBreakBlock = false) {
    // Fills in what the tests do not vary. The wall test takes this hit and overrides the push and
    // the times afterwards.
    HitData h;
    h.index = HitDataIndexName::ATK_COMBO_1;
    h.hitType = type;
    h.dame = dame;
    h.pushForce = 100;
    h.friction = 5;
    h.moveTime = 0.1f;
    h.stunTime = 0.3f;
    h.canBreakBlock = canBreakBlock;
    return h;
  }
  // The block is in force when this returns, and the tests that use it deliver their hits without
  // stepping again. The ASSERT leaves only this helper when it fails, not the calling test.
  void HoldBlock() {
    controls->script().Hold(Next(), controls::BLOCK, 0);
    engine.Step();
    ASSERT_EQ(player()->stateID(), StateID::BlockStateID);
  }

  // Points at the engine's own controls and is set in SetUp once the battle has started; the
  // fixture does not own it.
  input::Controls* controls = nullptr;
};

// Both buttons go down in one frame. With no KI the blast cannot start, yet the attack must not
// start in its place, so the player stays idle. The second half repeats the same presses with full
// KI to show that the blast is what takes precedence.
TEST_F(PlayerStatesTest, AKiPressWithoutKiEndsTheFramesInputEvenWithAttackPressed) {
  player()->SetKI(0);
  Press(controls::KI);
  Press(controls::ATK);
  engine.Step();
  EXPECT_EQ(player()->stateID(), StateID::IdleStateID);
  player()->SetKI(player()->maxKI);
  Press(controls::KI);
  Press(controls::ATK);
  engine.Step();
  EXPECT_EQ(player()->stateID(), StateID::NormalMoveStateID) << "with KI the blast wins over the attack";
}

// One stick position and the state the player must be in after the frame that holds both the stick
// and the teleport press.
struct TeleportCase {
  float stick;
  StateID expected;
};
class TeleportFromIdle : public PlayerStatesTest, public ::testing::WithParamInterface<TeleportCase> {};

// A centred stick dashes at once. A stick at 0.4 makes idle choose the move state first, so that
// frame's teleport is dropped without cost, and a second press from the move state is needed.
TEST_P(TeleportFromIdle, ACentredStickDashesAPushedOneMoves) {
  const float ki = player()->KI();
  controls->script().SetAxis(Next(), AxisId::Horizontal, GetParam().stick, 1);
  Press(controls::TELEPORT);
  engine.Step();
  EXPECT_EQ(player()->stateID(), GetParam().expected);
  if (GetParam().expected == StateID::DashStateID) {
    // The cost is read from the state's own data, so retuning the dash does not break the test.
    EXPECT_FLOAT_EQ(player()->KI(), ki - player()->dashState->stateData.kiCost);
  } else {
    EXPECT_FLOAT_EQ(player()->KI(), ki) << "the ignored teleport costs nothing";
    // Same stick and same button as before, so the state the player starts from is the one thing
    // that differs.
    controls->script().SetAxis(Next(), AxisId::Horizontal, GetParam().stick, 1);
    Press(controls::TELEPORT);
    engine.Step();
    EXPECT_EQ(player()->stateID(), StateID::DashStateID) << "the move state honours the teleport";
  }
}

INSTANTIATE_TEST_SUITE_P(Stick, TeleportFromIdle,
                         ::testing::Values(TeleportCase{0.0f, StateID::DashStateID},
                                           TeleportCase{0.4f, StateID::MoveStateID}));

// The fighters start 120 units apart, so ending within 20 of the opponent can only come from the
// dash. The test then presses again in the attack phase, first with enough KI and then with half
// the cost.
TEST_F(PlayerStatesTest, TheDashTeleportsNextToTheOpponentAndATeleportAgainCostsAgain) {
  Press(controls::TELEPORT);
  engine.Step();
  ASSERT_EQ(player()->stateID(), StateID::DashStateID);
  const DashStateData& d = player()->dashState->stateData;
  // The attack phase marks the arrival; before it the player may still be on the way.
  ASSERT_TRUE(StepUntil([&] { return player()->dashState->isAtk; }, 120));
  const Vector3 op = npc()->transform()->position(), me = player()->transform()->position();
  // The limit is 20 units, with 0.01 allowed for float rounding.
  EXPECT_LE(Vector2(me - op).Magnitude(), 20.01f);
  const float ki = player()->KI();
  Press(controls::TELEPORT);
  engine.Step();
  EXPECT_FLOAT_EQ(player()->KI(), ki - d.kiCost);
  EXPECT_FALSE(player()->dashState->isAtk) << "the dash restarted in place";
  // Half the cost is too little for another dash, and the KI must come out exactly as set, not
  // reduced to zero or below.
  player()->SetKI(d.kiCost / 2);
  Press(controls::TELEPORT);
  engine.Step();
  EXPECT_FLOAT_EQ(player()->KI(), d.kiCost / 2) << "without the KI the press is ignored";
}

// A press chains to the next step only after _runStateTime has passed that step's changeTime. The
// first half presses too early, the second half presses right after the window opens.
TEST_F(PlayerStatesTest, ComboPressesCountOnlyInsideEachStepsWindow) {
  Press(controls::ATK);
  engine.Step();
  ASSERT_NE(Combo(), nullptr);
  ASSERT_EQ(Combo()->comboIndex(), 0);
  // An early second press is lost: the step ends without chaining.
  Press(controls::ATK);
  engine.Step();
  // Confirms that the press really fell before the window; otherwise the test would prove nothing
  // about early presses.
  ASSERT_LT(Combo()->_runStateTime, Combo()->stateData.changeTime);
  ASSERT_TRUE(StepUntil([&] { return player()->stateID() != StateID::AtkComboStateID; }, 120));
  EXPECT_EQ(player()->stateID(), StateID::IdleStateID);

  // Four presses, each in its window, reach the last step; a fifth does not chain.
  Press(controls::ATK);
  engine.Step();
  // The press before the loop starts step 0. Rounds 1 to 3 each wait for the window and press,
  // moving the index 0 to 1, 1 to 2 and 2 to 3. Round 4 presses in the window of step 3, the last
  // one, and the index stays 3.
  for (int step = 1; step <= 4; ++step) {
    ASSERT_NE(Combo(), nullptr) << step;
    ASSERT_EQ(Combo()->comboIndex(), step - 1);
    ASSERT_TRUE(StepUntil([&] { return Combo()->_runStateTime > Combo()->stateData.changeTime; }, 120));
    Press(controls::ATK);
    engine.Step();
  }
  ASSERT_NE(Combo(), nullptr);
  EXPECT_EQ(Combo()->comboIndex(), 3);
  ASSERT_TRUE(StepUntil([&] { return player()->stateID() != StateID::AtkComboStateID; }, 120));
  EXPECT_EQ(player()->stateID(), StateID::IdleStateID);
}

// A blocked blow costs a tenth of its damage, rounded down, but at least 1: 5 gives 0, raised to
// 1, and 25 gives 2.5, cut to 2.
struct BlockedCase {
  int dame;
  int hpLost;
};
class BlockedDamage : public PlayerStatesTest, public ::testing::WithParamInterface<BlockedCase> {};

// The hit goes straight into OnGetHit, so HP, state and KI are compared with no frame in between
// that could change them for another reason.
TEST_P(BlockedDamage, ABlockedBlowCostsATenthAndAtLeastOne) {
  HoldBlock();
  const int hp = player()->HP();
  const float ki = player()->KI();
  player()->OnGetHit(Hit(HitType::Normal, GetParam().dame), {});
  EXPECT_EQ(hp - player()->HP(), GetParam().hpLost);
  EXPECT_EQ(player()->stateID(), StateID::BlockStateID);
  EXPECT_FLOAT_EQ(player()->KI(), ki);
}

INSTANTIATE_TEST_SUITE_P(Damage, BlockedDamage, ::testing::Values(BlockedCase{5, 1}, BlockedCase{25, 2}));

// What gets past the guard is the hit type, not the flag: a Hard hit of 40 with canBreakBlock
// still costs 4 and leaves the block up, while a Broken hit of 40 costs all 40 and ends the block.
TEST_F(PlayerStatesTest, ABreakBlockFlagStillDealsBlockedDamageABrokenHitGoesThrough) {
  HoldBlock();
  int hp = player()->HP();
  player()->OnGetHit(Hit(HitType::Hard, 40, true), {});
  EXPECT_EQ(hp - player()->HP(), 4);
  EXPECT_EQ(player()->stateID(), StateID::BlockStateID);
  // The second loss is measured from the HP left by the first hit. The block must still be up
  // here, which the state check above has just shown.
  hp = player()->HP();
  player()->OnGetHit(Hit(HitType::Broken, 40), {});
  EXPECT_EQ(hp - player()->HP(), 40);
  EXPECT_EQ(player()->stateID(), StateID::HitNormalStateID);
}

// kiGain is measured over the whole attack, from the press until the combo state is left.
struct AttackCase {
  bool opponentBlocks;
  float kiGain;
};
class ComboKi : public PlayerStatesTest, public ::testing::WithParamInterface<AttackCase> {};

// The blow is delivered by calling hitOpponent directly, so the result does not depend on whether
// the fighters stand close enough to touch.
TEST_P(ComboKi, ALandedBlowGivesFiveKiABlockedOneNothingAndStopsTheLunge) {
  // The probe gives the opponent the block state's id without the real state's behaviour. It lives
  // on this test's stack, so the opponent has to be put back into idle before the test ends.
  ProbeState npcBlock(StateID::BlockStateID);
  if (GetParam().opponentBlocks) npc()->ChangeState(&npcBlock);
  // SetUp filled the KI bar, which would leave no room to see a gain. From 20, a landed blow ends
  // at 25 and a blocked one at 20.
  player()->SetKI(20);
  Press(controls::ATK);
  engine.Step();
  ASSERT_NE(Combo(), nullptr);
  // Chooses which hit data the blow uses, so it has to come before hitOpponent.
  player()->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
  player()->hitOpponent(npc()->transform()->position());
  EXPECT_EQ(Combo()->_isHitBlock, GetParam().opponentBlocks);
  const float x = player()->transform()->position().x;
  engine.Step();
  EXPECT_FLOAT_EQ(player()->transform()->position().x, x) << "the lunge stops once the blow connected";
  ASSERT_TRUE(StepUntil([&] { return player()->stateID() != StateID::AtkComboStateID; }, 120));
  EXPECT_FLOAT_EQ(player()->KI(), 20 + GetParam().kiGain);
  if (GetParam().opponentBlocks) npc()->ChangeState(npc()->idleState.get());
}

INSTANTIATE_TEST_SUITE_P(Opponent, ComboKi,
                         ::testing::Values(AttackCase{false, 5.0f}, AttackCase{true, 0.0f}));

// The opponent stands to the right and a little higher, so the push away from it sends the player
// left into the wall, from 20 units off.
TEST_F(PlayerStatesTest, AHardHitBouncesOffTheLeftWallAndStopsOnLanding) {
  const MapInfo* map = battle->currentMap;
  ASSERT_NE(map, nullptr);
  Place(player(), map->left + 20, 60);
  Place(npc(), map->left + 70, 70);
  engine.Step();
  // One point of damage keeps the player alive, since a death would replace the hit state. The
  // push and stun times are raised to 3 and 4 seconds so that the hit state outlasts the flight
  // and the checks after landing.
  HitData h = Hit(HitType::Hard, 1);
  h.pushForce = 420;
  h.friction = 0.5f;
  h.moveTime = 3;
  h.stunTime = 4;
  player()->OnGetHit(h, {});
  ASSERT_EQ(player()->stateID(), StateID::HitHardStateID);
  EXPECT_LT(player()->hitHardState->hitDirection.x, 0) << "knocked away from the opponent, to the left";
  // Starts far above any position on the map, so the first sample replaces it.
  float minX = 1e9f;
  // The condition also records the leftmost point while it waits, because the turn itself happens
  // inside a step the test cannot look into.
  ASSERT_TRUE(StepUntil([&] {
    minX = std::min(minX, player()->transform()->position().x);
    return player()->hitHardState->hitDirection.x > 0;
  }, 120)) << "the wall turned the knock-back";
  EXPECT_LT(minX, map->left + 13);
  ASSERT_TRUE(StepUntil([&] { return player()->isGround(); }, 240));
  // Two frames are left for the landing to take effect before the resting x is sampled.
  Steps(2);
  const float landedX = player()->transform()->position().x;
  EXPECT_GT(landedX, minX);
  Steps(10);
  EXPECT_EQ(player()->stateID(), StateID::HitHardStateID);
  EXPECT_FLOAT_EQ(player()->transform()->position().x, landedX) << "landing stops the horizontal knock-back";
}

// Two separate rules: training mode drops damage altogether, while the tutorial stops it only once
// HP is below half.
TEST_F(PlayerStatesTest, TrainingTakesNoDamageTheTutorialSparesTheSecondHalf) {
  player()->trainingMode = true;
  const int hp = player()->HP();
  player()->OnGetHit(Hit(HitType::Normal, 50), {});
  EXPECT_EQ(player()->HP(), hp);
  player()->trainingMode = false;

  gm->isTutorialBattle = true;
  const int half = player()->MaxHP() / 2;
  // From half + 3 a hit of 20 leaves half - 17, so it is not cut short at the half. The next 20
  // finds HP already under half and takes nothing.
  player()->SetHP(half + 3);
  player()->OnGetHit(Hit(HitType::Normal, 20), {});
  EXPECT_EQ(player()->HP(), half - 17) << "the hit that crosses half applies in full";
  player()->OnGetHit(Hit(HitType::Normal, 20), {});
  EXPECT_EQ(player()->HP(), half - 17);
  gm->isTutorialBattle = false;
}

// Both deaths use damage far above the player's HP. After the first, the opponent must not enter
// its win state, because the fight may still go on; after the second there is no offer and the win
// state follows at once.
TEST_F(PlayerStatesTest, TheFirstDeathOffersTheReviveTheSecondEndsTheFight) {
  ReviveTaker taker;
  // Declared after the listener, so it is destroyed first and does not outlive what it was given.
  BattleSubscription sub;
  sub.Start(engine, &taker);
  player()->OnGetHit(Hit(HitType::Normal, 100000), {});
  EXPECT_TRUE(player()->isDead());
  EXPECT_EQ(taker.offers, 1);
  EXPECT_NE(npc()->currentState, npc()->winState.get());

  battle->Reborn();
  // A revive gives half of the maximum HP, and the fight goes through another opening before the
  // second blow.
  EXPECT_EQ(player()->HP(), player()->MaxHP() / 2);
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting && player()->stateID() == StateID::IdleStateID; }))
      << logText;
  player()->OnGetHit(Hit(HitType::Normal, 100000), {});
  EXPECT_TRUE(player()->isDead());
  EXPECT_EQ(taker.offers, 1);
  EXPECT_EQ(npc()->currentState, npc()->winState.get());
  const int hp = player()->HP();
  player()->ChangeState(player()->idleState.get());
  EXPECT_EQ(player()->currentState, player()->deadState.get()) << "a fallen fighter changes state no more";
  EXPECT_EQ(player()->HP(), hp);
}

// A press that was accepted just before the fall could survive as remembered input and start an
// attack in the new round.
TEST_F(PlayerStatesTest, AfterAReviveThePlayerDoesNotAttackWithoutAPress) {
  ReviveTaker taker;
  BattleSubscription sub;
  sub.Start(engine, &taker);
  // ATK pressed in the last frame of fighting, then the fall.
  Press(controls::ATK);
  engine.Step();
  ASSERT_EQ(player()->stateID(), StateID::AtkComboStateID);
  // Dropping HP to zero causes the death directly, and the offer is already counted on the next
  // line without a step.
  player()->SetHP(0);
  ASSERT_EQ(taker.offers, 1);
  battle->Reborn();
  // Through the second opening and a second of fighting nobody touches a control.
  bool acted = false;
  // 360 frames are six seconds at 60 frames a second. The flag gathers over all of them, so an
  // attack lasting a single frame is caught too.
  for (int i = 0; i < 60 * 6; ++i) {
    engine.Step();
    const StateID now = player()->stateID();
    acted = acted || now == StateID::SuperMoveStateID || now == StateID::AtkComboStateID ||
            now == StateID::CounterStateID;
  }
  // Without a running fight the absence of an attack would prove nothing.
  ASSERT_TRUE(battle->isFighting);
  EXPECT_FALSE(acted) << "a press before the fall must not act after the revive";
}

// The counter's lunge runs into a guard, which is not the same as catching an incoming hit, so no
// shot may follow.
TEST_F(PlayerStatesTest, ACounterWhoseOwnLungeIsBlockedFiresNoShot) {
  struct Blocked : BattleListener {
    int blocks = 0;
    // Adds one for each report whose result reads "blocked"; the std::string makes this a
    // comparison of text.
    void OnHitLanded(const HitReport& h) override { blocks += std::string(h.result) == "blocked"; }
  } watch;
  BattleSubscription sub;
  sub.Start(engine, &watch);
  // The opponent guards right in front of the player, who takes the counter stance.
  Place(npc(), -35, 0);
  // The time is set before the state is entered, and 10 is far longer than the 40 frames watched
  // below, so the guard should not lapse halfway.
  npc()->blockState->SetBlockTime(10);
  npc()->ChangeState(npc()->blockState.get());
  player()->UpdateFacingEnemy();
  player()->ChangeState(player()->counterState.get());
  for (int i = 0; i < 40 && player()->stateID() == StateID::CounterStateID; ++i) engine.Step();
  ASSERT_GE(watch.blocks, 1) << "the counter's own lunge met the guard";
  EXPECT_FALSE(player()->counterState->counterActive);
  EXPECT_EQ(player()->counterState->spawnProjectileIndex, 0) << "no counter shot without a caught hit";
}

// The player stands at x 0, so the sign of opponentX decides which way it faces when it dies.
struct FallCase {
  float opponentX;  // the opponent to the right: facing right
  bool drifts;
};
class DeadFall : public PlayerStatesTest, public ::testing::WithParamInterface<FallCase> {};

// The height of 120 gives a fall of many frames. x0 is taken at the death, x1 one frame later and
// x2 on the ground, which separates the first frame's drift from the rest of the fall.
TEST_P(DeadFall, FacingRightFallsStraightFacingLeftDriftsRight) {
  Place(player(), 0, 120);
  Place(npc(), GetParam().opponentX, 0);
  // Facing is brought up to date by a step, and the dead state depends on the facing at the moment
  // of the blow.
  engine.Step();
  ASSERT_EQ(player()->isFacingRight, GetParam().opponentX > 0);
  player()->OnGetHit(Hit(HitType::Normal, 100000), {});
  ASSERT_EQ(player()->currentState, player()->deadState.get());
  const float x0 = player()->transform()->position().x;
  engine.Step();
  const float x1 = player()->transform()->position().x;
  ASSERT_TRUE(StepUntil([&] { return player()->isGround(); }, 240));
  const float x2 = player()->transform()->position().x;
  if (GetParam().drifts) {
    // The drift is 500 units a second, so one frame of 1/60 s moves about 8.33 units.
    EXPECT_NEAR(x1 - x0, 500.0f / 60, 0.5f);
    EXPECT_GT(x2, x1);
  } else {
    EXPECT_FLOAT_EQ(x1, x0);
    EXPECT_FLOAT_EQ(x2, x0);
  }
  EXPECT_TRUE(InGameGUI::I()->startShowDeadOne);
}

INSTANTIATE_TEST_SUITE_P(Facing, DeadFall, ::testing::Values(FallCase{80, false}, FallCase{-80, true}));

TEST(TimedSpawnList, EachEntryOnceInOrderSeveralInOneFrame) {
  std::vector<ParticleEffect> list(3);
  list[0].timeCreate = 0.1f;
  list[1].timeCreate = 0.2f;
  list[2].timeCreate = 0.3f;
  int counter = 0;
  std::vector<float> spawned;
  auto run = [&](float t) {
    RunSpawnList(list, counter, [t](float at) { return t > at; }, [&](const ParticleEffect& e) { spawned.push_back(e.timeCreate); });
  };
  run(0.05f);
  EXPECT_TRUE(spawned.empty());
  run(0.15f);
  run(0.16f);
  EXPECT_EQ(spawned, (std::vector<float>{0.1f}));
  run(0.35f);
  EXPECT_EQ(spawned, (std::vector<float>{0.1f, 0.2f, 0.3f}));
  run(1.0f);
  EXPECT_EQ(spawned.size(), 3u);
}

// The three effects are due at 0.1, 0.2 and 0.3, while the shot and the end are moved out to 5 and
// 6, so the test stays inside the preparation throughout.
TEST_F(PlayerStatesTest, TheBeamsPrepareEffectsSpawnOnceEachAndSlowTime) {
  auto& beam = *player()->ultimateMoveState;
  beam.stateData.prepareFx.assign(3, ParticleEffect{});
  for (int i = 0; i < 3; ++i) {
    beam.stateData.prepareFx[static_cast<size_t>(i)].prefab = "Effects/Aura";
    beam.stateData.prepareFx[static_cast<size_t>(i)].timeCreate = 0.1f * static_cast<float>(i + 1);
  }
  beam.stateData.projectile.timeCreate = 5;
  beam.stateData.endTime = 6;
  player()->SetKI(player()->maxKI);
  Press(controls::BEAM);
  engine.Step();
  ASSERT_EQ(player()->stateID(), StateID::UltimateMoveStateID);
  EXPECT_TRUE(battle->HightLightSkill()) << "the dark overlay is up";
  ASSERT_TRUE(StepUntil([&] { return beam.spawnPrepareFxIndex == 1; }, 60));
  EXPECT_EQ(beam.prepareFxSpawn.size(), 1u);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.3f);
  // The wait is long because the clock now runs at 0.3 of its speed. The extra steps after it show
  // that the finished list does not spawn again.
  ASSERT_TRUE(StepUntil([&] { return beam.spawnPrepareFxIndex == 3; }, 600));
  EXPECT_EQ(beam.prepareFxSpawn.size(), 3u);
  Steps(20);
  EXPECT_EQ(beam.prepareFxSpawn.size(), 3u);

  // A blow during the slow preparation ends the move and restores everything.
  player()->OnGetHit(Hit(HitType::Normal, 1), {});
  EXPECT_EQ(player()->stateID(), StateID::HitNormalStateID);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_FALSE(battle->HightLightSkill());
  EXPECT_TRUE(beam.prepareFxSpawn.empty());
}

// The prefab name is replaced by one with no template, so no skill appears that could report its
// end. The state must then leave by its own timer and still count the shot as made.
TEST_F(PlayerStatesTest, AMoveWhoseSkillIsNotBuiltYetStillEndsByItsEndTime) {
  auto& ultra = *player()->ultraMoveState;
  ultra.ultraData.projectile.prefab = "Skills/NotBuiltYet";  // the real skills exist now
  npc()->SetEnabled(false);  // and the opponent's KI blasts would hit during the preparation
  player()->SetKI(player()->maxKI);
  Press(controls::ULTRA);
  engine.Step();
  ASSERT_EQ(player()->stateID(), StateID::UlTraMoveStateID);
  ASSERT_TRUE(StepUntil([&] { return player()->stateID() != StateID::UlTraMoveStateID; }, 2000));
  EXPECT_EQ(player()->stateID(), StateID::IdleStateID);
  EXPECT_TRUE(ultra.isSpawnProjectile);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(PlayerStatesTest, AClashHoldsTheBeamPastItsEndTimeUntilTheSkillReports) {
  auto& beam = *player()->ultimateMoveState;
  player()->SetKI(player()->maxKI);
  Press(controls::BEAM);
  engine.Step();
  ASSERT_EQ(player()->stateID(), StateID::UltimateMoveStateID);
  // Each message sets one flag: the skill has ended, a clash has started, or the clash is lost.
  const SuperSkillReloadParam clash(false, true, false), end(true, false, false), lost(false, false, true);
  beam.ReloadState(nullptr);  // an empty message is ignored
  beam.ReloadState(&clash);
  EXPECT_TRUE(beam.hitUltimateMove);
  // The messages come from this test alone: the real beam, once fired, is kept quiet.
  for (int i = 0; i < static_cast<int>(beam.stateData.endTime * 60 / 0.3f) + 30; ++i) {
    // The real beam appears partway through the loop, so this is tried every frame and skips the
    // frames before it exists.
    if (beam.superSkill) beam.superSkill->SetEnabled(false);
    engine.Step();
  }
  EXPECT_EQ(player()->stateID(), StateID::UltimateMoveStateID) << "a clash outlasts endTime";
  beam.ReloadState(&end);
  EXPECT_EQ(player()->stateID(), StateID::IdleStateID);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);

  player()->SetKI(player()->maxKI);
  Press(controls::BEAM);
  engine.Step();
  ASSERT_EQ(player()->stateID(), StateID::UltimateMoveStateID);
  const int hp = player()->HP();
  // The damage and the change of state both happen inside this call, so they are checked without a
  // step.
  beam.ReloadState(&lost);
  EXPECT_LT(player()->HP(), hp) << "the loser takes its own ULTIMATE_MOVE_LOSE hit";
  EXPECT_EQ(player()->stateID(), StateID::HitHardStateID);
}

}  // namespace
}  // namespace ink::test

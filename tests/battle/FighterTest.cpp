/*
 * Drives the two fighters of a real battle directly and checks state changes, health, death and
 * revive, facing, aiming, sounds and hit boxes. StartBattle builds the scene and runs one frame,
 * so a test begins before the opening is over, and those that need a running fight step until it
 * is. The tests then change a state, health or position and read the effect from the fighter, its
 * opponent's AI, the HUD or a battle listener. States created inside a test are locals that the
 * fighter merely points at, so the engine must not be stepped while such a state is current and
 * about to go away.
 */
#include <cmath>

#include "BattleTestSupport.h"
#include "battle/fighter/AudioHandle.h"
#include "battle/npc/AIControl.h"
#include "battle/BattleEvents.h"
#include "battle_ui/Hub.h"
#include "battle_ui/InGameGUI.h"
#include "battle/fighter/HitboxArea.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace ink::test {
namespace {

// Records the calls the state machine makes on it, and the opponent's alert
// count at the moment it is entered.
struct Calls {
  std::vector<std::string> log;
};
// Writes the opponent's alert count into each entry, so the log shows both the order of the calls
// and whether the alert had been raised by then.
class RecordingState : public BasicState {
 public:
  // Keeps the pointers as given, so the log, the tag text and the AI must outlive the state.
  RecordingState(StateID id, Calls* calls, const char* tag, const AIControl* ai)
      : BasicState(id), calls_(calls), tag_(tag), ai_(ai) {}
  const char* ClassName() const override { return "RecordingState"; }
  void EnterState() override { calls_->log.push_back(std::string("enter ") + tag_ + " alerts=" + std::to_string(ai_->alertsRaised)); }
  void ExitState() override { calls_->log.push_back(std::string("exit ") + tag_ + " alerts=" + std::to_string(ai_->alertsRaised)); }

 private:
  Calls* calls_;
  const char* tag_;
  const AIControl* ai_;
};

class FighterTest : public BattleTest {
 protected:
  // Hero 0, opponent 0 and map 0 give every test of this fixture the same starting battle.
  void SetUp() override { StartBattle(0, 0, 0); }
};

TEST_F(FighterTest, ChangeStateExitsEntersThenAlertsTheOpponentOnce) {
  Calls calls;
  AIControl* ai = npc()->aiControl;
  ASSERT_NE(ai, nullptr);
  RecordingState a(StateID::IdleStateID, &calls, "a", ai), b(StateID::AtkComboStateID, &calls, "b", ai);
  player()->ChangeState(&a);
  // Drops the entry made by entering a, so only the change from a to b is compared.
  calls.log.clear();
  const int before = ai->alertsRaised;
  player()->ChangeState(&b);
  // With 3 alerts before the change, both entries must say alerts=3 and the count must be 4
  // afterwards. An alert raised before EnterState would make the second entry say 4.
  EXPECT_EQ(calls.log, (std::vector<std::string>{"exit a alerts=" + std::to_string(before),
                                                 "enter b alerts=" + std::to_string(before)}));
  EXPECT_EQ(ai->alertsRaised, before + 1);
  EXPECT_TRUE(ai->alertAtkCombo) << "the alert carries the new state's ID";
  EXPECT_EQ(player()->currentState, &b);
}

struct AlertCase {
  StateID id;
  // A pointer to a member of AIControl, so one test body can check a different flag for each state
  // ID.
  bool AIControl::*flag;  // nullptr: no flag for this ID
};

class AlertTest : public FighterTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertTest, TheOpponentReactsToThePlayersNewStateID) {
  AIControl* ai = npc()->aiControl;
  // Flags left over from earlier state changes would break the check below, which accepts no flag
  // but the expected one.
  ai->ResetAlertData();
  ProbeState s(GetParam().id);
  player()->ChangeState(&s);
  bool AIControl::*all[] = {&AIControl::alertAtkCombo, &AIControl::alertAtkStrong, &AIControl::alertNormalMove,
                            &AIControl::alertCounter, &AIControl::alertUltimateMove};
  // Compares which member is meant, not its value: the flag must be true exactly when it is the
  // expected one. With nullptr no member matches, so all five must be false.
  for (auto f : all) EXPECT_EQ(ai->*f, f == GetParam().flag) << static_cast<int>(GetParam().id);
}

// Four IDs raise one flag each, and the two nullptr rows show that other states raise none. The
// names don't always pair up: SuperMoveStateID raises alertAtkStrong.
INSTANTIATE_TEST_SUITE_P(IDs, AlertTest,
                         ::testing::Values(AlertCase{StateID::AtkComboStateID, &AIControl::alertAtkCombo},
                                           AlertCase{StateID::SuperMoveStateID, &AIControl::alertAtkStrong},
                                           AlertCase{StateID::NormalMoveStateID, &AIControl::alertNormalMove},
                                           AlertCase{StateID::CounterStateID, &AIControl::alertCounter},
                                           AlertCase{StateID::NullStateID, nullptr},
                                           AlertCase{StateID::MoveStateID, nullptr}));

TEST_F(FighterTest, TheOpponentNeverAlertsThePlayer) {
  // The player's AlertAI is the base one: an NPC state change leaves the NPC's own AI untouched too.
  AIControl* ai = npc()->aiControl;
  const int before = ai->alertsRaised;
  ProbeState s(StateID::AtkComboStateID);
  npc()->ChangeState(&s);
  EXPECT_EQ(ai->alertsRaised, before);
  EXPECT_EQ(npc()->currentState, &s);
}

// Death has to be final for the state machine, or a late change would lift the fighter out of its
// dead state after the opponent has won.
TEST_F(FighterTest, NothingChangesStateOnceDead) {
  Calls calls;
  AIControl* ai = npc()->aiControl;
  RecordingState a(StateID::IdleStateID, &calls, "a", ai), b(StateID::MoveStateID, &calls, "b", ai);
  player()->ChangeState(&a);
  gm->maxReborn = 0;  // this death ends the battle
  player()->SetHP(0);
  ASSERT_TRUE(player()->isDead());
  EXPECT_STREQ(player()->currentState->ClassName(), "PlayerDeadState");
  // Forgets the exit of a that the death caused, so anything logged from here on comes from the
  // refused changes.
  calls.log.clear();
  const int before = ai->alertsRaised;
  player()->ChangeState(&b);
  // The fighter's own idle state is refused just like the foreign one above.
  player()->ChangeState(player()->idleState.get());
  EXPECT_TRUE(calls.log.empty());
  EXPECT_EQ(ai->alertsRaised, before);
  EXPECT_STREQ(player()->currentState->ClassName(), "PlayerDeadState");
  EXPECT_STREQ(npc()->currentState->ClassName(), "NPCWinState") << "the opponent won";
}

TEST_F(FighterTest, HpSetterCallsOnDeadAtZeroAndBelowOnly) {
  // The bar is HP divided by the maximum of 500: 250 gives 0.5. At -30 the HP keeps its negative
  // value while the bar stops at 0.
  struct { int hp; bool dead; float bar; } cases[] = {{1, false, 1.0f / 500}, {250, false, 0.5f}, {0, true, 0}, {-30, true, 0}};
  for (auto& c : cases) {
    // Each case needs a new battle, because a fighter killed in one case would still be dead in
    // the next.
    StartBattle(0, 0, 0);
    ASSERT_EQ(player()->MaxHP(), 500) << "kestrel's level-0 HP";
    player()->SetHP(c.hp);
    EXPECT_EQ(player()->HP(), c.hp);
    EXPECT_EQ(player()->isDead(), c.dead) << c.hp;
    EXPECT_FLOAT_EQ(InGameGUI::I()->p1Hub->hpFill(), c.bar) << c.hp;
  }
}

TEST_F(FighterTest, FirstDeathOffersTheReviveAndKeepsTheBattleGoing) {
  ReviveTaker taker;
  BattleSubscription sub;
  // The subscription is declared after its listener and so is destroyed first, before the listener
  // it refers to.
  sub.Start(engine, &taker);
  player()->SetHP(0);
  EXPECT_EQ(taker.offers, 1);
  EXPECT_TRUE(player()->isDead());
  // The taken offer holds the result back, so the opponent has not won yet.
  EXPECT_STRNE(npc()->currentState->ClassName(), "NPCWinState");
  // A second blow on the fallen fighter does not offer it again.
  player()->SetHP(-5);
  EXPECT_EQ(taker.offers, 1);
}

TEST_F(FighterTest, RebornRestoresHalfTheMaximumAndRunsTheOpeningAgain) {
  ReviveTaker taker;
  BattleSubscription sub;
  sub.Start(engine, &taker);
  // Lets the first opening finish, so a count of 2 later can only come from the revive.
  ASSERT_TRUE(StepUntil([&] { return battle->openingsDone() == 1; }));
  // An odd maximum makes the rounding visible: 501 / 2 is 250.
  player()->SetMaxHP(501);
  player()->SetHP(0);
  ASSERT_TRUE(player()->isDead());
  battle->Reborn();
  EXPECT_EQ(battle->RebornCounter, 1);
  EXPECT_EQ(player()->HP(), 250) << "501 / 2, integer division";
  EXPECT_FALSE(player()->isDead());
  // The fight stays stopped until the second opening is over, although the hero is alive again.
  EXPECT_FALSE(battle->isFighting);
  ASSERT_TRUE(StepUntil([&] { return battle->openingsDone() == 2; }));
  EXPECT_EQ(player()->stateID(), StateID::IdleStateID);
  EXPECT_TRUE(battle->isFighting);
  // The next death ends the battle: no second revive.
  player()->SetHP(0);
  EXPECT_EQ(taker.offers, 1);
  EXPECT_STREQ(npc()->currentState->ClassName(), "NPCWinState");
}

TEST_F(FighterTest, ALateHitAfterTheWinChangesNothing) {
  struct Ends : BattleListener {
    int n = 0;
    void OnFightEnded(const FightResult&) override { ++n; }
  } ends;
  BattleSubscription sub;
  sub.Start(engine, &ends);
  // The fight has to be running before it can be decided.
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }));
  // No revive is offered for the opponent, so its death ends the fight within this call and the
  // checks follow without a step.
  npc()->SetHP(0);
  ASSERT_EQ(player()->currentState, player()->winState.get());
  ASSERT_EQ(ends.n, 1);
  const int hp = player()->HP();
  // A blow still in flight when the fight was decided, then a lethal one.
  const HitData* hit = npc()->GetHitData(HitDataIndexName::ATK_COMBO_4);
  ASSERT_NE(hit, nullptr);
  player()->OnGetHit(*hit, {});
  // Changes a copy, because the pointer leads to the opponent's own hit data, which is const.
  HitData lethal = *hit;
  lethal.dame = 100000;
  player()->OnGetHit(lethal, {});
  EXPECT_EQ(player()->currentState, player()->winState.get()) << "the winner stays in its win state";
  EXPECT_EQ(player()->HP(), hp);
  EXPECT_FALSE(player()->isDead());
  EXPECT_EQ(ends.n, 1) << "one end of the fight";
}

TEST_F(FighterTest, FacingAtEqualXIsLeft) {
  Transform* me = player()->transform();
  Transform* op = npc()->transform();
  // The hero stands at x = 0. Only an opponent strictly to the right, even by 0.01, turns it
  // right. A mirrored body has scale -1, and Flip() reports that.
  struct { float opX; bool right; float scaleX; } cases[] = {{0, false, -1}, {-10, false, -1}, {0.01f, true, 1}};
  for (auto& c : cases) {
    me->SetPosition({0, 0, 0});
    op->SetPosition({c.opX, 0, 0});
    player()->UpdateFacingEnemy();
    EXPECT_EQ(player()->isFacingRight, c.right) << c.opX;
    EXPECT_FLOAT_EQ(player()->bodyTrans->localScale().x, c.scaleX) << c.opX;
    EXPECT_EQ(player()->Flip(), c.scaleX < 0);
  }
}

TEST_F(FighterTest, InTheAirTheBodyLeansTowardTheOpponentAndStraightensOnLanding) {
  Transform* me = player()->transform();
  Transform* op = npc()->transform();
  me->SetPosition({0, 100, 0});
  op->SetPosition({100, 200, 0});
  player()->UpdateFacingEnemy();
  // The opponent is 100 to the right and 100 above, which makes an angle of 45 degrees.
  EXPECT_NEAR(player()->bodyTrans->rotation(), 45.0f, 1e-3f);
  // Facing left, the flipped body's right axis points from the opponent to the fighter.
  op->SetPosition({-100, 200, 0});
  player()->UpdateFacingEnemy();
  EXPECT_FALSE(player()->isFacingRight);
  // From the opponent at (-100, 200) to the fighter at (0, 100) the direction is (100, -100),
  // which is -45 degrees.
  EXPECT_NEAR(player()->bodyTrans->rotation(), -45.0f, 1e-3f);
  // The spawn point follows flip and tilt: an offset ahead of the body lands toward the opponent.
  Vector3 spawn = player()->CalculatorSpawnPosition({10, 0, 0});
  // The offset of 10 is mirrored to -10 and then turned by -45 degrees, so it points left and up
  // from the hero at (0, 100).
  EXPECT_LT(spawn.x, 0);
  EXPECT_GT(spawn.y, 100);
  me->SetPosition({0, 0, 0});
  player()->UpdateFacingEnemy();
  EXPECT_NEAR(player()->bodyTrans->rotation(), 0.0f, 1e-4f);
  // Force-facing leans even on the ground and leaves the facing flag alone.
  op->SetPosition({100, 100, 0});
  player()->ForceFacingEnemy();
  // The opponent is now on the right, yet the flag still says left from the last
  // UpdateFacingEnemy.
  EXPECT_FALSE(player()->isFacingRight);
  EXPECT_NEAR(player()->bodyTrans->rotation(), 45.0f, 1e-3f);
  player()->StopFacingEnemy();
  EXPECT_NEAR(player()->bodyTrans->rotation(), 0.0f, 1e-4f);
}

TEST_F(FighterTest, DirectionsFollowGroundAndAir) {
  Transform* me = player()->transform();
  Transform* op = npc()->transform();
  me->SetPosition({0, 0, 0});
  op->SetPosition({30, 40, 0});
  player()->UpdateFacingEnemy();
  Vector2 atk = player()->GetAtkDirection();
  EXPECT_NEAR(atk.x, 1, 1e-5f);
  EXPECT_NEAR(atk.y, 0, 1e-5f);
  Vector2 opDir = player()->GetOpDirection();
  // The offset (30, 40) has length 50, so the unit direction is (0.6, 0.8). On the ground the
  // attack above ignores the height and stays level.
  EXPECT_NEAR(opDir.x, 0.6f, 1e-5f);
  EXPECT_NEAR(opDir.y, 0.8f, 1e-5f);
  me->SetPosition({0, 10, 0});  // in the air the attack aims at the opponent
  atk = player()->GetAtkDirection();
  // From (0, 10) the opponent at (30, 40) is 30 across and 30 up, so x is about 0.707.
  EXPECT_NEAR(atk.x, 30 / std::sqrt(30.f * 30 + 30 * 30), 1e-5f);
}

TEST_F(FighterTest, BuiltFromTheTemplatesAndStatAssets) {
  EXPECT_EQ(player()->gameObject()->name(), "Player_Kestrel");
  EXPECT_EQ(npc()->gameObject()->name().rfind("NPC_", 0), 0u);
  EXPECT_EQ(player()->oppenent, npc());
  EXPECT_EQ(npc()->oppenent, player());
  EXPECT_EQ(player()->bodyTrans->Find("SPRITE")->localScale(), (Vector3{15, 15, 1}));
  EXPECT_EQ(player()->tmpTrans->parent(), player()->bodyTrans);
  EXPECT_FLOAT_EQ(player()->KI(), player()->maxKI * 0.5f) << "half KI without the boost";
  EXPECT_EQ(npc()->KI(), 0) << "the opponent starts empty";
  // After a single frame the opening has not yet given the hero a state.
  EXPECT_EQ(player()->stateID(), StateID::NullStateID);
  EXPECT_EQ(player()->transform()->position(), (Vector3{-80, 0, 0}));
  EXPECT_EQ(npc()->transform()->position(), (Vector3{80, 0, 0}));
  EXPECT_TRUE(npc()->LockUltraSkill()) << "locked outside levels 7 and 15";
  SpawnPool* pool = Pools().FindPool("InGameEffect");
  ASSERT_NE(pool, nullptr) << "the effect pool of the battle scene";
  EXPECT_EQ(pool->gameObject()->name(), "InGameEffectPool");
  EXPECT_FALSE(battle->HightLightSkill()) << "the dark overlay starts hidden";
}

// Both calls act at once: the flag and the two audio handles are checked without a step in
// between.
TEST_F(FighterTest, PauseAndResumeReachBothFightersSounds) {
  battle->OnPause();
  EXPECT_TRUE(battle->pause);
  EXPECT_TRUE(player()->audioHandle->paused());
  EXPECT_TRUE(npc()->audioHandle->paused());
  battle->OnResume();
  EXPECT_FALSE(battle->pause);
  EXPECT_FALSE(player()->audioHandle->paused());
  EXPECT_FALSE(npc()->audioHandle->paused());
}

}  // namespace
}  // namespace ink::test

namespace ink::test {
namespace {

// Has no SetUp of its own, so each test calls StartBattle itself.
class FighterAnimationTest : public BattleTest {};

TEST_F(FighterAnimationTest, StatesPlayThroughTheSkeletonAndTheHitEventArmsTheAttackBox) {
  StartBattle(0, 0, 0);
  skel::SkeletonAnimation* skeleton = player()->animator->mSkeletonAnimation;
  ASSERT_NE(skeleton, nullptr) << "the template's SPRITE carries the skeleton";
  EXPECT_EQ(player()->animator->skin(), "hero_kestrel_0");
  EXPECT_EQ(npc()->animator->skin(), "npc_grell");
  // The idle animation is expected only once the opening is over.
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }));
  EXPECT_EQ(skeleton->CurrentName(), "idle_3_1");
  EXPECT_EQ(npc()->animator->mSkeletonAnimation->CurrentName(), "idle_3_1");

  GameObject* box = player()->animator->mAttackCollider;
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->activeSelf());
  player()->animator->PlayAny("Atk_Combo_0");  // "Hit" at 0.1 s, 0.35 s long
  // At 60 frames a second the event at 0.1 s comes after about 6 frames and the end at 0.35 s
  // after about 21, so limits of 30 and 40 steps leave room.
  ASSERT_TRUE(StepUntil([&] { return box->activeSelf(); }, 30)) << "armed by the Hit event";
  ASSERT_TRUE(StepUntil([&] { return !box->activeSelf(); }, 40)) << "disarmed when the animation completes";
}

}  // namespace
}  // namespace ink::test

namespace ink::test {
namespace {

TEST_F(FighterAnimationTest, TheOpponentsHitBoxAnswersAQueryOnThePlayersOpponentMask) {
  StartBattle(0, 0, 0);
  physics::QueryFilter filter(player()->opMask);
  // The point is 20 above the fighter's position, inside the hit box rather than at its feet.
  Vector3 at = npc()->transform()->position() + Vector3{0, 20, 0};
  physics::Collider2D* hit = physics::PhysicsWorld::Of(engine).OverlapPoint(at, filter);
  ASSERT_NE(hit, nullptr) << "the opponent's hit box lies on the player's opponent layers";
  // A collider leads back to its fighter through the HitboxArea on the same object.
  auto* area = hit->gameObject()->GetComponent<HitboxArea>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->parent, npc());
  EXPECT_EQ(hit->Owner(), npc()->gameObject());
  // The player's own hit box is not on that mask.
  EXPECT_EQ(physics::PhysicsWorld::Of(engine).OverlapPoint(player()->transform()->position() + Vector3{0, 20, 0}, filter),
            nullptr);
}

}  // namespace
}  // namespace ink::test

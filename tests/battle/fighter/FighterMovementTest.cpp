// Movement inside the arena: edge flags, clamping, lunges stopped at the
// opponent's body, teleport offsets; and the player's control sampling.
#include <gtest/gtest.h>

#include <cmath>

#include "../BattleTestSupport.h"
#include "battle/MapInfo.h"
#include "battle/fighter/FighterMoveController2D.h"
#include "battle/player/InputManager.h"
#include "platform/input/Controls.h"
#include "services/GameControls.h"

namespace ink::test {
namespace {

class MovementTest : public BattleTest {
 protected:
  void SetUp() override {
    StartBattle(0, 0, 0);
    mv = player()->moveHandler;
    ASSERT_NE(mv, nullptr);
    ASSERT_NE(mv->mapInfo, nullptr);
    ASSERT_NE(mv->bodyBoxCollider, nullptr);
    map = mv->mapInfo;
    half = mv->BodyHalfSize();
  }
  // Puts the fighter's root where its body centre is at (x, y).
  void PlaceCenter(Transform* t, FighterMoveController2D* m, float x, float y) {
    // The collider's centre is offset from the root, so the offset is subtracted here. Setting the
    // root to (x, y) directly would shift every gap measured from the body's edges.
    t->SetPosition({x - m->centerOffset.x, y - m->centerOffset.y, 0});
  }
  FighterMoveController2D* mv = nullptr;
  MapInfo* map = nullptr;
  Vector2 half;
};

TEST_F(MovementTest, GroundedWithinTwoUnitsOfTheGroundOnly) {
  const float halfY = mv->colliderSize.y / 2;
  struct Case {
    // The gap is measured from the body's lower edge to the ground. The limit is exclusive: 1.9
    // still counts as grounded and exactly 2.0 does not.
    float gap;
    bool below;
  } cases[] = {{0, true}, {1.9f, true}, {2.0f, false}, {30, false}};
  for (const Case& c : cases) {
    PlaceCenter(player()->transform(), mv, 0, map->ground + halfY + c.gap);
    mv->CheckMapCollider();
    EXPECT_EQ(mv->isGrounded(), c.below) << "gap " << c.gap;
  }
}

TEST_F(MovementTest, EdgeFlagsAndBecameGroundedThisFrame) {
  const Vector2 h = mv->colliderSize * 0.5f;
  // One unit from the left bound and one from the sky, near enough to raise both flags without
  // touching either. The later placement in the opposite corner must clear them again.
  PlaceCenter(player()->transform(), mv, map->left + h.x + 1.0f, map->sky - h.y - 1.0f);
  mv->CheckMapCollider();
  EXPECT_TRUE(mv->collisionState.left);
  EXPECT_FALSE(mv->collisionState.right);
  EXPECT_TRUE(mv->hitSky());
  EXPECT_TRUE(mv->hitWall());
  EXPECT_FALSE(mv->isGrounded());
  PlaceCenter(player()->transform(), mv, map->right - h.x - 0.5f, map->ground + h.y);
  mv->CheckMapCollider();
  EXPECT_TRUE(mv->collisionState.right);
  EXPECT_FALSE(mv->hitSky());
  EXPECT_TRUE(mv->becameGroundedThisFrame());
  EXPECT_FALSE(mv->wasGroundedLastFrame());
  // The second call without any movement stands for the next frame: each check turns the previous
  // grounded result into the last-frame one. An extra call in the same frame would therefore
  // swallow the landing.
  mv->CheckMapCollider();
  EXPECT_FALSE(mv->becameGroundedThisFrame()) << "only in the first grounded frame";
  EXPECT_TRUE(mv->wasGroundedLastFrame());
}

TEST_F(MovementTest, MovesAreClampedExactlyToTheBounds) {
  Transform* t = player()->transform();
  struct Case {
    const char* what;
    float edgeGap;
    Vector2 delta;
    Vector2 expectedMove;
  } cases[] = {
      {"left by 10, 4 from the left bound", 4, {-10, 0}, {-4, 0}},
      {"right by 10, 4 from the right bound", 4, {10, 0}, {4, 0}},
      {"down by 10, 4 above the ground", 4, {0, -10}, {0, -4}},
      {"up by 10, 4 below the sky", 4, {0, 10}, {0, 4}},
      {"within bounds", 50, {-10, 0}, {-10, 0}},
  };
  for (const Case& c : cases) {
    // The axis that is not under test stays well clear of its bounds, so only the edge named in
    // the case can cut the move short.
    float x = 0, y = map->ground + half.y + 50;
    if (c.delta.x < 0) x = map->left + half.x + c.edgeGap;
    if (c.delta.x > 0) x = map->right - half.x - c.edgeGap;
    if (c.delta.y < 0) y = map->ground + half.y + c.edgeGap;
    if (c.delta.y > 0) y = map->sky - half.y - c.edgeGap;
    PlaceCenter(t, mv, x, y);
    const Vector3 before = t->position();
    mv->move(c.delta);
    const Vector3 moved = t->position() - before;
    EXPECT_NEAR(moved.x, c.expectedMove.x, 1e-4f) << c.what;
    EXPECT_NEAR(moved.y, c.expectedMove.y, 1e-4f) << c.what;
  }
}

TEST_F(MovementTest, ABodyBeyondABoundIsBroughtBackByTheNextMoveTowardIt) {
  Transform* t = player()->transform();
  // The body's centre starts 30 units outside the left bound. Although the move asks for 5 more to
  // the left, the clamp carries the body right by 30 plus its half width, until its left edge lies
  // on the bound.
  PlaceCenter(t, mv, map->left - 30, map->ground + half.y + 50);
  mv->move({-5, 0});
  EXPECT_NEAR(mv->BodyCenter().x - half.x, map->left, 1e-4f);
}

TEST_F(MovementTest, VelocityIsTheLastDisplacementPerSecond) {
  // A step is needed first so that deltaTime is above zero. At 1/60 s a frame, the move of (3, -1)
  // below gives a velocity of (180, -60).
  engine.Step();
  PlaceCenter(player()->transform(), mv, 0, map->ground + half.y + 50);
  mv->move({3, -1});
  const float dt = engine.time().deltaTime;
  ASSERT_GT(dt, 0);
  EXPECT_NEAR(mv->velocity.x, 3 / dt, 1e-2f);
  EXPECT_NEAR(mv->velocity.y, -1 / dt, 1e-2f);
}

TEST_F(MovementTest, LungesStopAtTheOpponentsBody) {
  Transform* me = player()->transform();
  Transform* op = npc()->transform();
  npc()->bodyTrans->SetRotation(0);
  player()->bodyTrans->SetRotation(0);
  FighterMoveController2D* opMv = npc()->moveHandler;
  const float opHalf = opMv->BodyHalfSize().x;
  const float y = map->ground + half.y + 40;
  struct Case {
    const char* what;
    float gapToOpponentsEdge;  // from the attacker's centre to the opponent body's near edge
    float lunge;
    float expected;
  } cases[] = {
      {"closer than half the body width: no move", half.x * 0.5f, 30, 0},
      {"exactly half the body width: no move", half.x, 30, 0},
      {"stops with its front at the opponent's edge", 25, 30, 25 - half.x},
      {"far away: the whole lunge", 200, 30, 30},
  };
  for (const Case& c : cases) {
    PlaceCenter(me, mv, 0, y);
    // With the attacker's centre at 0, adding the opponent's half width puts its near edge exactly
    // at the gap. For a gap of 25 the attacker's front is already at half.x, so 25 - half.x of the
    // 30 units are left.
    PlaceCenter(op, opMv, c.gapToOpponentsEdge + opHalf, y);
    const float before = me->position().x;
    mv->moveATK({c.lunge, 0});
    EXPECT_NEAR(me->position().x - before, c.expected, 1e-3f) << c.what;
  }
  // A plain move walks through.
  PlaceCenter(me, mv, 0, y);
  // The opponent's near edge is only 5 units from the attacker's centre, so a lunge would be cut
  // short here; move must still cover all 30.
  PlaceCenter(op, opMv, 5 + opHalf, y);
  mv->move({30, 0});
  EXPECT_NEAR(me->position().x, 30 - mv->centerOffset.x, 1e-3f);
}

TEST_F(MovementTest, DashOffsetsHaveLengthTwenty) {
  // Only the length of the offset is checked, over repeated calls for the same target; its
  // direction is left open.
  for (int i = 0; i < 50; ++i) {
    Vector2 o = mv->CalDashPosition({100, 50});
    EXPECT_NEAR(o.Magnitude(), 20.0f, 1e-3f);
  }
}

// A stick and buttons under the test's control.
struct FakePad : input::ControlSource {
  Vector2 stick;
  bool tapAtk = false, holdBlock = false;
  // Runs for each sampled frame and sends the tap again as long as tapAtk is set, so a test has to
  // clear the flag to end a press.
  void Contribute(input::ControlFrame& f) override {
    f.Axis(input::AxisId::Horizontal, stick.x);
    f.Axis(input::AxisId::Vertical, stick.y);
    if (tapAtk) f.Tap(controls::ATK);
    if (holdBlock) f.Hold(controls::BLOCK);
  }
};

class InputTest : public MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    input::Controls::Of(engine).AddSource(&pad);
    in = std::make_unique<InputManager>(&engine);
  }
  void TearDown() override {
    // The controls hold a pointer to pad, a member of this class that is destroyed before the
    // engine in the base class. It has to be unregistered while it still exists.
    input::Controls::Of(engine).RemoveSource(&pad);
  }
  // The order matters: Frame gathers what the sources contribute, then UpdateInput reads it. The
  // engine is not stepped, so the battle does not move on between samples.
  void Sample() {
    input::Controls::Of(engine).Frame(engine);
    in->UpdateInput();
  }
  FakePad pad;
  std::unique_ptr<InputManager> in;
};

TEST_F(InputTest, AnyStickPositionIsReadAtFullSpeed) {
  battle->isFighting = true;
  // The stick is scaled to length 1 whatever its tilt: (0.3, 0.3) has length 0.424 and becomes
  // (0.707, 0.707). A centred stick must stay at zero, with no division by its zero length.
  struct Case {
    Vector2 stick, expected;
  } cases[] = {{{0.3f, 0}, {1, 0}},
               {{0.3f, 0.3f}, {0.70710678f, 0.70710678f}},
               {{-1, 1}, {-0.70710678f, 0.70710678f}},
               {{0, -0.2f}, {0, -1}},
               {{0, 0}, {0, 0}}};
  for (const Case& c : cases) {
    pad.stick = c.stick;
    Sample();
    EXPECT_NEAR(in->moveX, c.expected.x, 1e-5f) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(in->moveY, c.expected.y, 1e-5f) << c.stick.x << "," << c.stick.y;
  }
}

TEST_F(InputTest, PressesHoldOnlyInTheirFrameAndNotBeforeTheFight) {
  battle->isFighting = false;
  pad.tapAtk = true;
  pad.stick = {1, 0};
  Sample();
  EXPECT_FALSE(in->attack) << "before the fight opening has finished";
  EXPECT_EQ(in->moveX, 0);
  battle->isFighting = true;
  pad.tapAtk = false;
  Sample();
  EXPECT_FALSE(in->attack) << "a press before the fight is not carried over";
  EXPECT_EQ(in->moveX, 1) << "the first fighting frame samples fresh values";
  pad.tapAtk = true;
  // The pad reports only a hold, so blockPress has to come from the change between an unheld and a
  // held sample. That is why it is true once and false in the next sample.
  pad.holdBlock = true;
  Sample();
  EXPECT_TRUE(in->attack);
  EXPECT_TRUE(in->blockPress);
  EXPECT_TRUE(in->blockHold);
  pad.tapAtk = false;
  Sample();
  EXPECT_FALSE(in->attack);
  EXPECT_FALSE(in->blockPress) << "still held, no longer pressed";
  EXPECT_TRUE(in->blockHold);
  // Out of the fighting phase nothing carries over: a press sampled in the last
  // fighting frame would otherwise act by itself in the next opening (a revive's).
  pad.tapAtk = true;
  Sample();
  ASSERT_TRUE(in->attack);
  battle->isFighting = false;
  // The pad still sends the stick, the tap and the held block here, so the cleared values come
  // from the phase and not from released controls.
  Sample();
  EXPECT_FALSE(in->attack);
  EXPECT_FALSE(in->blockHold);
  EXPECT_EQ(in->moveX, 0);
  EXPECT_EQ(in->moveY, 0);
}

TEST_F(InputTest, TheTutorialReadsOnlyTheControlsItShows) {
  gm->isTutorialBattle = true;
  battle->isFighting = false;  // the tutorial reads even outside the fighting phase
  bool stickShown = true;
  // stickShown is captured by reference, so changing it later hides the stick without setting the
  // callback again. Vertical is never shown, which is why moveY stays 0 when the stick points
  // down.
  engine.Service<TutorialControls>().shows = [&](std::string_view c) { return c == "ATK" || (stickShown && c == "Horizontal"); };
  pad.stick = {0.2f, 0};
  pad.tapAtk = true;
  pad.holdBlock = true;
  Sample();
  EXPECT_EQ(in->moveX, 1);
  EXPECT_TRUE(in->attack);
  EXPECT_FALSE(in->blockHold) << "BLOCK is not shown yet";
  stickShown = false;
  pad.stick = {0, -1};
  Sample();
  EXPECT_EQ(in->moveX, 1) << "a hidden stick keeps its last reading";
  EXPECT_EQ(in->moveY, 0);
  gm->isTutorialBattle = false;
}

}  // namespace
}  // namespace ink::test

// The opponent runs the player's fighter states: what the player's fighter
// does, it does too (KI at the start, the wall bounce, dust, the strong dash's
// shake, its drawing order).
#include <algorithm>
#include <cmath>

#include "../BattleTestSupport.h"
#include "battle/MapInfo.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/camera/CameraShake.h"
#include "data/GameConfig.h"
#include "platform/gfx/Drawable.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/skeleton/SkeletonRenderer.h"

namespace ink::test {
namespace {

class OpponentFighterTest : public BattleTest {
 protected:
  void SetUp() override {
    StartBattle(0, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }, 600)) << logText;
  }
  // The opponent acts only through the states these tests put it in.
  void Quiet() {
    npc()->SetTraining(true);
    player()->SetTraining(true);
    player()->SetEnabled(false);
  }
  static void Place(BaseCharacter* f, float x, float y) { f->transform()->SetPosition({x, y, 0}); }
  int Spawned(const std::string& prefab) {
    SpawnPool* pool = Pools().FindPool(GameConfig::EFFECT_POOL_NAME);
    return pool ? pool->CountSpawned(prefab) : 0;
  }
};

TEST_F(OpponentFighterTest, StartsTheFightWithTheKiTheDesignGivesIt) {
  // The opening's KI charge shows its aura, but KI rises only once the fight is on.
  StartBattle(0, 0, 0);
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }, 600));
  EXPECT_FLOAT_EQ(npc()->KI(), 0.0f);
  EXPECT_FLOAT_EQ(player()->KI(), player()->maxKI * 0.5f) << "the player's half, untouched by the opening";
}

TEST_F(OpponentFighterTest, KnockedIntoAWallItTurnsAtMostOnce) {
  Quiet();
  // Against the left wall, the player above and to the right: the knock-back
  // points into the wall, slowly enough to stay at it for a while.
  MapInfo* map = battle->currentMap;
  Place(npc(), map->left + 11, 0);
  Place(player(), map->left + 60, 80);
  HitData h;
  h.index = HitDataIndexName::ATK_COMBO_4;
  h.hitType = HitType::Hard;
  h.hitDirection = HitDirection::Horizontal;
  h.dame = 1;
  h.pushForce = 90;
  h.friction = 0.5f;
  h.moveTime = 1.0f;
  h.stunTime = 1.2f;
  npc()->OnGetHit(h, {});
  ASSERT_EQ(npc()->stateID(), StateID::HitHardStateID);
  ASSERT_LT(npc()->hitHardState->hitDirection.x, 0) << "into the wall";
  int turns = 0;
  float last = npc()->hitHardState->hitDirection.x;
  for (int i = 0; i < 50 && npc()->stateID() == StateID::HitHardStateID; ++i) {
    engine.Step();
    const float x = npc()->hitHardState->hitDirection.x;
    if (x != 0 && last != 0 && (x > 0) != (last > 0)) ++turns;
    if (x != 0) last = x;
  }
  EXPECT_EQ(turns, 1) << "it bounces off the wall once and does not jitter";
}

TEST_F(OpponentFighterTest, KicksUpDustShakesTheCameraAndIsDrawnBehindThePlayer) {
  Quiet();
  Place(npc(), 0, 0);
  Place(player(), 120, 0);
  // Walking forward on the ground kicks up dust, as the player's steps do.
  ASSERT_EQ(Spawned("Effects/MoveDust"), 0);
  npc()->moveState->moveDirection = {1, 0};
  npc()->ChangeState(npc()->moveState.get());
  int dust = 0;
  for (int i = 0; i < 20; ++i) {
    engine.Step();
    dust = std::max(dust, Spawned("Effects/MoveDust"));
  }
  EXPECT_GT(dust, 0);
  // The strong dash attack gives a short shake.
  CameraShake* shake = CameraFxHandle::I()->shake;
  ASSERT_NE(shake, nullptr);
  engine.RunFrames(30);  // earlier shakes have run out
  ASSERT_LE(shake->shakeDuration, 0.0f);
  npc()->ChangeState(npc()->superMoveState.get());
  EXPECT_GT(shake->shakeDuration, 0.0f);
  // Drawing order: the player in front (2), the opponent behind (1), lower while being hit (0).
  auto order = [](BaseCharacter* f) { return f->GetComponentInChildren<skel::SkeletonRenderer>(true)->sortingOrder; };
  EXPECT_EQ(order(player()), 2);
  EXPECT_EQ(order(npc()), 1);
  HitData h;
  h.index = HitDataIndexName::ATK_COMBO_1;
  h.pushForce = 10;
  h.moveTime = 0.1f;
  h.stunTime = 0.2f;
  npc()->OnGetHit(h, {});
  ASSERT_EQ(npc()->stateID(), StateID::HitNormalStateID);
  EXPECT_EQ(order(npc()), 0);
  ASSERT_TRUE(StepUntil([&] { return npc()->stateID() != StateID::HitNormalStateID; }, 60));
  EXPECT_EQ(order(npc()), 1);
}

}  // namespace
}  // namespace ink::test

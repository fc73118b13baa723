// How blows read on screen, the same for both sides: a hard hit launches the
// fighter in its tumble and shakes hard, a blocked blow shows the shield and
// shoves the guard back, a move's own effects wear its fighter's colours, and
// an interrupted beam charge takes its effects along.
#include <cmath>

#include "../BattleTestSupport.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/camera/CameraShake.h"
#include "battle/fighter/AnimationIndex.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle/npc/AIControl.h"
#include "data/GameConfig.h"
#include "platform/fx/Effect.h"
#include "platform/input/Controls.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "services/GameControls.h"

namespace ink::test {
namespace {

class FightFeelTest : public BattleTest {
 protected:
  void SetUp() override {
    StartBattle(0, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return battle->isFighting && player()->stateID() == StateID::IdleStateID; }))
        << logText;
    // Nobody acts but through what a test does to them, and nobody falls.
    npc()->SetTraining(true);
    ai = npc()->GetComponent<AIControl>();
    ASSERT_NE(ai, nullptr);
    ai->SetEnabled(false);
    ai->aiParam.block_counter_rate = 0;  // a blow on its block does not send it back to attack
    for (BaseCharacter* f : Both()) {
      f->SetMaxHP(100000);
      f->SetHP(100000);
      f->ChangeState(f->idleState.get());
    }
    Place(player(), -40, 0);
    Place(npc(), 40, 0);
    pool = Pools().FindPool(GameConfig::EFFECT_POOL_NAME);
    ASSERT_NE(pool, nullptr);
    pool->DespawnAll();
    shake = CameraFxHandle::I()->shake;
    ASSERT_NE(shake, nullptr);
    engine.Step();
  }
  std::array<BaseCharacter*, 2> Both() const { return {player(), npc()}; }
  BaseCharacter* Other(BaseCharacter* f) const {
    return f == player() ? static_cast<BaseCharacter*>(npc()) : static_cast<BaseCharacter*>(player());
  }
  static void Place(BaseCharacter* f, float x, float y) { f->transform()->SetPosition({x, y, 0}); }
  static HitData Blow(HitType type, float pushForce) {
    HitData h;
    h.index = HitDataIndexName::ATK_COMBO_1;
    h.hitType = type;
    h.hitDirection = HitDirection::Horizontal;
    h.dame = 10;
    h.pushForce = pushForce;
    h.friction = 3;
    h.moveTime = 0.5f;
    h.stunTime = 0.9f;
    return h;
  }
  // Guards: the player's fighter while BLOCK is held, the opponent for the time ordered.
  void Guard(BaseCharacter* f) {
    if (f == player()) {
      input::Controls::Of(engine).script().Hold(frame() + 1, controls::BLOCK, 0);
    } else {
      npc()->blockState->SetBlockTime(30);
      npc()->ChangeState(npc()->blockState.get());
    }
    engine.Step();
    ASSERT_EQ(f->stateID(), StateID::BlockStateID);
  }
  void Release(BaseCharacter* f) {
    if (f == player()) input::Controls::Of(engine).script().Release(frame() + 1, controls::BLOCK);
    f->ChangeState(f->idleState.get());
    engine.Step();
  }
  float X(BaseCharacter* f) const { return f->transform()->position().x; }
  const std::string& Animation(BaseCharacter* f) const { return f->animator->currentAnimation(); }

  AIControl* ai = nullptr;
  SpawnPool* pool = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(FightFeelTest, AHardBlowLaunchesInTheTumbleAndShakesHardALightOneShakesShort) {
  struct Case {
    HitType type;
    StateID reaction;
    float shakeFor;
  };
  for (BaseCharacter* f : Both())
    for (Case c : {Case{HitType::Hard, StateID::HitHardStateID, CameraShake::kHardDuration},
                   Case{HitType::Normal, StateID::HitNormalStateID, CameraShake::kShortDuration}}) {
      SCOPED_TRACE(std::string(f == player() ? "player" : "opponent") +
                   (c.type == HitType::Hard ? ", hard" : ", light"));
      Place(f, 0, 60);
      Place(Other(f), 60, 60);
      shake->shakeDuration = 0;
      f->OnGetHit(Blow(c.type, 300), f->transform()->position());
      EXPECT_EQ(f->stateID(), c.reaction);
      EXPECT_FLOAT_EQ(shake->shakeDuration, c.shakeFor);
      if (c.type == HitType::Hard)
        EXPECT_EQ(Animation(f), AnimationIndex::HIT_HARD);
      else
        EXPECT_NE(Animation(f), AnimationIndex::HIT_HARD);
      ASSERT_TRUE(StepUntil([&] { return f->stateID() == StateID::IdleStateID; }, 300));
    }
}

TEST_F(FightFeelTest, ABlockedBlowShowsTheShieldAndShovesTheGuardBackOnEitherSide) {
  for (BaseCharacter* guard : Both()) {
    BaseCharacter* attacker = Other(guard);
    SCOPED_TRACE(guard == player() ? "the player blocks" : "the opponent blocks");
    // A combo step blocked: the attacker's side shows the shield at the contact.
    Place(guard, 0, 0);
    Place(attacker, guard == player() ? 30.0f : -30.0f, 0);
    Guard(guard);
    attacker->SetEnabled(false);  // it stays in its combo step and throws no blow of its own
    attacker->ChangeState(attacker->atkComboState[0].get());
    const int hp = guard->HP();
    attacker->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    attacker->hitOpponent(guard->transform()->position() + Vector3{0, 20, 0});
    EXPECT_EQ(pool->CountSpawned("Effects/BlockSpark"), 1);
    EXPECT_LT(hp - guard->HP(), 5) << "a blocked blow costs a tenth";
    // The shove: away from the attacker along the ground, a heavy blow further.
    // The attacker stands back, out of reach of its still armed attack box.
    Place(attacker, guard == player() ? 150.0f : -150.0f, 0);
    float light = 0;
    for (float push : {90.0f, 420.0f}) {
      Place(guard, 0, 0);
      guard->OnGetHit(Blow(HitType::Hard, push), guard->transform()->position());
      EXPECT_EQ(guard->stateID(), StateID::BlockStateID) << "the guard holds";
      for (int i = 0; i < 60; ++i) engine.Step();
      const float away = guard == player() ? -X(guard) : X(guard);
      EXPECT_NEAR(guard->transform()->position().y, 0, 1e-3f);
      if (push < 100) {
        EXPECT_GT(away, 3.0f);
        light = away;
      } else {
        EXPECT_GT(away, 2 * light);
        EXPECT_LT(away, 30.0f) << "a shove, not a knock-back";
      }
    }
    attacker->SetEnabled(true);
    attacker->ChangeState(attacker->idleState.get());
    Release(guard);
    pool->DespawnAll();
  }
}

TEST_F(FightFeelTest, ABeamChargeWearsItsFightersColoursAndAnInterruptedOneTakesItsEffectsAlong) {
  for (BaseCharacter* f : Both()) {
    SCOPED_TRACE(f == player() ? "player" : "opponent");
    auto& beam = *f->ultimateMoveState;
    beam.stateData.projectile.timeCreate = 5;  // interrupted before it fires
    beam.stateData.endTime = 6;
    Place(f, 0, 0);
    Place(Other(f), 120, 0);
    f->SetKI(f->maxKI);
    f->ChangeState(&beam);
    ASSERT_TRUE(
        StepUntil([&] { return beam.spawnPrepareFxIndex == static_cast<int>(beam.stateData.prepareFx.size()); }, 600));
    const Color own = f->currentPowerData().kiColor;
    for (const auto& e : beam.stateData.prepareFx) ASSERT_EQ(pool->CountSpawned(e.prefab), 1) << e.prefab;
    ASSERT_EQ(beam.prepareFxSpawn.size(), beam.stateData.prepareFx.size()) << "the state keeps every charge effect";
    for (GameObject* go : beam.prepareFxSpawn) {
      auto* fx = go->GetComponent<fx::Effect>();
      ASSERT_NE(fx, nullptr) << go->name();
      EXPECT_EQ(fx->color, own) << go->name();
    }
    f->OnGetHit(Blow(HitType::Normal, 60), f->transform()->position());
    ASSERT_NE(f->stateID(), StateID::UltimateMoveStateID);
    for (const auto& e : beam.stateData.prepareFx) EXPECT_EQ(pool->CountSpawned(e.prefab), 0) << e.prefab;
    for (const auto& e : beam.stateData.auraFx) EXPECT_EQ(pool->CountSpawned(e.prefab), 0) << e.prefab;
    engine.time().timeScale = 1;
    ASSERT_TRUE(StepUntil([&] { return f->stateID() == StateID::IdleStateID; }, 300));
  }
}

}  // namespace
}  // namespace ink::test

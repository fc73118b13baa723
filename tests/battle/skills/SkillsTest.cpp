// Skill objects from the real templates, fired in a real battle scene whose
// fighters are held still, so every contact is placed on purpose.
#include <cmath>

#include "../BattleTestSupport.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/camera/CameraShake.h"
#include "battle/skills/ImpactCue.h"
#include "battle_ui/ClashMeter.h"
#include "battle_ui/InGameGUI.h"
#include "battle_ui/UltraCutIn.h"
#include "battle/npc/AIControl.h"
#include "battle/skills/BeamWave.h"
#include "battle/skills/KiBlast.h"
#include "battle/skills/UltraSkills.h"
#include "data/GameConfig.h"
#include "platform/fx/Effect.h"
#include "data/ReloadStateParam.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"

namespace ink::test {
namespace {

// Stands in for the move state that fired a skill and keeps its messages (the
// real states' reactions, such as taking the lose hit, are theirs to test).
class RecordingState final : public BasicState {
 public:
  // It carries the beam state's id for whichever fighter it stands in for. The owner may be null
  // at first, but must be set before a message arrives.
  explicit RecordingState(BaseCharacter* o) : BasicState(StateID::UltimateMoveStateID), owner(o) {}
  const char* ClassName() const override { return "RecordingState"; }
  // Other kinds of message, and a null one, fail the cast and are left out. The frame number comes
  // from the owner's engine.
  void ReloadState(const ReloadStateParam* p) override {
    auto* m = dynamic_cast<const SuperSkillReloadParam*>(p);
    if (!m) return;
    msgs.push_back(*m);
    frames.push_back(owner->engine().time().frameCount);
  }
  // All three flags must match exactly, so a clash-lost message, which has all of them set, is not
  // counted as a plain skill-finished one.
  int Count(bool end, bool clash, bool lose) const {
    int n = 0;
    for (auto& m : msgs) n += m.isEndSkill == end && m.isHitSuperSkill == clash && m.isLosehitFight == lose;
    return n;
  }
  BaseCharacter* owner;
  std::vector<SuperSkillReloadParam> msgs;
  // Runs parallel to msgs: the entry at an index is the frame in which that message arrived.
  std::vector<int64_t> frames;
};

// A copy of one landed hit with the engine time at which it landed, so tests can check the spacing
// between blows.
struct Hit {
  BaseCharacter* target;
  HitData hit;
  double time;
};

// The fighters keep their bodies and hit data but do not act, and a recording state replaces each
// one's move state. Skills come from the real pool through Fire, their messages end up in p1State
// and p2State, and landed hits go into the hits list through the monitor's callback.
class SkillsTest : public BattleTest {
 protected:
  void SetUp() override {
    StartBattle();
    ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }));
    // Hold both fighters: no controls, no AI, no state changes of their own.
    for (BaseCharacter* f : {static_cast<BaseCharacter*>(player()), static_cast<BaseCharacter*>(npc())}) f->SetEnabled(false);
    if (auto* ai = npc()->GetComponent<AIControl>()) ai->SetEnabled(false);
    // Nobody falls during a test: a death would move the other into its win state.
    for (BaseCharacter* f : {static_cast<BaseCharacter*>(player()), static_cast<BaseCharacter*>(npc())}) {
      // The maximum is raised first, so the new HP fits under it.
      f->SetMaxHP(1000000);
      f->SetHP(1000000);
    }
    Place(-120, 120);
    // The owners are filled in before the states are installed, since a recorded message reads the
    // owner at once.
    p1State.owner = player();
    p2State.owner = npc();
    // Assigned directly rather than through ChangeState, so nothing beyond the pointer is changed
    // here.
    player()->currentState = &p1State;
    npc()->currentState = &p2State;
    engine.Service<SkillMonitor>().onHit = [this](const BaseSkill&, BaseCharacter& t, const HitData& h, Vector3) {
      hits.push_back({&t, h, engine.time().time});
    };
    pool = Pools().GetPool(GameConfig::EFFECT_POOL_NAME);
    ASSERT_NE(pool, nullptr);
  }
  // The callback holds this fixture's address, so it is cleared before the fixture goes away.
  void TearDown() override { engine.Service<SkillMonitor>() = {}; }

  void Place(float p1x, float p2x) {
    player()->transform()->SetPosition({p1x, 0, 0});
    npc()->transform()->SetPosition({p2x, 0, 0});
  }
  // A skill from the battle's effect pool, at the owner's hands, pointing at the other fighter.
  template <class T> T* Fire(const char* path, BaseCharacter* owner, float moveSpeed = -1) {
    // 14 units in front of the owner and 28 up. The player faces right at 0 degrees and the
    // opponent left at 180, so both positions assume the player stands on the left.
    Vector3 at = owner->transform()->position() + Vector3{owner == player() ? 14.0f : -14.0f, 28, 0};
    GameObject* go = pool->Spawn(path, at, owner == player() ? 0.0f : 180.0f);
    EXPECT_NE(go, nullptr) << path;
    T* s = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(s, nullptr) << path;
    if (!s) return nullptr;
    // Compiled in only for skills that have a moveSpeed. The default of -1 keeps the speed from
    // the template, and 0 is a valid speed.
    if constexpr (requires { s->moveSpeed; })
      if (moveSpeed >= 0) s->moveSpeed = moveSpeed;
    // Comes last, so the skill starts with the speed chosen above.
    s->StartSkill(owner);
    return s;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  float dt() const { return static_cast<float>(Time::kFixedStep); }

  // Members rather than locals, because the fighters point at them for the whole test.
  RecordingState p1State{nullptr}, p2State{nullptr};
  std::vector<Hit> hits;
  SpawnPool* pool = nullptr;
};

// The fighters stand 600 units apart, so in one second a beam this slow meets nothing and its
// growth can be measured undisturbed.
TEST_F(SkillsTest, BeamAtSpeedOneGrowsThreeUnitsPerSecond) {
  Place(-300, 300);
  auto* beam = Fire<BeamWave>("Skills/BeamWave", player(), 1);
  ASSERT_NE(beam, nullptr);
  const float start = beam->currentDistance;
  EXPECT_FLOAT_EQ(start, beam->minDistance());
  Steps(60);
  EXPECT_NEAR(beam->currentDistance - start, 3.0f, 1e-3f);
  Vector3 s = beam->startPoint->position(), h = beam->endPoint->position();
  EXPECT_NEAR(h.x - s.x, beam->currentDistance - 1, 1e-3f) << "the head leads the start by the length less one";
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(p1State.msgs.empty());
}

struct Clash {
  BeamWave* p1;
  BeamWave* p2;
};

class BeamClashTest : public SkillsTest {
 protected:
  // Fires a beam from each side at the template's speed and waits until both can hit the other.
  // The extra step gives both sides time to send their clash-started message.
  Clash Lock() {
      Place(-100, 100);
    Clash c{Fire<BeamWave>("Skills/BeamWave", player()), Fire<BeamWave>("Skills/BeamWave", npc())};
    EXPECT_TRUE(StepUntil([&] { return c.p1->canHitOp && c.p2->canHitOp; }, 300)) << logText;
    Steps(1);
    return c;
  }
};

// With neither side pushing harder, two seconds must pass without drift, without a hit and without
// a second clash-started message before them.
TEST_F(BeamClashTest, EqualBeamsStayLocked) {
  Clash c = Lock();
  EXPECT_EQ(p1State.Count(false, true, false), 1) << "clash-started, once";
  EXPECT_EQ(p2State.Count(false, true, false), 1);
  const float a = c.p1->currentDistance, b = c.p2->currentDistance;
  Steps(120);
  EXPECT_NEAR(c.p1->currentDistance, a, 1e-3f);
  EXPECT_NEAR(c.p2->currentDistance, b, 1e-3f);
  EXPECT_TRUE(hits.empty());
}

// A push of 40 moves the meeting point by 3 * 40 / 60 = 2 units a frame: one beam gains 2, the
// other loses 2, and the sum stays the same.
TEST_F(BeamClashTest, PushingSideGainsWhatTheOtherLosesAndTheLoserTakesItsLoseHitEveryFrame) {
  Clash c = Lock();
  c.p1->OwnerPushSpeed(40);
  Steps(1);  // the other beam may still use the old speed for one frame
  const float sum = c.p1->currentDistance + c.p2->currentDistance;
  for (int i = 0; i < 20; ++i) {
    const float a = c.p1->currentDistance, b = c.p2->currentDistance;
    engine.Step();
    EXPECT_NEAR(c.p1->currentDistance - a, 3 * 40 * dt(), 1e-3f);
    EXPECT_NEAR(c.p2->currentDistance - b, -3 * 40 * dt(), 1e-3f);
  }
  // The tolerance is wider than for a single frame, because rounding adds up over twenty of them.
  EXPECT_NEAR(c.p1->currentDistance + c.p2->currentDistance, sum, 1e-2f);

  // The loss is reported once the pushed beam is shorter than its minimum length.
  ASSERT_TRUE(StepUntil([&] { return c.p2->currentDistance < c.p2->minDistance(); }, 600));
  EXPECT_GE(p2State.Count(true, true, true), 1);
  // One clash-lost per frame for as long as the beam state lasts (a small hit
  // of the winning beam may already throw the loser into its hit state).
  for (int i = 0; i < 10 && npc()->currentState == &p2State; ++i) {
    const int before = p2State.Count(true, true, true);
    engine.Step();
    // The step may have moved the loser into another state, and then the count for that frame is
    // not checked.
    if (npc()->currentState == &p2State) {
      EXPECT_EQ(p2State.Count(true, true, true), before + 1) << i;
    }
  }
  EXPECT_EQ(p1State.Count(true, true, true), 0);

  // Leaving the beam state (the lose hit's reaction) takes the losing beam back.
  RecordingState hitState(npc());
  npc()->currentState = &hitState;
  pool->Despawn(c.p2->gameObject());
  Steps(5);
  EXPECT_TRUE(hitState.msgs.empty());
  // The winner grows on into the loser.
  ASSERT_TRUE(StepUntil([&] { return !hits.empty(); }, 600));
  // The beam that won the clash goes on to deal its ordinary small hit first.
  EXPECT_EQ(hits[0].target, npc());
  EXPECT_EQ(hits[0].hit.index, HitDataIndexName::ULTIMATE_MOVE_1);
}

// The HUD's meter follows the clash: even at the lock, leaning to the side that
// pushes, in each owner's colour; it goes with the push button.
TEST_F(BeamClashTest, MeterShowsWhoIsWinningInEachOwnersColour) {
  InGameGUI* gui = InGameGUI::I();
  ASSERT_NE(gui->clashMeter, nullptr);
  Steps(1);
  EXPECT_FALSE(gui->clashMeter->showing()) << "no clash, no meter";
  Clash c = Lock();
  gui->ShowPushButton(true);  // the real move state shows it on clash-started
  Steps(1);
  ASSERT_TRUE(gui->clashMeter->showing());
  EXPECT_NEAR(gui->clashMeter->shownShare(), 0.5f, 0.03f);
  EXPECT_EQ(gui->clashMeter->playerColor(), player()->currentPowerData().kiColor.WithAlpha(1));
  EXPECT_EQ(gui->clashMeter->opponentColor(), npc()->currentPowerData().kiColor.WithAlpha(1));
  // A push of 10 shifts 3 * 10 = 30 units over these 60 frames, so the player's share must drop
  // clearly below the even half.
  c.p2->OwnerPushSpeed(10);
  Steps(60);
  EXPECT_LT(gui->clashMeter->shownShare(), 0.4f) << "the opponent pushes harder";
  // The meter is compared with the formula on the live beam lengths; 200 is the gap between the
  // fighters placed by Lock.
  EXPECT_NEAR(gui->clashMeter->shownShare(),
              ClashMeter::Share(c.p1->currentDistance, c.p2->currentDistance, 200), 0.03f);
  gui->ShowPushButton(false);
  Steps(1);
  EXPECT_FALSE(gui->clashMeter->showing());
}

// With both beams the share is mine over the sum: 75 and 25 give 0.75. With one beam it is
// measured against the gap: 120 of 200 gives 0.6, and 150 of theirs leaves 0.25. Results are held
// between 0.04 and 0.96, so 199 against 1 gives 0.96. No beams or no gap gives an even 0.5.
TEST(ClashMeterShare, FromBothBeamsOrOneBeamAcrossTheGap) {
  struct Case { float mine, theirs, gap, share; };
  const Case cases[] = {{50, 50, 200, 0.5f},  {75, 25, 200, 0.75f}, {0, 0, 200, 0.5f},
                        {120, 0, 200, 0.6f},  {0, 150, 200, 0.25f}, {199, 1, 200, 0.96f},
                        {1, 199, 200, 0.04f}, {0, 300, 200, 0.04f}, {80, 0, 0, 0.5f}};
  for (const Case& c : cases)
    EXPECT_NEAR(ClashMeter::Share(c.mine, c.theirs, c.gap), c.share, 1e-4f) << c.mine << " " << c.theirs << " " << c.gap;
}

// A landed ultra's impact effect: the attacker (the fighter away from the
// blow) gets the cut-in from its own side, the screen shakes hard and the
// burst takes the attacker's colour.
TEST_F(SkillsTest, LandedUltraImpactCutsInTheAttackerAndShakesHard) {
  InGameGUI* gui = InGameGUI::I();
  ASSERT_NE(gui->ultraCutIn, nullptr);
  CameraShake* shake = CameraFxHandle::I()->shake;
  ASSERT_NE(shake, nullptr);
  struct Case { bool byPlayer; };
  for (Case tc : {Case{true}, Case{false}}) {
    Place(-60, 60);
    BaseCharacter* attacker = tc.byPlayer ? static_cast<BaseCharacter*>(player()) : npc();
    BaseCharacter* victim = tc.byPlayer ? static_cast<BaseCharacter*>(npc()) : player();
    // The blow is 3 units off the victim's position, still far nearer to it than to the other
    // fighter, so the other one is taken as the attacker.
    EXPECT_EQ(ImpactCue::AttackerFor(victim->transform()->position().x + 3), attacker);
    // Cleared so that the duration checked below can only come from this impact.
    shake->shakeDuration = 0;
    // Spawning the effect is all the test does; the cut-in and the shake must have started by the
    // time the call returns, while the colours are read a frame later.
    GameObject* go = pool->Spawn("Effects/UltraImpact", victim->transform()->position() + Vector3{0, 20, 0}, 0);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(gui->ultraCutIn->playing());
    EXPECT_EQ(gui->ultraCutIn->fromLeft(), tc.byPlayer);
    EXPECT_EQ(gui->ultraCutIn->color(), attacker->currentPowerData().kiColor.WithAlpha(1));
    EXPECT_FLOAT_EQ(shake->shakeDuration, CameraShake::kHardDuration);
    engine.Step();
    EXPECT_EQ(go->GetComponent<fx::Effect>()->color, attacker->currentPowerData().kiColor);
    EXPECT_EQ(go->transform()->Find("Shock")->gameObject()->GetComponent<fx::Effect>()->color,
              attacker->currentPowerData().kiColor)
        << "the whole burst, its parts included";
    // It plays on its own clock and goes.
    for (int i = 0; i < 120; ++i) engine.Step();
    EXPECT_FALSE(gui->ultraCutIn->playing());
  }
}

struct BlowsCase {
  bool isOneHit;
  std::vector<HitDataIndexName> expected;
};

TEST_F(SkillsTest, BeamDealsFiveSmallHitsThenTheFinalBlowOrOneBlowWhenOneHit) {
  // S is the small repeated hit and F the final blow.
  const auto S = HitDataIndexName::ULTIMATE_MOVE_1, F = HitDataIndexName::ULTIMATE_MOVE_0;
  BlowsCase cases[] = {{false, {S, S, S, S, S, F}}, {true, {F}}};
  for (const auto& tc : cases) {
    hits.clear();
    p1State.msgs.clear();
    Place(-100, 60);
    // Spawned by hand instead of through Fire, because isOneHit has to be set before StartSkill.
    GameObject* go = pool->Spawn("Skills/BeamWave", player()->transform()->position() + Vector3{14, 28, 0}, 0.0f);
    auto* beam = go->GetComponent<BeamWave>();
    beam->isOneHit = tc.isOneHit;
    beam->StartSkill(player());
    ASSERT_TRUE(StepUntil([&] { return beam->isEndSkill; }, 1200));
    // Half a second more, so a surplus hit or a second end message would still be counted.
    Steps(30);
    ASSERT_EQ(hits.size(), tc.expected.size());
    for (size_t i = 0; i < hits.size(); ++i) {
      EXPECT_EQ(hits[i].target, npc());
      EXPECT_EQ(hits[i].hit.index, tc.expected[i]) << i;
      // Only the gaps between small hits are checked; the final blow has no spacing rule here. The
      // 1e-9 allows for rounding in the time difference.
      if (i > 0 && hits[i].hit.index == S) {
        EXPECT_GT(hits[i].time - hits[i - 1].time, 0.15 - 1e-9);
      }
    }
    EXPECT_EQ(p1State.Count(true, false, false), 1) << "skill-finished, once";
    // Returned before the next round, so that the first beam cannot add hits to the second case.
    pool->Despawn(go);
  }
}

TEST_F(SkillsTest, BlastPassingThroughAHitBoxWithinOneStepStillHits) {
  Place(-100, 0);
  auto* blast = Fire<KiBlast>("Skills/KiBlast", player(), 6000);  // 100 units a frame, the hit box is 20 wide
  ASSERT_NE(blast, nullptr);
  // From x -30 one step of 6000 / 60 = 100 units ends at 70, beyond a 20-wide box around x 0. A
  // check at the end points alone would miss it, so the path between them has to count.
  blast->transform()->SetPosition({-30, 28, 0});
  Steps(3);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].target, npc());
  EXPECT_EQ(hits[0].hit.index, HitDataIndexName::NORMAL_MOVE);
  EXPECT_FALSE(pool->IsSpawned(blast->gameObject()));
}

TEST_F(SkillsTest, TwoBlastsDestroyEachOtherAndEachShowsItsHitEffect) {
  Place(-300, 300);
  const std::string fx = player()->GetHitData(HitDataIndexName::NORMAL_MOVE)->hitFx;
  ASSERT_FALSE(fx.empty());
  auto* a = Fire<KiBlast>("Skills/KiBlast", player());
  auto* b = Fire<KiBlast>("Skills/KiBlast", npc());
  // Moved to 120 units apart at the same height, so they meet soon and far from both fighters.
  a->transform()->SetPosition({-60, 28, 0});
  b->transform()->SetPosition({60, 28, 0});
  const int sparks = pool->CountSpawned(fx);
  // Waits for either blast to go and then requires both to be gone, which means they disappear in
  // the same frame.
  ASSERT_TRUE(StepUntil([&] { return !pool->IsSpawned(a->gameObject()) || !pool->IsSpawned(b->gameObject()); }, 60));
  EXPECT_FALSE(pool->IsSpawned(a->gameObject()));
  EXPECT_FALSE(pool->IsSpawned(b->gameObject()));
  EXPECT_EQ(pool->CountSpawned(fx), sparks + 2);
  EXPECT_TRUE(hits.empty());
}

TEST_F(SkillsTest, MissedBlastReturnsToThePoolAfterFiveSecondsWithoutEffectAndIsReused) {
  const std::string fx = player()->GetHitData(HitDataIndexName::NORMAL_MOVE)->hitFx;
  auto* blast = Fire<KiBlast>("Skills/KiBlast", player());
  // Turned after the start, so that it meets neither the opponent nor anything else during its
  // lifetime.
  blast->transform()->SetRotation(90);  // straight up, into the empty sky
  GameObject* go = blast->gameObject();
  const int instances = pool->CountInstances("Skills/KiBlast");
  const int sparks = pool->CountSpawned(fx);
  // 294 frames are 4.9 seconds, just short of the limit; the next 12 bring it to 306 frames, or
  // 5.1 seconds, just past it.
  Steps(294);
  EXPECT_TRUE(pool->IsSpawned(go));
  Steps(12);
  EXPECT_FALSE(pool->IsSpawned(go));
  EXPECT_EQ(pool->CountSpawned(fx), sparks);
  EXPECT_TRUE(hits.empty());
  auto* again = Fire<KiBlast>("Skills/KiBlast", player());
  EXPECT_EQ(again->gameObject(), go) << "the pool hands the same object out again";
  // The reused object must come back with its contact flag cleared, and the unchanged instance
  // count shows that no new one was made.
  EXPECT_FALSE(again->isCollider);
  EXPECT_EQ(pool->CountInstances("Skills/KiBlast"), instances);
}

TEST_F(SkillsTest, BlastFlyingIntoABeamVanishesWithoutHurtingAnybody) {
  Place(-200, 200);
  auto* beam = Fire<BeamWave>("Skills/BeamWave", npc());
  // Gives the beam half a second to grow before the blast is fired towards it.
  Steps(30);
  auto* blast = Fire<KiBlast>("Skills/KiBlast", player());
  ASSERT_TRUE(StepUntil([&] { return !pool->IsSpawned(blast->gameObject()); }, 120));
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(pool->IsSpawned(beam->gameObject())) << "a beam is never destroyed by a blast";
}

TEST_F(SkillsTest, FlurrySplitsItsDamageIntoFiveSmallHitsAndTheRest) {
  Place(-100, 100);
  // A reference into the player's live data for its current power level, so the skill fired below
  // uses the edited numbers.
  auto& list = player()->levelPowerInfo[static_cast<size_t>(player()->currentPowerLevel)].hitDataList;
  for (auto& h : list)
    if (h.index == HitDataIndexName::ULTRA_MOVE) {
      // 103 does not divide evenly: five hits of 103 / 5 = 20 make 100 and the last one takes the
      // remaining 3. The last hit also carries the full push of 500, against 5 for the small ones.
      h.dame = 103;
      h.pushForce = 500;
    }
  auto* flurry = Fire<UltraFlurry>("Skills/UltraFlurry", player());
  ASSERT_NE(flurry, nullptr);
  EXPECT_NEAR(Vector2::Distance(player()->transform()->position(), npc()->transform()->position()), 1.0f, 1e-4f)
      << "the owner is teleported next to the opponent";
  ASSERT_TRUE(StepUntil([&] { return flurry->isEndSkill; }, 600));
  ASSERT_EQ(hits.size(), 6u);
  int total = 0;
  for (size_t i = 0; i < 6; ++i) {
    total += hits[i].hit.dame;
    EXPECT_EQ(hits[i].hit.dame, i < 5 ? 20 : 3) << i;
    EXPECT_FLOAT_EQ(hits[i].hit.pushForce, i < 5 ? 5.0f : 500.0f) << i;
    EXPECT_TRUE(hits[i].hit.hitFx.empty());
    if (i > 0 && i < 5) {
      EXPECT_GT(hits[i].time - hits[i - 1].time, 0.15 - 1e-9);
    }
  }
  EXPECT_EQ(total, 103);
  EXPECT_EQ(p1State.Count(true, false, false), 1);
}

// byPlayer also tells whether the camera must show the player alone.
struct UltraCase {
  const char* path;
  bool byPlayer;
  bool slowsClock;
};

TEST_F(SkillsTest, OnlyThePlayersUltraTouchesTheClockAndTheCamera) {
  // The opponent's three ultras must leave clock and camera alone. The player's flurry is the
  // mixed case: it takes the camera but does not slow time.
  UltraCase cases[] = {{"Skills/UltraSweepBeam", false, false}, {"Skills/UltraSphere", false, false},
                       {"Skills/UltraFlurry", false, false},    {"Skills/UltraSweepBeam", true, true},
                       {"Skills/UltraSphere", true, true},      {"Skills/UltraFlurry", true, false}};
  auto* cam = CameraFxHandle::Exists() ? CameraFxHandle::I() : nullptr;
  ASSERT_NE(cam, nullptr) << "the battle scene has its camera";
  for (const auto& tc : cases) {
    Place(-150, 150);
    // Camera and clock are reset in each round, so a value left by one skill cannot pass or fail
    // the next.
    cam->ResetShow();
    engine.time().timeScale = 1;
    BaseCharacter* owner = tc.byPlayer ? static_cast<BaseCharacter*>(player()) : npc();
    auto* skill = Fire<UltraSkill>(tc.path, owner);
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(engine.time().timeScale, tc.slowsClock ? 0.3f : 1.0f) << tc.path;
    EXPECT_EQ(cam->showOnlyP1, tc.byPlayer) << tc.path;
    EXPECT_FALSE(cam->showOnlyP2) << tc.path;
    // The slowdown and the camera hold last until the cooldown has run out; one more step lets the
    // release be seen.
    ASSERT_TRUE(StepUntil([&] { return skill->_coolDown <= 0; }, 600));
    engine.Step();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f) << tc.path;
    EXPECT_FALSE(cam->showOnlyP1) << tc.path;
    pool->Despawn(skill->gameObject());
  }
}

}  // namespace
}  // namespace ink::test

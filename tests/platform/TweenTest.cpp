/*
 * Runs tweens inside a headless engine and checks the values they write, the callbacks they fire
 * and the ways they end. Timing checks rest on a step of 1/60 s: 0.5 s is 30 frames, so a test
 * runs 29, sees nothing finished, then steps once more. Tweens() takes no engine argument, so a
 * test creates its Engine before it asks for tweens. The curves are also checked on their own
 * through Evaluate, with no engine involved.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "TestEngine.h"

using namespace ink;

namespace {
struct Panel : Component {
  float alpha = 1;
};

struct EaseCase {
  Ease ease;
  float atHalf;  // value of the curve at t = 0.5
};
}  // namespace

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, EndsExactlyAndMatchesTheCurve) {
  const EaseCase c = GetParam();
  EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
  EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-4);

  // A tween with this curve lands exactly on its end value, after exactly its duration.
  Engine e(test::TestConfig());
  float v = 2.0f;
  int done = 0;
  Tweens().Float(&v, 7.3f, 0.5f).SetEase(c.ease).OnComplete([&] { ++done; });
  // 0.5 s is 30 frames, so the tween must still be running after 29 and finish on the next one.
  e.RunFrames(29);
  EXPECT_EQ(done, 0);
  e.Step();
  EXPECT_EQ(done, 1);
  // Compared without a tolerance: a rounding residue from interpolating 2.0 to 7.3 would fail
  // here.
  EXPECT_EQ(v, 7.3f);
  e.RunFrames(5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    All, EaseCurves,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.292893f}, EaseCase{Ease::OutSine, 0.707107f},
                      EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InElastic, -0.015625f},
                      EaseCase{Ease::OutElastic, 1.015625f}, EaseCase{Ease::InOutElastic, 0.5f},
                      EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::OutBounce, 0.765625f},
                      EaseCase{Ease::InOutBounce, 0.5f}));

TEST(Tween, CurvesOvershootOnlyWhereTheyShould) {
  // Each extreme starts where the samples have to move it: bounceMin begins at 1 and can only
  // fall, the others begin at 0.
  float backMax = 0, elasticMin = 0, bounceMin = 1, bounceMax = 0;
  for (int i = 0; i <= 100; ++i) {
    float t = static_cast<float>(i) / 100.0f;
    backMax = std::max(backMax, Evaluate(Ease::OutBack, t));
    elasticMin = std::min(elasticMin, Evaluate(Ease::InElastic, t));
    bounceMin = std::min(bounceMin, Evaluate(Ease::OutBounce, t));
    bounceMax = std::max(bounceMax, Evaluate(Ease::OutBounce, t));
    // The first sample has no predecessor; t - 0.01 would fall below the curve's range.
    if (i > 0) {
      EXPECT_GE(Evaluate(Ease::InOutCubic, t), Evaluate(Ease::InOutCubic, t - 0.01f));
    }
  }
  EXPECT_GT(backMax, 1.05f);
  EXPECT_LT(elasticMin, -0.01f);
  EXPECT_GE(bounceMin, 0.0f);
  EXPECT_LE(bounceMax, 1.0f);
}

TEST(Tween, DelayReadsTheStartValueWhenItEnds) {
  Engine e(test::TestConfig());
  GameObject* go = e.CreateObject("box");
  Transform* tr = go->transform();
  int done = 0;
  // The callback is due on frame 60: 30 frames of delay, then 30 of movement. The runs below add
  // up to 20 + 10 + 15 + 14 = 59 before the last Step.
  Tweens().Move(tr, {10, 0, 0}, 0.5f).SetDelay(0.5f).OnComplete([&] { ++done; });
  e.RunFrames(20);
  EXPECT_EQ(tr->position().x, 0.0f);       // still waiting
  tr->SetPosition({4, 0, 0});              // moved during the delay: the tween starts from here
  e.RunFrames(10);                         // delay over at frame 30
  EXPECT_EQ(tr->position().x, 4.0f);
  e.RunFrames(15);                         // half way, linear
  // 15 of 30 frames from 4 to 10 gives 4 + 6 * 0.5 = 7. A start value read when the tween was
  // created would give 5 instead.
  EXPECT_NEAR(tr->position().x, 7.0f, 1e-3);
  e.RunFrames(14);
  EXPECT_EQ(done, 0);
  e.Step();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tr->position().x, 10.0f);
}

TEST(Tween, KillByTargetWithAndWithoutCompletion) {
  Engine e(test::TestConfig());
  Transform* a = e.CreateObject("a")->transform();
  Transform* b = e.CreateObject("b")->transform();
  int doneA = 0, doneB = 0;
  Tweens().Move(a, {10, 0, 0}, 1.0f).OnComplete([&] { ++doneA; });
  Tweens().Scale(a, 3.0f, 1.0f);
  Tweens().Move(b, {0, 8, 0}, 1.0f).OnComplete([&] { ++doneB; });
  e.RunFrames(30);

  // Stopping only the position tweens leaves the scale going.
  EXPECT_EQ(Tweens().Kill(a, TweenGroup::Move), 1);
  float xAtKill = a->position().x;
  EXPECT_NEAR(xAtKill, 5.0f, 1e-3);
  EXPECT_TRUE(Tweens().IsTweening(a));
  e.RunFrames(5);
  EXPECT_EQ(a->position().x, xAtKill);  // stopped where it was
  // From a scale of 1 towards 3, frame 30 is exactly 2 and frame 35 about 2.17, so passing 2
  // proves the scale went on after the kill.
  EXPECT_GT(a->localScale().x, 2.0f);   // still scaling
  EXPECT_EQ(doneA, 0);                  // killed tweens never report completion

  // Completing jumps to the end and runs the callback once.
  EXPECT_EQ(Tweens().Kill(b, true), 1);
  EXPECT_EQ(b->position().y, 8.0f);
  EXPECT_EQ(doneB, 1);
  // Runs past the original one second, so a move on b that had survived the kill would complete a
  // second time.
  e.RunFrames(60);
  EXPECT_EQ(doneB, 1);
  EXPECT_EQ(Tweens().Kill(a), 0);  // the scale finished by itself
  EXPECT_EQ(a->localScale().x, 3.0f);
}

TEST(Tween, RealTimeRunsWhilePausedGameTimeDoesNot) {
  Engine e(test::TestConfig());
  Panel* p = e.CreateObject("panel")->AddComponent<Panel>();
  float game = 0;
  bool realDone = false;
  // Real time needs 15 frames for 0.25 s, so the fade is over within the 20 frames run at time
  // scale 0.
  Tweens().Fade(p, &p->alpha, 0.0f, 0.25f).SetRealTime().OnComplete([&] { realDone = true; });
  auto gameTween = Tweens().Float(&game, 1.0f, 0.25f);
  e.time().timeScale = 0;
  e.RunFrames(20);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(p->alpha, 0.0f);
  EXPECT_EQ(game, 0.0f);
  EXPECT_TRUE(gameTween.IsActive());
  e.time().timeScale = 0.5f;  // slow motion: 0.25 s of game time takes 30 frames
  // The paused frames added nothing to the game tween. At half speed a frame adds 1/120 s, so the
  // full 0.25 s is still ahead and ends on the 30th frame.
  e.RunFrames(29);
  EXPECT_TRUE(gameTween.IsActive());
  e.Step();
  EXPECT_FALSE(gameTween.IsActive());
  EXPECT_EQ(game, 1.0f);
}

TEST(Tween, LoopsYoyoAndForever) {
  Engine e(test::TestConfig());
  float yo = 0, forever = 0;
  int yoDone = 0;
  // Two loops are two legs of 15 frames, out and back. OnComplete belongs to the whole run, not to
  // a leg, so it fires once, at frame 30.
  Tweens().Float(&yo, 1.0f, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++yoDone; });
  auto f = Tweens().Float(&forever, 1.0f, 0.25f).SetLoops(-1);
  e.RunFrames(15);
  EXPECT_EQ(yo, 1.0f);  // first leg ends at the end value
  e.RunFrames(8);
  // Frame 23 is 8 frames into the way back: 1 - 8/15 is about 0.47, hence the wide tolerance.
  EXPECT_NEAR(yo, 0.5f, 0.05f);  // coming back
  e.RunFrames(7);
  EXPECT_EQ(yoDone, 1);
  EXPECT_EQ(yo, 0.0f);
  e.RunFrames(600);
  EXPECT_TRUE(f.IsActive());
  // An endless tween has no last loop to finish, yet completing it still has to write the end
  // value.
  f.Kill(true);
  EXPECT_EQ(forever, 1.0f);
  EXPECT_FALSE(f.IsActive());
}

TEST(Tween, DestroyedOwnersDropTheirTweensSilently) {
  Engine e(test::TestConfig());
  int callbacks = 0;
  GameObject* deferred = e.CreateObject("deferred");
  GameObject* immediate = e.CreateObject("immediate");
  GameObject* holder = e.CreateObject("holder");
  GameObject* child = e.CreateObject("child", immediate->transform());
  Panel* panel = holder->AddComponent<Panel>();
  Tweens().Move(deferred->transform(), {5, 5, 0}, 1.0f).OnComplete([&] { ++callbacks; });
  Tweens().Rotate(child->transform(), 90, 1.0f).OnComplete([&] { ++callbacks; });
  // The tween holds a raw pointer into panel, so it has to go when the component does, even though
  // holder lives on.
  Tweens().Fade(panel, &panel->alpha, 0, 1.0f).OnComplete([&] { ++callbacks; });
  Tween stale = Tweens().Scale(immediate->transform(), 2.0f, 1.0f);
  e.RunFrames(10);
  e.Destroy(deferred);
  e.DestroyImmediate(immediate);  // takes the child and its tween along
  holder->DestroyComponent(panel);
  EXPECT_FALSE(stale.IsActive());
  stale.SetEase(Ease::OutBack).Kill(true);  // a stale handle is harmless
  // Twice the tweens' duration, so one that outlived its owner would have reached its callback by
  // now.
  e.RunFrames(120);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
  // Scene unload frees everything at once.
  e.RegisterScene(1, "Other", [](Engine&, Scene&) {});
  Transform* t = e.CreateObject("late")->transform();
  Tweens().Move(t, {1, 1, 0}, 1.0f);
  e.LoadSceneNow(1);
  e.RunFrames(5);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST(Tween, CallbacksMayStartAndKillTweens) {
  Engine e(test::TestConfig());
  Transform* t = e.CreateObject("t")->transform();
  float v = 0;
  std::vector<int> order;
  // The callback runs while the manager is working through its tweens, so both the Kill and the
  // new Float change that collection in mid-pass. Each tween takes 6 frames, well inside the 30
  // run below.
  Tweens().MoveLocal(t, {1, 0, 0}, 0.1f).OnComplete([&] {
    order.push_back(1);
    Tweens().Kill(t);  // kills nothing live but must not disturb the running pass
    Tweens().Float(&v, 1.0f, 0.1f).OnComplete([&] { order.push_back(2); });
  });
  e.RunFrames(30);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(v, 1.0f);
}

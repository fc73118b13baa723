/*
 * Checks coroutine sequences, which a component starts and the engine resumes as frames go by. The
 * small coroutines at the top write to counters or logs owned by the test, and the tests compare
 * these after a known number of frames. Covered are waits in game time and real time, nesting,
 * waiting on a condition, and the ways a sequence ends early through its handle or its owner.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "TestEngine.h"

using namespace ink;

namespace {
struct Host : Component {};

// The pointer is copied into the coroutine, but its target belongs to the test and must outlive
// the sequence.
Sequence WaitThenMark(float seconds, int64_t* doneFrame) {
  co_await WaitSeconds{seconds};
  *doneFrame = Engine::Get().time().frameCount;
}

Sequence Inner(std::vector<int>* log) {
  log->push_back(1);
  co_await NextFrame{};
  log->push_back(2);
}

Sequence Outer(std::vector<int>* log) {
  log->push_back(0);
  // Inner starts running at once, up to its first wait, and Outer goes on only when Inner has
  // finished.
  co_await Inner(log);
  log->push_back(3);
  co_await WaitRealSeconds{0.1f};
  log->push_back(4);
}

// Never returns, so it ends only when something stops it. It ticks once on starting and then once
// a frame.
Sequence Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}
}  // namespace

// Half a second of game time at each time scale: frames needed to get there.
class SequenceTimeScale : public ::testing::TestWithParam<std::pair<float, int64_t>> {};

TEST_P(SequenceTimeScale, WaitSecondsFollowsGameTime) {
  auto [scale, expectedFrames] = GetParam();
  Engine e(test::TestConfig());
  auto* h = e.CreateObject("h")->AddComponent<Host>();
  e.time().timeScale = scale;
  int64_t done = -1;
  int64_t startFrame = e.time().frameCount;
  h->StartSequence(WaitThenMark(0.5f, &done));
  e.RunFrames(200);
  if (expectedFrames < 0) {
    EXPECT_EQ(done, -1) << "time scale 0 stops game time";
  } else {
    EXPECT_EQ(done - startFrame, expectedFrames);
  }
}

// Half a second takes 30 frames at full speed and 30 / 0.3 = 100 at scale 0.3. The -1 marks a wait
// that must never finish.
INSTANTIATE_TEST_SUITE_P(Scales, SequenceTimeScale,
                         ::testing::Values(std::pair{1.0f, int64_t{30}}, std::pair{0.3f, int64_t{100}},
                                           std::pair{0.0f, int64_t{-1}}));

TEST(Sequence, NestedSequenceAndRealTimeIgnoreScale) {
  Engine e(test::TestConfig());
  auto* h = e.CreateObject("h")->AddComponent<Host>();
  std::vector<int> log;
  h->StartSequence(Outer(&log));
  EXPECT_EQ(log, (std::vector<int>{0, 1}));  // runs to its first wait at once
  e.time().timeScale = 0;  // real-time waits go on while paused
  e.Step();
  // A single Step resumes Inner, lets it finish and carries on in Outer, so 2 and 3 arrive in the
  // same frame.
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
  e.RunFrames(6);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(e.sequences().Count(), 0u);
}

TEST(Sequence, StopsWithOwnerAndByHandle) {
  Engine e(test::TestConfig());
  auto* h = e.CreateObject("h")->AddComponent<Host>();
  int a = 0, b = 0;
  auto ha = h->StartSequence(Forever(&a));
  h->StartSequence(Forever(&b));
  e.RunFrames(3);
  // One tick from starting plus three frames.
  EXPECT_EQ(a, 4);
  h->StopSequence(ha);
  e.RunFrames(3);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 7);
  h->gameObject()->SetActive(false);  // disabling the owner stops its sequences
  e.RunFrames(3);
  EXPECT_EQ(b, 7);
  h->gameObject()->SetActive(true);
  e.RunFrames(3);
  EXPECT_EQ(b, 7);  // not resumed
  int c = 0;
  h->StartSequence(Forever(&c));
  h->SetEnabled(false);
  e.RunFrames(2);
  EXPECT_EQ(c, 1);
  int d = 0;
  h->SetEnabled(true);
  h->StartSequence(Forever(&d));
  e.Destroy(h->gameObject());
  e.Step();  // the object goes at the end of this frame
  // The sequence may still tick in the frame that destroys its owner, so the reference value is
  // read after that Step.
  int atDestroy = d;
  e.RunFrames(2);
  EXPECT_EQ(d, atDestroy);
  EXPECT_EQ(e.sequences().Count(), 0u);
}

TEST(Sequence, WaitUntilAndInactiveOwnerRefused) {
  Engine e(test::TestConfig());
  auto* h = e.CreateObject("h")->AddComponent<Host>();
  bool flag = false;
  int64_t doneAt = -1;
  // The pointers are passed as parameters, not captured, because the lambda object is gone after
  // this statement while the coroutine lives on. Parameters are copied into the coroutine's own
  // storage; captures would dangle.
  h->StartSequence([](bool* f, int64_t* out) -> Sequence {
    co_await WaitUntil{[f] { return *f; }};
    *out = Engine::Get().time().frameCount;
  }(&flag, &doneAt));
  e.RunFrames(5);
  EXPECT_EQ(doneAt, -1);
  flag = true;
  e.Step();
  EXPECT_EQ(doneAt, e.time().frameCount);
  h->gameObject()->SetActive(false);
  int n = 0;
  // The returned handle converts to false, and the body does not run even to its first wait, so n
  // stays 0.
  EXPECT_FALSE(h->StartSequence(Forever(&n)));
  EXPECT_EQ(n, 0);
}

// Skeleton runtime: event timing, completion, tracks, queueing, skins, bad content.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRenderer.h"
#include "TestEngine.h"

using namespace ink;
using namespace ink::skel;

namespace {

// Builds a chain of three bones, root 0, hip 1 and arm 2, with three short animations whose event
// times the tests below count on. The pointer is not const, so a test can add animations of its
// own.
std::shared_ptr<SkeletonData> TestSkeleton() {
  auto d = std::make_shared<SkeletonData>();
  d->name = "test";
  AssetErrors e;
  Json bones = Json::parse(R"({"bones": [
      {"name": "root"}, {"name": "hip", "parent": "root", "y": 1, "rotation": 90, "length": 0.2},
      {"name": "arm", "parent": "hip", "x": 0.2, "rotation": -90, "length": 0.5}]})");
  // EXPECT is used because a fatal ASSERT needs a function returning void, and this one returns
  // the skeleton.
  EXPECT_TRUE(d->ReadBones(bones, "test.json", e)) << e.Join();
  // "strike": events at 0, mid and exactly at the end.
  EXPECT_TRUE(d->ReadAnimation("strike", Json::parse(R"({"length": 0.5,
      "bones": {"arm": {"rotate": [[0, 0], [0.5, 90]]}},
      "events": [{"t": 0, "name": "Start"}, {"t": 0.25, "name": "Hit"}, {"t": 0.5, "name": "End"}]})"),
                               "strike.json", e))
      << e.Join();
  EXPECT_TRUE(d->ReadAnimation("idle", Json::parse(R"({"length": 1.0,
      "bones": {"hip": {"translate": [[0, 0, 0], [0.5, 0, -0.1, "ease_in_out"], [1, 0, 0]]}},
      "events": [{"t": 0.3, "name": "Breath"}]})"),
                               "idle.json", e))
      << e.Join();
  EXPECT_TRUE(d->ReadAnimation("short", Json::parse(R"({"length": 0.1, "events": [{"t": 0.05, "name": "Tick"}]})"),
                               "short.json", e))
      << e.Join();
  return d;
}

struct Fired {
  std::string what;  // "start:x", "event:x:Hit", "complete:x"
  // The recorder's frame number when the callback ran. It stays 0 in tests that do not advance it.
  int frame;
};

// Logs the callbacks of one AnimationState in the order they arrive, so tests can check counts,
// frames and sequence.
struct Recorder {
  std::vector<Fired> log;
  int frame = 0;
  // The lambdas keep a pointer to this recorder, so it must not move or go away while the state
  // can still raise callbacks. Assigning them replaces callbacks set earlier.
  void Wire(AnimationState& s) {
    s.onStart = [this](TrackEntry& e) { log.push_back({"start:" + e.name(), frame}); };
    s.onComplete = [this](TrackEntry& e) { log.push_back({"complete:" + e.name(), frame}); };
    s.onEvent = [this](TrackEntry& e, const EventData& ev) { log.push_back({"event:" + e.name() + ":" + ev.name, frame}); };
  }
  int Count(const std::string& w) const {
    int n = 0;
    for (auto& f : log) n += f.what == w;
    return n;
  }
  // Gives the first match only, or -1 when there is none. Callers that use the result as an index
  // check Count first.
  int FrameOf(const std::string& w) const {
    for (auto& f : log)
      if (f.what == w) return f.frame;
    return -1;
  }
};

}  // namespace

TEST(SkeletonCurve, ShapesOfEachKind) {
  struct Case { const char* json; float t, want; };
  // The easings are quadratic: ease_in at 0.5 is 0.5 x 0.5 = 0.25, ease_out is 1 - 0.25 = 0.75,
  // and ease_in_out at 0.25 is 2 x 0.0625 = 0.125. "stepped" holds 0 until t reaches 1.
  const Case cases[] = {
      {R"("linear")", 0.3f, 0.3f},       {R"("stepped")", 0.99f, 0.0f},   {R"("stepped")", 1.0f, 1.0f},
      {R"("ease_in")", 0.5f, 0.25f},     {R"("ease_out")", 0.5f, 0.75f},  {R"("ease_in_out")", 0.25f, 0.125f},
      {R"([0.333, 0.333, 0.667, 0.667])", 0.4f, 0.4f},  // a bezier on the diagonal is linear
      {R"([0, 1, 0, 1])", 0.5f, 1.0f},   // control points at the top: reaches the end almost at once
  };
  for (const Case& c : cases) {
    Curve cv;
    ASSERT_TRUE(ReadCurve(Json::parse(c.json), cv)) << c.json;
    // The tolerance is wide because the last bezier only comes close to its end: at 0.5 it is
    // about 0.991, not 1.
    EXPECT_NEAR(cv.Apply(c.t), c.want, 0.03f) << c.json << " at " << c.t;
  }
  Curve bad;
  EXPECT_FALSE(ReadCurve(Json::parse(R"("wobbly")"), bad));
}

// An event at t fires exactly once, in the update whose step crosses t, also at
// the slow-motion time scale; events at 0 and at the end fire; complete fires once.
TEST(SkeletonState, EventsFireInTheUpdateThatCrossesTheirTime) {
  for (float scale : {1.0f, 0.3f}) {
    SCOPED_TRACE(scale);
    auto data = TestSkeleton();
    AnimationState st(data);
    Recorder rec;
    rec.Wire(st);
    st.SetAnimation(0, "strike", false);
    // Scaling the step stands in for slow motion. At 60 steps a second and scale 0.3, the 120
    // frames below cover 0.6 s, just past the 0.5 s animation.
    const float dt = static_cast<float>(Time::kFixedStep) * scale;
    std::vector<double> before, after;  // entry time around each frame
    // The recorder's own frame counter drives the loop, so each callback is stamped with the
    // update that raised it. It starts at 1, hence the f - 1 when indexing the two vectors.
    for (rec.frame = 1; rec.frame <= 120; ++rec.frame) {
      before.push_back(st.GetCurrent(0)->time);
      st.Update(dt);
      after.push_back(st.GetCurrent(0)->time);
    }
    for (auto [name, t] : {std::pair{"Start", 0.0}, {"Hit", 0.25}, {"End", 0.5}}) {
      std::string key = std::string("event:strike:") + name;
      ASSERT_EQ(rec.Count(key), 1) << key;
      int f = rec.FrameOf(key);
      // The entry already stands at 0 before the first update, so "before is less than t" cannot
      // hold for this event; it must simply fire in frame 1.
      if (t == 0.0) {
        EXPECT_EQ(f, 1);
      } else {
        EXPECT_LT(before[static_cast<size_t>(f - 1)], t) << key;
        // The small allowance absorbs rounding from adding up many steps.
        EXPECT_GE(after[static_cast<size_t>(f - 1)] + 1e-9, t) << key;
      }
    }
    EXPECT_EQ(rec.Count("complete:strike"), 1);
    // The event at the very end and the completion share an update, and the log's last entry shows
    // that the completion comes after the event.
    EXPECT_EQ(rec.FrameOf("complete:strike"), rec.FrameOf("event:strike:End"));
    EXPECT_EQ(rec.log.front().what, "start:strike");
    EXPECT_EQ(rec.log.back().what, "complete:strike");
    EXPECT_TRUE(st.GetCurrent(0)->completed);
    EXPECT_FLOAT_EQ(st.GetCurrent(0)->AnimationTime(), 0.5f);  // holds the last pose
  }
}

TEST(SkeletonState, TimeScaleZeroFreezesEverything) {
  auto data = TestSkeleton();
  AnimationState st(data);
  Recorder rec;
  rec.Wire(st);
  st.SetAnimation(0, "strike", false);
  st.timeScale = 0;
  // Updates that do not move time must raise nothing, not even "Start", whose time 0 has already
  // been reached.
  for (int i = 0; i < 100; ++i) st.Update(1.0f / 60);
  EXPECT_EQ(st.GetCurrent(0)->time, 0.0);
  EXPECT_EQ(rec.log.size(), 1u);  // only the start
  st.timeScale = 1;
  // The frozen updates must not have used up the event at 0: it fires with the first step that
  // moves, while "Hit" at 0.25 is still ahead.
  st.Update(1.0f / 60);
  EXPECT_EQ(rec.Count("event:strike:Start"), 1);  // resumes where it froze
  EXPECT_EQ(rec.Count("event:strike:Hit"), 0);
}

TEST(SkeletonState, LoopingFiresEventsAndCompleteEveryLoop) {
  auto data = TestSkeleton();
  AnimationState st(data);
  Recorder rec;
  rec.Wire(st);
  st.SetAnimation(0, "idle", true);
  for (int i = 0; i < 150; ++i) st.Update(1.0f / 60);  // 2.5 loops
  // In 2.5 s the event at 0.3 comes up at 0.3, 1.3 and 2.3, and the loop completes at 1.0 and 2.0.
  // The start is raised once, not per loop.
  EXPECT_EQ(rec.Count("event:idle:Breath"), 3);
  EXPECT_EQ(rec.Count("complete:idle"), 2);
  EXPECT_EQ(rec.Count("start:idle"), 1);
  // The entry's own time runs on to 2.5, while the animation time wraps to 0.5.
  EXPECT_NEAR(st.GetCurrent(0)->AnimationTime(), 0.5f, 1e-3f);
  // One huge step still fires each loop's event once per loop.
  st.Update(3.0f);
  // The step runs from 2.5 to 5.5 and crosses 3.3, 4.3 and 5.3, which brings the count from 3 to
  // 6.
  EXPECT_EQ(rec.Count("event:idle:Breath"), 6);
}

TEST(SkeletonState, QueuedEntriesFollowWithTheTimeLeftOver) {
  auto data = TestSkeleton();
  AnimationState st(data);
  Recorder rec;
  rec.Wire(st);
  ASSERT_NE(st.AddAnimation(0, "short", false), nullptr);  // empty track: starts at once
  EXPECT_EQ(st.GetCurrent(0)->name(), "short");
  st.AddAnimation(0, "strike", false);
  st.AddAnimation(0, "idle", true, 0.2f);  // after strike completes, plus 0.2 s
  // The playing entry is not part of the count; only "strike" and "idle" are waiting.
  EXPECT_EQ(st.QueuedCount(0), 2u);
  st.Update(0.15f);  // short ends at 0.1; strike starts and runs 0.05
  EXPECT_EQ(st.GetCurrent(0)->name(), "strike");
  EXPECT_NEAR(st.GetCurrent(0)->time, 0.05, 1e-6);
  EXPECT_EQ(rec.Count("event:strike:Start"), 1);
  st.Update(0.5f);  // strike ends at 0.45 into it; idle waits for its delay
  EXPECT_EQ(st.GetCurrent(0)->name(), "strike");
  st.Update(0.2f);
  EXPECT_EQ(st.GetCurrent(0)->name(), "idle");
  // The strike's clock runs on past its end, to 0.55 and now 0.75. The idle was due at 0.5 + 0.2 =
  // 0.7, so it starts with the remaining 0.05 instead of at 0.
  EXPECT_NEAR(st.GetCurrent(0)->time, 0.05, 1e-5);
  std::vector<std::string> order;
  for (auto& f : rec.log)
    if (f.what.rfind("start:", 0) == 0 || f.what.rfind("complete:", 0) == 0) order.push_back(f.what);
  // Each entry completes before its successor starts, even when both happen in one update.
  EXPECT_EQ(order, (std::vector<std::string>{"start:short", "complete:short", "start:strike", "complete:strike", "start:idle"}));
  // SetAnimation drops the queue.
  st.AddAnimation(0, "strike", false);
  // Leaves "short" as the current entry with nothing behind it, so the strike queued a line
  // earlier never starts.
  st.SetAnimation(0, "short", false);
  EXPECT_EQ(st.QueuedCount(0), 0u);
}

TEST(SkeletonState, CallbacksMayReplaceTheEntryThatRaisedThem) {
  auto data = TestSkeleton();
  AnimationState st(data);
  Recorder rec;
  rec.Wire(st);
  // Setting onEvent below replaces the recorder's handler, so a copy is kept and called from the
  // new one.
  auto inner = st.onEvent;
  st.onEvent = [&](TrackEntry& e, const EventData& ev) {
    inner(e, ev);
    // Logging comes before the replacement because the entry must not be touched afterwards.
    if (ev.name == "Hit") st.SetAnimation(0, "short", false);  // the old entry dies here
  };
  st.SetAnimation(0, "strike", false);
  st.Update(0.6f);  // crosses Hit, and would cross End
  EXPECT_EQ(rec.Count("event:strike:Hit"), 1);
  // After the callback the update must stop working on the old entry: neither the event at 0.5 nor
  // the completion may follow, although the 0.6 step reaches past both.
  EXPECT_EQ(rec.Count("event:strike:End"), 0);
  EXPECT_EQ(rec.Count("complete:strike"), 0);
  EXPECT_EQ(st.GetCurrent(0)->name(), "short");
  // 0.06 is enough to pass "Tick" at 0.05, which shows that the replacement plays normally.
  st.Update(0.06f);
  EXPECT_EQ(rec.Count("event:short:Tick"), 1);
}

TEST(SkeletonState, PoseAndUnknownNames) {
  auto data = TestSkeleton();
  AnimationState st(data);
  Skeleton sk(data);
  std::string logged;
  log::SetCapture(&logged);
  EXPECT_EQ(st.SetAnimation(0, "nope", false), nullptr);
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("nope"), std::string::npos);
  st.SetAnimation(0, "strike", false);
  st.Update(0.25f);
  st.Apply(sk);
  // The strike turns the arm from 0 to 90 degrees over 0.5 s, so 0.25 s is halfway. Index 2 is the
  // arm.
  EXPECT_NEAR(sk.deltas()[2].rotation, 45.0f, 1e-3f);
  sk.UpdateFrames();
  // The arm hangs from the hip's tip: setup points it forward (+x), +45 turns it up.
  EXPECT_NEAR(sk.frames()[2].angle, 45.0f, 1e-3f);
  // The hip sits at height 1 and points up with length 0.2, which puts the arm's origin at 1.2.
  EXPECT_NEAR(sk.frames()[2].origin.y, 1.2f, 1e-4f);
  // With no track left, Apply must write the setup pose back rather than leave the last deltas
  // standing.
  st.ClearTracks();
  st.Apply(sk);
  EXPECT_EQ(sk.deltas()[2].rotation, 0.0f);
}

// A skin's stand-in plays under the original's name and keeps its timing; one
// that would change the timing is refused and the original plays.
TEST(SkeletonState, SkinStandInsPlayUnderTheOriginalNameOnlyWithItsTiming) {
  auto data = TestSkeleton();
  AssetErrors e;
  ASSERT_TRUE(data->ReadAnimation("idle_wide", Json::parse(R"({"length": 1.0,
      "bones": {"arm": {"rotate": [[0, 30], [1, 30]]}}, "events": [{"t": 0.3, "name": "Breath"}]})"),
                                  "idle_wide.json", e))
      << e.Join();
  ASSERT_TRUE(data->ReadAnimation("idle_long", Json::parse(R"({"length": 1.5,
      "events": [{"t": 0.3, "name": "Breath"}]})"), "idle_long.json", e))
      << e.Join();
  ASSERT_TRUE(data->ReadAnimation("idle_quiet", Json::parse(R"({"length": 1.0})"), "idle_quiet.json", e)) << e.Join();

  struct Case {
    const char* standIn;
    bool used;
  };
  for (const Case& c : {Case{"idle_wide", true}, Case{"idle_long", false}, Case{"idle_quiet", false},
                        Case{"missing", false}}) {
    SkinData skin;
    skin.name = "tester";
    skin.animations["idle"] = c.standIn;
    AnimationState st(data);
    // The state gets a plain pointer. The skin is declared before the state in this scope, so it
    // is destroyed after it.
    st.skin = &skin;
    Recorder rec;
    rec.Wire(st);
    std::string logged;
    log::SetCapture(&logged);
    TrackEntry* entry = st.SetAnimation(0, "idle", true);
    log::SetCapture(nullptr);
    ASSERT_NE(entry, nullptr) << c.standIn;
    EXPECT_EQ(entry->name(), "idle") << c.standIn;
    // The entry's name stays "idle" for listeners and for code comparing names, while the
    // animation behind it tells which one really plays.
    EXPECT_EQ(entry->animation->name, c.used ? c.standIn : "idle") << c.standIn;
    EXPECT_EQ(logged.empty(), c.used) << c.standIn << ": " << logged;
    // Just past 0.3, so the event must arrive under the name "idle" whichever animation was
    // chosen.
    st.Update(0.31f);
    EXPECT_EQ(rec.Count("event:idle:Breath"), 1) << c.standIn;
    EXPECT_EQ(rec.Count("start:idle"), 1) << c.standIn;
  }
}

TEST(SkeletonData, MalformedAnimationsNameTheirField) {
  struct Case { const char* json; const char* field; };
  // Key and event indexes count from 0. In the third case 0.1 follows 0.2, so rotate[1] is at
  // fault; in the fourth the first key at 0.9 lies beyond the length of 0.5, so it is rotate[0].
  const Case cases[] = {
      {R"({"bones": {}})", "length"},
      {R"({"length": 0.5, "bones": {"tail": {"rotate": [[0, 1]]}}})", "bones.tail"},
      {R"({"length": 0.5, "bones": {"arm": {"rotate": [[0.2, 1], [0.1, 2]]}}})", "bones.arm.rotate[1]"},
      {R"({"length": 0.5, "bones": {"arm": {"rotate": [[0.9, 1]]}}})", "bones.arm.rotate[0]"},
      {R"({"length": 0.5, "bones": {"arm": {"spin": [[0, 1]]}}})", "bones.arm.spin"},
      {R"({"length": 0.5, "bones": {"arm": {"rotate": [[0, 1, "wobbly"]]}}})", "bones.arm.rotate[0]"},
      {R"({"length": 0.5, "bones": {"arm": {"translate": [[0, 1]]}}})", "bones.arm.translate[0]"},
      {R"({"length": 0.5, "events": [{"t": 0.7, "name": "Hit"}]})", "events[0].t"},
      {R"({"length": 0.5, "events": [{"name": "Hit"}]})", "events[0]"},
      {R"({"length": 0.5, "colour": 1})", "colour"},
  };
  auto data = TestSkeleton();
  for (const Case& c : cases) {
    AssetErrors e;
    EXPECT_FALSE(data->ReadAnimation("bad", Json::parse(c.json), "bad.json", e)) << c.json;
    EXPECT_NE(e.Join().find(std::string("bad.json: ") + c.field), std::string::npos) << e.Join();
    // A refused animation must not stay behind half read, where a later lookup by name would find
    // it.
    EXPECT_EQ(data->FindAnimation("bad"), nullptr);
  }
  AssetErrors e;
  SkeletonData d;
  // The parent "c" is not among the bones, and the error must point at the bone that names it,
  // index 1.
  EXPECT_FALSE(d.ReadBones(Json::parse(R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})"), "s.json", e));
  EXPECT_NE(e.Join().find("bones[1].parent"), std::string::npos);
}

// The component as the battle code uses it, on the real fighter content.
class SkeletonComponent : public ::testing::Test {
 protected:
  Engine engine{test::TestConfig()};
  // Not owned here: the component belongs to the game object that SetUp creates in the engine.
  SkeletonAnimation* anim = nullptr;
  std::vector<std::string> log;
  void SetUp() override {
    GameObject* go = engine.CreateObject("fighter");
    anim = go->AddComponent<SkeletonAnimation>();
    // Set before Initialize, which is where the skeleton and this skin are loaded.
    anim->skinName = "hero_kestrel_0";
    ASSERT_TRUE(anim->Initialize());
    anim->AddStartListener([this](TrackEntry& e) { log.push_back("start:" + e.name()); });
    anim->AddCompleteListener([this](TrackEntry& e) { log.push_back("complete:" + e.name()); });
    // Events are logged with their own name first, as in "Hit:Atk_Combo_0", unlike the starts and
    // completions.
    anim->AddEventListener([this](TrackEntry& e, const EventData& ev) { log.push_back(ev.name + ":" + e.name()); });
  }
  // Steps the whole engine, so the component advances through its normal update with the engine's
  // time scale applied.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  int Count(const std::string& s) const { return static_cast<int>(std::count(log.begin(), log.end(), s)); }
};

TEST_F(SkeletonComponent, PlayDoesNotRestartButPlayAnyDoes) {
  anim->Play("Block");
  Frames(6);
  // Six frames are about 0.1 s, so the entry must have moved before the second Play can show
  // anything.
  double t = anim->Current()->time;
  EXPECT_GT(t, 0.09);
  anim->Play("Block");
  // An exact comparison is right: playing the current animation again must not touch its time at
  // all.
  EXPECT_EQ(anim->Current()->time, t);
  EXPECT_EQ(Count("start:Block"), 1);
  anim->PlayAny("Block");
  EXPECT_EQ(anim->Current()->time, 0.0);
  EXPECT_EQ(Count("start:Block"), 2);
  // The strike's "Hit" fires again after a restart.
  anim->PlayAny("Atk_Combo_0");
  // One second lets the first strike reach its "Hit", so the count of 2 below proves that the
  // restart fires it anew.
  Frames(60);
  anim->PlayAny("Atk_Combo_0");
  Frames(60);
  EXPECT_EQ(Count("Hit:Atk_Combo_0"), 2);
}

TEST_F(SkeletonComponent, OnlyTheIdleLoops) {
  anim->Play("idle_3_1");
  EXPECT_TRUE(anim->Current()->loop);
  float len = anim->AnimationLength("idle_3_1");
  // Two and a half lengths, rounded up to whole frames, contain two loop ends.
  Frames(static_cast<int>(std::ceil(len * 60 * 2.5)));
  EXPECT_EQ(Count("complete:idle_3_1"), 2);
  EXPECT_EQ(anim->CurrentName(), "idle_3_1");
  for (const char* name : {"Tranform_1_1", "Move_Forward", "buff_power_2_1_2", "Hit_die"}) {
    anim->Play(name);
    EXPECT_FALSE(anim->Current()->loop) << name;
    // Three lengths would give about three completions if the animation looped, so a count of 1
    // shows that it does not.
    Frames(static_cast<int>(std::ceil(anim->AnimationLength(name) * 60 * 3)));
    EXPECT_EQ(Count(std::string("complete:") + name), 1) << name;
    EXPECT_TRUE(anim->Current()->completed) << name;
    EXPECT_EQ(anim->CurrentName(), name);  // holds its last pose; Play(name) stays a no-op
  }
}

TEST_F(SkeletonComponent, HitTimingFollowsTheGlobalTimeScale) {
  const float hit = anim->EventTime("Atk_Combo_2", "Hit");
  ASSERT_GT(hit, 0);
  for (float scale : {1.0f, 0.3f}) {
    engine.time().timeScale = scale;
    log.clear();
    anim->PlayAny("Atk_Combo_2");
    // Adds up the scaled frame time, so the sum is comparable with the authored "Hit" time at
    // either speed.
    double elapsed = 0;
    int frames = 0;
    // The limit ends the loop if the event never comes. The second check below then fails, because
    // the sum is already well past the hit time.
    while (Count("Hit:Atk_Combo_2") == 0 && frames < 1000) {
      engine.Step();
      elapsed += engine.time().deltaTime;
      ++frames;
    }
    // Together the two checks pin the event to a single step: the total has reached the hit time,
    // and without the last step it had not. The allowance covers rounding.
    EXPECT_GE(elapsed + 1e-6, hit) << scale;
    EXPECT_LT(elapsed - engine.time().deltaTime, hit) << scale;
  }
  engine.time().timeScale = 0;
  log.clear();
  anim->PlayAny("Atk_Combo_2");
  Frames(200);
  // Starting is raised by PlayAny itself and so appears even with time stopped, but no event or
  // completion may follow.
  EXPECT_EQ(log, (std::vector<std::string>{"start:Atk_Combo_2"}));
  EXPECT_EQ(anim->Current()->time, 0.0);
}

TEST_F(SkeletonComponent, ChangeSkinResetsThePose) {
  anim->Play("Atk_Combo_2");
  Frames(10);
  // The reference is used again after ChangeSkin, so the component has to keep the same skeleton
  // object and change it in place.
  const Skeleton& sk = *anim->skeleton();
  bool posed = false;
  for (auto& d : sk.deltas()) posed |= std::fabs(d.rotation) > 1;
  // Makes sure there is a pose to reset. From the setup pose the zero checks below would pass
  // without proving anything.
  ASSERT_TRUE(posed);
  ASSERT_TRUE(anim->ChangeSkin("npc_kragg"));
  EXPECT_EQ(sk.skinName(), "npc_kragg");
  for (auto& d : sk.deltas()) {
    EXPECT_EQ(d.rotation, 0);
    EXPECT_EQ(d.offset, Vector2{});
  }
  // A missing skin is refused and the old one kept.
  std::string logged;
  log::SetCapture(&logged);
  EXPECT_FALSE(anim->ChangeSkin("npc_nobody"));
  log::SetCapture(nullptr);
  EXPECT_EQ(sk.skinName(), "npc_kragg");
  EXPECT_NE(logged.find("npc_nobody"), std::string::npos);
  anim->ResetPose();
  // ResetPose also drops the playing entry, so nothing is current until the next Play.
  EXPECT_EQ(anim->Current(), nullptr);
}

TEST_F(SkeletonComponent, TrailingEndsLagBehindWorldMotion) {
  anim->Play("idle_3_1");
  // Half a second of idling gives the trailing chain time to settle before its tip is measured.
  Frames(30);
  const Skeleton& sk = *anim->skeleton();
  ASSERT_FALSE(sk.chains().empty());  // Kestrel's scarf
  Vector2 tipBefore = sk.chains()[0].p[static_cast<size_t>(sk.chains()[0].points - 1)];
  // Moving up fast drags the scarf's end down relative to the figure.
  for (int i = 0; i < 5; ++i) {
    anim->transform()->Translate({0, 0.3f, 0});
    engine.Step();
  }
  Vector2 tipAfter = sk.chains()[0].p[static_cast<size_t>(sk.chains()[0].points - 1)];
  EXPECT_LT(tipAfter.y, tipBefore.y - 0.05f);
}

namespace {
// Records where the figure lands on screen: the bounding box of every vertex.
struct BoundsCanvas : gfx::NullCanvas {
  // The bounds start inside out, so the first vertex replaces all four.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  size_t additive = 0;
  void Triangles(std::span<const gfx::Vertex> v) override {
    // The base call comes first so that the null canvas goes on counting triangles as usual.
    gfx::NullCanvas::Triangles(v);
    // The canvas transform is applied to every vertex, so scale, mirroring and position of the
    // object show up in the bounds.
    Affine2D m = transform();
    for (auto& p : v) {
      Vector3 w = m.Apply({p.pos.x, p.pos.y, 0});
      minX = std::min(minX, w.x), maxX = std::max(maxX, w.x), minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
    }
    if (blend() == gfx::Blend::Additive) additive += v.size();
  }
};
}  // namespace

TEST_F(SkeletonComponent, RendererMirrorsTheFigureWhenFacingLeft) {
  auto* r = anim->gameObject()->AddComponent<SkeletonRenderer>();
  r->Awake();
  anim->Play("Atk_Combo_2");
  Frames(10);  // mid-kick: a clearly one-sided pose
  BoundsCanvas right;
  r->Draw(right);
  // No frame is stepped between the two drawings, so the pose is identical and only the mirroring
  // differs.
  anim->transform()->SetLocalScale({-1, 1, 1});
  BoundsCanvas left;
  r->Draw(left);
  EXPECT_GT(right.maxX, 0.8f);  // the kick reaches forward
  // Mirroring swaps the sides: the far right edge becomes the far left one with its sign changed,
  // and the heights stay as they were.
  EXPECT_NEAR(left.minX, -right.maxX, 1e-3f);
  EXPECT_NEAR(left.maxX, -right.minX, 1e-3f);
  EXPECT_NEAR(left.maxY, right.maxY, 1e-3f);
  EXPECT_GT(right.maxY, 2.0f);  // head and hair above the shoulders
  EXPECT_NEAR(right.minY, 0.0f, 0.05f);  // standing foot on the ground
}

TEST_F(SkeletonComponent, AfterimagesRecordWhileOnAndFadeOut) {
  auto* g = anim->gameObject()->AddComponent<SkeletonGhost>();
  g->Awake();
  g->interval = 0.05f;
  g->fadeTime = 0.3f;
  anim->Play("Atk_Strong_Dash");
  g->Run(Color::FromHex(0xFF8000));
  Frames(12);  // 0.2 s: a ghost every 0.05 s
  // Four intervals fit into 0.2 s, and the range allows one ghost either way for how the steps
  // line up with the interval.
  EXPECT_GE(g->liveGhosts(), 3);
  EXPECT_LE(g->liveGhosts(), 5);
  BoundsCanvas c;
  g->Draw(c);
  // Afterimages are drawn with additive blending, so at least some vertices must arrive in that
  // mode.
  EXPECT_GT(c.additive, 0u);
  // Stopping ends the recording only; ghosts already on screen stay until they fade.
  g->Stop();
  engine.time().timeScale = 0;  // paused: ghosts neither fade nor record
  int held = g->liveGhosts();
  Frames(60);
  EXPECT_EQ(g->liveGhosts(), held);
  engine.time().timeScale = 1;
  // Twenty frames are about 0.33 s, longer than the fade of 0.3 s, so even the newest ghost is
  // gone.
  Frames(20);  // past the fade time
  EXPECT_EQ(g->liveGhosts(), 0);
}

// The fighter body as templates lay it out: the figure on "SPRITE", afterimages
// on its sibling "GHOST"; fields come from the template.
TEST(SkeletonTemplate, FighterBodyFromATemplate) {
  std::string dir = ::testing::TempDir() + "/skel_template";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/Body.json") << R"({"name": "BODY", "children": [
      {"name": "SPRITE", "scale": [15, 15, 1], "components": [
          {"type": "SkeletonAnimation", "skeleton": "fighter", "skin": "npc_grell", "animation": "idle_3_1", "mix": 0},
          {"type": "SkeletonRenderer", "sortingOrder": 2}]},
      {"name": "GHOST", "components": [{"type": "SkeletonGhost", "fadeTime": 0.2}]}]})";
  Engine engine(test::TestConfig());
  // Templates are looked up by file name without the extension, so "Body" finds Body.json in this
  // folder.
  ResourceStore store(dir);
  AssetErrors errors;
  GameObject* body = store.Instantiate(engine, "Body", nullptr, errors);
  ASSERT_NE(body, nullptr) << errors.Join();
  auto* anim = body->transform()->Find("SPRITE")->gameObject()->GetComponent<SkeletonAnimation>();
  auto* ghost = body->transform()->Find("GHOST")->gameObject()->GetComponent<SkeletonGhost>();
  ASSERT_TRUE(anim && ghost);
  // The test never calls Play: after one step the animation named in the template must already be
  // running.
  engine.Step();
  EXPECT_EQ(anim->CurrentName(), "idle_3_1");
  EXPECT_TRUE(anim->Current()->loop);
  EXPECT_EQ(anim->skeleton()->skinName(), "npc_grell");
  ghost->Run();
  // Ten frames are about 0.17 s, shorter than the template's fade of 0.2 s, so ghosts recorded on
  // the way are still alive.
  for (int i = 0; i < 10; ++i) engine.Step();
  EXPECT_GT(ghost->liveGhosts(), 0);  // found its figure on the sibling node
  BoundsCanvas c;
  ghost->Draw(c);
  // The GHOST node has no scale of its own, so a height above 25 shows that the ghosts took over
  // the SPRITE node's scale of 15.
  EXPECT_GT(c.maxY - c.minY, 25.0f);  // world size: about 2.3 units x 15
}

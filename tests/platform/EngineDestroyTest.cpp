// Destruction paths where hooks destroy or create more while the engine is freeing
// objects. Each of these once touched freed memory; run under ASan to see it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "TestEngine.h"

using namespace ink;

namespace {
struct OnDestroyDoes : Component {
  std::function<void(OnDestroyDoes&)> fn;
  int* destroyed = nullptr;
  void OnDestroy() override {
    if (destroyed) ++*destroyed;
    if (fn) fn(*this);
  }
};
struct Ticker : Component {
  int updates = 0;
  void Update() override { ++updates; }
};
}  // namespace

TEST(EngineDestroy, QueuedDestroyThenSceneLoadInTheSameFrame) {
  Engine e(test::TestConfig());
  e.RegisterScene(1, "Next", [](Engine& en, Scene&) { en.CreateObject("next-root"); });
  GameObject* a = e.CreateObject("a");
  a->AddComponent<Ticker>();
  e.Destroy(a);
  e.LoadSceneNow(1);  // frees a while it still sits in the destroy queue
  e.RunFrames(2);
  EXPECT_NE(e.Find("next-root"), nullptr);
}

TEST(EngineDestroy, ObjectsMadeByOnDestroyDuringUnloadGoToo) {
  int destroyed = 0;
  Engine e(test::TestConfig());
  e.RegisterScene(1, "Next", [](Engine&, Scene&) {});
  auto* c = e.CreateObject("maker")->AddComponent<OnDestroyDoes>();
  c->fn = [&](OnDestroyDoes& self) {
    auto* t = self.engine().CreateObject("leftover")->AddComponent<OnDestroyDoes>();
    t->destroyed = &destroyed;
  };
  e.LoadSceneNow(1);
  EXPECT_EQ(e.Find("leftover"), nullptr);
  EXPECT_EQ(destroyed, 1);  // it got its OnDestroy, and is not left in the update list
  e.RunFrames(2);
}

TEST(EngineDestroy, ComponentQueuedThenItsObjectFreedAtOnce) {
  Engine e(test::TestConfig());
  GameObject* go = e.CreateObject("go");
  auto* t = go->AddComponent<Ticker>();
  go->DestroyComponent(t);
  e.DestroyImmediate(go);
  e.RunFrames(2);
  EXPECT_TRUE(e.activeScene()->objects().empty());
}

TEST(EngineDestroy, OnDestroyMayDestroyOthersOfItsBatchOrQueueMore) {
  int destroyed = 0;
  Engine e(test::TestConfig());
  GameObject* parent = e.CreateObject("parent");
  GameObject* child = e.CreateObject("child", parent->transform());
  auto* pc = parent->AddComponent<OnDestroyDoes>();
  pc->destroyed = &destroyed;
  pc->fn = [child](OnDestroyDoes& self) { self.engine().DestroyImmediate(child); };  // already in the batch
  auto* cc = child->AddComponent<OnDestroyDoes>();
  cc->destroyed = &destroyed;
  e.DestroyImmediate(parent);
  EXPECT_EQ(destroyed, 2);

  GameObject* holder = e.CreateObject("holder");
  std::vector<OnDestroyDoes*> chain;
  for (int i = 0; i < 5; ++i) {
    chain.push_back(holder->AddComponent<OnDestroyDoes>());
    chain.back()->destroyed = &destroyed;
  }
  for (int i = 0; i + 1 < 5; ++i) {
    OnDestroyDoes* next = chain[static_cast<size_t>(i) + 1];
    chain[static_cast<size_t>(i)]->fn = [next](OnDestroyDoes& self) { self.gameObject()->DestroyComponent(next); };
  }
  holder->DestroyComponent(chain[0]);  // each one's OnDestroy queues the next while the queue is flushed
  e.Step();
  EXPECT_EQ(destroyed, 7);
  EXPECT_TRUE(holder->components().empty());
}

TEST(EngineDestroy, ListenersHearEveryFreedObjectAndRemovedComponent) {
  Engine e(test::TestConfig());
  std::vector<std::string> heard;
  int id = e.AddDestroyListener([&](GameObject* go, Component* c) { heard.push_back(go->name() + (c ? "+c" : "")); });
  GameObject* a = e.CreateObject("a");
  e.CreateObject("a-child", a->transform());
  GameObject* b = e.CreateObject("b");
  b->DestroyComponent(b->AddComponent<Ticker>());
  e.Destroy(a);
  e.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"b+c", "a", "a-child"}));
  e.RemoveDestroyListener(id);
  e.DestroyImmediate(b);
  EXPECT_EQ(heard.size(), 3u);
}

namespace {
struct MakesOneEachFrame : Component {
  int made = 0;
  void Update() override {
    if (made < 6) engine().CreateObject("made-" + std::to_string(made++))->AddComponent<Ticker>();
  }
};
}  // namespace

TEST(EngineDestroy, ObjectsMadeWhileASceneLoadsLandInTheNewScene) {
  Engine e(test::TestConfig());
  e.RegisterScene(2, "Menu", [](Engine& en, Scene&) { en.CreateObject("menu-root"); });
  GameObject* keeper = e.CreateObject("keeper");
  auto* maker = keeper->AddComponent<MakesOneEachFrame>();
  e.DontDestroyOnLoad(keeper);
  auto op = e.LoadSceneAsync(2);
  for (int i = 0; i < 10 && !op->isDone; ++i) e.Step();
  ASSERT_TRUE(op->isDone);
  e.RunFrames(10);  // every Ticker ever made is either alive in a scene or properly destroyed
  int alive = 0;
  e.ForEachObject([&](GameObject* g) { alive += g->name().starts_with("made-") ? 1 : 0; });
  EXPECT_GE(alive, 1);
  EXPECT_LE(alive, maker->made);
}

TEST(EngineDestroy, HooksMayAddAndRemoveHooksWhileRunning) {
  Engine e(test::TestConfig());
  int a = 0, b = 0;
  int selfId = 0;
  selfId = e.AddHook(FramePhase::PostUpdate, [&] {
    ++a;
    e.RemoveHook(selfId);  // removes itself mid-call
    for (int i = 0; i < 20; ++i) e.AddHook(FramePhase::PostUpdate, [&] { ++b; });  // grows the list
  });
  e.RunFrames(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 40);  // added in frame 1, run in frames 2 and 3
}

/*
 * Exercises the engine's object model by running small engines frame by frame: component hooks,
 * transforms, scene loads and singletons. Recorder components append the hooks they receive to a
 * list owned by the test, which compares it with the expected order. Each test makes its own
 * engine, and singletons are reached without naming one, so what they return depends on the engine
 * alive at that moment. A list that components write to must be declared before the engine,
 * because teardown still calls hooks.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"
#include "TestEngine.h"

using namespace ink;

namespace {

// Hooks that run before the test has set log are dropped, not recorded.
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  void Note(const std::string& s) { if (log) log->push_back(id + ":" + s); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// I() finds a placed instance or else creates one on an object named "[@Counter]".
struct Counter : SingletonMono<Counter> {
  int value = 0;
};

// Unlike Counter, I() gives null when no instance is registered.
struct Manual : ManualSingletonMono<Manual> {};

struct PlainService {
  int hits = 0;
};

}  // namespace

TEST(Core, LifecycleOrderAndActivePropagation) {
  std::vector<std::string> log;  // outlives the engine: OnDestroy writes to it
  Engine e(test::TestConfig());
  GameObject* parent = e.CreateObject("parent");
  GameObject* child = e.CreateObject("child", parent->transform());
  auto* r = child->AddComponent<Recorder>();
  r->log = &log;
  r->id = "c";
  // The object is active, so its own Awake ran inside AddComponent, before log was set. The clear
  // below drops this extra call.
  r->Awake();  // direct call: recorded after the engine's own
  log.clear();
  e.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"c:Start", "c:Update"}));
  log.clear();
  // Only the parent is switched off. The child keeps its own flag but counts as inactive and gets
  // OnDisable.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
  e.Step();  // no Update while inactive
  EXPECT_EQ(log.size(), 1u);
  parent->SetActive(true);
  e.Destroy(parent);
  EXPECT_TRUE(e.Find("child") == nullptr);  // marked at once, gone at frame end
  e.Step();
  EXPECT_EQ(log.back(), "c:OnDestroy");
  EXPECT_TRUE(e.activeScene()->objects().empty());
}

TEST(Core, AwakeWaitsForFirstActivation) {
  std::vector<std::string> log;  // outlives the engine: OnDestroy writes to it
  Engine e(test::TestConfig());
  GameObject* go = e.CreateObject("x");
  go->SetActive(false);
  // Fields are set before Awake when the object starts inactive.
  auto* r = go->AddComponent<Recorder>();
  r->log = &log;
  r->id = "x";
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
}

TEST(Core, TransformWorldLocalRoundTrip) {
  Engine e(test::TestConfig());
  GameObject* a = e.CreateObject("a");
  a->transform()->SetLocalPosition({10, 5, 0});
  a->transform()->SetLocalRotation(90);
  a->transform()->SetLocalScale({2, 2, 1});
  GameObject* b = e.CreateObject("b", a->transform());
  b->transform()->SetLocalPosition({1, 0, 0});
  Vector3 w = b->transform()->position();
  // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
  // 5) to (10, 7).
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 7, 1e-4);
  b->transform()->SetPosition({0, 0, 0});
  // SetPosition stores a local position, so sending that through the parent must give the world
  // position back.
  Vector3 back = a->transform()->TransformPoint(b->transform()->localPosition());
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
  EXPECT_NEAR(b->transform()->right().x, 0, 1e-5);
  EXPECT_NEAR(b->transform()->right().y, 1, 1e-5);
  // Re-parenting keeps the world pose.
  b->transform()->SetPosition({3, 4, 0});
  b->transform()->SetParent(nullptr);
  EXPECT_NEAR(b->transform()->localPosition().x, 3, 1e-4);
  // The scale of 2 came from the former parent and has to move into the local scale to keep the
  // world pose.
  EXPECT_NEAR(b->transform()->localScale().x, 2, 1e-4);
  EXPECT_EQ(a->transform()->Find("b"), nullptr);
}

TEST(Core, SceneLoadReplacesSceneAndKeepsSurvivors) {
  Engine e(test::TestConfig());
  int built = 0;
  e.RegisterScene(2, "Menu", [&](Engine& en, Scene&) { ++built; en.CreateObject("menu-root"); });
  e.RegisterScene(3, "Battle", [&](Engine& en, Scene&) { ++built; en.CreateObject("battle-root"); });
  GameObject* keep = e.CreateObject("keeper");
  GameObject* keepChild = e.CreateObject("keeper-child", keep->transform());
  e.DontDestroyOnLoad(keepChild);  // moves the whole root
  e.CreateObject("doomed");

  auto op = e.LoadSceneAsync(2);
  float last = -1;
  int frames = 0;
  // The limit of 20 frames keeps a load that never finishes from hanging the test.
  while (!op->isDone && frames < 20) {
    e.Step();
    EXPECT_GE(op->progress, last);
    last = op->progress;
    ++frames;
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_GT(frames, 1);  // spread over several frames
  EXPECT_EQ(e.activeScene()->buildIndex(), 2);
  EXPECT_NE(e.Find("menu-root"), nullptr);
  EXPECT_EQ(e.Find("doomed"), nullptr);
  EXPECT_NE(e.Find("keeper-child"), nullptr);

  e.LoadSceneNow(3);
  EXPECT_EQ(e.Find("menu-root"), nullptr);
  EXPECT_NE(e.Find("battle-root"), nullptr);
  EXPECT_NE(e.Find("keeper"), nullptr);
  EXPECT_EQ(built, 2);
}

TEST(Core, SingletonsResolveInsideTheirEngine) {
  {
    Engine e(test::TestConfig());
    Counter::I()->value = 7;
    EXPECT_EQ(Counter::I()->value, 7);
    EXPECT_NE(e.Find("[@Counter]"), nullptr);
    Singleton<PlainService>::I().hits = 3;
    auto* m = e.CreateObject("m")->AddComponent<Manual>();
    auto* m2 = e.CreateObject("m2")->AddComponent<Manual>();
    EXPECT_EQ(Manual::I(), m);  // first one wins
    // The second Manual is still alive, yet it must not take the place of the first.
    e.DestroyImmediate(m->gameObject());
    EXPECT_EQ(Manual::I(), nullptr);  // cleared, never searched or recreated
    (void)m2;
  }
  // The first engine is gone at the end of the block above, so both services must start from zero.
  Engine e2(test::TestConfig());
  EXPECT_EQ(Counter::I()->value, 0);  // nothing leaks from the previous engine
  EXPECT_EQ(Singleton<PlainService>::I().hits, 0);
}

TEST(Core, SingletonFindsExistingInstance) {
  Engine e(test::TestConfig());
  auto* c = e.CreateObject("placed")->AddComponent<Counter>();
  EXPECT_EQ(Counter::I(), c);
  // With the placed instance gone, the next I() has to create a new one and not return the old
  // pointer.
  e.DestroyImmediate(c->gameObject());
  Counter* fresh = Counter::I();
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject()->name(), "[@Counter]");
}

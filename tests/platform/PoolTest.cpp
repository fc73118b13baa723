/*
 * Exercises object pools through a real Engine, with templates written as JSON into a temporary
 * content directory. A pool is fetched by name from Pools(), builds instances from a template,
 * hands them out with Spawn and takes them back with Despawn, at once or after a delay in game
 * time. A probe component counts the hooks along the way, so the tests can tell a reused instance
 * from a new one. The later tests cover what happens when the scene, an instance or a template
 * goes away or is wrong.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ComponentRegistry.h"
#include "TempDir.h"
#include "TestEngine.h"

using namespace ink;

namespace {
// The counters are not reflected, so they carry on across reuse and add up over the lives of one
// instance.
struct PoolProbe : Component {
  int awakes = 0, enables = 0, spawns = 0, despawns = 0;
  float lifeTime = 0;
  void Reflect(FieldVisitor& v) override { v("lifeTime", lifeTime); }
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnSpawned() override {
    ++spawns;
    // The timer is requested from inside the spawn hook, so each spawn starts its own delay. With
    // lifeTime 0 nothing is scheduled and the instance stays out until it is despawned explicitly.
    if (lifeTime > 0) Pools().Despawn(gameObject(), lifeTime);
  }
  void OnDespawned() override { ++despawns; }
};
REGISTER_COMPONENT(PoolProbe);

// Each test declares the fixture before its Engine. Locals are destroyed in reverse order, so the
// content directory outlives the engine that loads from it.
struct Fixture {
  test::TempDir dir;
  Fixture() {
    // The root pose differs from the defaults so that a pose reset shows up in the checks. The
    // probe on the child Glow shows whether hooks reach components below the root.
    dir.Write("Fx/Spark.json", R"({"name": "Spark", "position": [1, 2], "scale": [2, 2, 1],
      "components": [{"type": "PoolProbe"}],
      "children": [{"name": "Glow", "components": [{"type": "PoolProbe"}]}]})");
    dir.Write("Fx/Blast.json", R"({"name": "Blast", "components": [{"type": "PoolProbe", "lifeTime": 0.5}]})");
  }
  EngineConfig Config() const {
    EngineConfig c = test::TestConfig();
    c.contentDir = dir.path();
    return c;
  }
};
}  // namespace

TEST(Pool, ReusesTheSameInstanceAndCallsHooksOnEveryComponent) {
  Fixture f;
  Engine e(f.Config());
  SpawnPool* pool = Pools().GetPool("InGameEffect");
  EXPECT_EQ(pool->gameObject()->name(), "InGameEffectPool");
  EXPECT_EQ(Pools().FindPool("InGameEffect"), pool);
  // The template is registered by its path, but afterwards answers to the short name "Spark" as
  // well as to the path.
  ASSERT_TRUE(pool->AddTemplate("Fx/Spark", 2));
  EXPECT_EQ(pool->CountInstances("Spark"), 2);
  EXPECT_EQ(pool->CountDespawned(), 2);
  EXPECT_TRUE(pool->AddTemplate("Fx/Spark", 1));  // registering again never shrinks
  EXPECT_EQ(pool->CountInstances(), 2);
  for (auto* child : pool->transform()->children()) {
    EXPECT_FALSE(child->gameObject()->activeSelf());
    EXPECT_EQ(child->gameObject()->GetComponent<PoolProbe>()->awakes, 0);  // preloaded, not yet woken
  }

  GameObject* holder = e.CreateObject("holder");
  holder->transform()->SetLocalPosition({100, 0, 0});
  // Parenting keeps the template's local pose: the local position stays (1, 2, 0) although the
  // holder sits at x = 100.
  GameObject* a = pool->Spawn("Spark", holder->transform());
  ASSERT_NE(a, nullptr);
  auto* probe = a->GetComponent<PoolProbe>();
  auto* glow = a->transform()->Find("Glow")->gameObject()->GetComponent<PoolProbe>();
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform()->parent(), holder->transform());
  EXPECT_EQ(a->transform()->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_TRUE(pool->IsSpawned(a));
  EXPECT_EQ(probe->spawns, 1);
  EXPECT_EQ(glow->spawns, 1);

  // Spoils the pose before giving the instance back, so the scale check after the next spawn can
  // only pass if the pool restores the template's values.
  a->transform()->SetLocalPosition({50, 50, 0});
  a->transform()->SetLocalScale({9, 9, 9});
  EXPECT_TRUE(pool->Despawn(a));
  EXPECT_FALSE(pool->Despawn(a));  // already back: no second OnDespawned
  EXPECT_EQ(probe->despawns, 1);
  EXPECT_EQ(glow->despawns, 1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), pool->transform());
  EXPECT_FALSE(pool->IsSpawned(a));

  // This overload places the instance in world space and sets its rotation, while the scale still
  // comes from the template.
  GameObject* again = pool->Spawn("Fx/Spark", {3, 4, 0}, 90.0f);
  EXPECT_EQ(again, a);  // the same instance comes back
  GameObject* b = pool->Spawn("Spark");
  EXPECT_NE(b, a);
  EXPECT_EQ(pool->CountInstances(), 2);  // nothing new was built
  auto* p2 = again->GetComponent<PoolProbe>();
  EXPECT_EQ(again->transform()->position(), (Vector3{3, 4, 0}));
  EXPECT_EQ(again->transform()->rotation(), 90.0f);
  EXPECT_EQ(again->transform()->localScale(), (Vector3{2, 2, 1}));  // the template's pose again
  EXPECT_EQ(p2->awakes, 1);
  // Awake ran once for the instance's whole life, while OnEnable and OnSpawned ran once per spawn,
  // here twice.
  EXPECT_EQ(p2->enables, 2);
  EXPECT_EQ(p2->spawns, 2);
  ASSERT_NE(b, nullptr);
  GameObject* third = pool->Spawn("Spark");  // both busy: a third one is made
  EXPECT_NE(third, nullptr);
  EXPECT_EQ(pool->CountInstances(), 3);
  EXPECT_EQ(pool->CountSpawned(), 3);
}

TEST(Pool, FirstSpawnOfAnUnregisteredTemplateKeepsItsWorldPlacement) {
  Fixture f;
  Engine e(f.Config());
  SpawnPool* pool = Pools().GetPool("InGameEffect");
  // Building the instance and placing it happen in one call here, so the template's own position
  // (1, 2) must not override the position asked for. The later spawn without a placement shows
  // that the template's pose was not overwritten either.
  GameObject* go = pool->Spawn("Fx/Spark", {-86, 28, 0}, 180.0f);  // nothing preloaded
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform()->position(), (Vector3{-86, 28, 0}));
  EXPECT_EQ(go->transform()->rotation(), 180.0f);
  pool->Despawn(go);
  EXPECT_EQ(pool->Spawn("Fx/Spark")->transform()->localPosition(), (Vector3{1, 2, 0})) << "the template's pose";
}

TEST(Pool, DelayedDespawnRunsOnGameTimeAndIsCancelledByReuse) {
  Fixture f;
  Engine e(f.Config());
  SpawnPool* pool = Pools().GetPool("Skills");
  GameObject* blast = pool->Spawn("Fx/Blast");  // its probe asks for a despawn after 0.5 s
  ASSERT_NE(blast, nullptr);
  // The 0.5 s delay runs out on the 30th frame: after 29 frames the instance is still out, and one
  // more Step takes it back.
  e.RunFrames(29);
  EXPECT_TRUE(pool->IsSpawned(blast));
  e.Step();
  EXPECT_FALSE(pool->IsSpawned(blast));

  // Frozen while the time scale is 0.
  pool->Spawn("Blast");
  e.time().timeScale = 0;
  e.RunFrames(100);
  EXPECT_TRUE(pool->IsSpawned(blast));
  e.time().timeScale = 1;

  // Despawned and spawned again before the delay ran out: the old timer must not
  // take the new life back.
  pool->Despawn(blast);
  auto* probe = blast->GetComponent<PoolProbe>();
  // The reused probe would otherwise request a new despawn in OnSpawned. With 0, only the timer
  // left from the previous life could take the instance back during the next 60 frames.
  probe->lifeTime = 0;
  ASSERT_EQ(pool->Spawn("Blast"), blast);
  e.RunFrames(60);
  EXPECT_TRUE(pool->IsSpawned(blast));
  // The manager finds the owning pool from the instance itself. The 0.25 s delay takes 15 frames.
  EXPECT_TRUE(Pools().Despawn(blast, 0.25f));
  e.RunFrames(15);
  EXPECT_FALSE(pool->IsSpawned(blast));
}

TEST(Pool, PoolGoesWithItsSceneAndInstancesElsewhereBecomePlainObjects) {
  Fixture f;
  Engine e(f.Config());
  e.RegisterScene(3, "Battle", [](Engine&, Scene&) {});
  GameObject* keeper = e.CreateObject("keeper");
  e.DontDestroyOnLoad(keeper);
  SpawnPool* pool = Pools().GetPool("InGameEffect");
  // Parented under an object that survives the scene change, so this instance outlives its pool,
  // which belongs to the old scene.
  GameObject* outside = pool->Spawn("Fx/Spark", keeper->transform());
  GameObject* inside = pool->Spawn("Fx/Spark");
  ASSERT_NE(outside, nullptr);
  ASSERT_NE(inside, nullptr);
  pool->Despawn(outside, 1.0f);
  e.LoadSceneNow(3);
  EXPECT_EQ(Pools().FindPool("InGameEffect"), nullptr);
  EXPECT_EQ(Pools().PoolOf(outside), nullptr);
  // The delay was 1 s, or 60 frames, so 90 frames go well past the point where a surviving timer
  // would have fired.
  e.RunFrames(90);  // the pending delayed despawn went with the pool
  EXPECT_TRUE(outside->activeInHierarchy());
  EXPECT_TRUE(Pools().Despawn(outside));  // no pool to go back to: destroyed
  // Destruction takes effect during a Step, so the child count is checked only after one.
  e.Step();
  EXPECT_EQ(keeper->transform()->childCount(), 0);
  SpawnPool* fresh = Pools().GetPool("InGameEffect");
  EXPECT_NE(fresh->Spawn("Fx/Spark"), nullptr);
  EXPECT_EQ(fresh->CountInstances(), 1);
}

TEST(Pool, DestroyedInstancesAreForgottenAndBrokenTemplatesReported) {
  Fixture f;
  f.dir.Write("Fx/Broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchThing"}]})");
  Engine e(f.Config());
  SpawnPool* pool = Pools().GetPool("Fx");
  GameObject* a = pool->Spawn("Fx/Spark");
  e.Destroy(a);
  // The pool drops the instance once the destruction has been carried out; the next Spawn then has
  // to build a new one.
  e.Step();
  EXPECT_EQ(pool->CountInstances(), 0);
  EXPECT_NE(pool->Spawn("Spark"), nullptr);

  std::string logged;
  // Only EXPECT checks stand between the two SetCapture calls. A failing ASSERT would return from
  // the test early and leave the log writing to a string that no longer exists.
  log::SetCapture(&logged);
  EXPECT_EQ(pool->Spawn("Fx/Missing"), nullptr);
  EXPECT_EQ(pool->Spawn("Fx/Broken"), nullptr);
  // A pool refuses an object it did not hand out and logs its name, whereas Pools().Despawn
  // destroys an object without a pool.
  EXPECT_FALSE(pool->Despawn(e.CreateObject("stranger")));
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("Fx/Missing"), std::string::npos) << logged;
  EXPECT_NE(logged.find("NoSuchThing"), std::string::npos) << logged;
  EXPECT_NE(logged.find("stranger"), std::string::npos) << logged;
}

// A template says how many of it a fight has out at once: pools keep that many
// ready from the start, so the fight never builds one.
TEST(Pool, TemplatePoolPreloadIsKeptReadyAndBadValuesAreReported) {
  Fixture f;
  f.dir.Write("Fx/Dust.json", R"({"name": "Dust", "poolPreload": 3, "components": [{"type": "PoolProbe"}]})");
  f.dir.Write("Fx/BadDust.json", R"({"name": "BadDust", "poolPreload": -2, "components": [{"type": "PoolProbe"}]})");
  Engine e(f.Config());
  SpawnPool* pool = Pools().GetPool("Fx");
  ASSERT_TRUE(pool->AddTemplate("Fx/Dust", 1));
  // The larger of the two numbers wins: a request for 1 against a poolPreload of 3 gives 3, and
  // the later request for 5 gives 5 in total, not 8.
  EXPECT_EQ(pool->CountInstances("Dust"), 3);
  ASSERT_TRUE(pool->AddTemplate("Fx/Dust", 5));  // a caller may still ask for more
  EXPECT_EQ(pool->CountInstances("Dust"), 5);
  SpawnPool* other = Pools().GetPool("Other");
  ASSERT_NE(other->Spawn("Fx/Dust"), nullptr);  // first spawn of an unregistered path
  // The spawned instance counts towards the three, so two are left waiting.
  EXPECT_EQ(other->CountInstances("Dust"), 3);

  std::string logged;
  log::SetCapture(&logged);
  // A negative preload makes the whole template fail to load; it is not treated as 0.
  EXPECT_EQ(pool->Spawn("Fx/BadDust"), nullptr);
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("poolPreload"), std::string::npos) << logged;
}

/*
 * Checks random ranges, a two-key dictionary, delays, screen classification, a cached transform
 * and objects that outlive scene loads. DelayAction, ThisPlatform and GlobalData are called
 * without being handed an engine, so their tests construct an Engine first and keep it in scope
 * for the calls. State such as the screen size and the GlobalData registry goes with that engine.
 * Two tests prove this by ending one engine in an inner block before building the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/resources/ResourceStore.h"
#include "platform/util/CachedComponent.h"
#include "platform/util/DelayAction.h"
#include "platform/util/GlobalData.h"
#include "platform/util/MultiKeyDictionary.h"
#include "platform/util/ThisPlatform.h"
#include "TempDir.h"
#include "TestEngine.h"

using namespace ink;

TEST(Random, IntRangeExcludesTheTopFloatRangeIncludesBoth) {
  Engine e(test::TestConfig(99));
  std::set<int> seen;
  // With four possible results, 2000 draws leave practically no chance that one is missed, so the
  // exact set comparison below is stable.
  for (int i = 0; i < 2000; ++i) {
    int v = e.random().Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  // An empty range (5 to 5) and a reversed one (5 to 2) both give back the first argument instead
  // of failing.
  EXPECT_EQ(e.random().Range(5, 5), 5);
  EXPECT_EQ(e.random().Range(5, 2), 5);
  // Both trackers start on the wrong side of the range, so the first draw replaces each of them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 5000; ++i) {
    float v = e.random().Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // The lowest 0.1 of a range 4 wide is about 2.5% of the draws, some 125 of 5000, so both edges
  // are sure to be approached in practice.
  EXPECT_LT(lo, -1.4f);
  EXPECT_GT(hi, 2.4f);
  // Both ends are reachable: the extreme raw draws map to exactly 0 and 1.
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(~uint64_t{0}), 1.0f);
  // Same seed, same numbers.
  Random a(42), b(42);
  // The two generators are advanced in step; one extra draw on either side would shift its
  // sequence and break the match.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Util, MultiKeyDictionaryNeedsBothKeys) {
  MultiKeyDictionary<int, std::string, float> d;
  EXPECT_FALSE(d.ContainsKey(1, "a"));
  d[1]["a"] = 2.5f;
  auto& inner = d[2];  // indexing with the first key makes the inner map
  EXPECT_TRUE(inner.empty());
  EXPECT_TRUE(d.ContainsKey(2));
  // The first key exists with an empty inner map here, so a lookup by pair must look inside that
  // map and not stop at the first key.
  EXPECT_FALSE(d.ContainsKey(2, "a"));
  EXPECT_TRUE(d.ContainsKey(1, "a"));
  EXPECT_FALSE(d.ContainsKey(1, "b"));
  ASSERT_NE(d.TryGet(1, "a"), nullptr);
  EXPECT_EQ(*d.TryGet(1, "a"), 2.5f);
  EXPECT_EQ(d.TryGet(3, "a"), nullptr);
  EXPECT_FALSE(d.ContainsKey(3));  // TryGet never inserts
  // "a" was the last entry under key 1, so removing it must drop the first key too and leave no
  // empty inner map behind.
  EXPECT_TRUE(d.Remove(1, "a"));
  EXPECT_FALSE(d.ContainsKey(1));
}

TEST(Util, DelayActionDrawsOnEveryRead) {
  Engine e(test::TestConfig(7));
  DelayAction d{2, 5};
  std::set<int> seen;
  // The upper bound is exclusive, so {2, 5} can give 2, 3 or 4; seeing three different values
  // shows that the delay is not drawn once and kept.
  for (int i = 0; i < 300; ++i) {
    int v = d.delay();
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 3u);
  // Equal bounds give a fixed delay, matching how Range treats an empty range.
  EXPECT_EQ((DelayAction{4, 4}).delay(), 4);
}

// One screen size in pixels with the two answers expected for it.
struct PlatformCase {
  int w, h;
  bool iphoneX, tablet;
};
class ThisPlatformShapes : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(ThisPlatformShapes, Classify) {
  auto c = GetParam();
  Engine e(test::TestConfig());
  // The size is set after the engine is built because a new engine starts from the default size.
  ThisPlatform::SetScreenSize(c.w, c.h);
  EXPECT_EQ(ThisPlatform::IsIphoneX(), c.iphoneX) << c.w << "x" << c.h;
  EXPECT_EQ(ThisPlatform::IsTablet(), c.tablet) << c.w << "x" << c.h;
}

// The cases pin both limits. The first flag needs width / height of at least 2.1, so 2100x1000
// passes and 2099x1000 does not. The second needs height / width to be 0.750 after rounding to
// three decimals.
INSTANTIATE_TEST_SUITE_P(
    Screens, ThisPlatformShapes,
    ::testing::Values(PlatformCase{1280, 720, false, false},   // 16:9
                      PlatformCase{2436, 1125, true, false},   // 2.165
                      PlatformCase{2100, 1000, true, false},   // exactly 2.1
                      PlatformCase{2099, 1000, false, false},  // just below
                      PlatformCase{2000, 1000, false, false},  // between 1.8 and 2.1
                      PlatformCase{1800, 1000, false, false},  // 1.8
                      PlatformCase{1024, 768, false, true},    // 4:3
                      PlatformCase{2000, 1499, false, true},   // 0.7495 rounds to 0.750 (halves to even)
                      PlatformCase{2000, 1501, false, true},   // 0.7505 rounds to 0.750 (halves to even)
                      PlatformCase{2000, 1502, false, false},  // 0.751
                      PlatformCase{2000, 1498, false, false}));  // 0.749

TEST(Util, ScreenSizeDefaultsAndBelongsToItsEngine) {
  {
    Engine e(test::TestConfig());
    EXPECT_EQ(ThisPlatform::screenSize().width, 1280);
    EXPECT_EQ(ThisPlatform::screenSize().height, 720);
    // 768 / 1024 is 0.75, a tablet, while the default 720 / 1280 is 0.5625. A size that leaked
    // into the next engine would therefore show up in the last check.
    ThisPlatform::SetScreenSize(1024, 768);
    EXPECT_TRUE(ThisPlatform::IsTablet());
  }
  Engine e(test::TestConfig());
  EXPECT_FALSE(ThisPlatform::IsTablet());
}

namespace {
struct Spot : CachedComponent {};
}  // namespace

TEST(Util, CachedComponentKeepsItsNode) {
  Engine e(test::TestConfig());
  GameObject* go = e.CreateObject("n");
  auto* s = go->AddComponent<Spot>();
  EXPECT_EQ(s->transform(), go->transform());
  EXPECT_EQ(s->transform(), s->transform());
}

TEST(GlobalData, SurvivesSceneLoadsOncePerName) {
  Engine e(test::TestConfig());
  // The scene's callback adds nothing, so what is found after the load must have survived it.
  e.RegisterScene(2, "Menu", [](Engine&, Scene&) {});
  GameObject* audio = e.CreateObject("AudioRoot");
  audio->AddComponent<GlobalData>();
  // Adding the component is enough to move the object to the persistent scene and register it; no
  // frame has run yet.
  EXPECT_EQ(audio->scene(), e.persistentScene());
  EXPECT_EQ(GlobalData::Find("AudioRoot"), audio);

  // A second object of the same name replaces the older one.
  GameObject* audio2 = e.CreateObject("AudioRoot");
  audio2->AddComponent<GlobalData>();
  EXPECT_TRUE(audio->destroyed());
  EXPECT_EQ(GlobalData::Find("AudioRoot"), audio2);

  // For "!EventSystem" the first one stays and the newcomer goes.
  GameObject* ev = e.CreateObject(GlobalData::kEventSystem);
  ev->AddComponent<GlobalData>();
  GameObject* ev2 = e.CreateObject(GlobalData::kEventSystem);
  ev2->AddComponent<GlobalData>();
  EXPECT_TRUE(ev2->destroyed());
  EXPECT_FALSE(ev->destroyed());
  EXPECT_EQ(GlobalData::Find(GlobalData::kEventSystem), ev);

  // The load and one full step must leave both registered objects in place, reachable by name
  // through the engine as well.
  e.LoadSceneNow(2);
  e.Step();
  EXPECT_EQ(e.Find("AudioRoot"), audio2);
  EXPECT_EQ(e.Find(GlobalData::kEventSystem), ev);

  // A registered object that is destroyed leaves the registry, so a later one
  // of that name never touches the freed object.
  e.DestroyImmediate(audio2);
  EXPECT_EQ(GlobalData::Find("AudioRoot"), nullptr);
  GameObject* audio3 = e.CreateObject("AudioRoot");
  audio3->AddComponent<GlobalData>();
  // The registry entry was empty, so the newcomer simply registers and there is no older object to
  // replace.
  EXPECT_FALSE(audio3->destroyed());
  EXPECT_EQ(GlobalData::Find("AudioRoot"), audio3);
}

// GlobalData registers under the object's name, so a template must name its object before it
// attaches components; otherwise the lookup of "AudioRoot" would miss it.
TEST(GlobalData, RegistryBelongsToItsEngineAndTemplatesGetTheirNameFirst) {
  test::TempDir dir;
  dir.Write("Global/Audio.json", R"({"name": "AudioRoot", "components": [{"type": "GlobalData"}]})");
  {
    Engine e(test::TestConfig());
    e.CreateObject("Keeper")->AddComponent<GlobalData>();
    EXPECT_NE(GlobalData::Find("Keeper"), nullptr);
  }
  EngineConfig cfg = test::TestConfig();
  cfg.contentDir = dir.path();
  Engine e(cfg);
  EXPECT_EQ(GlobalData::Find("Keeper"), nullptr);
  AssetErrors errors;
  GameObject* a = Resources().Instantiate(e, "Global/Audio", nullptr, errors);
  ASSERT_NE(a, nullptr) << errors.Join();
  EXPECT_EQ(GlobalData::Find("AudioRoot"), a);
  // A second copy of the template follows the same replacement rule as objects built in code.
  GameObject* b = Resources().Instantiate(e, "Global/Audio", nullptr, errors);
  EXPECT_TRUE(a->destroyed());
  EXPECT_EQ(GlobalData::Find("AudioRoot"), b);
}

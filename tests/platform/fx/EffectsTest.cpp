#include <gtest/gtest.h>

#include "platform/TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/fx/AuraFx.h"
#include "platform/fx/BeamFx.h"
#include "platform/fx/Effect.h"
#include "platform/fx/HitSparkFx.h"
#include "platform/fx/KiBlastFx.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ResourceStore.h"
#include "platform/fx/BoundsCanvas.h"

using namespace ink;

namespace {

struct FxFixture : ::testing::Test {
  Engine engine{test::TestConfig()};
  ResourceStore store{INKSTRIKE_CONTENT_DIR};

  GameObject* Spawn(const std::string& path) {
    AssetErrors errors;
    GameObject* go = store.Instantiate(engine, path, nullptr, errors);
    EXPECT_NE(go, nullptr) << errors.Join();
    return go;
  }
  // Draws one effect alone, in world units.
  template <class T> test::BoundsCanvas DrawOf(T* fx) {
    test::BoundsCanvas c;
    c.Reset();
    fx->Draw(c);
    return c;
  }
};

}  // namespace

TEST_F(FxFixture, EveryEffectTemplateBuildsAndDrawsWhileItLives) {
  auto paths = store.List("Effects");
  ASSERT_GE(paths.size(), 15u);
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    GameObject* go = Spawn(path);
    ASSERT_NE(go, nullptr);
    auto* fx = go->GetComponent<fx::Effect>();
    ASSERT_NE(fx, nullptr) << "an effect template carries an effect on its root";
    EXPECT_EQ(fx->pass, gfx::DrawPass::World);
    int frames = fx->lifetime > 0 ? static_cast<int>(fx->lifetime * 60) - 1 : 90;
    for (int f = 0; f < frames; f += 7) {
      engine.RunFrames(std::min(7, frames - f));
      if (go->destroyed()) break;
      test::BoundsCanvas c = DrawOf(fx);
      EXPECT_TRUE(c.drewAnything()) << "frame " << f;
      EXPECT_LT(c.max.x - c.min.x, 1000.0f);  // sized for 48-unit fighters, not for pixels or metres
    }
    engine.Destroy(go);
    engine.Step();
  }
}

TEST_F(FxFixture, SelfEndingEffectsRetireAfterTheirLifetimeAndEndlessOnesStay) {
  GameObject* spark = Spawn("Effects/HitSpark");
  GameObject* aura = Spawn("Effects/Aura");
  float life = spark->GetComponent<fx::Effect>()->lifetime;
  ASSERT_GT(life, 0);
  engine.RunFrames(static_cast<int64_t>(life * 60) - 2);
  EXPECT_NE(engine.Find("HitSpark"), nullptr);
  engine.RunFrames(4);
  EXPECT_EQ(engine.Find("HitSpark"), nullptr);
  engine.RunFrames(600);
  EXPECT_EQ(engine.Find("Aura"), aura);
}

TEST_F(FxFixture, RetiringGoesThroughThePoolHookWhenOneIsSet) {
  std::vector<GameObject*> despawned;
  engine.Service<fx::EffectRetirer>().despawn = [&](GameObject* go) {
    despawned.push_back(go);
    go->SetActive(false);
    return true;
  };
  GameObject* dust = Spawn("Effects/LandingDust");
  engine.RunFrames(60);
  ASSERT_EQ(despawned.size(), 1u);
  EXPECT_EQ(despawned[0], dust);
  EXPECT_FALSE(dust->destroyed());
  // Respawned from the pool, it plays again from the start and retires again.
  dust->SetActive(true);
  EXPECT_EQ(dust->GetComponent<fx::Effect>()->age(), 0.0f);
  engine.RunFrames(60);
  EXPECT_EQ(despawned.size(), 2u);
}

TEST_F(FxFixture, PooledEffectsGoBackToTheirPoolAndPlayAgainWhenRespawned) {
  SpawnPool* pool = Pools().GetPool("InGameEffect");
  ASSERT_TRUE(pool->AddTemplate("Effects/HitSpark", 1));
  GameObject* spark = pool->Spawn("Effects/HitSpark", Vector3{10, 20, 0}, 0);
  ASSERT_NE(spark, nullptr);
  engine.RunFrames(30);
  EXPECT_FALSE(spark->destroyed());
  EXPECT_FALSE(pool->IsSpawned(spark));
  EXPECT_EQ(pool->CountSpawned("Effects/HitSpark"), 0);
  GameObject* again = pool->Spawn("Effects/HitSpark", Vector3{0, 0, 0}, 0);
  EXPECT_EQ(again, spark);  // reused, not rebuilt
  auto* fx = again->GetComponent<fx::HitSparkFx>();
  EXPECT_EQ(fx->age(), 0.0f);
  EXPECT_TRUE(DrawOf(fx).opaqueWhite);  // its flash frame again
  engine.RunFrames(30);
  EXPECT_EQ(pool->CountSpawned("Effects/HitSpark"), 0);
  EXPECT_EQ(pool->CountInstances("Effects/HitSpark"), 1);
}

TEST_F(FxFixture, HitSparkFlashesWhiteOnlyInItsFirstFrame) {
  GameObject* go = Spawn("Effects/HitSpark");
  auto* fx = go->GetComponent<fx::HitSparkFx>();
  EXPECT_TRUE(DrawOf(fx).opaqueWhite);
  engine.Step();
  test::BoundsCanvas later = DrawOf(fx);
  EXPECT_TRUE(later.drewAnything());
  EXPECT_FALSE(later.opaqueWhite);
}

TEST_F(FxFixture, BeamLengthIsSetPerFrameAndFollowsTheObject) {
  GameObject* go = Spawn("Effects/Beam");
  auto* beam = go->GetComponent<fx::BeamFx>();
  const float reach = beam->headRadius * 2.5f;
  for (float len : {40.0f, 150.0f, 420.0f}) {
    beam->SetLength(len);
    test::BoundsCanvas c = DrawOf(beam);
    EXPECT_GT(c.max.x, len);
    EXPECT_LT(c.max.x, len + reach);
    EXPECT_GT(c.min.x, -beam->capRadius * 1.5f);  // nothing behind the hands
  }
  // Fired to the left: the object's mirrored scale turns the whole beam round.
  go->transform()->SetPosition({100, 50, 0});
  go->transform()->SetLocalScale({-1, 1, 1});
  beam->SetLength(200);
  test::BoundsCanvas left = DrawOf(beam);
  EXPECT_LT(left.min.x, 100 - 200);
  EXPECT_LT(left.max.x, 100 + beam->capRadius * 1.5f);
  // The head can follow a node instead.
  GameObject* head = engine.CreateObject("head");
  head->transform()->SetPosition({100, 50 + 80, 0});
  go->transform()->SetLocalScale({1, 1, 1});
  go->transform()->SetRotation(90);
  beam->endPoint = head->transform();
  EXPECT_NEAR(beam->CurrentLength(), 80, 1e-3f);
  test::BoundsCanvas up = DrawOf(beam);
  EXPECT_GT(up.max.y, 130);
  EXPECT_LT(up.max.y, 130 + reach);
}

TEST_F(FxFixture, TintCarriesTheHeroColourIntoTheGlow) {
  GameObject* go = Spawn("Effects/Aura");
  auto* aura = go->GetComponent<fx::AuraFx>();
  fx::TintAll(go, Color::FromHex(0xFF3B3B));
  test::BoundsCanvas red = DrawOf(aura);
  EXPECT_GT(red.r, red.b * 1.5);
  fx::TintAll(go, Color::FromHex(0x2BE0C8));
  test::BoundsCanvas teal = DrawOf(aura);
  EXPECT_GT(teal.g, teal.r * 1.5);
  EXPECT_GT(teal.b, teal.r * 1.5);
}

TEST_F(FxFixture, KiBlastTrailStaysWhereTheBallHasBeen) {
  GameObject* go = Spawn("Effects/KiBlast");
  auto* blast = go->GetComponent<fx::KiBlastFx>();
  for (int i = 0; i < 20; ++i) {
    go->transform()->Translate({8, 0, 0});
    engine.Step();
  }
  EXPECT_EQ(blast->trailCount(), blast->trail);
  test::BoundsCanvas c = DrawOf(blast);
  float headX = go->transform()->position().x;
  EXPECT_LT(c.min.x, headX - 8 * static_cast<float>(blast->trail - 2));  // the trail reaches back along the path
  EXPECT_LT(c.max.x, headX + blast->radius * 3);
  // Re-placed far away (taken from a pool), it does not smear a trail across the arena.
  go->transform()->SetPosition({-2000, 0, 0});
  engine.Step();
  EXPECT_EQ(blast->trailCount(), 1);
}

// A blow's first-frame flash is the size of the contact: a fist or a shoulder,
// never a disc that covers the fighters (about 30 units tall).
TEST_F(FxFixture, FlashesAreSizedToTheContact) {
  for (const char* path : {"Effects/HitSpark", "Effects/HitSparkHeavy", "Effects/UltraImpact"}) {
    SCOPED_TRACE(path);
    GameObject* go = Spawn(path);
    auto* fx = go->GetComponent<fx::HitSparkFx>();
    ASSERT_NE(fx, nullptr);
    test::BoundsCanvas flash = DrawOf(fx);
    EXPECT_TRUE(flash.opaqueWhite) << "it still flashes";
    EXPECT_LE(flash.whiteSpan(), 15.0f);
    EXPECT_LE(flash.max.x - flash.min.x, 60.0f) << "its rays reach a body's width, no more";
    engine.Destroy(go);
    engine.Step();
  }
}

// Auras, pillars, ground rings and bursts stand up whatever way their object
// is turned: turned to face left, they mirror; they never point into the floor.
TEST_F(FxFixture, UprightEffectsNeverTurnOver) {
  for (const char* path : {"Effects/Aura", "Effects/SuperAura", "Effects/GroundCharge", "Effects/TransformBurst"}) {
    SCOPED_TRACE(path);
    GameObject* go = Spawn(path);
    auto* fx = go->GetComponent<fx::Effect>();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->upright);
    go->transform()->SetPosition({50, 20, 0});
    test::BoundsCanvas straight = DrawOf(fx);
    for (float rot : {180.0f, 90.0f, -135.0f}) {
      go->transform()->SetRotation(rot);
      test::BoundsCanvas turned = DrawOf(fx);
      EXPECT_NEAR(turned.min.y, straight.min.y, 2.0f) << rot;
      EXPECT_NEAR(turned.max.y, straight.max.y, 2.0f) << rot;
    }
    engine.Destroy(go);
    engine.Step();
  }
  // A beam is not upright: turned round, it points the other way.
  GameObject* beam = Spawn("Effects/Beam");
  auto* b = beam->GetComponent<fx::BeamFx>();
  b->SetLength(100);
  beam->transform()->SetRotation(180);
  EXPECT_LT(DrawOf(b).min.x, -90);
}

// The accent (a fighter's rank colour) colours part of the sparks; a pooled
// effect spawned again starts in its authored colours, not its last owner's.
TEST_F(FxFixture, AccentColoursTheDetailsAndRespawnsForgetTheLastTint) {
  GameObject* go = Spawn("Effects/HitSpark");
  auto* fx = go->GetComponent<fx::HitSparkFx>();
  engine.Step();  // past the flash
  fx::TintAll(go, Color::FromHex(0x2040FF));
  const test::BoundsCanvas plain = DrawOf(fx);
  fx::AccentAll(go, Color::FromHex(0xFF2020));
  const test::BoundsCanvas accented = DrawOf(fx);
  auto redness = [](const test::BoundsCanvas& c) { return c.r / (c.g + c.b + 1e-6); };
  EXPECT_GT(redness(accented), redness(plain) * 1.05);

  SpawnPool* pool = Pools().GetPool("InGameEffect");
  ASSERT_TRUE(pool->AddTemplate("Effects/Aura", 1));
  GameObject* aura = pool->Spawn("Effects/Aura", Vector3{}, 0);
  const Color authored = aura->GetComponent<fx::Effect>()->color;
  fx::TintAll(aura, Color::FromHex(0x20FF20));
  fx::AccentAll(aura, Color::FromHex(0xFF2020));
  pool->Despawn(aura);
  GameObject* again = pool->Spawn("Effects/Aura", Vector3{}, 0);
  ASSERT_EQ(again, aura);
  EXPECT_EQ(again->GetComponent<fx::Effect>()->color, authored);
  EXPECT_EQ(again->GetComponent<fx::Effect>()->accent.a, 0.0f);
}

// A part of a template (a child effect) that runs out of life stops drawing
// but stays, so its pooled template comes back whole.
TEST_F(FxFixture, ChildEffectsOutliveTheirLifetimeInsideTheirTemplate) {
  SpawnPool* pool = Pools().GetPool("InGameEffect");
  ASSERT_TRUE(pool->AddTemplate("Effects/UltraImpact", 1));
  GameObject* go = pool->Spawn("Effects/UltraImpact", Vector3{}, 0);
  ASSERT_NE(go, nullptr);
  ASSERT_NE(go->transform()->Find("Shock"), nullptr);
  engine.RunFrames(60);
  EXPECT_FALSE(pool->IsSpawned(go)) << "the template retired";
  GameObject* again = pool->Spawn("Effects/UltraImpact", Vector3{}, 0);
  ASSERT_EQ(again, go);
  Transform* shock = again->transform()->Find("Shock");
  ASSERT_NE(shock, nullptr) << "the shock wave came back with it";
  EXPECT_TRUE(DrawOf(shock->gameObject()->GetComponent<fx::Effect>()).drewAnything());
}

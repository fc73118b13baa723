// Physics queries and skeleton updates, per call; input script parsing.
#include <benchmark/benchmark.h>

#include <array>

#include "BenchAlloc.h"
#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonLibrary.h"

using namespace ink;
using namespace ink::physics;

namespace {
// About what a busy fight holds: ground and walls, two fighters with body and
// hit boxes, and a dozen projectiles.
struct PhysicsScene {
  Engine engine;
  PhysicsWorld* world = nullptr;
  // Builds 19 colliders: three boxes for ground and walls, two boxes for each fighter and twelve
  // circles. Each benchmark makes its own scene, so no query sees what another one left.
  PhysicsScene() {
    world = &PhysicsWorld::Of(engine);
    auto box = [&](Vector2 p, Vector2 size, float rot, int layer) {
      GameObject* go = engine.CreateObject("b");
      go->SetLayer(layer);
      go->transform()->SetLocalPosition({p.x, p.y, 0});
      go->transform()->SetLocalRotation(rot);
      go->AddComponent<BoxCollider2D>()->size = size;
    };
    box({0, -1}, {40, 2}, 0, 0);
    box({-20, 5}, {1, 20}, 0, 0);
    box({20, 5}, {1, 20}, 0, 0);
    for (int f = 0; f < 2; ++f) {
      float x = f ? 3.0f : -3.0f;
      // Bodies go on layers 8 and 9, hit boxes on 10 and 11, so that a query can pick one side by
      // its layer mask. The hit box sits 0.8 towards the other fighter: at x = -2.2 for the first
      // and x = 2.2 for the second.
      box({x, 1}, {0.8f, 2}, 0, 8 + f);
      box({x + (f ? -0.8f : 0.8f), 1.2f}, {0.9f, 0.5f}, f ? 10.0f : -10.0f, 10 + f);
    }
    for (int i = 0; i < 12; ++i) {
      GameObject* go = engine.CreateObject("p");
      go->SetLayer(12);
      // A row from x = -6 to x = 5, one unit apart, at heights cycling through 1.5, 1.6 and 1.7.
      go->transform()->SetLocalPosition({-6.0f + static_cast<float>(i), 1.5f + 0.1f * static_cast<float>(i % 3), 0});
      go->AddComponent<CircleCollider2D>()->radius = 0.3f;
    }
    // Runs one frame over the new objects before a query is timed.
    engine.Step();
  }
};
}  // namespace

static void BM_PhysicsRaycast(benchmark::State& state) {
  PhysicsScene s;
  bench::AllocCounter allocs;
  // Starts between the left wall and the first fighter and runs along the whole scene with no
  // layer filtered out.
  for (auto _ : state) benchmark::DoNotOptimize(s.world->Raycast({-10, 1}, {1, 0}, 30, kAllLayers));
  state.counters["allocs/call"] = allocs.PerIteration(state.iterations());
  state.counters["colliders"] = static_cast<double>(s.world->colliderCount());
}
BENCHMARK(BM_PhysicsRaycast);

static void BM_PhysicsBoxCast(benchmark::State& state) {
  PhysicsScene s;
  bench::AllocCounter allocs;
  // Starts on the first fighter's own body with a box of the same size. The mask holds only the
  // other body (9) and the ground and walls (0); with layer 8 in it, the cast would begin inside
  // its own collider.
  for (auto _ : state) benchmark::DoNotOptimize(s.world->BoxCast({-3, 1}, {0.8f, 2}, 0, {1, 0}, 8, LayerBit(9) | LayerBit(0)));
  state.counters["allocs/call"] = allocs.PerIteration(state.iterations());
}
BENCHMARK(BM_PhysicsBoxCast);

static void BM_PhysicsOverlapBoxAll(benchmark::State& state) {
  PhysicsScene s;
  std::array<Collider2D*, 32> out{};
  bench::AllocCounter allocs;
  // The results go into a fixed array outside the loop. Its 32 slots are more than the scene's 19
  // colliders, so a full result fits.
  for (auto _ : state) benchmark::DoNotOptimize(s.world->OverlapBoxAll({0, 1.5f}, {8, 3}, 15, kAllLayers, out));
  state.counters["allocs/call"] = allocs.PerIteration(state.iterations());
}
BENCHMARK(BM_PhysicsOverlapBoxAll);

static void BM_PhysicsCircleCast(benchmark::State& state) {
  PhysicsScene s;
  bench::AllocCounter allocs;
  // Sweeps past the row of projectiles, but the mask admits only the two bodies, so this measures
  // a cast that has to pass over most of the scene by layer.
  for (auto _ : state) benchmark::DoNotOptimize(s.world->CircleCast({-8, 1.5f}, 0.3f, {1, 0}, 20, LayerBit(8) | LayerBit(9)));
  state.counters["allocs/call"] = allocs.PerIteration(state.iterations());
}
BENCHMARK(BM_PhysicsCircleCast);

namespace {
// Built on first use and kept until exit, as the benchmark library may call a function several
// times while it settles on an iteration count.
skel::SkeletonLibrary& Lib() {
  static skel::SkeletonLibrary lib(INKSTRIKE_CONTENT_DIR);
  return lib;
}
}  // namespace

// One fighter's skeleton per frame: animation state advanced and applied, bone
// frames and the dynamic chains (hair, cloth) updated.
static void BM_SkeletonUpdate(benchmark::State& state) {
  auto data = Lib().Skeleton("fighter");
  auto skin = Lib().Skin("hero_brask_2");
  if (!data || !skin) {
    state.SkipWithError("fighter skeleton or skin missing");
    return;
  }
  skel::Skeleton sk(data);
  sk.SetSkin(skin);
  skel::AnimationState anim(data);
  anim.SetAnimation(0, "Atk_Combo_2", true);
  bench::AllocCounter allocs;
  for (auto _ : state) {
    // The fixed 1/60 s step makes the simulated time depend on the iteration count alone, not on
    // how fast the machine is.
    anim.Update(1.0f / 60);
    anim.Apply(sk);
    sk.UpdateFrames();
    sk.UpdateDynamics(1.0f / 60, {0.01f, 0});
  }
  state.counters["allocs/call"] = allocs.PerIteration(state.iterations());
  state.counters["bones"] = static_cast<double>(sk.frames().size());
}
BENCHMARK(BM_SkeletonUpdate);

// Parsing an input script of about 1 MB whose lines run backwards in time:
// holds and releases of every button (arg 0), or stick moves (arg 1).
static void BM_InputScriptParse1MB(benchmark::State& state) {
  std::string text;
  const char* buttons[] = {"ATK", "KI", "BEAM", "ULTRA", "TELEPORT", "BLOCK", "CHARGE"};
  // The first two lines for arg 0 are "200000 release ULTRA" and "199999 hold BEAM". A button
  // comes round every 7 frames, and as 7 is odd its lines alternate between hold and release.
  // Lines are at least 15 characters long, so 1 MB is reached within 70,000 of them and f stays
  // far above zero.
  for (int64_t f = 200000; text.size() < (1u << 20); --f) {
    if (state.range(0) == 0) text += std::to_string(f) + (f % 2 ? " hold " : " release ") + buttons[f % 7] + "\n";
    else text += std::to_string(f) + " axis Horizontal " + (f % 2 ? "0.5" : "-1") + "\n";
  }
  std::string error;
  for (auto _ : state) {
    input::InputScript script;
    if (!script.Parse(text, "bench", error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(script.lastFrame());
  }
  // Lets the report show bytes per second, so the two line formats compare even though their line
  // lengths differ.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_InputScriptParse1MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

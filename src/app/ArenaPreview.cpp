/*
 * Builds a still scene in the engine and writes it as a PNG of 1280 by 720. RunArenaPreview either
 * passes the key "effects" on to PreviewEffects, which sets the templates out in a grid, or
 * instantiates one arena and places fighters and effects in it. Both paths gather load errors in a
 * list and return 1 before the engine runs if it holds something. The engine then runs at least
 * one frame, and Save draws the result through the camera, which therefore has to be placed first.
 */
#include "app/ArenaPreview.h"

#include <iostream>

#include "platform/core/Engine.h"
#include "platform/fx/BeamFx.h"
#include "platform/fx/Effect.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sdl/SdlWindow.h"

namespace ink::app {
namespace {

// A stand-in fighter: dark ink strokes with a coloured rim, 48 units tall, so
// the preview shows whether fighters read against the scenery.
class StandInFighter : public gfx::Drawable {
 public:
  Color rim = Color::FromHex(0x3FA9FF);
  // Scale on x: 1 draws the pose as listed, with the fist towards positive x, and -1 mirrors it.
  float facing = 1;
  void Draw(gfx::Canvas& c) override {
    c.PushTransform(transform()->LocalToWorld());
    // Pushed after the world transform, so the mirroring turns the figure about its own origin and
    // leaves its position alone.
    c.PushTransform(Affine2D{facing, 0, 0, 1, 0, 0});
    const Color ink = Color::FromHex(0x15151D);
    auto limb = [&](Vector2 a, Vector2 b, float w0, float w1) {
      // The rim stroke is 2 wider and goes down first; the ink stroke over it leaves only the
      // edges coloured.
      c.TaperedLine(a, b, w0 + 2, w1 + 2, rim, rim);
      c.TaperedLine(a, b, w0, w1, ink, ink);
    };
    limb({0, 22}, {1, 36}, 7, 6);           // torso
    limb({0, 22}, {-6, 11}, 5, 4);          // back thigh
    limb({-6, 11}, {-9, 0}, 4, 3);
    limb({0, 22}, {7, 12}, 5, 4);           // front thigh
    limb({7, 12}, {9, 0}, 4, 3);
    limb({1, 34}, {-5, 27}, 4, 3);          // back arm
    limb({-5, 27}, {-2, 21}, 3, 3);
    limb({1, 34}, {9, 31}, 4, 3);           // front arm, fist forward
    limb({9, 31}, {16, 33}, 3, 3);
    c.FillCircle({2, 42}, 6.5f, rim);
    c.FillCircle({2, 42}, 5.5f, ink);
    // One pop for each push above, so the next drawable finds the canvas transform as it was.
    c.PopTransform();
    c.PopTransform();
  }
};

// Returns null when the template cannot be instantiated, so callers test the result before using
// it.
GameObject* Spawn(Engine& e, ResourceStore& store, const std::string& path, Vector3 at, AssetErrors& errors) {
  GameObject* go = store.Instantiate(e, path, nullptr, errors);
  if (go) go->transform()->SetPosition(at);
  return go;
}

}  // namespace

int Save(gfx::RenderSystem& render, const std::string& pngPath);

// Every effect template in a grid on a plain background ("--preview-arena effects FILE").
int PreviewEffects(Engine& engine, ResourceStore& store, int frames, gfx::RenderSystem& render) {
  AssetErrors errors;
  auto paths = store.List("Effects");
  const int cols = 6;
  for (size_t i = 0; i < paths.size(); ++i) {
    // Six columns 100 apart, with rows going down by 110: i = 7 is column 1, row 1, which gives x
    // = -150, y = 40.
    float x = -250 + 100 * static_cast<float>(i % cols), y = 150 - 110 * static_cast<float>(i / cols);
    GameObject* go = store.Instantiate(engine, paths[i], nullptr, errors);
    // A template that fails leaves its cell empty and the loop goes on, so one run can report
    // several broken ones.
    if (!go) continue;
    go->transform()->SetPosition({x, y, 0});
    if (auto* fx = go->GetComponent<fx::Effect>()) fx->lifetime = 0;  // hold still for the picture
    if (auto* b = go->GetComponent<fx::BeamFx>()) b->SetLength(b->angle != 0 ? 80 : 70);
    // Effects whose path contains one of these words get a fighter at the same spot, to be judged
    // against a body.
    if (paths[i].find("Aura") != std::string::npos || paths[i].find("Ground") != std::string::npos ||
        paths[i].find("Burst") != std::string::npos) {
      GameObject* f = engine.CreateObject("stand-in");
      f->transform()->SetPosition({x, y, 0});
      f->AddComponent<StandInFighter>();
    }
  }
  if (!errors.empty()) {
    std::cerr << "inkstrike: effects are broken:\n" << errors.Join() << "\n";
    return 1;
  }
  render.camera().position = {0, 60};
  render.camera().orthographicSize = 190;
  render.camera().background = Color::FromHex(0x6A6F86);
  // Zero or a negative count still runs one frame.
  engine.RunFrames(std::max(frames, 1));
  return 0;
}

int RunArenaPreview(Engine& engine, const std::string& arenaKey, const std::string& pngPath, int frames) {
  ResourceStore store(engine.config().contentDir);
  AssetErrors errors;
  auto& render = engine.Service<gfx::RenderSystem>();
  if (arenaKey == "effects") {
    // A nonzero code returns before Save, so broken effects write no picture.
    if (int rc = PreviewEffects(engine, store, frames, render)) return rc;
    return Save(render, pngPath);
  }
  if (!store.Instantiate(engine, "Map/Scenery/" + arenaKey, nullptr, errors)) {
    std::cerr << "inkstrike: arena \"" << arenaKey << "\" cannot be previewed:\n" << errors.Join() << "\n";
    return 1;
  }
  auto fighter = [&](float x, float facing, Color rim) {
    GameObject* go = engine.CreateObject("stand-in");
    go->transform()->SetPosition({x, 0, 0});
    auto* f = go->AddComponent<StandInFighter>();
    f->facing = facing;
    f->rim = rim;
  };
  fighter(-70, 1, Color::FromHex(0x3FA9FF));
  fighter(80, -1, Color::FromHex(0xFF6A2B));
  // One of each kind of effect the fights show most.
  Spawn(engine, store, "Effects/Aura", {-70, 0, 0}, errors);
  Spawn(engine, store, "Effects/GroundCharge", {-70, 0, 0}, errors);
  // The left fighter's fist ends at x = -70 + 16 = -54, y = 33, so the beam is placed just in
  // front of it.
  if (GameObject* beam = Spawn(engine, store, "Effects/Beam", {-52, 32, 0}, errors))
    if (auto* b = beam->GetComponent<fx::BeamFx>()) b->SetLength(95);
  Spawn(engine, store, "Effects/KiBlast", {30, 110, 0}, errors);
  Spawn(engine, store, "Effects/EnergySphere", {150, 150, 0}, errors);
  if (GameObject* s = Spawn(engine, store, "Effects/Smoke", {100, 0, 0}, errors))
    s->GetComponent<fx::Effect>()->lifetime = 0;  // keep it for the picture
  if (!errors.empty()) {
    std::cerr << "inkstrike: preview effects are broken:\n" << errors.Join() << "\n";
    return 1;
  }
  render.camera().position = {0, 95};
  render.camera().orthographicSize = 110;
  engine.RunFrames(std::max(frames, 1));
  // A hit spark in its flash frame, and one a little later.
  Spawn(engine, store, "Effects/HitSpark", {95, 34, 0}, errors);
  GameObject* later = Spawn(engine, store, "Effects/BlockSpark", {-20, 60, 0}, errors);
  // Updating this spark directly, instead of stepping the engine, ages it by five updates while
  // the hit spark and the rest of the scene stay as they are.
  for (int i = 0; i < 5 && later; ++i) later->GetComponent<fx::Effect>()->Update();

  return Save(render, pngPath);
}

int Save(gfx::RenderSystem& render, const std::string& pngPath) {
  std::string error;
  auto off = sdl::SdlOffscreen::Create(1280, 720, &error);
  if (!off) {
    std::cerr << "inkstrike: " << error << "\n";
    return 1;
  }
  off->BeginFrame();
  // The scene is drawn once, in the state the last frame and the late sparks left it.
  render.Render(off->canvas());
  if (!off->SavePng(pngPath, &error)) {
    std::cerr << "inkstrike: cannot write " << pngPath << ": " << error << "\n";
    return 1;
  }
  std::cout << "wrote " << pngPath << "\n";
  return 0;
}

}  // namespace ink::app

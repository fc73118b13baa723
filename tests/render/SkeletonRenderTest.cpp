// A fighter drawn through the world pass: dark ink body, rim light on its lit
// edge, and the same figure mirrored when it faces left. Offscreen: no display needed.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRenderer.h"

using namespace ink;
using namespace ink::skel;

namespace {

float Dist(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

struct Counts {
  int ink = 0, rim = 0, figureMinX = 100000, figureMaxX = -1;
};

Counts Render(float facing) {
  EngineConfig cfg;
  cfg.contentDir = INKSTRIKE_CONTENT_DIR;
  Engine engine(cfg);
  auto& rs = engine.Service<gfx::RenderSystem>();
  rs.camera().position = {0, 1.2f};
  rs.camera().orthographicSize = 1.6f;
  rs.camera().background = Color::FromHex(0x808890);
  GameObject* go = engine.CreateObject("fighter");
  go->transform()->SetLocalScale({facing, 1, 1});
  auto* anim = go->AddComponent<SkeletonAnimation>();
  anim->skinName = "hero_kestrel_0";
  go->AddComponent<SkeletonRenderer>();
  engine.Step();
  anim->Play("Atk_Combo_0");
  for (int i = 0; i < 6; ++i) engine.Step();  // the jab at its "Hit"

  std::string err;
  auto off = sdl::SdlOffscreen::Create(640, 360, &err);
  EXPECT_TRUE(off) << err;
  Counts c;
  if (!off) return c;
  off->BeginFrame();
  rs.Render(off->canvas());
  off->canvas().Flush();
  auto skin = SkeletonLibrary::Of(engine).Skin("hero_kestrel_0");
  Color bg = rs.camera().background;
  for (int y = 0; y < 360; y += 2)
    for (int x = 0; x < 640; x += 2) {
      Color p = off->PixelAt(x, y);
      if (Dist(p, skin->body) < 0.12f) ++c.ink;
      else if (Dist(p, skin->rim) < 0.25f) ++c.rim;
      if (Dist(p, bg) > 0.2f) c.figureMinX = std::min(c.figureMinX, x), c.figureMaxX = std::max(c.figureMaxX, x);
    }
  return c;
}

}  // namespace

TEST(SkeletonRender, InkBodyRimLightAndMirroring) {
  Counts right = Render(1), left = Render(-1);
  EXPECT_GT(right.ink, 400);
  EXPECT_GT(right.rim, 60);                 // the coloured rim shows
  EXPECT_LT(right.rim, right.ink);          // ... as an edge, not a fill
  EXPECT_NEAR(left.ink, right.ink, right.ink * 0.05);
  // Mirrored about the centre column (x = 320): the jab reaches the other way.
  EXPECT_NEAR(left.figureMinX, 638 - right.figureMaxX, 6);
  EXPECT_NEAR(left.figureMaxX, 638 - right.figureMinX, 6);
  EXPECT_GT(right.figureMaxX - 320, 320 - right.figureMinX);  // facing right: more of it in front
}

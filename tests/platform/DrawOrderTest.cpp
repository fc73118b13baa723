// The world pass order: sortingOrder, then depth (far first), then creation.
// The sort must give that order with ties and with a NaN depth among many drawables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/RenderSystem.h"

using namespace ink;

namespace {
std::vector<int>* g_drawn = nullptr;
struct Mark : gfx::Drawable {
  int id = 0;
  void Draw(gfx::Canvas&) override { g_drawn->push_back(id); }
};
}  // namespace

TEST(DrawOrder, SortingOrderThenDepthThenCreation) {
  EngineConfig cfg;
  cfg.seed = 1;
  Engine e(cfg);
  std::vector<int> drawn;
  g_drawn = &drawn;
  // id, sortingOrder, z. Many equal keys, so creation order decides most places.
  struct Case { int order; float z; };
  std::vector<Case> cases;
  for (int i = 0; i < 200; ++i) cases.push_back({i % 3, static_cast<float>((i * 7) % 4)});
  cases[50].z = std::numeric_limits<float>::quiet_NaN();  // sorts as depth 0
  for (size_t i = 0; i < cases.size(); ++i) {
    GameObject* go = e.CreateObject("d");
    go->transform()->SetLocalPosition({0, 0, cases[i].z});
    auto* m = go->AddComponent<Mark>();
    m->id = static_cast<int>(i);
    m->sortingOrder = cases[i].order;
  }
  e.Step();
  gfx::NullCanvas canvas;
  e.Service<gfx::RenderSystem>().Render(canvas);
  ASSERT_EQ(drawn.size(), cases.size());
  auto depth = [&](int id) { float z = cases[static_cast<size_t>(id)].z; return std::isnan(z) ? 0.0f : z; };
  for (size_t k = 1; k < drawn.size(); ++k) {
    int a = drawn[k - 1], b = drawn[k];
    const Case& sa = cases[static_cast<size_t>(a)];
    const Case& sb = cases[static_cast<size_t>(b)];
    bool inOrder = sa.order != sb.order ? sa.order < sb.order : depth(a) != depth(b) ? depth(a) > depth(b) : a < b;
    EXPECT_TRUE(inOrder) << "drawable " << a << " drawn before " << b;
  }
  g_drawn = nullptr;
}

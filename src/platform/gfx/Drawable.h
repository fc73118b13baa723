#pragma once
// A component that draws. Enabled drawables register with the RenderSystem;
// the world pass sorts them by sortingOrder (then z, then creation), the UI pass
// is drawn by UI canvases after the world.
#include "platform/core/Component.h"
#include "platform/gfx/Canvas.h"

namespace ink::gfx {

enum class DrawPass : uint8_t { World, UI };

class Drawable : public Component {
 public:
  int sortingOrder = 0;
  DrawPass pass = DrawPass::World;
  virtual void Draw(Canvas& canvas) = 0;
  // True when this world drawable paints every pixel of the view opaquely (a
  // sky): the render system then skips its background fill.
  virtual bool coversView() const { return false; }
  void OnEnable() override;
  void OnDisable() override;
  uint64_t drawSerial() const { return serial_; }

 private:
  uint64_t serial_ = 0;
};

}  // namespace ink::gfx

/*
 * Ties registration to the enabled state; the serial taken on first enable is kept, so re-enabling
 * doesn't change tie order.
 */
#include "platform/gfx/Drawable.h"

#include "platform/core/Engine.h"
#include "platform/gfx/RenderSystem.h"

namespace ink::gfx {

void Drawable::OnEnable() {
  auto& rs = engine().Service<RenderSystem>();
  if (!serial_) serial_ = rs.NextSerial();
  rs.Register(this);
}

void Drawable::OnDisable() { engine().Service<RenderSystem>().Unregister(this); }

}  // namespace ink::gfx

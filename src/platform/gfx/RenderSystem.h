#pragma once
// Collects drawables and draws a frame: clear, world pass through the camera,
// then the UI pass in 1280x720 reference units scaled into the letterbox.
#include <vector>

#include "platform/core/Math.h"
#include "platform/gfx/Canvas.h"

namespace ink::gfx {

class Drawable;

// Orthographic world camera: shows 2*orthographicSize world units vertically.
struct CameraState {
  Vector2 position{0, 0};
  float orthographicSize = 5.0f;
  float rotation = 0.0f;  // degrees, for shakes
  Color background = Color::FromHex(0x101018);
};

class RenderSystem {
 public:
  static constexpr float kRefWidth = 1280, kRefHeight = 720;

  void Register(Drawable* d);
  void Unregister(Drawable* d);
  CameraState& camera() { return camera_; }

  // World units -> reference-canvas units and back (for UI that follows fighters).
  Affine2D WorldToViewport(const Canvas& c) const;
  Affine2D UiToViewport(const Canvas& c) const;
  Vector2 WorldToUi(Vector2 world) const;
  Vector2 UiToWorld(Vector2 ui) const;

  void Render(Canvas& canvas);
  size_t drawableCount() const { return drawables_.size(); }
  uint64_t NextSerial() { return ++serial_; }

 private:
  std::vector<Drawable*> drawables_;
  std::vector<Drawable*> scratch_;
  CameraState camera_;
  uint64_t serial_ = 0;
};

}  // namespace ink::gfx

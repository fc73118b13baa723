#pragma once
// The world camera as a scene component. Its node's world position and rotation
// and its orthographic size become the RenderSystem's CameraState at the end of
// every frame, after all Update/LateUpdate movement (rig follow, shakes), so a
// camera rig in a scene drives what the world pass draws.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink::gfx {

class Camera : public Component {
 public:
  float orthographicSize = 70.0f;  // half the visible height, world units
  Color backgroundColor = Color::FromHex(0x101018);

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Writes this camera's view into the render system now.
  void Apply();

  // The camera that drives the render system: the most recently enabled one
  // tagged "MainCamera", else the most recently enabled one; nullptr when none.
  static Camera* main();
  // Copies the current camera into the render system (renderers may call this
  // right before drawing; the engine already does it at the end of each frame).
  static void ApplyCurrent(Engine& engine);
};

}  // namespace ink::gfx

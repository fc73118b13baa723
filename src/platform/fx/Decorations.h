#pragma once
// Arena decorations that move scenery with game time t (scaled seconds since
// start). Parallax and ScrollTexture scroll the pattern of the scenery layer on
// their object; Rotate turns its object about the vertical axis (seen from the
// side: the picture narrows, flips and widens again). Spin and Drift are slow
// turns and bobbing for floating props.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink::fx {

class SceneryLayer;

class Parallax : public Component {
 public:
  float speed = 0.5f;
  float offset_x = 0, offset_y = 0;
  void Update() override;
  void Reflect(FieldVisitor& v) override;
};

class ScrollTexture : public Component {
 public:
  float scrollSpeed = 0.5f;
  void Update() override;
  void Reflect(FieldVisitor& v) override;
};

class Rotate : public Component {
 public:
  float angle_x = 0, angle_y = 0, angle_z = 0;  // degrees; taken from the object when it starts
  static constexpr float kDegreesPerSecond = 100;
  void Start() override;
  void Update() override;

 private:
  void Apply();
  Vector3 baseScale_{1, 1, 1};
};

class Spin : public Component {
 public:
  float degreesPerSecond = 6;
  void Update() override;
  void Reflect(FieldVisitor& v) override;
};

class Drift : public Component {
 public:
  Vector2 amplitude{0, 6};
  float period = 5;  // seconds per bob
  float phase = 0;   // 0..1
  void Start() override;
  void Update() override;
  void Reflect(FieldVisitor& v) override;

 private:
  Vector3 base_;
};

}  // namespace ink::fx

/*
 * Scenery motion driven by the engine clock. Parallax, ScrollTexture and Drift work out their
 * result afresh from total game time, so they build up no error, while Rotate and Spin add a
 * deltaTime step each frame. Rotate and Drift record the object's pose in Start and write over it
 * in Update, so later outside changes to that scale or position are lost.
 */
#include "platform/fx/Decorations.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/fx/SceneryLayer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

REGISTER_COMPONENT(Parallax);
REGISTER_COMPONENT(ScrollTexture);
REGISTER_COMPONENT(Rotate);
REGISTER_COMPONENT(Spin);
REGISTER_COMPONENT(Drift);

namespace {
float GameTime(const Component& c) { return static_cast<float>(c.engine().time().time); }
}  // namespace

void Parallax::Update() {
  offset_x = GameTime(*this) * speed;
  if (auto* layer = GetComponent<SceneryLayer>()) layer->textureOffset = {offset_x, offset_y};
}

void Parallax::Reflect(FieldVisitor& v) {
  v("speed", speed);
  v("offset_x", offset_x);
  v("offset_y", offset_y);
}

void ScrollTexture::Update() {
  if (auto* layer = GetComponent<SceneryLayer>()) layer->textureOffset = {GameTime(*this) * scrollSpeed, 0};
}

void ScrollTexture::Reflect(FieldVisitor& v) { v("scrollSpeed", scrollSpeed); }

void Rotate::Start() {
  // A 2D transform holds only the turn about z; the other two start at zero.
  angle_x = 0;
  angle_y = 0;
  angle_z = transform()->localRotation();
  // Apply multiplies this saved scale, not the current one; otherwise each frame's squash would
  // compound.
  baseScale_ = transform()->localScale();
}

void Rotate::Update() {
  angle_y += kDegreesPerSecond * engine().time().deltaTime;
  Apply();
}

void Rotate::Apply() {
  // Turning about x or y is seen from the side as a squash of the other axis.
  Vector3 s = baseScale_;
  // At 60 degrees the width halves, at 90 it is zero, and at 180 the factor is -1, a mirrored
  // picture.
  s.x *= std::cos(angle_y * kDeg2Rad);
  s.y *= std::cos(angle_x * kDeg2Rad);
  transform()->SetLocalScale(s);
  transform()->SetLocalRotation(angle_z);
}

void Spin::Update() {
  transform()->SetLocalRotation(transform()->localRotation() + degreesPerSecond * engine().time().deltaTime);
}

void Spin::Reflect(FieldVisitor& v) { v("degreesPerSecond", degreesPerSecond); }

void Drift::Start() { base_ = transform()->localPosition(); }

void Drift::Update() {
  // A zero period would divide by zero below; such an object stays put.
  if (period <= 0) return;
  float a = 2 * kPi * (GameTime(*this) / period + phase);
  // The sideways swing runs at half the bob's rate, so with both amplitudes set the path is a
  // figure of eight that closes after two periods.
  transform()->SetLocalPosition(base_ + Vector3{amplitude.x * std::sin(a * 0.5f), amplitude.y * std::sin(a), 0});
}

void Drift::Reflect(FieldVisitor& v) {
  v("amplitude", amplitude);
  v("period", period);
  v("phase", phase);
}

}  // namespace ink::fx

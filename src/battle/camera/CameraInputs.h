#pragma once
// What the battle camera reads from outside: the arena bounds, the screen size
// and two engine-style motion helpers.
#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace ink {

// The arena bounds the camera keeps its view inside (world units).
struct ArenaBounds {
  float left = -320, right = 320, sky = 300, ground = 0;
};


// width / height of the screen, 16:9 when a dimension is not positive.
float ScreenAspect();

namespace camera {

// Critically damped approach of current to target with the given smoothing
// time; velocity is the caller's rate state. A zero frame time changes nothing.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {  // never overshoot
    output = target;
    velocity = 0.0f;
  }
  return output;
}

// Straight step from current towards target, at most maxDelta long.
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d * (maxDelta / dist);
}

}  // namespace camera
}  // namespace ink

#pragma once
// Simulation clock. The simulation steps at a fixed 60 Hz; every duration the
// game sees is derived from that step, so runs are reproducible frame for frame.
#include <cstdint>

namespace ink {

struct Time {
  static constexpr double kFixedStep = 1.0 / 60.0;

  float timeScale = 1.0f;           // 1 normal, 0.3 slow motion, 0 paused
  float deltaTime = 0.0f;           // scaled step of the current frame
  float unscaledDeltaTime = 0.0f;   // step of the current frame, ignoring the scale
  double time = 0.0;                // scaled time since start
  double unscaledTime = 0.0;        // unscaled time since start
  int64_t frameCount = 0;           // frames stepped so far (the current frame's number)

  // Advances to the next frame; called once per step by the engine.
  void Advance() {
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(kFixedStep);
    deltaTime = static_cast<float>(kFixedStep * timeScale);
    time += kFixedStep * timeScale;
    unscaledTime += kFixedStep;
  }
  double timeSinceStart() const { return unscaledTime; }
};

}  // namespace ink

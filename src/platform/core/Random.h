#pragma once
// Seedable uniform random source. One per engine, so a seeded run repeats exactly.
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace ink {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : rng_(seed), seed_(seed) {}
  void Seed(uint64_t seed) { rng_.seed(seed); seed_ = seed; }
  uint64_t seed() const { return seed_; }

  // Whole number in [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
  }
  // Real number in [min, max], both ends included.
  float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * value();
  }
  // Real number in [0, 1].
  float value() { return UnitFromBits(rng_()); }
  // The top 24 bits of a raw draw as [0, 1]: all zeros give 0, all ones exactly 1.
  static constexpr float UnitFromBits(uint64_t bits) {
    return static_cast<float>(bits >> 40) / static_cast<float>((1u << 24) - 1);
  }
  Vector2 insideUnitCircle() {
    for (;;) {
      Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
      if (p.SqrMagnitude() <= 1.f) return p;
    }
  }
  Vector3 insideUnitSphere() {
    for (;;) {
      Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
      if (p.SqrMagnitude() <= 1.f) return p;
    }
  }
  std::mt19937_64& engine() { return rng_; }

 private:
  std::mt19937_64 rng_;
  uint64_t seed_;
};

}  // namespace ink

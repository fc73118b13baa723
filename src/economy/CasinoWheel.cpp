/*
 * The table in Wheel drives everything here: a prize's position is its segment number and its
 * weight goes through Chances into Draw. TargetAngle turns the drawn segment into a stopping
 * angle, and SegmentAt turns an angle back into a segment, so the two must keep the same direction
 * and step.
 */
#include "economy/CasinoWheel.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"

namespace ink {

const char* CasinoRewardTypeName(CasinoRewardType t) {
  switch (t) {
    case CasinoRewardType::FIGHTER_0: return "FIGHTER_0";
    case CasinoRewardType::FIGHTER_1: return "FIGHTER_1";
    case CasinoRewardType::FIGHTER_2: return "FIGHTER_2";
    case CasinoRewardType::FIGHTER_3: return "FIGHTER_3";
    case CasinoRewardType::FIGHTER_4: return "FIGHTER_4";
    case CasinoRewardType::FIGHTER_5: return "FIGHTER_5";
    case CasinoRewardType::FIGHTER_RANDOM: return "FIGHTER_RANDOM";
    case CasinoRewardType::GOLD: return "GOLD";
    case CasinoRewardType::GEM: return "GEM";
    case CasinoRewardType::EPIC_KEY: return "EPIC_KEY";
    case CasinoRewardType::COMMON_KEY: return "COMMON_KEY";
  }
  return "?";
}

namespace casino {

const std::array<CasinoRewardConfig, kSegments>& Wheel() {
  static constexpr std::array<CasinoRewardConfig, kSegments> kWheel{{
      {CasinoRewardType::GOLD, 2000, 22},
      {CasinoRewardType::COMMON_KEY, 1, 5},
      {CasinoRewardType::GOLD, 1000, 33},
      {CasinoRewardType::EPIC_KEY, 1, 1},
      {CasinoRewardType::GOLD, 4000, 9},
      {CasinoRewardType::GEM, 100, 3},
      {CasinoRewardType::GOLD, 5000, 7},
      {CasinoRewardType::GEM, 20, 20},
  }};
  return kWheel;
}

std::vector<int> Chances() {
  std::vector<int> c;
  for (const auto& s : Wheel()) c.push_back(s.chance);
  return c;
}

// A negative choice becomes segment 0, so the result can index the wheel.
int Draw(const std::vector<int>& chances, float x) { return std::max(GameManager::WeightedChoice(chances, x), 0); }

// Segment 2 with jitter 10 and 5 turns gives 90 - 10 - 1800 = -1720. SegmentAt brings that to 80
// degrees and rounds 1.78 back to 2. A jitter of 23 or more would land on the neighbouring
// segment.
float TargetAngle(int segment, int jitter, int turns) {
  return kSegmentDegrees * static_cast<float>(segment) - static_cast<float>(jitter) -
         360.0f * static_cast<float>(turns);
}

int SegmentAt(float angle) {
  float a = std::fmod(angle, 360.0f);
  if (a < 0) a += 360.0f;
  // Angles just short of a full turn round up to 8, as 350 does, and the remainder makes that
  // segment 0.
  return static_cast<int>(std::lround(a / kSegmentDegrees)) % kSegments;
}

const std::vector<Ease>& SpinEases() {
  // The engine's decelerating curves without overshoot.
  static const std::vector<Ease> kEases{Ease::OutSine, Ease::OutQuad, Ease::OutCubic};
  return kEases;
}

// A smoothed triangle wave: -10 at 0 seconds, 0 at 1.5, 10 at 3, and back to -10 at 6.
float SwayAngle(float time) {
  float p = std::fmod(time / 3.0f, 2.0f);
  if (p > 1.0f) p = 2.0f - p;
  const float s = p * p * (3.0f - 2.0f * p);
  return -10.0f + 20.0f * s;
}

}  // namespace casino
}  // namespace ink

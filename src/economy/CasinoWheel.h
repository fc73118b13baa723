#pragma once
// The casino's eight-segment wheel: what each segment pays, the weighted draw,
// and where the wheel must stop to show a segment under its pointer.
#include <array>
#include <vector>

#include "platform/tween/Ease.h"

namespace ink {

enum class CasinoRewardType {
  FIGHTER_0 = 0,
  FIGHTER_1 = 1,
  FIGHTER_2 = 2,
  FIGHTER_3 = 3,
  FIGHTER_4 = 4,
  FIGHTER_5 = 5,
  FIGHTER_RANDOM = 6,
  GOLD = 7,
  GEM = 8,
  EPIC_KEY = 9,
  COMMON_KEY = 10,
};
const char* CasinoRewardTypeName(CasinoRewardType t);

struct CasinoRewardConfig {
  CasinoRewardType type = CasinoRewardType::GOLD;
  int amount = 0;
  int chance = 0;  // weight
};

namespace casino {

constexpr int kSegments = 8;
constexpr float kSegmentDegrees = 45;
constexpr int kCoinPrice = 3000;
constexpr int kTenDrawGemPrice = 450;
constexpr int kTenDraws = 10;
constexpr float kSpinSeconds = 5.5f;

// Segment i is drawn at 45 x i degrees; the chances add up to 100.
const std::array<CasinoRewardConfig, kSegments>& Wheel();
// The first segment whose chance exceeds what is left of x x sum (x in [0, 1)).
// A segment of chance 0 never comes out.
int Draw(const std::vector<int>& chances, float x);
std::vector<int> Chances();

// Where a spin ends: 45 x k - jitter - 360 x turns degrees.
float TargetAngle(int segment, int jitter, int turns);
// The segment under the pointer when the wheel stands at angle degrees.
int SegmentAt(float angle);
// The decelerating curves a spin picks from.
const std::vector<Ease>& SpinEases();
// The wheel's rest sway: -10 .. 10 degrees over a 6-second back and forth.
float SwayAngle(float time);

}  // namespace casino
}  // namespace ink

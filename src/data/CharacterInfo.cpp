/*
 * Derives a fighter's stats from its base values: the plain getters scale them by level, and the
 * _NPC ones by the opponent's inputs. Tournament opponents ignore the base values and depend on
 * the round, with health taken from the player's maximum; story opponents grow with the story
 * level. The totals build on the level getters, so a change to one of those also moves totalPower.
 */
#include "data/CharacterInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ink {

// Any step other than 1, 2 or 3 plays the first animation.
const std::string& AtkStateData::AnimForStep(int step) const {
  switch (step) {
    case 1: return animATK_1;
    case 2: return animATK_2;
    case 3: return animATK_3;
    default: return animATK_0;
  }
}

// Returns the first match, or nullptr when there is none. The pointer leads into hitDataList and
// is valid only while that list is unchanged.
const HitData* CharacterInfo::FindHitData(HitDataIndexName index) const {
  for (const HitData& h : hitDataList)
    if (h.index == index) return &h;
  return nullptr;
}

int32_t CharacterInfo::getMaxHP(int32_t level) const {
  // Levels are checked where they are read; this still saturates instead of
  // overflowing for any level, with the same result wherever the sum fits.
  constexpr float kIntLimit = 2147483648.0f;  // 2^31
  const float bonus = static_cast<float>(int64_t{maxHP} * level) * 0.1f;
  // Checked before the cast, because converting an out-of-range float to int32_t is undefined. A
  // base of 100 at level 5 gets a bonus of 50, so 150.
  if (bonus >= kIntLimit) return std::numeric_limits<int32_t>::max();
  if (bonus < -kIntLimit) return std::numeric_limits<int32_t>::min();
  const int64_t hp = int64_t{maxHP} + static_cast<int32_t>(bonus);
  return static_cast<int32_t>(std::clamp<int64_t>(hp, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

float CharacterInfo::getMaxKI(int32_t level) const {
  // Only the bonus is truncated; a fractional base keeps its fraction.
  return maxKI + static_cast<float>(static_cast<int32_t>(maxKI * static_cast<float>(level) * 0.05f));
}

float CharacterInfo::getMoveSpeed_X(int32_t level) const {
  return moveSpd.x + moveSpd.x * static_cast<float>(level) * 0.01f;
}

float CharacterInfo::getMoveSpeed_Y(int32_t level) const {
  return moveSpd.y + moveSpd.y * static_cast<float>(level) * 0.01f;
}

int32_t CharacterInfo::totalDamage(int32_t level) const {
  int32_t sum = 0;
  for (const HitData& h : hitDataList) sum += h.getDamage(level);
  return sum;
}

int32_t CharacterInfo::totalMoveSpeed(int32_t level) const {
  return static_cast<int32_t>(Vector2(getMoveSpeed_X(level), getMoveSpeed_Y(level)).Magnitude());
}

int32_t CharacterInfo::totalPower(int32_t level) const {
  return getMaxHP(level) + 5 * totalDamage(level) + totalMoveSpeed(level) +
         static_cast<int32_t>(2.0f * getMaxKI(level));
}

namespace {
// trunc(C x 0.5 x 100): the tournament's per-round increment.
int32_t RoundBonus(int32_t round) { return static_cast<int32_t>(static_cast<float>(round) * 0.5f * 100.0f); }
}  // namespace

int32_t CharacterInfo::getMaxHP_NPC(const OpponentStatInputs& in) const {
  if (in.tournament) {
    static constexpr float kRoundFactor[] = {0.75f, 1.1f, 0.85f, 0.9f};
    // The table has four rounds, 0 to 3; any other round gives the player's own maximum. A player
    // with 1000 faces 750 in round 0.
    if (in.round < 0 || in.round > 3) return in.playerMaxHP;
    return static_cast<int32_t>(static_cast<float>(in.playerMaxHP) * kRoundFactor[in.round]);
  }
  const int32_t s = in.storyLevel;
  if (s < 2) return in.tutorial ? 400 : 100;
  // Flattens with the chapter so the hero's levels keep up; the AI level makes later chapters harder.
  const float factor = 0.5f / (1.0f + 1.5f * static_cast<float>(in.storyMap));
  // With maxHP 100, level 10 and map 1 the factor is 0.5 / 2.5 = 0.2, giving 100 + 200 = 300, or
  // 600 when dif is not zero.
  int32_t h = std::max(100, maxHP + static_cast<int32_t>(factor * static_cast<float>(maxHP * s)));
  if (in.dif != 0) h *= 2;
  return h;
}

float CharacterInfo::getMaxKI_NPC(const OpponentStatInputs& in) const {
  // Round 2 adds 100 to the fixed 150, so 250.
  if (in.tournament) return static_cast<float>(RoundBonus(in.round) + 150);
  const float s = static_cast<float>(in.storyLevel);
  return std::max(100.0f, maxKI + static_cast<float>(static_cast<int32_t>(maxKI * s * 0.1f)));
}

float CharacterInfo::getMoveSpeed_X_NPC(const OpponentStatInputs& in) const {
  if (in.tournament) return static_cast<float>(RoundBonus(in.round) + 200);
  return moveSpd.x + moveSpd.x * static_cast<float>(in.storyLevel) * 0.02f;
}

float CharacterInfo::getMoveSpeed_Y_NPC(const OpponentStatInputs& in) const {
  if (in.tournament) return static_cast<float>(RoundBonus(in.round) + 150);
  return moveSpd.y + moveSpd.y * static_cast<float>(in.storyLevel) * 0.02f;
}

}  // namespace ink

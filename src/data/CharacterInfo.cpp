#include "data/CharacterInfo.h"

#include <cmath>

namespace ink {

const std::string& AtkStateData::AnimForStep(int step) const {
  switch (step) {
    case 1: return animATK_1;
    case 2: return animATK_2;
    case 3: return animATK_3;
    default: return animATK_0;
  }
}

const HitData* CharacterInfo::FindHitData(HitDataIndexName index) const {
  for (const HitData& h : hitDataList)
    if (h.index == index) return &h;
  return nullptr;
}

int32_t CharacterInfo::getMaxHP(int32_t level) const {
  return maxHP + static_cast<int32_t>(static_cast<float>(maxHP * level) * 0.1f);
}

float CharacterInfo::getMaxKI(int32_t level) const {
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

}  // namespace ink

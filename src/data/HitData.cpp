/*
 * Looks up the name of a hit index and works out a hit's damage from its level.
 */
#include "data/HitData.h"

namespace ink {

const char* HitIndexName(HitDataIndexName i) {
  for (auto& [e, n] : EnumNames<HitDataIndexName>::List())
    if (e == i) return n;
  return "?";
}

// Adds a tenth of dame per level, then cuts the fraction: dame 25 at level 3 gives 7.5 + 25 =
// 32.5, so 32.
int32_t HitData::getDamage(int32_t level) const {
  return static_cast<int32_t>(static_cast<float>(level * dame) * 0.1f + static_cast<float>(dame));
}

}  // namespace ink

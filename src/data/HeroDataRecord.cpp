// The stored-state operations of a hero record (ConfigRecords.h).
#include "data/ConfigRecords.h"

#include <algorithm>

#include "data/HeroRules.h"
#include "platform/core/Engine.h"
#include "platform/settings/SettingsStore.h"

namespace ink {
namespace {
// Lives as long as the program, so At can return a reference to it for a missing entry.
const std::string kNoName;

// Without a current engine this is false, and records then go by their stored state.
bool TutorialBattle() {
  Engine* e = Engine::Current();
  return e && e->Service<HeroRules>().IsTutorialBattle();
}

const std::string& At(const std::vector<std::string>& v, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= v.size()) return kNoName;
  return v[static_cast<size_t>(i)];
}
}  // namespace

// Splits a zero-based index into groups of 14, both parts counted from 1: 0 gives "1.1", 13 gives
// "1.14", 14 gives "2.1".
std::string RequirementText(int32_t r) {
  const int32_t a = r / 14 + 1;
  const int32_t b = r - 14 * (r / 14) + 1;
  return std::to_string(a) + "." + std::to_string(b);
}

bool HeroDataRecord::getUnlocked() const { return Settings().GetInt(saveKey + "unlock", isUnockDefault ? 1 : 0) == 1; }

void HeroDataRecord::setUnlocked() const { Settings().SetInt(saveKey + "unlock", 1); }

int32_t HeroDataRecord::getLevel() const {
  // A tutorial battle bypasses the store, so getUpgradeCost also looks up MaxLevel then.
  if (TutorialBattle()) return MaxLevel;
  // An edited or damaged store never yields a level the tables have no row for.
  return std::clamp(Settings().GetInt(saveKey + "level", 0), 0, std::max(0, MaxLevel));
}

void HeroDataRecord::AddLevel() const { Settings().SetInt(saveKey + "level", getLevel() + 1); }

HeroDataRecord::CostUpgrade HeroDataRecord::getUpgradeCost() const {
  const CostUpgrade* c = UpgradeCostAt(getLevel());
  // A null entry becomes a default CostUpgrade, so callers need no null check.
  return c ? *c : CostUpgrade{};
}

const std::string& HeroDataRecord::getSprite(bool isSkipLock) const {
  if (getUnlocked()) return At(sprite_avatar, getRank_Upped());
  return isSkipLock ? At(sprite_avatar, 0) : spriteLocked;
}

const std::string& HeroDataRecord::getSprite2(bool isSkipLock) const {
  // Tested before the unlock state, so here a tutorial battle gets the first sprite whatever the
  // hero's rank.
  if (TutorialBattle() && isSkipLock) return At(sprite_avatar2, 0);
  if (getUnlocked()) return At(sprite_avatar2, getRank_Upped());
  return isSkipLock ? At(sprite_avatar2, 0) : spriteLocked2;
}

}  // namespace ink

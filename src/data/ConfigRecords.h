#pragma once
// Rows of the six static data tables ("DataTable/Config*").
#include <cstdint>
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "data/ERank.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

enum class DailyMissionType : int32_t {
  STORY_MODE = 0,
  TOURNAMENT = 1,
  VIDEOADS = 2,
  CASINO = 3,
  CHEST_EPIC = 4,
  CHEST_COMMON = 5,
  ONLINE_GIFT = 6,
  UPGRADE_HERO = 7,
  UNLOCK_HERO = 8,
  CONVERT_CARD = 9,
  REVIVE = 10,
  LOGIN = 11,
  ALL = 12,
};
constexpr int kDailyMissionTypeCount = 13;

}  // namespace ink

INK_ENUM_NAMES(ink::DailyMissionType, {ink::DailyMissionType::STORY_MODE, "STORY_MODE"},
               {ink::DailyMissionType::TOURNAMENT, "TOURNAMENT"}, {ink::DailyMissionType::VIDEOADS, "VIDEOADS"},
               {ink::DailyMissionType::CASINO, "CASINO"}, {ink::DailyMissionType::CHEST_EPIC, "CHEST_EPIC"},
               {ink::DailyMissionType::CHEST_COMMON, "CHEST_COMMON"},
               {ink::DailyMissionType::ONLINE_GIFT, "ONLINE_GIFT"},
               {ink::DailyMissionType::UPGRADE_HERO, "UPGRADE_HERO"},
               {ink::DailyMissionType::UNLOCK_HERO, "UNLOCK_HERO"},
               {ink::DailyMissionType::CONVERT_CARD, "CONVERT_CARD"}, {ink::DailyMissionType::REVIVE, "REVIVE"},
               {ink::DailyMissionType::LOGIN, "LOGIN"}, {ink::DailyMissionType::ALL, "ALL"})

namespace ink {

// One arena, addressed by list index (GameManager::map).
struct ConfigBattleMapRecord {
  int32_t id = 0;
  std::string name;    // shown on the stage selector
  std::string prefab;  // the battle loads "Map/" + prefab

  void Reflect(FieldVisitor& v) {
    v("id", id);
    v("name", name);
    v("prefab", prefab);
  }
};

// One AI opponent, addressed by list index (GameManager::npc).
struct ConfigFighterRecord {
  std::string name_show;  // display name
  ERank rank = ERank::D;
  std::string name;        // internal name
  std::string skin_name;   // skeleton skin of the opponent's portrait
  std::string image;       // intro picture, "UI/Intro/" + image
  std::string level_data;  // stat-asset names, one per power level, comma-separated
  int32_t ai_level = 0;
  int32_t unlock_price = 0;
  CurrencyType price_type = CurrencyType::GOLD;

  // level_data split at every ","; empty entries remain.
  std::vector<std::string> GetLevelData() const;

  void Reflect(FieldVisitor& v) {
    v("name_show", name_show);
    v("rank", rank);
    v("name", name);
    v("skin_name", skin_name);
    v("image", image);
    v("level_data", level_data);
    v("ai_level", ai_level);
    v("unlock_price", unlock_price);
    v("price_type", price_type);
  }
};

// One playable hero, addressed by list index (the hero index GameManager::player).
struct HeroDataRecord {
  struct Cost {
    int32_t LevelRequire = 0;  // story progress needed, in level + 14 x map units
    int32_t value = 0;
    CurrencyType currencyType = CurrencyType::GOLD;

    void Reflect(FieldVisitor& v) {
      v("LevelRequire", LevelRequire);
      v("value", value);
      v("currencyType", currencyType);
    }
  };
  // The cost of going from one level to the next: [0] coins or gems, [1] cards.
  struct CostUpgrade {
    std::vector<Cost> cost;

    int32_t LevelRequire() const;
    Cost GetFragment() const;
    // The price charged: twice the authored coin or gem value.
    Cost GetCoin() const;

    void Reflect(FieldVisitor& v) { v("cost", cost); }
  };

  std::string name;
  std::string saveKey;    // prefix of the hero's stored-settings keys
  std::string levelData;  // "CharacterInfo/Hero/" + levelData
  std::vector<std::string> skin_name;  // per rank-up step; [0] is the base skin
  std::string spriteLocked;
  std::string spriteLocked2;
  std::vector<std::string> sprite_avatar;   // per rank-up step
  std::vector<std::string> sprite_avatar2;  // per rank-up step (battle HUD avatar)
  std::vector<ERank> ranks;                 // per rank-up step
  int32_t MaxLevel = 0;
  bool isUnockDefault = false;
  std::vector<CostUpgrade> upgradeCosts;  // indexed by current level
  std::vector<Cost> unlockPrice;          // [0] gems, [1] cards with a story requirement

  // The hero's stored state: saveKey + "unlock" (1 = unlocked; absent: isUnockDefault)
  // and saveKey + "level" in the current engine's settings store. Setters do
  // not flush; the caller stores them together with what paid for them.
  bool getUnlocked() const;
  void setUnlocked() const;
  int32_t getLevel() const;  // MaxLevel during the tutorial fight (HeroRules)
  void AddLevel() const;
  int32_t getRank_Upped() const { return RankStepOf(getLevel()); }
  ERank getRank() const { return RankAtStep(getRank_Upped()); }
  const std::string& getSkin() const { return SkinAtStep(getRank_Upped()); }
  bool isShowUpgrade() const { return getUnlocked() && getLevel() < MaxLevel; }
  // upgradeCosts[getLevel()]; an empty cost (nothing can be bought with it) when the table lacks it.
  CostUpgrade getUpgradeCost() const;
  // Portraits: the rank step's when unlocked; a locked hero shows its locked
  // picture, or its first portrait when isSkipLock. "" when the table lacks one.
  const std::string& getSprite(bool isSkipLock) const;
  const std::string& getSprite2(bool isSkipLock) const;

  // Pure helpers on a given upgrade level; the stored-level operations build on them.
  int32_t getMaxLevel() const { return MaxLevel; }
  int32_t getMaxLevel_1() const { return MaxLevel + 1; }
  int32_t getMaxRank_Upped() const { return MaxLevel / 10; }
  ERank getMaxRank() const { return RankAtStep(getMaxRank_Upped()); }
  // Rank-up step of a level: min(MaxLevel, level) / 10.
  int32_t RankStepOf(int32_t level) const;
  ERank RankAtStep(int32_t step) const;             // D when the table is short
  const std::string& SkinAtStep(int32_t step) const;  // "" when the table is short
  const CostUpgrade* UpgradeCostAt(int32_t level) const;  // nullptr when out of range
  int32_t getGemUnlock() const;
  int32_t getFragmentUnlock() const;
  int32_t getLevelRequire() const;

  void Reflect(FieldVisitor& v) {
    v("name", name);
    v("saveKey", saveKey);
    v("levelData", levelData);
    v("skin_name", skin_name);
    v("spriteLocked", spriteLocked);
    v("spriteLocked2", spriteLocked2);
    v("sprite_avatar", sprite_avatar);
    v("sprite_avatar2", sprite_avatar2);
    v("ranks", ranks);
    v("MaxLevel", MaxLevel);
    v("isUnockDefault", isUnockDefault);
    v("upgradeCosts", upgradeCosts);
    v("unlockPrice", unlockPrice);
  }
};

// A story requirement R (in level + 14 x map units) as the player reads it:
// A.B with A = R / 14 + 1 and B = R - 14 x (R / 14) + 1 (20 reads "2.7").
std::string RequirementText(int32_t requirement);

// One AI tuning row. Rates are percentages rolled against 0..99.
struct ConfigAIRecord {
  int32_t id = 0;
  int32_t diffcult = 0;  // the AI level the row belongs to
  float melee_range = 0;
  float defend_move_range = 0;
  float strong_atk_range = 0;
  int32_t defend_rate = 0;
  int32_t counter_atk_rate = 0;
  int32_t counter_strong_atk_rate = 0;
  int32_t counter_counter_rate = 0;
  int32_t counter_block_rate = 0;
  int32_t block_counter_rate = 0;
  int32_t melee_rate = 0;
  int32_t atk_combo_rate = 0;
  int32_t atk_strong_rate = 0;
  int32_t counter_tate = 0;
  int32_t stop_atk_rate = 0;
  int32_t dash_counter_rate = 0;
  int32_t dash_atk_combo_rate = 0;
  int32_t dash_atk_strong_rate = 0;
  int32_t dash_atk_counter_rate = 0;
  int32_t normal_skill_rate = 0;
  int32_t super_skill_rate = 0;
  int32_t ultra_skill_rate = 0;
  int32_t charge_rate = 0;
  int32_t transorm_rate = 0;
  float action_delay = 0;

  void Reflect(FieldVisitor& v) {
    v("id", id);
    v("diffcult", diffcult);
    v("melee_range", melee_range);
    v("defend_move_range", defend_move_range);
    v("strong_atk_range", strong_atk_range);
    v("defend_rate", defend_rate);
    v("counter_atk_rate", counter_atk_rate);
    v("counter_strong_atk_rate", counter_strong_atk_rate);
    v("counter_counter_rate", counter_counter_rate);
    v("counter_block_rate", counter_block_rate);
    v("block_counter_rate", block_counter_rate);
    v("melee_rate", melee_rate);
    v("atk_combo_rate", atk_combo_rate);
    v("atk_strong_rate", atk_strong_rate);
    v("counter_tate", counter_tate);
    v("stop_atk_rate", stop_atk_rate);
    v("dash_counter_rate", dash_counter_rate);
    v("dash_atk_combo_rate", dash_atk_combo_rate);
    v("dash_atk_strong_rate", dash_atk_strong_rate);
    v("dash_atk_counter_rate", dash_atk_counter_rate);
    v("normal_skill_rate", normal_skill_rate);
    v("super_skill_rate", super_skill_rate);
    v("ultra_skill_rate", ultra_skill_rate);
    v("charge_rate", charge_rate);
    v("transorm_rate", transorm_rate);
    v("action_delay", action_delay);
  }
};

// One game mode at one difficulty; primary key id = mode + 4 x difficulty.
struct ConfigGameModeRecord {
  int32_t id = 0;
  std::string name;  // shown as name + " MODE"
  int32_t reward = 0;  // coins for a won match
  int32_t limit_time = 0;
  std::string trainer_img;
  std::string rule;
  int32_t difficult = 0;

  int32_t GetGameDifficult() const { return difficult; }

  void Reflect(FieldVisitor& v) {
    v("id", id);
    v("name", name);
    v("reward", reward);
    v("limit_time", limit_time);
    v("trainer_img", trainer_img);
    v("rule", rule);
    v("difficult", difficult);
  }
};

struct ConfigDailyMissionRecord {
  using TypeMission = DailyMissionType;

  TypeMission idMission = TypeMission::STORY_MODE;
  std::string desciption;
  int32_t target = 0;
  int32_t reward = 0;
  CurrencyType reward_type = CurrencyType::GOLD;

  void Reflect(FieldVisitor& v) {
    v("idMission", idMission);
    v("desciption", desciption);
    v("target", target);
    v("reward", reward);
    v("reward_type", reward_type);
  }
};

}  // namespace ink

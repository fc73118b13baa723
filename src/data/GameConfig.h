/*
 * Holds compile-time constants only, so the struct needs no instance and carries no state, and a
 * changed value takes effect once the code that uses it is rebuilt.
 */
#pragma once
// Resource paths and numbers shared by several subsystems. Paths with "{0}"
// take one argument: fmt::format(fmt::runtime(GameConfig::MAP_PATH), prefab).
namespace ink {

struct GameConfig {
  // With the argument "Dojo" this gives "Map/Dojo".
  static constexpr const char* MAP_PATH = "Map/{0}";
  static constexpr const char* PLAYER_PREFAB_PATH = "Characters/PLAYER";
  static constexpr const char* NPC_PREFAB_PATH = "Characters/AI";
  static constexpr const char* FIGHETR_CONFIG_PATH = "CharacterInfo/{0}";
  static constexpr const char* INTRO_PATH = "UI/Intro/{0}";
  static constexpr const char* MENU_AVATAR_PATH = "UI/MenuAvatar/{0}";
  // Same pattern as MENU_AVATAR_PATH, so one name yields the same path in both; the strings are
  // separate and must be edited together to stay equal.
  static constexpr const char* INGAME_AVATAR_PATH = "UI/MenuAvatar/{0}";
  static constexpr const char* EFFECT_POOL_NAME = "InGameEffect";
  static constexpr int MAX_ATK_COMBO = 4;
  static constexpr float BASE_EFFECT_SIZE = 35.0f;
  static constexpr float RESKIN_CONFIG_BODY_SCALE = 1.0f;
  static constexpr float RESKIN_CONFIG_SPRITE_SCALE = 15.0f;
  static constexpr int MAX_VIEW_ADS_REWARD = 20;
  static constexpr int SHOW_ADS_MATCH = 1;
  static constexpr int BOOST_BONUS_TIME = 3;
  static constexpr int UNLOCK_NEW_CHAR_NUM = 3;
  static constexpr int CASINO_TIME_COOLDOWN = 900;
  static constexpr int COIN_TO_SPIN = 200;
  static constexpr int COIN_TO_REBORN = 200;
};

}  // namespace ink

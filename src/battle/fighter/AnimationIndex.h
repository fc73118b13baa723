/*
 * Compile-time names that let code ask for a fighter action without knowing which animation plays
 * it. The mapping is not one to one, so an animation name cannot always be turned back into the
 * action that asked for it.
 */
#pragma once
// Names of the fighter animations (several constants share one animation).
namespace ink {

// These are C strings: == on two of them compares addresses, so compare the text through a string
// type instead.
struct AnimationIndex {
  // The first four actions play the same animation; changing the look of one means giving its
  // constant another name.
  static constexpr const char* WIN = "Tranform_2_2";
  static constexpr const char* INTRO = "Tranform_2_2";
  static constexpr const char* PREPARE = "Tranform_2_2";
  static constexpr const char* SHOW_UP = "Tranform_2_2";
  static constexpr const char* IDLE = "idle_3_1";
  static constexpr const char* BLOCK = "Block";
  static constexpr const char* COUNTER = "Push";
  static constexpr const char* COUNTER_PREPARE = "Counter_prepare";
  static constexpr const char* CHARGE = "buff_power_2_1_2";
  static constexpr const char* TRANSFORM = "Tranform_1_1";
  static constexpr const char* MOVE_UP = "Move_Up";
  static constexpr const char* MOVE_DOWN = "Move_Down";
  static constexpr const char* MOVE_FORWARD = "Move_Forward";
  static constexpr const char* MOVE_BACK = "Move_Back";
  static constexpr const char* JUMP_UP = "Jump_Up_1_1";
  static constexpr const char* JUMP_DOWN = "Jump_Down_1_1";
  static constexpr const char* ATK_COMBO_0 = "Atk_Combo_0";
  // The number in a constant need not match the one in its animation: this is Atk_Combo_7, while
  // Atk_Combo_1 serves two of the teleport attacks below.
  static constexpr const char* ATK_COMBO_1 = "Atk_Combo_7";
  static constexpr const char* ATK_COMBO_2 = "Atk_Combo_2";
  static constexpr const char* ATK_COMBO_3 = "Atk_Combo_3";
  static constexpr const char* SUPER_ATK = "Atk_Strong_1";
  static constexpr const char* SUPER_ATK_DASH = "Atk_Strong_Dash";
  static constexpr const char* NORMAL_SKILL_0 = "Normal_Skill_0";
  static constexpr const char* NORMAL_SKILL_1 = "Normal_Skill_1";
  static constexpr const char* ULTIMATE_SKILL = "Skill_Ultimate_1";
  static constexpr const char* HIT_NORMAL_0 = "Hit_Normal_0";
  static constexpr const char* HIT_NORMAL_1 = "Hit_Normal_1";
  static constexpr const char* HIT_HARD = "Hit_Hard";  // launch and tumble
  // Shared with FALL, so code that sees this name playing cannot tell a death from a fall.
  static constexpr const char* DEAD = "Hit_die";
  static constexpr const char* FALL = "Hit_die";
  static constexpr const char* TELEPORT = "Teleport";
  // Up and forward share one attack animation; down and back have their own.
  static constexpr const char* TELEPORT_ATK_UP = "Atk_Combo_1";
  static constexpr const char* TELEPORT_ATK_DOWN = "Atk_Combo_4";
  static constexpr const char* TELEPORT_ATK_FORWARD = "Atk_Combo_1";
  static constexpr const char* TELEPORT_ATK_BACK = "Atk_Combo_5";
};

}  // namespace ink

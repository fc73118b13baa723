/*
 * Defines the record of one blow and the enums it is built from. Each enum has fixed numbers and a
 * name table, so a value can be turned into text, as HitIndexName does for the hit index.
 * HitData::Reflect passes its fields one by one, each with its key, to a FieldVisitor, which keeps
 * the field list in one place. getDamage derives the damage for a level from dame and leaves the
 * record unchanged.
 */
#pragma once
// One hit description of a stat asset: what a blow does to the fighter it lands on.
#include <cstdint>
#include <string>

#include "data/SoundIndex.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

// Which hit description an attack uses; the key of CharacterInfo::hitDataList.
enum class HitDataIndexName : int32_t {
  NONE = 0,
  ATK_COMBO_1 = 1,
  ATK_COMBO_2 = 2,
  ATK_COMBO_3 = 3,
  ATK_COMBO_4 = 4,
  NORMAL_MOVE = 5,
  ULTIMATE_MOVE_0 = 6,
  SUPER_ATK_1 = 7,
  SUPER_ATK_2 = 8,
  SUPER_ATK_PUSH = 9,
  DASH_ATK = 10,
  COUNTER = 11,
  COUNTER_ATK = 12,
  ULTIMATE_MOVE_1 = 13,
  ULTIMATE_MOVE_LOSE = 14,
  ULTRA_MOVE = 15,
};
// One more than the highest value, ULTRA_MOVE = 15, since the values run from 0 without gaps.
// Raise it together with the enum.
constexpr int kHitDataIndexCount = 16;

enum class HitType : int32_t { Normal = 0, Hard = 1, Broken = 2 };
enum class HitDirection : int32_t { Horizontal = 0, Vertical = 1, None = 2 };

const char* HitIndexName(HitDataIndexName i);

}  // namespace ink

// HitIndexName searches this list, so an enum value left out here comes back as "?". The names are
// fully qualified because the macro stands outside namespace ink.
INK_ENUM_NAMES(ink::HitDataIndexName, {ink::HitDataIndexName::NONE, "NONE"},
               {ink::HitDataIndexName::ATK_COMBO_1, "ATK_COMBO_1"}, {ink::HitDataIndexName::ATK_COMBO_2, "ATK_COMBO_2"},
               {ink::HitDataIndexName::ATK_COMBO_3, "ATK_COMBO_3"}, {ink::HitDataIndexName::ATK_COMBO_4, "ATK_COMBO_4"},
               {ink::HitDataIndexName::NORMAL_MOVE, "NORMAL_MOVE"},
               {ink::HitDataIndexName::ULTIMATE_MOVE_0, "ULTIMATE_MOVE_0"},
               {ink::HitDataIndexName::SUPER_ATK_1, "SUPER_ATK_1"}, {ink::HitDataIndexName::SUPER_ATK_2, "SUPER_ATK_2"},
               {ink::HitDataIndexName::SUPER_ATK_PUSH, "SUPER_ATK_PUSH"}, {ink::HitDataIndexName::DASH_ATK, "DASH_ATK"},
               {ink::HitDataIndexName::COUNTER, "COUNTER"}, {ink::HitDataIndexName::COUNTER_ATK, "COUNTER_ATK"},
               {ink::HitDataIndexName::ULTIMATE_MOVE_1, "ULTIMATE_MOVE_1"},
               {ink::HitDataIndexName::ULTIMATE_MOVE_LOSE, "ULTIMATE_MOVE_LOSE"},
               {ink::HitDataIndexName::ULTRA_MOVE, "ULTRA_MOVE"})
INK_ENUM_NAMES(ink::HitType, {ink::HitType::Normal, "Normal"}, {ink::HitType::Hard, "Hard"},
               {ink::HitType::Broken, "Broken"})
INK_ENUM_NAMES(ink::HitDirection, {ink::HitDirection::Horizontal, "Horizontal"},
               {ink::HitDirection::Vertical, "Vertical"}, {ink::HitDirection::None, "None"})

namespace ink {

struct HitData {
  HitDataIndexName index = HitDataIndexName::NONE;
  HitType hitType = HitType::Normal;
  HitDirection hitDirection = HitDirection::Horizontal;
  int32_t dame = 0;
  std::string hitFx;  // effect template spawned at the contact point; empty = none
  SoundIndex hitSound = SoundIndex::None;
  float pushForce = 0;
  float friction = 0;
  float stunTime = 0;
  float moveTime = 0;
  bool canCounter = false;
  bool canBreakBlock = false;

  // Damage the player deals to the AI fighter at the player's level.
  int32_t getDamage(int32_t level) const;

  // The strings are the keys a visitor sees, so renaming one changes the key even if the member
  // keeps its name. A new member stays unknown to visitors until it gets a line here. Fields are
  // passed by reference, which lets a visitor write them as well as read them.
  void Reflect(FieldVisitor& v) {
    v("index", index);
    v("hitType", hitType);
    v("hitDirection", hitDirection);
    v("dame", dame);
    v("hitFx", hitFx);
    v("hitSound", hitSound);
    v("pushForce", pushForce);
    v("friction", friction);
    v("stunTime", stunTime);
    v("moveTime", moveTime);
    v("canCounter", canCounter);
    v("canBreakBlock", canBreakBlock);
  }
};

}  // namespace ink


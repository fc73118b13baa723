/*
 * Numbers the fighter sounds and gives each number a name. HitData refers to a sound by this
 * index, with None as its default, and the table at the end pairs each value with its text.
 */
#pragma once
// Fighter sound identifiers; a stat asset's soundData holds one clip per used index.
#include <cstdint>

#include "platform/resources/FieldVisitor.h"

namespace ink {

enum class SoundIndex : int32_t {
  None = 0,
  TELEPORT = 1,
  KI_CHARGE_START = 2,
  KI_CHARGE_LOOP = 3,
  JUMP = 4,
  ATK_1 = 5,
  ATK_2 = 6,
  ATK_3 = 7,
  HIT_1 = 8,
  HIT_2 = 9,
  HIT_3 = 10,
  HIT_4 = 11,
  HIT_5 = 12,
  NORMAL_SKILL = 13,
  FINAL_SKILL_CHARGE = 14,
  FINAL_SKILL_LAUNCH = 15,
  TRANSFORM = 16,
  COUNTER = 17,
  GROUND_SMASH = 18,
};

// The values run from 0 to 18 without gaps, so the count is GROUND_SMASH + 1 and includes None. A
// sound added at the end must raise it.
constexpr int kSoundIndexCount = 19;

}  // namespace ink

// Keep this list in step with the enum: a value added above has no name until it is entered here
// too.
INK_ENUM_NAMES(ink::SoundIndex, {ink::SoundIndex::None, "None"}, {ink::SoundIndex::TELEPORT, "TELEPORT"},
               {ink::SoundIndex::KI_CHARGE_START, "KI_CHARGE_START"}, {ink::SoundIndex::KI_CHARGE_LOOP, "KI_CHARGE_LOOP"},
               {ink::SoundIndex::JUMP, "JUMP"}, {ink::SoundIndex::ATK_1, "ATK_1"}, {ink::SoundIndex::ATK_2, "ATK_2"},
               {ink::SoundIndex::ATK_3, "ATK_3"}, {ink::SoundIndex::HIT_1, "HIT_1"}, {ink::SoundIndex::HIT_2, "HIT_2"},
               {ink::SoundIndex::HIT_3, "HIT_3"}, {ink::SoundIndex::HIT_4, "HIT_4"}, {ink::SoundIndex::HIT_5, "HIT_5"},
               {ink::SoundIndex::NORMAL_SKILL, "NORMAL_SKILL"},
               {ink::SoundIndex::FINAL_SKILL_CHARGE, "FINAL_SKILL_CHARGE"},
               {ink::SoundIndex::FINAL_SKILL_LAUNCH, "FINAL_SKILL_LAUNCH"}, {ink::SoundIndex::TRANSFORM, "TRANSFORM"},
               {ink::SoundIndex::COUNTER, "COUNTER"}, {ink::SoundIndex::GROUND_SMASH, "GROUND_SMASH"})

#pragma once
// Hero and opponent ranks, lowest to highest. Tables write them by name ("SS").
#include <cstdint>

#include "platform/resources/FieldVisitor.h"

namespace ink {

enum class ERank : int32_t { D = 0, C = 1, B = 2, A = 3, S = 4, SS = 5, L = 6, SL = 7, Z = 8 };

constexpr int kRankCount = 9;

// "SS" for ERank::SS; "?" for a value outside the enumeration.
const char* RankName(ERank r);

}  // namespace ink

INK_ENUM_NAMES(ink::ERank, {ink::ERank::D, "D"}, {ink::ERank::C, "C"}, {ink::ERank::B, "B"}, {ink::ERank::A, "A"},
               {ink::ERank::S, "S"}, {ink::ERank::SS, "SS"}, {ink::ERank::L, "L"}, {ink::ERank::SL, "SL"},
               {ink::ERank::Z, "Z"})

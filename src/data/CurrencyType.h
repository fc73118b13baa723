#pragma once
// What a price or a reward is paid in. Tables write it by name ("GOLD").
#include <cstdint>

#include "platform/resources/FieldVisitor.h"

namespace ink {

enum class CurrencyType : int32_t { GOLD = 0, GEM = 1, FRAGMENT = 2, KEY_EPIC = 3, KEY_COMMON = 4 };

const char* CurrencyName(CurrencyType c);

}  // namespace ink

INK_ENUM_NAMES(ink::CurrencyType, {ink::CurrencyType::GOLD, "GOLD"}, {ink::CurrencyType::GEM, "GEM"},
               {ink::CurrencyType::FRAGMENT, "FRAGMENT"}, {ink::CurrencyType::KEY_EPIC, "KEY_EPIC"},
               {ink::CurrencyType::KEY_COMMON, "KEY_COMMON"})

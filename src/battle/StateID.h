/*
 * Defines the fighter state numbers and the table that ties each one to its name.
 */
#pragma once
// Identifiers a fighter's states report; the AI reacts to the player's by these numbers.
#include <cstdint>

#include "platform/resources/FieldVisitor.h"

namespace ink {

// The numbers are written out because other code matches on them: give a new state an unused
// number rather than shifting the present ones.
enum class StateID : int32_t {
  NullStateID = 0,
  IdleStateID = 1,
  MoveStateID = 2,
  BlockStateID = 3,
  ChargeEnergyStateID = 4,
  DashStateID = 5,
  AtkComboStateID = 6,
  SuperMoveStateID = 7,
  NormalMoveStateID = 8,
  CounterStateID = 9,
  UltimateMoveStateID = 10,
  HitNormalStateID = 11,
  HitHardStateID = 12,
  UlTraMoveStateID = 13,
};

const char* StateIDName(StateID id);

}  // namespace ink

// StateIDName searches this list, so a state added to the enum needs an entry here as well, or its
// name comes out as "UnknownStateID". The names are fully qualified because the list stands
// outside namespace ink.
INK_ENUM_NAMES(ink::StateID, {ink::StateID::NullStateID, "NullStateID"}, {ink::StateID::IdleStateID, "IdleStateID"},
               {ink::StateID::MoveStateID, "MoveStateID"}, {ink::StateID::BlockStateID, "BlockStateID"},
               {ink::StateID::ChargeEnergyStateID, "ChargeEnergyStateID"}, {ink::StateID::DashStateID, "DashStateID"},
               {ink::StateID::AtkComboStateID, "AtkComboStateID"}, {ink::StateID::SuperMoveStateID, "SuperMoveStateID"},
               {ink::StateID::NormalMoveStateID, "NormalMoveStateID"}, {ink::StateID::CounterStateID, "CounterStateID"},
               {ink::StateID::UltimateMoveStateID, "UltimateMoveStateID"},
               {ink::StateID::HitNormalStateID, "HitNormalStateID"}, {ink::StateID::HitHardStateID, "HitHardStateID"},
               {ink::StateID::UlTraMoveStateID, "UlTraMoveStateID"})

/*
 * Finds a state's name by searching the enum's name list.
 */
#include "battle/StateID.h"

namespace ink {

const char* StateIDName(StateID id) {
  for (auto& [e, n] : EnumNames<StateID>::List())
    if (e == id) return n;
  return "UnknownStateID";
}

}  // namespace ink

// The bindings file is read from the player's data folder.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/input/Bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json j = nlohmann::json::parse(ink::fuzz::Text(data, size), nullptr, false);
  if (j.is_discarded()) return 0;
  ink::input::Bindings b = ink::input::Bindings::Defaults();
  std::vector<std::string> errors;
  b.Apply(j, errors);
  // What was applied must write out and read back without new problems.
  nlohmann::json out = b.ToJson();
  ink::input::Bindings again = ink::input::Bindings::Defaults();
  std::vector<std::string> errors2;
  again.Apply(out, errors2);
  if (!errors2.empty()) __builtin_trap();
  return 0;
}

#pragma once
// Base of the player's profile.
#include <string>

namespace ink {

class User {
 public:
  virtual ~User() = default;
  std::string name;
};

}  // namespace ink

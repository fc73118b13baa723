#pragma once
// Reads and writes the profile in the settings store: the XML text under
// "currentUser" and its checksum under "currentUser@".
#include <memory>
#include <string>

namespace ink {

class CurrentUser;
class Engine;

class UserUtils {
 public:
  static constexpr const char* kProfileKey = "currentUser";
  static constexpr const char* kChecksumKey = "currentUser@";
  // Where a stored profile that failed its checksum or did not parse is kept.
  static constexpr const char* kBackupKeyPrefix = "currentUser.unreadable.";

  // The stored profile; a fresh one when there is none or it cannot be used.
  static std::shared_ptr<CurrentUser> ReadProfileFromDevice(Engine& engine);
  static void WriteProfileOnDevice(Engine& engine, const CurrentUser& user);
  static void RemoveProfileFromDevice(Engine& engine);

  // Over the text's UTF-16 code units c1..cn (c0 = 0): the sum of the 32-bit
  // products (c[i-1] + 1) * i * (c[i] + 1), added in double precision, as an integer.
  static std::string Checksum(const std::string& utf8);
};

}  // namespace ink

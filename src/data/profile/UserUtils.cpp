/*
 * Stores the profile as XML text beside a checksum of that text, and reads it back. Reading checks
 * the checksum first, then the XML, then the root element's name, and only then builds a
 * CurrentUser. If a check fails, the text is copied under a backup key and a fresh profile is
 * returned, so callers get a profile in each case.
 */
#include "data/profile/UserUtils.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "data/profile/CurrentUser.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/util/DeviceClock.h"
#include "platform/xml/XmlElement.h"

namespace ink {
namespace {
// UTF-8 to UTF-16 code units; a byte that starts no valid sequence counts as U+FFFD.
std::vector<uint16_t> Utf16Units(const std::string& s) {
  std::vector<uint16_t> out;
  // Enough for the whole result: a unit uses up at least one byte, and a four-byte sequence yields
  // just two units.
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = p[i];
    uint32_t cp = 0xFFFD;
    // These defaults stand unless a branch below accepts a full sequence, so a bad byte gives one
    // U+FFFD and decoding resumes at the next byte.
    size_t len = 1;
    // Checks the bound before reading, so a sequence cut off at the end of the text is not read
    // past it.
    auto cont = [&](size_t k) { return i + k < n && (p[i + k] & 0xC0) == 0x80; };
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0 && cont(1)) {
      uint32_t v = (uint32_t{b} & 0x1F) << 6 | (p[i + 1] & 0x3F);
      // Refuses overlong forms: C0 80 would decode to 0, so both bytes become U+FFFD instead.
      if (v >= 0x80) { cp = v; len = 2; }
    } else if ((b & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      uint32_t v = (uint32_t{b} & 0x0F) << 12 | (uint32_t{p[i + 1]} & 0x3F) << 6 | (p[i + 2] & 0x3F);
      // Refuses overlong forms and the surrogate range, which has no valid UTF-8 encoding.
      if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) { cp = v; len = 3; }
    } else if ((b & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      uint32_t v = (uint32_t{b} & 0x07) << 18 | (uint32_t{p[i + 1]} & 0x3F) << 12 | (uint32_t{p[i + 2]} & 0x3F) << 6 |
                   (p[i + 3] & 0x3F);
      if (v >= 0x10000 && v <= 0x10FFFF) { cp = v; len = 4; }
    }
    // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<uint16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<uint16_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string Stamp(Engine& engine) {
  DateTime now = DeviceClock::Of(engine).LocalNow();
  std::string s = now.ToString();  // "2026-03-14 09:05:00"
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
    else if (c == ' ') out += '-';
  return out;  // "20260314-090500"
}

std::shared_ptr<CurrentUser> KeepAsideAndStartFresh(Engine& engine, SettingsStore& store, const std::string& text,
                                                    const std::string& why) {
  const std::string backup = UserUtils::kBackupKeyPrefix + Stamp(engine);
  // Only copies the text; the profile key itself keeps it until the next write replaces it.
  store.SetString(backup, text);
  store.Save();
  log::Error("profile \"{}\" {}; kept it under \"{}\" and started a fresh profile", UserUtils::kProfileKey, why, backup);
  return std::make_shared<CurrentUser>(engine);
}
}  // namespace

// For "AB" the terms are 1 * 1 * 66 = 66 and 66 * 2 * 67 = 8844, so the result is "8910". The
// position factor and the previous unit make the sum depend on order. Changing this formula would
// make stored profiles fail their check.
std::string UserUtils::Checksum(const std::string& utf8) {
  const std::vector<uint16_t> c = Utf16Units(utf8);
  double sum = 0;
  uint32_t prev = 0;
  for (size_t k = 0; k < c.size(); ++k) {
    // 32-bit signed products that wrap: done in unsigned arithmetic, read back as signed.
    const uint32_t i = static_cast<uint32_t>(k + 1);
    const uint32_t term = (prev + 1u) * i * (uint32_t{c[k]} + 1u);
    sum += static_cast<double>(static_cast<int32_t>(term));
    prev = c[k];
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", sum);
  return buf;
}

void UserUtils::WriteProfileOnDevice(Engine& engine, const CurrentUser& user) {
  const std::string text = xml::ToText(user.Serialize());
  SettingsStore& s = Settings(engine);
  s.SetString(kProfileKey, text);
  // The checksum covers the exact text stored above, so the two keys must be written together.
  s.SetString(kChecksumKey, Checksum(text));
  s.Save();
}

void UserUtils::RemoveProfileFromDevice(Engine& engine) {
  SettingsStore& s = Settings(engine);
  // Copies kept under kBackupKeyPrefix are left in place.
  s.DeleteKey(kProfileKey);
  s.DeleteKey(kChecksumKey);
}

std::shared_ptr<CurrentUser> UserUtils::ReadProfileFromDevice(Engine& engine) {
  SettingsStore& s = Settings(engine);
  // No key means a new player, so there is nothing to keep aside.
  if (!s.HasKey(kProfileKey)) return std::make_shared<CurrentUser>(engine);
  const std::string text = s.GetString(kProfileKey, "");
  const std::string stored = s.GetString(kChecksumKey, "");
  // A missing checksum reads as "", which never matches, since even an empty text has the checksum
  // "0".
  if (Checksum(text) != stored)
    return KeepAsideAndStartFresh(engine, s, text, stored.empty() ? "has no checksum" : "does not match its checksum");
  std::string error;
  auto root = xml::Parse(text, &error);
  if (!root) return KeepAsideAndStartFresh(engine, s, text, "is not readable XML (" + error + ")");
  if (root->name() != "user")
    return KeepAsideAndStartFresh(engine, s, text, "is not a profile (its element is \"" + root->name() + "\")");
  return CurrentUser::Deserialize(engine, *root);
}

}  // namespace ink

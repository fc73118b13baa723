/*
 * Turns numbers and names into menu text.
 */
#pragma once
// Numbers and names as the menus show them.
#include <algorithm>
#include <cctype>
#include <string>

namespace ink::format {

// 1234567 -> "1,234,567".
inline std::string Thousands(long long v) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: 1234567 gets commas at i = 1 (6 left) and i = 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return v < 0 ? "-" + out : out;
}

inline std::string Upper(std::string s) {
  // Going through unsigned char matters because toupper is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace ink::format

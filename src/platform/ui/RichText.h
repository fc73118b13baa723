#pragma once
// Rich text: <color=#RRGGBB>..</color>, <color=#RRGGBBAA>..</color> and
// <b>..</b>, nestable. A tag that is not one of these (or is malformed) stays
// as literal text, and so does a closing tag without an opening one; an
// unclosed span runs to the end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ink::ui {

struct TextRun {
  std::string text;  // may contain '\n'
  Color color;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

// Splits text into runs of one colour and weight; base is the unmarked look.
void ParseRichText(std::string_view text, Color base, bool baseBold, std::vector<TextRun>& out);
// The text without any recognised tags.
std::string StripRichText(std::string_view text);

}  // namespace ink::ui

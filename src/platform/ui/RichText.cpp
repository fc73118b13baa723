/*
 * Scans the text once, gathering characters in cur and cutting a run when a recognised tag changes
 * the look. The colour in force is the top of a stack, boldness is a nesting count, and flush
 * stamps the pending text with both. StripRichText joins the runs of the same parser, so the two
 * agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include "platform/resources/FieldVisitor.h"

namespace ink::ui {

void ParseRichText(std::string_view s, Color base, bool baseBold, std::vector<TextRun>& out) {
  out.clear();
  // The colour stack, on the stack: labels re-parse whenever their text changes.
  constexpr size_t kInline = 16;
  Color inlineColors[kInline] = {base};
  std::vector<Color> deeper;  // only for spans nested more than kInline deep
  size_t depth = 1;
  auto top = [&] { return depth <= kInline ? inlineColors[depth - 1] : deeper.back(); };
  int boldDepth = 0;
  std::string cur;
  auto flush = [&] {
    if (cur.empty()) return;
    TextRun r{cur, top(), baseBold || boldDepth > 0};
    // Equal neighbours merge, so an empty bold span inside a word does not split it.
    if (!out.empty() && out.back().color == r.color && out.back().bold == r.bold) out.back().text += cur;
    else out.push_back(std::move(r));
    cur.clear();
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = s.substr(i + 1, close - i - 1);
        Color c;
        if (tag.size() > 6 && tag.substr(0, 6) == "color=" && FieldVisitor::ParseColor(std::string(tag.substr(6)), c)) {
          // Flush before the push, because the text so far belongs to the old colour.
          flush();
          // Slot 0 holds base, so at depth 16 the inline slots are full and the next colour goes
          // to deeper.
          if (depth < kInline) inlineColors[depth] = c;
          else deeper.push_back(c);
          ++depth;
          i = close + 1;
          continue;
        }
        if (tag == "/color" && depth > 1) {
          flush();
          if (depth > kInline) deeper.pop_back();
          --depth;
          i = close + 1;
          continue;
        }
        if (tag == "b") {
          flush();
          ++boldDepth;
          i = close + 1;
          continue;
        }
        if (tag == "/b" && boldDepth > 0) {
          flush();
          --boldDepth;
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown tag gives up only its opening bracket here, so a valid tag that starts before the
    // same closing bracket is still found.
    cur += s[i++];
  }
  flush();
}

std::string StripRichText(std::string_view text) {
  std::vector<TextRun> runs;
  ParseRichText(text, Color::White(), false, runs);
  std::string out;
  for (auto& r : runs) out += r.text;
  return out;
}

}  // namespace ink::ui

/*
 * Turns a recorded fight into line-based text and back. Write lays out a header, then control
 * lines and state checkpoints merged by frame, then the result and an end line; checkpoint and end
 * lines carry a checksum of all bytes since the previous one. Save puts that text on disk through
 * a temporary file. Load reads a file within the size limit and hands it to Parse, where a Reader
 * splits lines into tokens and words the errors. Writer and parser must change together, as the
 * parser refuses unknown keys, wrong order and other formats.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace ink::replay {

// Zero-padded to a fixed width because the parser accepts hashes of exactly 16 digits.
std::string Hex64(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

namespace {

constexpr int64_t kMaxFrame = 1'000'000'000'000;  // far beyond any fight; sums cannot overflow
constexpr size_t kMaxLine = 16 * 1024;             // the random source's line is the longest, ~7 KB

// A mode is held as its index in this list, so the order gives the numbers their meaning.
const char* const kModes[] = {"arcade", "versus", "survival", "training", "tournament"};
const char* const kAnswers[] = {"none", "video", "gems", "decline"};
const char* const kAds[] = {"finished", "skipped", "failed", "none", "simulated"};

// Mixes both halves into the 32-bit block checksum: 0x0000000100000003 becomes 1 ^ 3 = 2. Write
// and CheckSum both go through it and must agree.
uint32_t Fold(uint64_t h) { return static_cast<uint32_t>(h ^ (h >> 32)); }

std::string Hex32(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

// For floating-point values to_chars gives the shortest text that reads back to the same value,
// whatever the locale, so a replayed position or time is exact.
template <class T> std::string Num(T v) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Key, pad and axis names may hold spaces ("left shift"): written with %XX escapes.
std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    // Spaces separate tokens, colons separate event fields and the percent sign starts an escape,
    // so none may appear raw. "left shift" becomes left%20shift.
    if (u <= ' ' || u >= 0x7f || c == '%' || c == ':') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// Reverses Escape. It fails on a broken escape and also on an empty result, so a key, pad or axis
// event without a name is refused.
bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Two digits must follow the percent sign: in "a%2" i is 1 and i + 2 reaches the size 3, so it
    // fails.
    if (i + 2 >= s.size()) return false;
    unsigned v = 0;
    auto r = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + i + 3) return false;
    out += static_cast<char>(v);
    i += 2;
  }
  return !out.empty();
}

// Appends one event with its leading space, such as " d1:640:360" or " k+left%20shift". ParseEvent
// reads the same forms, so a new one belongs in both.
void WriteEvent(std::string& o, const Event& e) {
  using input::EventType;
  auto pointer = [&](char c) {
    o += ' ';
    o += c;
    o += Num(e.pointer) + ":" + Num(e.position.x) + ":" + Num(e.position.y);
  };
  switch (e.type) {
    case EventType::PointerDown: pointer('d'); break;
    case EventType::PointerMove: pointer('m'); break;
    case EventType::PointerUp: pointer('u'); break;
    case EventType::Wheel: o += " w:" + Num(e.position.x) + ":" + Num(e.position.y) + ":" + Num(e.delta.y); break;
    // A key-down made by auto-repeat is marked with * in place of +, which is how the parser
    // restores the repeat flag.
    case EventType::KeyDown: o += (e.repeat ? " k*" : " k+") + Escape(e.key); break;
    case EventType::KeyUp: o += " k-" + Escape(e.key); break;
    case EventType::PadButtonDown: o += " p+" + Escape(e.key); break;
    case EventType::PadButtonUp: o += " p-" + Escape(e.key); break;
    case EventType::PadAxis: o += " a:" + Escape(e.key) + ":" + Num(e.value); break;
    case EventType::Back:
    case EventType::Quit: break;  // the back key is in the controls; quitting is not part of a fight
  }
}

// ---------------------------------------------------------------- reading

struct Token {
  // A view into the replay text, valid only while that text lives.
  std::string_view text;
  size_t column;  // 1-based
};

// Walks the replay text line by line without copying it. The error and line number belong to the
// caller and are filled in by the Fail methods, which return false so that a caller can return
// their result directly.
class Reader {
 public:
  Reader(std::string_view text, const std::string& name, std::string& error, int& failLine)
      : text_(text), name_(name), error_(error), failLine_(failLine) {}

  // The next line, split at spaces. False at the end of the text.
  bool Next() {
    if (pos_ >= text_.size()) return false;
    lineStart_ = pos_;
    size_t end = text_.find('\n', pos_);
    // A last line without a newline is still delivered, but remembered as unfinished. pos_ then
    // ends at size + 1, so the next call reports the end.
    if (end == std::string_view::npos) {
      sawNewline_ = false;
      end = text_.size();
    }
    line_ = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++lineNo_;
    // The list is reused, so the previous line's tokens are gone once Next has been called again.
    tokens_.clear();
    for (size_t i = 0; i < line_.size();) {
      // Runs of spaces count as one separator, so a token is never empty and its first character
      // can be read without a check.
      if (line_[i] == ' ') {
        ++i;
        continue;
      }
      size_t j = line_.find(' ', i);
      if (j == std::string_view::npos) j = line_.size();
      tokens_.push_back({line_.substr(i, j - i), i + 1});
      i = j;
    }
    return true;
  }
  bool endedWithNewline() const { return sawNewline_; }

  bool Fail(const std::string& why) {
    failLine_ = lineNo_;
    error_ = name_ + " line " + std::to_string(lineNo_) + ": " + why;
    return false;
  }
  bool FailAt(const Token& t, const std::string& why) {
    failLine_ = lineNo_;
    error_ = name_ + " line " + std::to_string(lineNo_) + " column " + std::to_string(t.column) + ": " + why;
    return false;
  }
  // For faults of the whole file: the message has no line number, but the line is still recorded
  // because Parse uses it to spot a truncated file.
  bool FailFile(const std::string& why) {
    failLine_ = lineNo_;
    error_ = name_ + ": " + why;
    return false;
  }

  const std::vector<Token>& tokens() const { return tokens_; }
  int lineNo() const { return lineNo_; }
  size_t lineStart() const { return lineStart_; }
  std::string_view line() const { return line_; }

  // Checks the block checksum written as the line's last token: it covers the
  // bytes since the previous checksummed line up to that token.
  bool CheckSum(const Token& sum, int& blockFirstLine) {
    // Columns start at 1, so a line starting at byte 100 with its checksum in column 31 is hashed
    // up to byte 130. The space before the checksum is included, as it is in Write.
    const size_t sumAt = lineStart_ + sum.column - 1;
    Fnv f;
    f.Bytes(text_.data() + blockStart_, sumAt - blockStart_);
    uint32_t want = 0;
    auto r = std::from_chars(sum.text.data(), sum.text.data() + sum.text.size(), want, 16);
    if (sum.text.size() != 8 || r.ec != std::errc() || r.ptr != sum.text.data() + sum.text.size())
      return FailAt(sum, "expected an 8-digit block checksum, got \"" + std::string(sum.text) + "\"");
    // A mismatch can only be narrowed down to the block, so the message names its first and last
    // line.
    if (want != Fold(f.h)) {
      failLine_ = lineNo_;
      error_ = name_ + ": damaged between lines " + std::to_string(blockFirstLine) + " and " +
               std::to_string(lineNo_) + " (their checksum does not match)";
      return false;
    }
    // The next block starts after this line's newline. When that newline is missing, pos_ is one
    // past the size and has to be clamped.
    blockStart_ = pos_ > text_.size() ? text_.size() : pos_;
    blockFirstLine = lineNo_ + 1;
    return true;
  }

 private:
  std::string_view text_;
  const std::string& name_;
  std::string& error_;
  int& failLine_;
  size_t pos_ = 0, lineStart_ = 0, blockStart_ = 0;
  int lineNo_ = 0;
  bool sawNewline_ = true;
  std::string_view line_;
  std::vector<Token> tokens_;
};

// The whole token must be a number within the type's range: "12x", an empty token and a value too
// big for T all fail. A minus sign fails for unsigned types.
template <class T> bool ToInt(std::string_view s, T& out, int base = 10) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

template <class T> bool ToReal(std::string_view s, T& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also accepts "inf" and "nan", which would pass through later range checks or
  // calculations in odd ways, so only finite values get through.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

bool ToFlag(std::string_view s, bool& out) {
  if (s == "0" || s == "1") {
    out = s == "1";
    return true;
  }
  return false;
}

// Exact, case-sensitive match; -1 when the name is not in the list.
template <size_t N> int IndexOf(const char* const (&names)[N], std::string_view s) {
  for (size_t i = 0; i < N; ++i)
    if (s == names[i]) return static_cast<int>(i);
  return -1;
}

template <size_t N> std::string Choices(const char* const (&names)[N]) {
  std::string s;
  for (size_t i = 0; i < N; ++i) s += (i ? ", " : "") + std::string(names[i]);
  return s;
}

// "d1:640:360" and the like; false when the token is not an event.
bool ParseEvent(std::string_view t, Event& e) {
  using input::EventType;
  // Splits at colons and keeps empty fields. "1:640:360" gives three fields, while ":10:20:1"
  // gives four with an empty first one.
  auto fields = [](std::string_view s) {
    std::vector<std::string_view> f;
    for (size_t i = 0;;) {
      size_t j = s.find(':', i);
      f.push_back(s.substr(i, j == std::string_view::npos ? s.size() - i : j - i));
      if (j == std::string_view::npos) return f;
      i = j + 1;
    }
  };
  // Starting from a blank event clears whatever the caller passed in. On failure e may be partly
  // filled, so it is to be used only when the result is true.
  e = Event{};
  const char c = t[0];
  if (c == 'd' || c == 'm' || c == 'u') {
    auto f = fields(t.substr(1));
    int id = 0;
    // Exactly three fields: a pointer number from 0 to 63 and two finite coordinates.
    if (f.size() != 3 || !ToInt(f[0], id) || id < 0 || id > 63 || !ToReal(f[1], e.position.x) ||
        !ToReal(f[2], e.position.y))
      return false;
    e.type = c == 'd' ? EventType::PointerDown : c == 'm' ? EventType::PointerMove : EventType::PointerUp;
    e.pointer = id;
    return true;
  }
  if (c == 'w') {
    auto f = fields(t.substr(1));
    // The wheel has a colon right after its letter, so the first field must be empty. Text between
    // the letter and the colon is refused here.
    if (f.size() != 4 || !f[0].empty() || !ToReal(f[1], e.position.x) || !ToReal(f[2], e.position.y) ||
        !ToReal(f[3], e.delta.y))
      return false;
    e.type = EventType::Wheel;
    return true;
  }
  // At least three characters: the letter, the sign and one character of the name.
  if ((c == 'k' || c == 'p') && t.size() > 2) {
    const char how = t[1];
    if (!Unescape(t.substr(2), e.key)) return false;
    if (c == 'k' && (how == '+' || how == '*')) {
      e.type = EventType::KeyDown;
      e.repeat = how == '*';
    } else if (how == '-') {
      e.type = c == 'k' ? EventType::KeyUp : EventType::PadButtonUp;
    } else if (c == 'p' && how == '+') {
      e.type = EventType::PadButtonDown;
    } else {
      // Reached by unknown signs, among them * for a pad button, since repeat exists for keys
      // only.
      return false;
    }
    return true;
  }
  // Written as a:NAME:VALUE, with the empty first field as for the wheel. The name is unescaped
  // only after the split, so a colon inside it cannot be taken for a separator.
  if (c == 'a') {
    auto f = fields(t.substr(1));
    if (f.size() != 3 || !f[0].empty() || !Unescape(f[1], e.key) || !ToReal(f[2], e.value) || e.value < -1 ||
        e.value > 1)
      return false;
    e.type = EventType::PadAxis;
    return true;
  }
  return false;
}

// Text bytes only: printable ASCII, space, tab and the line ends; the result
// line may carry UTF-8 from content names.
bool CheckText(std::string_view text, const std::string& name, std::string& error) {
  int line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u == '\n') {
      ++line;
      continue;
    }
    // The newline is the one control byte let through, so a tab or carriage return ends the read
    // here. Bytes from 0x80 up pass.
    if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "0x%02x", u);
      error = name + " byte " + std::to_string(i) + " (line " + std::to_string(line) + "): " + buf +
              " is not text; the file is damaged or is not a replay";
      return false;
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- writing

std::string Write(const Replay& r) {
  const Header& h = r.header;
  std::string o;
  o.reserve(256 + r.frames.size() * 24 + r.checkpoints.size() * 32);
  auto line = [&](const std::string& s) {
    o += s;
    o += '\n';
  };
  // The parser takes the header lines in any order, but the magic and format must come first and
  // "frames" last.
  line(std::string(kMagic) + " " + std::to_string(h.format));
  line("version " + h.version);
  line("content " + h.contentHash);
  line(std::string("start ") + (h.start == StartKind::Scene ? "scene" : "command"));
  line("seed " + std::to_string(h.seed));
  // An empty state is written as the word fresh, because the line needs a value; the parser turns
  // it back into an empty state.
  line("random " + (h.randomState.empty() ? std::string("fresh") : h.randomState));
  line("clock " + std::to_string(h.startFrame) + " " + Num(h.startTime) + " " + Num(h.startUnscaledTime));
  // A dash stands for an empty key, which keeps the number of tokens on the line fixed.
  line("hero " + std::to_string(h.hero) + " " + (h.heroKey.empty() ? "-" : h.heroKey));
  line("opponent " + std::to_string(h.opponent) + " " + (h.opponentKey.empty() ? "-" : h.opponentKey));
  line("arena " + std::to_string(h.arena) + " " + (h.arenaKey.empty() ? "-" : h.arenaKey));
  // A mode outside the list is written as arcade, so the line stays readable and the array is not
  // read past its end.
  line(std::string("mode ") + (h.mode >= 0 && h.mode < 5 ? kModes[h.mode] : "arcade"));
  line("ai_level " + std::to_string(h.aiLevel));
  line("story " + std::to_string(h.storyMap) + " " + std::to_string(h.storyLevel) + " " + std::to_string(h.difficulty));
  line("tournament_round " + std::to_string(h.tournamentRound));
  line("hero_level " + std::to_string(h.heroLevel) + " " + std::to_string(h.heroRank));
  std::string boosts;
  if (h.boostPower) boosts += "power";
  // The comma depends on what is already there: power and ki without hp give "power,ki".
  if (h.boostHp) boosts += std::string(boosts.empty() ? "" : ",") + "hp";
  if (h.boostKi) boosts += std::string(boosts.empty() ? "" : ",") + "ki";
  line("boosts " + (boosts.empty() ? std::string("none") : boosts));
  line("revive " + std::to_string(h.reviveAllowed) + " " + h.reviveAnswer);
  line(std::string("tutorial ") + (h.tutorial ? "1" : "0"));
  std::string beaten;
  for (int id : h.survivalBeaten) beaten += (beaten.empty() ? "" : ",") + std::to_string(id);
  line("survival_run " + std::to_string(h.survivalHp) + " " + (beaten.empty() ? std::string("none") : beaten));
  line("interstitial_wait " + Num(h.interstitialWait));
  line("ads " + h.ads);
  for (auto& [key, value] : h.settings) line("setting " + Escape(key) + " " + std::to_string(value));
  std::string names = "buttons";
  for (auto& b : h.buttons) names += " " + b;
  line(names);
  line("frames");

  // Starts at 0, so the first checksum covers the whole header as well as the lines up to it.
  size_t blockStart = 0;
  auto checksummed = [&](std::string s) {
    // The separating space is added before hashing because the reader hashes everything up to the
    // checksum token. Adding it afterwards would make each check fail.
    s += ' ';
    Fnv f;
    // Covers the finished lines of the block first, then the unfinished line itself, the same
    // bytes in the same order as CheckSum.
    f.Bytes(o.data() + blockStart, o.size() - blockStart);
    f.Bytes(s.data(), s.size());
    s += Hex32(Fold(f.h));
    line(s);
    // Set after the newline has been written, so that newline falls outside both this block and
    // the next, as in the reader, whose next block starts on the following line.
    blockStart = o.size();
  };
  size_t ci = 0;
  auto checkpointsUpTo = [&](int64_t frame) {
    // Strictly below, so a checkpoint follows the control line of its own frame. With controls at
    // 58, 60 and 63 and a checkpoint at 60, the checkpoint is written just before 63. The parser
    // refuses the opposite order.
    for (; ci < r.checkpoints.size() && r.checkpoints[ci].frame < frame; ++ci)
      checksummed(std::to_string(r.checkpoints[ci].frame) + " = " + Hex64(r.checkpoints[ci].hash));
  };
  for (const Frame& f : r.frames) {
    checkpointsUpTo(f.frame);
    std::string s = std::to_string(f.frame);
    char masks[24];
    // Two full masks need 19 characters and the terminator, which fit in 24.
    std::snprintf(masks, sizeof masks, " %x %x ", f.held, f.tapped);
    s += masks;
    s += Num(f.axis[0]) + " " + Num(f.axis[1]);
    if (f.back) s += " B";
    for (const Event& e : f.events) WriteEvent(s, e);
    line(s);
  }
  // Writes the checkpoints left after the last control line; the + 1 lets one at kMaxFrame itself
  // through.
  checkpointsUpTo(kMaxFrame + 1);
  line("result " + r.resultLine);
  // Comes right after the result line, so the end checksum covers the result and the last frames
  // too.
  checksummed("end " + std::to_string(r.endFrame) + " " + Hex64(r.finalHash));
  return o;
}

// Writes beside the target and renames only once the data has been written, so a failed write
// leaves an earlier replay at that path as it was.
bool Save(const std::string& path, const Replay& r, std::string& error) {
  const std::string text = Write(r);
  std::error_code ec;
  const fs::path target(path);
  // A failure here is not reported by itself; opening the temporary file then fails and gives the
  // error.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string tmp = path + ".part";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes buffered bytes out first, so that a write error such as a full disk shows in the
    // stream test.
    out.flush();
    if (!out) {
      error = "cannot write the replay " + path;
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    error = "cannot write the replay " + path + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- parsing

namespace {
bool ParseText(std::string_view text, const std::string& name, Replay& out, std::string& error,
               std::string* versionSeen, int& failLine);
}  // namespace

bool Parse(std::string_view text, const std::string& name, Replay& out, std::string& error, std::string* versionSeen) {
  int failLine = 0;
  if (ParseText(text, name, out, error, versionSeen, failLine)) return true;
  // A file that stops in the middle of a line was cut short, whatever that line now looks like.
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  // A missing final newline makes the last line number the newline count plus one. If parsing
  // failed on that very line, the cut is the likelier cause and replaces the first message; an
  // error on an earlier line keeps its own.
  if (!text.empty() && text.back() != '\n' && failLine > 0 && static_cast<size_t>(failLine) == lines) {
    error = name + " is cut short: line " + std::to_string(lines) + " stops at byte " + std::to_string(text.size()) +
            " without its end";
  }
  return false;
}

namespace {
bool ParseText(std::string_view text, const std::string& name, Replay& out, std::string& error,
               std::string* versionSeen, int& failLine) {
  // Filled locally and moved to out at the very end, so a failed parse leaves the caller's replay
  // unchanged.
  Replay r;
  Header& h = r.header;
  // Names are appended when the buttons line is read, so the list has to start empty.
  h.buttons.clear();
  if (text.empty()) {
    error = name + " is empty: it is not a replay";
    return false;
  }
  // Tested before the byte check, so a file of another kind is reported as not being a replay
  // rather than as damaged at some byte.
  if (text.substr(0, std::string_view(kMagic).size()) != kMagic) {
    error = name + " is not an Inkstrike replay (it does not begin with \"" + kMagic + "\")";
    return false;
  }
  if (!CheckText(text, name, error)) return false;
  Reader rd(text, name, error, failLine);

  // Magic and format.
  rd.Next();
  {
    auto& t = rd.tokens();
    int format = 0;
    if (t.size() != 2 || t[0].text != kMagic || !ToInt(t[1].text, format))
      return rd.Fail("expected \"inkreplay " + std::to_string(kFormatVersion) + "\"");
    // Only the exact format number is read; older and newer ones are both refused.
    if (format != kFormatVersion)
      return rd.FailFile("a replay of format " + std::to_string(format) + "; this build reads format " +
                         std::to_string(kFormatVersion));
    h.format = format;
  }

  // Header: each key once, all of them, in any order, up to "frames".
  const char* const kKeys[] = {"version", "content", "start",      "seed",  "random",           "clock",
                               "hero",    "opponent", "arena",     "mode",  "ai_level",         "story",
                               "tournament_round", "hero_level", "boosts", "revive", "tutorial", "ads",
                               "survival_run", "interstitial_wait", "buttons"};
  constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);
  // Runs parallel to kKeys: it catches a repeated line at once and a missing one after the loop.
  std::array<bool, kKeyCount> seen{};
  bool inFrames = false;
  while (!inFrames) {
    if (!rd.Next()) return rd.FailFile("ends inside its header (no \"frames\" line): the file is cut short");
    auto& t = rd.tokens();
    if (t.empty()) return rd.Fail("empty line in the header");
    const std::string_view key = t[0].text;
    if (key == "frames") {
      if (t.size() != 1) return rd.FailAt(t[1], "\"frames\" stands alone on its line");
      inFrames = true;
      break;
    }
    // Handled before the key table because it may appear many times or not at all, up to 64 lines.
    if (key == "setting") {
      std::string k;
      int v = 0;
      if (t.size() != 3 || !Unescape(t[1].text, k) || !ToInt(t[2].text, v)) return rd.Fail("usage: setting KEY NUMBER");
      if (h.settings.size() >= 64) return rd.Fail("too many settings");
      h.settings.emplace_back(k, v);
      continue;
    }
    const int ki = IndexOf(kKeys, key);
    if (ki < 0) return rd.FailAt(t[0], "unknown header line \"" + std::string(key) + "\"");
    if (seen[static_cast<size_t>(ki)]) return rd.FailAt(t[0], "\"" + std::string(key) + "\" is given twice");
    seen[static_cast<size_t>(ki)] = true;
    auto args = [&](size_t n) { return t.size() == n + 1; };
    // Reads token i without a bounds check, so args must be tested first in the same condition. A
    // value out of range may already be stored, which does no harm as the replay is then dropped.
    auto intArg = [&](size_t i, int lo, int hi, int& v) {
      return ToInt(t[i].text, v) && v >= lo && v <= hi;
    };
    auto bad = [&](const std::string& usage) { return rd.Fail("usage: " + usage); };
    if (key == "version") {
      if (!args(1)) return bad("version TEXT");
      h.version = std::string(t[1].text);
      // Passed on as soon as it is read, so the caller can tell which version wrote the replay
      // even when a later line fails.
      if (versionSeen) *versionSeen = h.version;
    } else if (key == "content") {
      uint64_t v = 0;
      if (!args(1) || t[1].text.size() != 16 || !ToInt(t[1].text, v, 16)) return bad("content HASH (16 hex digits)");
      h.contentHash = std::string(t[1].text);
    } else if (key == "start") {
      if (!args(1) || (t[1].text != "command" && t[1].text != "scene")) return bad("start command|scene");
      h.start = t[1].text == "scene" ? StartKind::Scene : StartKind::Command;
    } else if (key == "seed") {
      if (!args(1) || !ToInt(t[1].text, h.seed)) return bad("seed NUMBER");
    } else if (key == "random") {
      if (t.size() < 2) return bad("random fresh|STATE");
      if (!(t.size() == 2 && t[1].text == "fresh")) {
        // The state is many numbers separated by spaces, so it is taken from the raw line instead
        // of from the tokens.
        const std::string state(rd.line().substr(t[1].column - 1));
        std::istringstream in(state);
        std::mt19937_64 probe;
        in >> probe;
        std::string rest;
        // A trial read into a generator of the same type finds a state that is too short or
        // malformed, and the extra read finds anything left over.
        if (in.fail() || (in >> rest)) return rd.FailAt(t[1], "the random source's state does not read back");
        h.randomState = state;
      }
    } else if (key == "clock") {
      if (!args(3) || !ToInt(t[1].text, h.startFrame) || h.startFrame < 0 || h.startFrame > kMaxFrame ||
          !ToReal(t[2].text, h.startTime) || !ToReal(t[3].text, h.startUnscaledTime))
        return bad("clock FRAME TIME UNSCALED_TIME");
    } else if (key == "hero" || key == "opponent" || key == "arena") {
      int& id = key == "hero" ? h.hero : key == "opponent" ? h.opponent : h.arena;
      std::string& k = key == "hero" ? h.heroKey : key == "opponent" ? h.opponentKey : h.arenaKey;
      if (!args(2) || !intArg(1, 0, 9999, id)) return bad(std::string(key) + " ID KEY");
      k = t[2].text == "-" ? std::string() : std::string(t[2].text);
    } else if (key == "mode") {
      if (!args(1) || (h.mode = IndexOf(kModes, t[1].text)) < 0) return bad("mode " + Choices(kModes));
    } else if (key == "ai_level") {
      if (!args(1) || !intArg(1, 0, 9, h.aiLevel)) return bad("ai_level 0-9");
    } else if (key == "story") {
      if (!args(3) || !intArg(1, 0, 99, h.storyMap) || !intArg(2, 0, 99, h.storyLevel) ||
          !intArg(3, 0, 3, h.difficulty))
        return bad("story CHAPTER LEVEL DIFFICULTY");
    } else if (key == "tournament_round") {
      if (!args(1) || !intArg(1, 0, 5, h.tournamentRound)) return bad("tournament_round 0-5");
    } else if (key == "hero_level") {
      if (!args(2) || !intArg(1, 0, 100000, h.heroLevel) || !intArg(2, 0, 99, h.heroRank))
        return bad("hero_level LEVEL RANK");
    } else if (key == "boosts") {
      if (!args(1)) return bad("boosts none|power,hp,ki");
      if (t[1].text != "none") {
        std::string_view s = t[1].text;
        // Using <= lets a trailing comma produce an empty last item: for "power," i becomes 6,
        // equal to the size, and the empty name is refused. After a normal last item i is size + 1
        // and the loop ends.
        for (size_t i = 0; i <= s.size();) {
          size_t j = s.find(',', i);
          if (j == std::string_view::npos) j = s.size();
          std::string_view b = s.substr(i, j - i);
          if (b == "power") h.boostPower = true;
          else if (b == "hp") h.boostHp = true;
          else if (b == "ki") h.boostKi = true;
          else return rd.FailAt(t[1], "unknown boost \"" + std::string(b) + "\" (power, hp, ki)");
          i = j + 1;
        }
      }
    } else if (key == "revive") {
      if (!args(2) || !intArg(1, 0, 99, h.reviveAllowed) || IndexOf(kAnswers, t[2].text) < 0)
        return bad("revive ALLOWED " + Choices(kAnswers));
      h.reviveAnswer = std::string(t[2].text);
    } else if (key == "tutorial") {
      if (!args(1) || !ToFlag(t[1].text, h.tutorial)) return bad("tutorial 0|1");
    } else if (key == "ads") {
      if (!args(1) || IndexOf(kAds, t[1].text) < 0) return bad("ads " + Choices(kAds));
      h.ads = std::string(t[1].text);
    } else if (key == "survival_run") {
      if (!args(2) || !intArg(1, 0, 100000000, h.survivalHp)) return bad("survival_run HP none|ID,ID...");
      if (t[2].text != "none") {
        std::string_view list = t[2].text;
        for (size_t i = 0; i <= list.size();) {
          size_t j = list.find(',', i);
          if (j == std::string_view::npos) j = list.size();
          int id = 0;
          // The count is tested before the id is added, so the list stops at 16. An empty item, as
          // in "3,,5", fails in ToInt.
          if (!ToInt(list.substr(i, j - i), id) || id < 0 || id > 9999 || h.survivalBeaten.size() >= 16)
            return rd.FailAt(t[2], "the beaten opponents are up to 16 ids separated by commas");
          h.survivalBeaten.push_back(id);
          i = j + 1;
        }
      }
    } else if (key == "interstitial_wait") {
      if (!args(1) || !ToReal(t[1].text, h.interstitialWait) || h.interstitialWait < 0 || h.interstitialWait > 1e6f)
        return bad("interstitial_wait SECONDS");
    } else if (key == "buttons") {
      // Each name takes one bit of a 32-bit mask, hence at most 32; t.size() also counts the key,
      // hence 33.
      if (t.size() < 2 || t.size() > 33) return bad("buttons NAME... (1 to 32)");
      for (size_t i = 1; i < t.size(); ++i) h.buttons.emplace_back(t[i].text);
    }
  }
  for (size_t i = 0; i < kKeyCount; ++i)
    if (!seen[i]) return rd.Fail(std::string("the header has no \"") + kKeys[i] + "\" line");

  // Frames, checkpoints, the result and the end.
  const uint32_t known = h.buttons.size() >= 32 ? 0xffffffffu : ((1u << h.buttons.size()) - 1u);
  // Frames must come after the starting frame; the two counters are separate because a checkpoint
  // may share its frame with a control line.
  int64_t lastControl = h.startFrame, lastCheckpoint = h.startFrame;
  int blockFirstLine = 1;
  bool haveResult = false, ended = false;
  while (rd.Next()) {
    auto& t = rd.tokens();
    if (ended) return rd.Fail("text after the end line");
    if (rd.line().size() > kMaxLine) return rd.Fail("line too long");
    if (t.empty()) return rd.Fail("empty line");
    if (t[0].text == "result") {
      if (haveResult) return rd.FailAt(t[0], "a second result line");
      // The tokens only locate where the JSON starts; the text is cut from the raw line so that
      // spaces inside it are kept.
      const size_t at = t.size() > 1 ? t[1].column - 1 : rd.line().size();
      r.resultLine = std::string(rd.line().substr(at));
      if (r.resultLine.empty() || r.resultLine.front() != '{' || r.resultLine.back() != '}')
        return rd.Fail("the result is not a JSON object");
      haveResult = true;
      continue;
    }
    if (t[0].text == "end") {
      if (t.size() != 4) return rd.Fail("usage: end FRAME STATE_HASH CHECKSUM");
      // May equal the last control or checkpoint frame, but not come before it.
      if (!ToInt(t[1].text, r.endFrame) || r.endFrame < lastControl || r.endFrame < lastCheckpoint ||
          r.endFrame > kMaxFrame)
        return rd.FailAt(t[1], "the end frame must be a frame number no earlier than the last line's");
      if (t[2].text.size() != 16 || !ToInt(t[2].text, r.finalHash, 16))
        return rd.FailAt(t[2], "expected a 16-digit state hash");
      if (!rd.CheckSum(t[3], blockFirstLine)) return false;
      if (!haveResult) return rd.Fail("the end line comes before any result line");
      ended = true;
      continue;
    }
    if (haveResult) return rd.Fail("only the end line may follow the result line");
    int64_t frame = 0;
    if (!ToInt(t[0].text, frame) || frame < 0 || frame > kMaxFrame)
      return rd.FailAt(t[0], "expected a frame number, \"result\" or \"end\", got \"" + std::string(t[0].text) + "\"");
    if (t.size() >= 2 && t[1].text == "=") {
      if (t.size() != 4) return rd.Fail("usage: FRAME = STATE_HASH CHECKSUM");
      // Checkpoints must rise strictly among themselves, while one on the frame of the last
      // control line is allowed: after control 60, "60 =" passes and "59 =" does not.
      if (frame <= lastCheckpoint || frame < lastControl)
        return rd.FailAt(t[0], "frame " + std::to_string(frame) + " is out of order");
      Checkpoint c;
      c.frame = frame;
      if (t[2].text.size() != 16 || !ToInt(t[2].text, c.hash, 16))
        return rd.FailAt(t[2], "expected a 16-digit state hash");
      if (!rd.CheckSum(t[3], blockFirstLine)) return false;
      r.checkpoints.push_back(c);
      lastCheckpoint = frame;
      continue;
    }
    // Strictly after both, so a control line for a frame already closed by a checkpoint is
    // refused.
    if (frame <= lastControl || frame <= lastCheckpoint)
      return rd.FailAt(t[0], "frame " + std::to_string(frame) + " is out of order");
    if (t.size() < 5) return rd.Fail("usage: FRAME HELD TAPPED X Y [events]");
    Frame f;
    f.frame = frame;
    // Bits beyond the named buttons are refused: with 5 names, 1f passes and 20 does not.
    if (t[1].text.size() > 8 || !ToInt(t[1].text, f.held, 16) || (f.held & ~known))
      return rd.FailAt(t[1], "held buttons must be a hex mask of the " + std::to_string(h.buttons.size()) +
                                 " buttons the header names");
    // A button is either held or tapped in a frame: held 2 with tapped 1 passes, held 3 with
    // tapped 1 does not.
    if (t[2].text.size() > 8 || !ToInt(t[2].text, f.tapped, 16) || (f.tapped & ~known) || (f.tapped & f.held))
      return rd.FailAt(t[2], "tapped buttons must be a hex mask of buttons not held");
    for (size_t a = 0; a < 2; ++a)
      if (!ToReal(t[3 + a].text, f.axis[a]) || f.axis[a] < -1 || f.axis[a] > 1)
        return rd.FailAt(t[3 + a], "the stick reads a number from -1 to 1");
    for (size_t i = 5; i < t.size(); ++i) {
      // Accepted once; a second B falls through to ParseEvent, which knows no such event and
      // refuses it.
      if (t[i].text == "B" && !f.back) {
        f.back = true;
        continue;
      }
      if (f.events.size() >= kMaxEventsPerFrame) return rd.FailAt(t[i], "too many events in one frame");
      Event e;
      if (!ParseEvent(t[i].text, e)) return rd.FailAt(t[i], "not an event: \"" + std::string(t[i].text) + "\"");
      f.events.push_back(std::move(e));
    }
    r.frames.push_back(std::move(f));
    lastControl = frame;
  }
  // Without the end line the last lines have no checksum over them, so nothing read so far is
  // handed out.
  if (!ended) {
    return rd.FailFile("ends after line " + std::to_string(rd.lineNo()) +
                       " without its end line: the file is cut short");
  }
  // Even a complete end line needs its newline. Parse then replaces this message with the one that
  // gives the byte where the file stops.
  if (!rd.endedWithNewline()) return rd.FailFile("the end line is cut short");
  out = std::move(r);
  return true;
}
}  // namespace

bool Load(const std::string& path, Replay& out, std::string& error, std::string* versionSeen) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) {
    error = "cannot read the replay " + path + ": " + ec.message();
    return false;
  }
  // Checked before the buffer is allocated, so a huge file picked by mistake costs no memory.
  if (size > kMaxFileBytes) {
    char mb[32];
    std::snprintf(mb, sizeof mb, "%.1f MB", static_cast<double>(size) / (1024.0 * 1024.0));
    error = path + " is " + mb + "; a replay is at most " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
            " MB, so this is not one";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the replay " + path;
    return false;
  }
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<size_t>(in.gcount()));  // a file that shrank while read
  // One byte beyond the reported size is tried. If the first read came up short, the stream has
  // already failed and this read yields nothing.
  char extra;
  if (in.read(&extra, 1) && in.gcount() > 0) {  // a file that grew while read
    error = path + " changed while it was read";
    return false;
  }
  return Parse(text, path, out, error, versionSeen);
}

}  // namespace ink::replay

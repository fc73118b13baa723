// The replay file: everything written reads back, and every kind of damage is
// refused with the line, column or byte where it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>

#include "platform/TempDir.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayTape.h"

using namespace ink;
using namespace ink::replay;
using input::EventType;

namespace {

// Fields without a parameter (delta, value, repeat) keep their defaults; Sample sets them
// afterwards on the events that need them.
Event Ev(EventType t, std::string key = {}, Vector2 pos = {}, int pointer = 0) {
  Event e;
  e.type = t;
  e.key = std::move(key);
  e.position = pos;
  e.pointer = pointer;
  return e;
}

// A replay with most fields set to distinct values, so that a lost or swapped one shows. The
// damage tests find lines by number (4, 11, 12) and by the text "3 41 80 ", so changing the values
// or the header's order here means changing those tests too.
Replay Sample() {
  Replay r;
  Header& h = r.header;
  h.version = "0.1.0";
  h.contentHash = "0123456789abcdef";
  h.seed = 987654321;
  h.startFrame = 0;
  h.hero = 3;
  h.heroKey = "tarko";
  h.opponent = 12;
  h.opponentKey = "quarrel";
  h.arena = 5;
  h.arenaKey = "arena_6";
  h.mode = 4;
  h.aiLevel = 9;
  h.storyMap = 2;
  h.storyLevel = 14;
  h.difficulty = 1;
  h.tournamentRound = 3;
  h.heroLevel = 23;
  h.heroRank = 2;
  h.boostPower = true;
  h.boostKi = true;
  h.reviveAllowed = 1;
  h.reviveAnswer = "gems";
  h.tutorial = true;
  h.ads = "simulated";
  h.settings = {{"ads.fill_rate", 50}, {"campaign.target.level", 4}};
  h.buttons = LayoutButtons();
  Frame a;
  a.frame = 3;
  // Bits 0 and 6 are held and bit 7 is tapped. The two sets must not overlap: a frame with the
  // same bit in both is refused, as the "3 41 41" case shows.
  a.held = 0x41;
  a.tapped = 0x80;
  // A float that needs all eight digits to read back unchanged, and the very end of the allowed
  // range.
  a.axis = {0.70710677f, -1.0f};
  a.back = true;
  // Covers fractional and negative positions, and keys with a space or a percent sign, which would
  // break a line split at spaces unless they are escaped.
  a.events = {Ev(EventType::PointerDown, {}, {640.5f, 612}, 2), Ev(EventType::PointerMove, {}, {10, 20}, 2),
              Ev(EventType::PointerUp, {}, {-3.25f, 719.75f}, 2), Ev(EventType::KeyDown, "left shift"),
              Ev(EventType::KeyUp, "keypad %"), Ev(EventType::PadButtonDown, "dpup"),
              Ev(EventType::PadButtonUp, "a"), Ev(EventType::Wheel, {}, {300, 200})};
  a.events.back().delta.y = -2.5f;
  // A held key's repeat is the same event type with a flag, so the flag needs an event of its own
  // here.
  Event repeat = Ev(EventType::KeyDown, "down");
  repeat.repeat = true;
  a.events.push_back(repeat);
  Event axis = Ev(EventType::PadAxis, "leftx");
  axis.value = -0.61f;
  a.events.push_back(axis);
  // An almost empty frame. It comes after the checkpoint at 60, so a checkpoint line stands
  // between the two frame lines in the text.
  Frame b;
  b.frame = 61;
  b.axis = {0.3f, 0};
  r.frames = {a, b};
  // The first hash uses the top bit, which a signed or shortened read would lose. The second is
  // small, so its leading zeros count.
  r.checkpoints = {{60, 0xfedcba9876543210ull}, {120, 42}};
  r.endFrame = 130;
  // The state_hash in the result is the same value as finalHash below.
  r.resultLine = R"({"finished":true,"winner":"player","state_hash":"00000000000000ff"})";
  r.finalHash = 0xff;
  return r;
}

// Floats are compared exactly, since the file has to keep them to the bit. Of delta only y is
// compared, the one part Sample sets.
bool SameEvent(const Event& a, const Event& b) {
  return a.type == b.type && a.key == b.key && a.pointer == b.pointer && a.position.x == b.position.x &&
         a.position.y == b.position.y && a.delta.y == b.delta.y && a.value == b.value && a.repeat == b.repeat;
}

// Folds success and failure into one string, so a test can search the message directly.
std::string Parsed(const std::string& text) {
  Replay r;
  std::string error;
  return Parse(text, "x.inkreplay", r, error) ? "ok" : error;
}

// The sample with one line replaced (1-based), checksums left as they were.
std::string WithLine(std::string text, int line, const std::string& replacement) {
  size_t at = 0;
  for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
  const size_t end = text.find('\n', at);
  return text.replace(at, end - at, replacement);
}

// Gives the 1-based number that WithLine takes, or -1 when no line starts that way. The text has
// to end in a newline, since that is what brings the position to the end and stops the loop.
int LineOf(const std::string& text, const std::string& starting) {
  int n = 1;
  for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1, ++n)
    if (text.compare(at, starting.size(), starting) == 0) return n;
  return -1;
}

}  // namespace

TEST(ReplayFile, WhatIsWrittenReadsBack) {
  const Replay r = Sample();
  const std::string text = Write(r);
  Replay back;
  std::string error;
  ASSERT_TRUE(Parse(text, "sample", back, error)) << error << "\n" << text;
  const Header &h = back.header, &w = r.header;
  EXPECT_EQ(h.version, w.version);
  EXPECT_EQ(h.contentHash, w.contentHash);
  EXPECT_EQ(h.seed, w.seed);
  // Sample sets no random state, so the seed alone describes the random source and this must stay
  // empty.
  EXPECT_EQ(h.randomState, "");
  EXPECT_EQ(std::tie(h.hero, h.opponent, h.arena, h.mode, h.aiLevel, h.storyMap, h.storyLevel, h.difficulty,
                     h.tournamentRound, h.heroLevel, h.heroRank, h.reviveAllowed),
            std::tie(w.hero, w.opponent, w.arena, w.mode, w.aiLevel, w.storyMap, w.storyLevel, w.difficulty,
                     w.tournamentRound, w.heroLevel, w.heroRank, w.reviveAllowed));
  EXPECT_EQ(std::tie(h.heroKey, h.opponentKey, h.arenaKey, h.reviveAnswer, h.ads),
            std::tie(w.heroKey, w.opponentKey, w.arenaKey, w.reviveAnswer, w.ads));
  EXPECT_EQ(std::tie(h.boostPower, h.boostHp, h.boostKi, h.tutorial), std::tie(w.boostPower, w.boostHp, w.boostKi, w.tutorial));
  EXPECT_EQ(h.settings, w.settings);
  EXPECT_EQ(h.buttons, w.buttons);
  ASSERT_EQ(back.frames.size(), r.frames.size());
  for (size_t i = 0; i < r.frames.size(); ++i) {
    const Frame &a = back.frames[i], &b = r.frames[i];
    EXPECT_EQ(std::tie(a.frame, a.held, a.tapped, a.back), std::tie(b.frame, b.held, b.tapped, b.back));
    // Compared with == and not with a tolerance: a stick off by one bit could send a replayed
    // fight another way.
    EXPECT_EQ(a.axis, b.axis) << "the stick reads back to the bit";
    ASSERT_EQ(a.events.size(), b.events.size());
    for (size_t k = 0; k < a.events.size(); ++k) EXPECT_TRUE(SameEvent(a.events[k], b.events[k])) << "event " << k;
  }
  ASSERT_EQ(back.checkpoints.size(), 2u);
  EXPECT_EQ(back.checkpoints[0].hash, 0xfedcba9876543210ull);
  EXPECT_EQ(back.checkpoints[1].frame, 120);
  EXPECT_EQ(back.endFrame, 130);
  EXPECT_EQ(back.resultLine, r.resultLine);
  EXPECT_EQ(back.finalHash, 0xffu);
  // Also catches a written value that came back changed though no check above names it, and shows
  // that the same replay has just one spelling.
  EXPECT_EQ(Write(back), text) << "writing what was read gives the same bytes";
}

TEST(ReplayFile, RandomSourceStateReadsBack) {
  Replay r = Sample();
  std::mt19937_64 rng(77);
  // Moves the generator well away from its freshly seeded state, so the seed alone could not bring
  // it back.
  for (int i = 0; i < 1000; ++i) rng();
  std::ostringstream s;
  s << rng;
  // The standard library writes the state as many numbers separated by spaces, so this also tests
  // a long header value with spaces in it.
  r.header.randomState = s.str();
  Replay back;
  std::string error;
  ASSERT_TRUE(Parse(Write(r), "sample", back, error)) << error;
  std::istringstream in(back.header.randomState);
  std::mt19937_64 again;
  in >> again;
  // Equal generators give equal draws from here on, which is what a replay needs.
  EXPECT_TRUE(again == rng);
}

// WithLine leaves the checksums alone, so most of these texts are wrong twice. The expected
// messages show that a line's own error is named first, and that the checksum speaks up only when
// every line still reads well, as with the changed digit.
TEST(ReplayFile, DamageIsNamedWhereItIs) {
  const std::string good = Write(Sample());
  ASSERT_EQ(Parsed(good), "ok");
  const int frameLine = LineOf(good, "3 41 80 ");
  const int endLine = LineOf(good, "end ");
  // Without this a -1 would make WithLine replace the first line, and the cases would test
  // something else.
  ASSERT_GT(frameLine, 0);
  struct Case {
    const char* what;
    std::string text;
    // Part of the message. Bytes count from 0: "inkreplay 1" and its newline take 12 and "version
    // 0.1.0" takes 13, so the carriage return after it is byte 25. Columns count from 1: in "3 41
    // 80 1.5 0" the stick starts at column 9. Held 141 is hexadecimal and adds bit 8 to 41, which
    // is past the last button.
    std::string expect;
  } cases[] = {
      {"empty", "", "is empty"},
      {"random bytes", std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00", 8) + "junk", "is not an Inkstrike replay"},
      {"a nul byte", good.substr(0, 40) + '\0' + good.substr(41), "byte 40 (line 3): 0x00 is not text"},
      {"carriage returns", WithLine(good, 2, "version 0.1.0\r"), "byte 25 (line 2): 0x0d is not text"},
      {"another format", WithLine(good, 1, "inkreplay 7"), "a replay of format 7; this build reads format 1"},
      {"cut at a line end", good.substr(0, good.find("\n120 = ") + 1), "without its end line: the file is cut short"},
      {"cut inside a line", good.substr(0, good.find("\n120 = ") + 5), "is cut short: line"},
      {"cut in the header", good.substr(0, good.find("buttons")), "ends inside its header"},
      {"a changed digit", WithLine(good, frameLine, "3 41 80 0.70710677 -0.5 B"),
       "damaged between lines 1 and " + std::to_string(frameLine + 1)},
      {"a changed end", WithLine(good, endLine, "end 131 00000000000000ff 00000000"), "their checksum does not match"},
      {"unknown header line", WithLine(good, 4, "colour blue"), "line 4 column 1: unknown header line \"colour\""},
      {"a header line twice", WithLine(good, 4, "version 0.1.0"), "line 4 column 1: \"version\" is given twice"},
      {"a missing header line", WithLine(good, 4, "setting x 1"), "the header has no \"start\" line"},
      {"a bad mode", WithLine(good, 11, "mode fencing"), "line 11: usage: mode arcade"},
      {"an AI level past 9", WithLine(good, 12, "ai_level 10"), "usage: ai_level 0-9"},
      {"held buttons past the list", WithLine(good, frameLine, "3 141 80 0 0"), "column 3: held buttons"},
      {"held and tapped at once", WithLine(good, frameLine, "3 41 41 0 0"), "column 6: tapped buttons"},
      {"a stick past 1", WithLine(good, frameLine, "3 41 80 1.5 0"), "column 9: the stick reads a number from -1 to 1"},
      {"a stick that is no number", WithLine(good, frameLine, "3 41 80 nan 0"), "column 9"},
      {"an unknown event", WithLine(good, frameLine, "3 41 80 0 0 z1:2:3"), "not an event: \"z1:2:3\""},
      {"a pointer past 63", WithLine(good, frameLine, "3 41 80 0 0 d64:1:1"), "not an event"},
      {"a bad escape", WithLine(good, frameLine, "3 41 80 0 0 k+a%4"), "not an event"},
      {"frames out of order", WithLine(good, frameLine + 2, "2 0 0 0 0"), "frame 2 is out of order"},
      {"text after the end", good + "1 0 0 0 0\n", "text after the end line"},
      {"a line after the result", WithLine(good, endLine, "999 0 0 0 0"), "only the end line may follow"},
  };
  for (const Case& c : cases) {
    const std::string got = Parsed(c.text);
    EXPECT_NE(got.find(c.expect), std::string::npos) << c.what << ": got \"" << got << "\"";
    // The command line prints the message as a single line, so no error may hold a newline,
    // whatever the damaged text contained.
    EXPECT_EQ(got.find('\n'), std::string::npos) << c.what << ": one line";
  }
}

TEST(ReplayFile, TooManyEventsInAFrame) {
  std::string line = "3 0 0 0 0";
  // The <= is meant: it adds one event more than the limit.
  for (size_t i = 0; i <= kMaxEventsPerFrame; ++i) line += " d1:1:1";
  const std::string text = WithLine(Write(Sample()), LineOf(Write(Sample()), "3 41 80 "), line);
  EXPECT_NE(Parsed(text).find("too many events in one frame"), std::string::npos);
}

TEST(ReplayFile, AnotherVersionIsNamedEvenWhenTheRestIsWrong) {
  Replay r = Sample();
  r.header.version = "0.0.9";
  std::string text = Write(r);
  // Half the text has no end line, so Parse must fail; the version stands near the top and is
  // still there.
  text.resize(text.size() / 2);
  Replay out;
  std::string error, version;
  // The last argument is filled even though Parse fails, so a caller can tell a replay of another
  // version from mere damage.
  EXPECT_FALSE(Parse(text, "old", out, error, &version));
  EXPECT_EQ(version, "0.0.9");
}

TEST(ReplayFile, LoadRefusesHugeFilesUnreadAndMissingOnes) {
  test::TempDir dir;
  const std::string big = dir / "big.inkreplay";
  dir.Write("big.inkreplay", "");
  std::filesystem::resize_file(big, 100ull * 1024 * 1024);  // sparse: nothing to read
  Replay r;
  std::string error;
  EXPECT_FALSE(Load(big, r, error));
  // The file holds only zeros, so a message about its size and not its content shows that the
  // limit of 32 MB is checked first.
  EXPECT_NE(error.find("is 100.0 MB; a replay is at most 32 MB"), std::string::npos) << error;
  EXPECT_FALSE(Load(dir / "none.inkreplay", r, error));
  EXPECT_NE(error.find("cannot read the replay"), std::string::npos) << error;

  // The folder "sub" does not exist yet, so Save has to create it.
  const std::string saved = dir / "sub/one.inkreplay";
  ASSERT_TRUE(Save(saved, Sample(), error)) << error;
  ASSERT_TRUE(Load(saved, r, error)) << error;
  EXPECT_EQ(r.endFrame, 130);
  // No partly written file may stay beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(saved + ".part"));
}

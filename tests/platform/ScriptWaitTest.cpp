// Game commands in input scripts: they run at their frame, a waiting one holds
// the lines after it back by as long as it took, and parse errors say where.
#include <gtest/gtest.h>

#include "platform/input/Controls.h"
#include "platform/input/InputScript.h"

using namespace ink;
using input::Button;
using input::ControlFrame;
using input::InputScript;
using input::ScriptCommand;
using input::ScriptHost;

namespace {

// Records what ran and when; "wait" finishes once `ready` is reached.
struct Host : ScriptHost {
  // Play sets this before each step, so the entries in ran carry the frame at which the script
  // called the host.
  int64_t frame = 0;
  // With the default of 0 a wait is done at its first poll.
  int64_t ready = 0;
  std::vector<std::string> ran;
  // Only commands that do not wait arrive here. A waiting command goes to Poll instead, which is
  // why the expected logs hold "done Menu" but no "wait Menu".
  bool Run(const ScriptCommand& c, std::string&) override {
    ran.push_back(std::to_string(frame) + " " + c.name + (c.args.empty() ? "" : " " + c.args[0]));
    return true;
  }
  // The optional second argument is a limit in frames. It is tested before ready, so a wait that
  // reaches its limit fails even if it could finish on that same frame.
  WaitResult Poll(const ScriptCommand& c, int64_t waited, std::string& error) override {
    if (c.args.size() > 1 && waited >= std::stoi(c.args[1])) {
      error = c.Where() + "gave up";
      return WaitResult::Failed;
    }
    if (frame < ready) return WaitResult::Waiting;
    ran.push_back(std::to_string(frame) + " done " + c.args[0]);
    return WaitResult::Done;
  }
};

InputScript Script(const std::string& text) {
  InputScript s;
  // The numbers are the fewest and most arguments allowed, the flag marks a command that waits,
  // and the text is shown in usage errors. Commands must be added before Parse, which rejects
  // names it does not know.
  s.AddCommand({"note", 1, 1, false, "note TEXT"});
  s.AddCommand({"wait", 1, 2, true, "wait NAME [FRAMES]"});
  std::string err;
  EXPECT_TRUE(s.Parse(text, "t.txt", err)) << err;
  return s;
}

// Steps frames 1..last; returns the frames in which ATK was held (or tapped).
std::vector<int64_t> Play(InputScript& s, Host& h, int64_t last, std::string* error = nullptr) {
  std::vector<int64_t> atk;
  for (int64_t f = 1; f <= last; ++f) {
    h.frame = f;
    std::string err;
    // A failed step does not end the loop, so tests can check that nothing more happens
    // afterwards. The message is kept from the failing step.
    if (!s.Step(f, &h, err) && error) *error = err;
    ControlFrame cf;
    s.Contribute(f, cf);
    // Index 0 is ATK. Checking tapped as well as held catches a press too short to show up as
    // held.
    if (cf.held[0] || cf.tapped[0]) atk.push_back(f);
  }
  return atk;
}

}  // namespace

TEST(ScriptWait, LinesAfterAWaitRunAsLateAsTheWaitTook) {
  InputScript s = Script(
      "10 note a\n"
      "20 wait Menu\n"
      "+5 note b\n"
      "+5 press ATK\n"
      "40 note c\n");
  Host h;
  h.ready = 100;  // the wait written at frame 20 ends at 100: 80 frames late
  std::vector<int64_t> atk = Play(s, h, 200);
  // Lines after the wait move by its 80 frames: note b from 25 to 105, the press from 30 to 110,
  // and note c, although written with an absolute frame, from 40 to 120.
  EXPECT_EQ(h.ran, (std::vector<std::string>{"10 note a", "100 done Menu", "105 note b", "120 note c"}));
  EXPECT_EQ(atk, (std::vector<int64_t>{110}));
  EXPECT_TRUE(s.Finished(200));
}

TEST(ScriptWait, AHoldAcrossAWaitLastsUntilItsReleaseRuns) {
  InputScript s = Script(
      "5 hold ATK\n"
      "10 wait Menu\n"
      "+2 release ATK\n");
  Host h;
  h.ready = 30;
  std::vector<int64_t> atk = Play(s, h, 60);
  ASSERT_FALSE(atk.empty());
  EXPECT_EQ(atk.front(), 5);
  EXPECT_EQ(atk.back(), 31) << "released 2 frames after the wait ended at 30";
  // The hold covers frames 5 to 31 inclusive, which is 27 frames; the release runs at 32.
  EXPECT_EQ(atk.size(), 27u);
}

TEST(ScriptWait, NothingAfterAWaitRunsWhileItWaitsAndAFailureStopsTheScript) {
  InputScript s = Script(
      "1 wait Menu 50\n"
      "+1 note never\n");
  Host h;
  h.ready = 1000;
  std::string error;
  // The wait gives up after 50 frames, so the rest of the 200 show that the line after it stays
  // blocked.
  Play(s, h, 200, &error);
  EXPECT_TRUE(h.ran.empty());
  EXPECT_EQ(error, "t.txt line 1: gave up");
  EXPECT_FALSE(s.Finished(200));
}

TEST(ScriptWait, ProgrammaticInputKeepsEngineFramesWhenTheScriptWaits) {
  InputScript s = Script("1 wait Menu\n");
  s.Press(40, Button{0});  // a bot's press at an engine frame
  Host h;
  h.ready = 30;
  // The wait ends 29 frames late. If the press were delayed like a script line, it would land on
  // 69, beyond the 60 frames played.
  EXPECT_EQ(Play(s, h, 60), (std::vector<int64_t>{40}));
}

TEST(ScriptWait, ParseErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The last case also fixes the order of the list: built-in commands first, then the added ones
  // in the order they were added.
  const Case cases[] = {
      {"1 wait\n", "line 1: usage: FRAME wait NAME [FRAMES]"},
      {"1 note a b\n", "line 1: usage: FRAME note TEXT"},
      {"5 wait X\n3 note y\n", "line 2: frame 3 comes before the wait at frame 5"},
      {"1 jump\n", "unknown command \"jump\" (press hold release axis click pointer key back note wait)"},
  };
  for (const Case& c : cases) {
    InputScript s;
    s.AddCommand({"note", 1, 1, false, "note TEXT"});
    s.AddCommand({"wait", 1, 2, true, "wait NAME [FRAMES]"});
    std::string err;
    EXPECT_FALSE(s.Parse(c.text, "t.txt", err)) << c.text;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
  InputScript plain;
  std::string err;
  EXPECT_FALSE(plain.Parse("1 wait X\n", "t.txt", err)) << "unknown without the game's commands";
}

TEST(ScriptWait, AGameCommandWithoutAHostFailsOnce) {
  InputScript s = Script("3 note a\n");
  std::string error;
  // Nothing is due at frame 2, so the missing host does not matter until the command's own frame.
  EXPECT_TRUE(s.Step(2, nullptr, error));
  EXPECT_FALSE(s.Step(3, nullptr, error));
  EXPECT_NE(error.find("t.txt line 1"), std::string::npos) << error;
  error.clear();
  EXPECT_TRUE(s.Step(4, nullptr, error)) << "reported once";
}

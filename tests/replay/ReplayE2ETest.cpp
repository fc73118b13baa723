// The real binary: a fight recorded with --record and played with --replay
// prints the same result line; bad replays are refused with one line and
// exit code 2; a replay whose controls were changed is caught at its frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/TempDir.h"
#include "replay/ReplayFile.h"

namespace fs = std::filesystem;
using namespace ink;

namespace {

// One finished run of the binary. The code stays -1 until a run fills it in, and out and err hold
// the whole streams as text.
struct Ran {
  int code = -1;
  std::string out, err;
  std::string LastLine() const {
    // Trailing newlines go first, so "log\nresult\n" gives "result" and not an empty string. Empty
    // output gives an empty string.
    std::string s = out;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    const size_t at = s.rfind('\n');
    return at == std::string::npos ? s : s.substr(at + 1);
  }
};

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers
// find out from the checks on what they expected in it.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs the binary headless with args; stdout and stderr apart.
Ran Inkstrike(const test::TempDir& dir, const std::string& args) {
  // Counts across all tests in the process, so each run has its own output files and its own data
  // directory. A replay therefore finds nothing left behind by the run that recorded it.
  static int n = 0;
  const std::string tag = std::to_string(++n);
  const std::string out = dir / ("out" + tag), err = dir / ("err" + tag);
  // The command goes through the shell, which is why the callers put single quotes around the
  // paths in args.
  const std::string cmd = "SDL_AUDIODRIVER=dummy '" + std::string(INKSTRIKE_BINARY) + "' --headless " + args +
                          " --data-dir '" + (dir / ("data" + tag)) + "' >'" + out + "' 2>'" + err + "'";
  Ran r;
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, not an exit code. Anything but a normal exit becomes 128,
  // which matches none of the codes expected here (0, 1 and 2).
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  r.out = Slurp(out);
  r.err = Slurp(err);
  return r;
}

// stderr without the log's own lines.
std::string Said(const Ran& r) {
  // With "[info] x\nbad\n" on stderr the answer is "bad\n". Empty lines are kept, and each kept
  // line gets its newline back, so a clean run compares equal to "".
  std::string said, line;
  std::istringstream in(r.err);
  while (std::getline(in, line))
    if (line.empty() || line[0] != '[') said += line + "\n";
  return said;
}

// Parsing with exceptions off turns bad JSON into a discarded value. That value is not an object,
// so the caller's is_object check fails with the line printed instead of the test throwing.
nlohmann::json Result(const Ran& r) { return nlohmann::json::parse(r.LastLine(), nullptr, false); }

}  // namespace

TEST(ReplayE2E, ARevivedAClashAndAPausedFightReplayExactly) {
  test::TempDir dir;
  // The back press at 280 comes 8 frames after the beam and is looked up in the recorded file at
  // the end of the test.
  dir.Write("pause.txt", "272 press BEAM\n280 back\n340 back\n400 press ATK\n");
  struct Case {
    const char* what;
    std::string args;
    // Also the name of the replay file and the key of the count in the result, so renaming one
    // changes all three.
    const char* shows;  // what the result must show for the case to mean anything
  } cases[] = {
      {"a revive", "--fight quill obsidra arena_1 --autoplay --seed 4 --ai-level 9 --story 5 3 --revive video", "revives"},
      {"clash taps", "--fight ryka tidebreak arena_6 --autoplay --autoplay-all-moves --seed 25 --ai-level 6 --story 2 14",
       "clash"},
      {"a pause in slow motion", "--fight kestrel grell arena_2 --seed 61 --boost ki --frames 600 --input-script '" +
                                     (dir / "pause.txt") + "'",
       "beam"},
  };
  for (const Case& c : cases) {
    const std::string file = dir / (std::string(c.shows) + ".inkreplay");
    // Recording must not disturb the fight: this run's last line is the reference for the replay
    // below.
    const Ran rec = Inkstrike(dir, c.args + " --record '" + file + "'");
    ASSERT_EQ(rec.code, 0) << c.what << "\n" << Said(rec);
    const nlohmann::json r = Result(rec);
    ASSERT_TRUE(r.is_object()) << c.what << ": " << rec.LastLine();
    // The revives count sits at the top level of the result, while the clash and beam counts are
    // under "player".
    const int shown = std::string(c.shows) == "revives" ? r["revives"].get<int>() : r["player"][c.shows].get<int>();
    // The seed and AI level were chosen so that the event happens. If a change to the fight makes
    // it vanish, an equal replay would prove nothing about it, so the case fails here.
    EXPECT_GT(shown, 0) << c.what << ": this fight no longer shows it; choose another one\n" << rec.LastLine();
    EXPECT_TRUE(r.contains("state_hash"));

    // Only the file is passed: fighters, seed, boosts and controls all have to come out of the
    // recording.
    const Ran play = Inkstrike(dir, "--replay '" + file + "'");
    EXPECT_EQ(play.code, 0) << c.what << "\n" << Said(play);
    // The line carries the state hash, so equality covers the fight's state and not only who won.
    EXPECT_EQ(play.LastLine(), rec.LastLine()) << c.what;
    EXPECT_EQ(Said(play), "") << c.what;
  }
  // The pause really came inside the beam's slow motion: its back presses are in the file.
  const std::string paused = Slurp(dir / "beam.inkreplay");
  // The fields are frame, held, tapped, the two stick axes and B for back. Here frame 280 has no
  // buttons, a centred stick and a back press.
  EXPECT_NE(paused.find("\n280 0 0 0 0 B\n"), std::string::npos);
}

TEST(ReplayE2E, BadReplaysAreRefusedInOneLine) {
  test::TempDir dir;
  const std::string good = dir / "good.inkreplay";
  const Ran rec = Inkstrike(dir, "--fight kestrel grell arena_1 --autoplay --seed 3 --record '" + good + "'");
  ASSERT_EQ(rec.code, 0) << Said(rec);
  replay::Replay r;
  std::string error;
  ASSERT_TRUE(replay::Load(good, r, error)) << error;

  // Written through Save, so the file is well formed and only the changed header value gives a
  // reason to refuse it. The same goes for the next one.
  replay::Replay old = r;
  old.header.version = "0.0.1";
  ASSERT_TRUE(replay::Save(dir / "old.inkreplay", old, error));
  replay::Replay other = r;
  other.header.contentHash = "00000000deadbeef";
  ASSERT_TRUE(replay::Save(dir / "other.inkreplay", other, error));
  const std::string text = Slurp(good);
  dir.Write("cut.inkreplay", text.substr(0, text.size() / 2));
  std::string noise;
  // A fixed start value gives the same 64 KiB on every run. It must not be zero, since xorshift
  // never leaves zero.
  uint32_t x = 2463534242u;
  for (int i = 0; i < 65536; ++i) {  // xorshift: any bytes at all
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    noise += static_cast<char>(x & 0xff);
  }
  dir.Write("noise.inkreplay", noise);
  dir.Write("huge.inkreplay", "");
  // Grows the empty file without writing its 104857600 bytes, which the message must show as 100.0
  // MB.
  fs::resize_file(dir / "huge.inkreplay", 100ull * 1024 * 1024);

  struct Case {
    const char* file;
    const char* says;
  } cases[] = {
      {"old.inkreplay", "was recorded by Inkstrike 0.0.1 and this is"},
      {"other.inkreplay", "was recorded with other fight content"},
      {"cut.inkreplay", "is cut short: line"},
      {"noise.inkreplay", "is not an Inkstrike replay"},
      {"huge.inkreplay", "is 100.0 MB"},
  };
  for (const Case& c : cases) {
    const Ran run = Inkstrike(dir, "--replay '" + (dir / c.file) + "'");
    EXPECT_EQ(run.code, 2) << c.file << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.file;
    // Counts the raw stderr, not what Said leaves, so even a log line beside the refusal fails
    // this.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.file << ": one line\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.file << ": " << run.err;
  }
  // The suite's own flag plays another build's replay, checking its hashes.
  const Ran anyway = Inkstrike(dir, "--replay '" + (dir / "other.inkreplay") + "' --replay-any-build");
  EXPECT_EQ(anyway.code, 0) << Said(anyway);
  EXPECT_EQ(anyway.LastLine(), rec.LastLine());
}

TEST(ReplayE2E, AChangedControlIsCaughtAtTheFirstStateHashAfterIt) {
  test::TempDir dir;
  const std::string good = dir / "good.inkreplay";
  const Ran rec = Inkstrike(dir, "--fight brask murkwen arena_2 --autoplay --seed 8 --ai-level 4 --record '" + good + "'");
  ASSERT_EQ(rec.code, 0) << Said(rec);
  replay::Replay r;
  std::string error;
  ASSERT_TRUE(replay::Load(good, r, error)) << error;
  // A KI blast the recording never had, in the fight's first second.
  replay::Frame extra;
  // Frame 290 lies between the state hashes of frames 240 and 300, which is why the messages below
  // name those two.
  extra.frame = 290;
  extra.tapped = 1u << 1;
  // Entries are in frame order. Inserting before the first one at or after 290 keeps that order,
  // and an entry already at 290 is merged so that the frame is not listed twice.
  auto at = std::find_if(r.frames.begin(), r.frames.end(), [](const replay::Frame& f) { return f.frame >= 290; });
  ASSERT_NE(at, r.frames.end());
  if (at->frame == 290) at->tapped |= extra.tapped;
  else r.frames.insert(at, extra);
  // Saving writes the file anew, so it loads like a good one and the change can only show in the
  // fight.
  ASSERT_TRUE(replay::Save(dir / "changed.inkreplay", r, error)) << error;

  const Ran play = Inkstrike(dir, "--replay '" + (dir / "changed.inkreplay") + "'");
  // Code 1 means that the replay ran and went another way; a refused file or command line gives 2.
  EXPECT_EQ(play.code, 1);
  EXPECT_NE(Said(play).find("changed.inkreplay: the fight state first differs from the recording at frame 300"),
            std::string::npos)
      << Said(play);
  EXPECT_NE(Said(play).find("it was the same at frame 240"), std::string::npos) << Said(play);
}

TEST(ReplayE2E, FlagsThatDoNotGoTogether) {
  test::TempDir dir;
  // Nothing is ever written at this path, so the refusals have to come from the flags and not from
  // the file.
  const std::string any = dir / "x.inkreplay";
  struct Case {
    std::string args;
    // The second case gives --seed before --autoplay but expects "--autoplay, --seed": the message
    // does not follow the order of the command line.
    const char* says;
  } cases[] = {
      {"--replay '" + any + "' --fight 0 0 0", "cannot be combined with --fight"},
      {"--replay '" + any + "' --seed 4 --autoplay", "--autoplay, --seed"},
      {"--record '" + any + "'", "--record needs a fight"},
      {"--fight 0 0 0 --autoplay-all-moves", "--autoplay-all-moves goes with --autoplay"},
      {"--replay-any-build", "--replay-any-build goes with --replay FILE"},
  };
  for (const Case& c : cases) {
    const Ran run = Inkstrike(dir, c.args);
    EXPECT_EQ(run.code, 2) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
  }
}

#pragma once
// A fight's replay: what the fight reads besides the controls (the header),
// then the merged controls of every frame and a hash of the fight state every
// 60 frames, then the fight's result line. Text, one record a line; the
// format is described in docs/replay-format.md. Reading is strict: anything
// unexpected is refused with the line (and column) where it breaks, a file
// that ends early says where, and a block whose checksum does not match names
// the lines it spans.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/InputEvents.h"

namespace ink::replay {

inline constexpr const char* kMagic = "inkreplay";
inline constexpr int kFormatVersion = 1;
// Frames between two state hashes.
inline constexpr int64_t kCheckpointEvery = 60;
// A replay is far smaller than this (a five-minute fight is well under 2 MB); a
// larger file is refused before it is read.
inline constexpr uint64_t kMaxFileBytes = 32ull * 1024 * 1024;
// Events of one frame kept at most (a real frame has a handful).
inline constexpr size_t kMaxEventsPerFrame = 64;

// How the fight began, so a replay begins it the same way.
enum class StartKind {
  Command,  // --fight: the battle is built at once, the recording began before it
  Scene,    // the menus loaded the battle scene; the recording began as it was built
};

struct Header {
  int format = kFormatVersion;
  std::string version;      // the game's version
  std::string contentHash;  // ContentHash() of the content that shapes the fight, 16 hex digits
  StartKind start = StartKind::Command;
  uint64_t seed = 0;
  // The random source when the recording began: "" when freshly seeded with
  // seed, else its state as the standard library writes it.
  std::string randomState;
  // The clock when the recording began (the frame before the first recorded one).
  int64_t startFrame = 0;
  double startTime = 0, startUnscaledTime = 0;

  int hero = 0, opponent = 0, arena = 0;
  std::string heroKey, opponentKey, arenaKey;  // for people reading the file; ids decide
  int mode = 0;                                // GameMode
  int aiLevel = 0;                             // the match configuration's enemyAILv
  int storyMap = 0, storyLevel = 0, difficulty = 0;
  int tournamentRound = 0;
  int heroLevel = 0, heroRank = 0;  // the hero's stored level and the rank it gives
  bool boostPower = false, boostHp = false, boostKi = false;
  int reviveAllowed = 1;
  std::string reviveAnswer = "none";  // none, video, gems, decline (how a command-line fight answers)
  bool tutorial = false;
  // A survival run's carry-over: the HP the player won the last fight with, the opponents beaten.
  int survivalHp = 0;
  std::vector<int> survivalBeaten;
  float interstitialWait = 0;  // game seconds before an interstitial may show again
  std::string ads = "finished";       // how adverts answered: finished, skipped, failed, none, simulated
  // Stored settings the fight reads besides the ones above (the ad network's,
  // the story progress that lets interstitials show), by key.
  std::vector<std::pair<std::string, int>> settings;
  std::vector<std::string> buttons;   // control names in the order of the frames' bit masks
};

// One pointer, key or pad event the UI read in a frame.
using Event = input::Event;

// The merged controls of one frame: held buttons, buttons pressed without
// being held (taps), the stick, the back key, and the events the UI read.
struct Frame {
  int64_t frame = 0;
  uint32_t held = 0;
  uint32_t tapped = 0;
  std::array<float, 2> axis{};
  bool back = false;
  std::vector<Event> events;
  // Same held buttons and stick: the frame needs no line when it has nothing else.
  bool SameSteadyState(const Frame& o) const { return held == o.held && axis == o.axis; }
  bool Quiet() const { return tapped == 0 && !back && events.empty(); }
};

struct Checkpoint {
  int64_t frame = 0;  // the state after this frame has run
  uint64_t hash = 0;
};

struct Replay {
  Header header;
  std::vector<Frame> frames;  // only the frames that have a line, in order
  std::vector<Checkpoint> checkpoints;
  int64_t endFrame = 0;     // the last frame the recording ran
  std::string resultLine;   // the result JSON the run printed
  uint64_t finalHash = 0;   // the fight state after endFrame
};

// The file's text. Block checksums are written into the checkpoint and end lines.
std::string Write(const Replay& r);

// Reads text; false with error ("NAME line L: ...", "NAME byte B: ...") when it
// does not hold a replay. seen, when given, gets the version line even then
// (a file of another version is reported as such, whatever else is wrong).
bool Parse(std::string_view text, const std::string& name, Replay& out, std::string& error,
           std::string* versionSeen = nullptr);
// Reads at most kMaxFileBytes of a file and parses them.
bool Load(const std::string& path, Replay& out, std::string& error, std::string* versionSeen = nullptr);
// Writes the file through a temporary name, so a crash leaves no half file.
bool Save(const std::string& path, const Replay& r, std::string& error);

// 64-bit FNV-1a, the hash every part of a replay uses.
struct Fnv {
  uint64_t h = 0xcbf29ce484222325ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 0x100000001b3ull;
    }
  }
  void Text(std::string_view s) {
    Bytes(s.data(), s.size());
    const unsigned char end = 0xff;  // "ab"+"c" and "a"+"bc" differ
    Bytes(&end, 1);
  }
  template <class T> void Value(T v) { Bytes(&v, sizeof v); }
};

std::string Hex64(uint64_t v);

}  // namespace ink::replay

// Replays come from files anyone may share (--replay). Whatever the bytes, the
// reader refuses them with a message or reads a replay that writes back to
// the same text and plays through the controls without harm.
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/input/Controls.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayTape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  ink::replay::Replay r;
  std::string error;
  if (!ink::replay::Parse(ink::fuzz::Text(data, size), "fuzz", r, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string text = ink::replay::Write(r);
  ink::replay::Replay again;
  if (!ink::replay::Parse(text, "fuzz-again", again, error) || ink::replay::Write(again) != text) std::abort();

  // The controls a player gives for the frames around each line.
  ink::Engine& engine = ink::fuzz::SharedEngine();
  ink::replay::Player player(engine, r);
  if (!player.Start(error)) return 0;
  ink::input::InputQueue queue;
  int64_t budget = 2000;
  for (const auto& line : r.frames) {
    for (int64_t f = line.frame - 1; f <= line.frame + 1 && budget > 0; ++f, --budget) {
      player.Events(f, queue);
      ink::input::ControlFrame merged;
      player.Merged(f, merged);
      queue.Clear();
    }
  }
  player.Stop();
  return 0;
}

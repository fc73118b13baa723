#pragma once
// The two ends of a replay on the controls: the recorder keeps what the merged
// controls and the UI read each frame, plus a hash of the fight state every
// 60 frames; the player gives those frames back in place of every device,
// widget, script and bot, and compares the hashes as it goes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/Controls.h"
#include "replay/ReplayFile.h"

namespace ink {
class Engine;
}

namespace ink::replay {

// The buttons of this build in mask order (the header's "buttons" line).
std::vector<std::string> LayoutButtons();

class Recorder : public input::ControlTape {
 public:
  explicit Recorder(Engine& engine);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Puts the tape on the controls and notes the clock and the random source.
  void Start();
  void Stop();
  bool recording() const { return on_; }

  // What was recorded so far, with the header the caller fills in.
  const std::vector<Frame>& frames() const { return frames_; }
  const std::vector<Checkpoint>& checkpoints() const { return checkpoints_; }
  // Clock and random source of the start, written into h.
  void FillStart(Header& h) const;

  void Events(int64_t frame, input::InputQueue& queue) override;
  void Merged(int64_t frame, input::ControlFrame& merged) override;

 private:
  Engine& engine_;
  bool on_ = false;
  int64_t startFrame_ = 0;
  double startTime_ = 0, startUnscaled_ = 0;
  std::string randomState_;
  std::vector<Frame> frames_;
  std::vector<Checkpoint> checkpoints_;
  std::vector<Event> pending_;
  uint64_t pointersDown_ = 0;
  std::vector<std::pair<std::string, bool>> padHigh_;  // axis past half way, by name
  Frame last_;
};

class Player : public input::ControlTape {
 public:
  // The replay must outlive the player.
  Player(Engine& engine, const Replay& replay);
  ~Player() override;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // False, with error, when the header names a button this build lacks.
  bool Start(std::string& error);
  void Stop();

  // The first checkpoint whose hash differed (0: none so far), and its hashes.
  int64_t divergedAt() const { return divergedAt_; }
  uint64_t expectedHash() const { return expected_; }
  uint64_t actualHash() const { return actual_; }
  // The last checkpoint that matched (the start when none did).
  int64_t lastMatched() const { return lastMatched_; }
  int checkpointsPassed() const { return passed_; }

  void Events(int64_t frame, input::InputQueue& queue) override;
  void Merged(int64_t frame, input::ControlFrame& merged) override;

 private:
  const Frame* Current(int64_t frame);

  Engine& engine_;
  const Replay& replay_;
  bool on_ = false;
  std::vector<int> buttonIndex_;  // file bit -> this build's button
  size_t cursor_ = 0;             // next line to reach
  size_t checkpoint_ = 0;
  const Frame* steady_ = nullptr;
  int64_t divergedAt_ = 0, lastMatched_ = 0;
  uint64_t expected_ = 0, actual_ = 0;
  int passed_ = 0;
};

}  // namespace ink::replay

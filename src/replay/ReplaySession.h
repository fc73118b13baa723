#pragma once
// Recording a fight into a replay, and playing one back, for the command
// line and the window. A recording keeps the controls from the moment it
// begins, notes the fight's header as the battle is built (before the fight
// reads anything), and ends with the run's result line. A playback puts back
// what the header says, builds the same fight, feeds the recorded controls
// and checks the state hashes and the result as it goes.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "replay/ReplayFile.h"
#include "replay/ReplayTape.h"
#include "scenes/FightReport.h"

namespace ink {
class Engine;
}

namespace ink::replay {

class FightRecording {
 public:
  explicit FightRecording(Engine& engine);
  ~FightRecording();
  FightRecording(const FightRecording&) = delete;
  FightRecording& operator=(const FightRecording&) = delete;

  // A command-line fight: from now on; reviveAnswer is how this run answers the revive offer.
  void Begin(const std::string& reviveAnswer);
  // The fights the menus start: each from the moment its battle is built to
  // the moment the game leaves it (or Finish). kept gets each replay.
  void WatchBattles(std::function<void(const Replay&)> kept);
  // Ends a battle still being recorded, handing its replay to kept.
  void Finish();
  void Stop();
  bool active() const { return recorder_.recording(); }
  // A battle was built since Begin (there is a fight to replay).
  bool hasFight() const { return haveHeader_; }

  FightReport& report() { return report_; }
  // The result line of the fight as it stands, with the hash of its state.
  nlohmann::json ResultNow() const;
  // The replay up to the last frame run, ending with result.
  Replay Snapshot(const nlohmann::json& result) const;

 private:
  void Capture(StartKind start);
  void StartBattle();
  void KeepBattle();

  Engine& engine_;
  std::function<void(const Replay&)> kept_;
  int leaveHook_ = 0;
  Recorder recorder_;
  FightReport report_;
  Header header_;
  bool haveHeader_ = false;
  std::string answer_ = "none";
  std::string contentHash_;
};

// "NAME was recorded by Inkstrike V and this is W: ..."
std::string OtherVersion(const std::string& name, const std::string& version);
// Whether this build can play r: false with one line when it was made by
// another version or with other fight content (anyBuild: a warning instead).
bool CheckPlayable(const Replay& r, const std::string& name, const std::string& contentDir, bool anyBuild,
                   std::string& error, std::string& warning);

// One replay being played.
class Playback {
 public:
  Playback(Engine& engine, const Replay& replay, std::string name);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // Puts back what the fight reads, builds it and puts the recorded controls
  // on. Needs the game installed (InstallGame) on a store of its own. False,
  // with error, when the fight cannot be built as recorded.
  bool Prepare(std::string& error);
  // The recorded frames have all run (or the game quit).
  bool done() const;
  int64_t endFrame() const { return replay_.endFrame; }
  int64_t framesLeft() const;
  // After the last frame: the result line on out, any difference from the
  // recording on err. 0 when the replay played exactly, 1 when not.
  int Finish(std::ostream& out, std::ostream& err);

 private:
  Engine& engine_;
  const Replay& replay_;
  std::string name_;
  Player player_;
  FightReport report_;
  bool prepared_ = false;
  bool sceneBuilt_ = false;
};

// Headless: prepares, runs every recorded frame, finishes.
int RunReplay(Engine& engine, const Replay& replay, const std::string& name, std::ostream& out, std::ostream& err);

// A recorded or replayed run's result line carries the hash of the final fight state.
void AddStateHash(nlohmann::json& result, Engine& engine);

}  // namespace ink::replay

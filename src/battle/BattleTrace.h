#pragma once
// One JSON line per simulated battle frame: the frame number, the time scale,
// each fighter's state, position, facing, HP, KI, power level and dead flag,
// and the events of that frame. Installed by --trace FILE; code that raises
// events asks Active() and does nothing when no trace is open.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace ink {

class BaseCharacter;
class BasicState;
class Engine;

class BattleTrace {
 public:
  BattleTrace() = default;
  BattleTrace(const BattleTrace&) = delete;
  BattleTrace& operator=(const BattleTrace&) = delete;
  ~BattleTrace();

  // Opens FILE (truncating it) and writes a line at the end of every frame in
  // which a battle is attached. Returns false, with a message, when it cannot.
  bool Open(Engine& engine, const std::string& path, std::string* error);
  void Close();
  bool isOpen() const { return file_ != nullptr; }
  // Writes out what is buffered and closes the file. False, with a message
  // naming the file and the cause, when any line could not be written (a full
  // disk): the trace is then incomplete and the run must not report success.
  bool Finish(std::string* error);

  // The open trace of the current engine, or nullptr.
  static BattleTrace* Active();

  // The battle driver attaches its fighters; frames without fighters write nothing.
  void Attach(BaseCharacter* player, BaseCharacter* npc);
  void Detach();

  // Events of the current frame.
  void StateChanged(const BaseCharacter& who, const BasicState* from, const BasicState& to);
  // flag: "hit", "blocked" or "countered".
  void Hit(const BaseCharacter& target, int hitIndex, int damage, const char* flag);
  void SkillSpawned(const BaseCharacter& owner, const std::string& skill);
  void SkillEnded(const BaseCharacter& owner, const std::string& skill);
  // A skill's blow handed to the target's hit intake (its damage shows as a "hit" event).
  void SkillHit(const BaseCharacter& owner, const std::string& skill, const BaseCharacter& target, int hitIndex);
  void Death(const BaseCharacter& who);
  void Note(const std::string& what);  // free-form battle milestones ("fight_start")

  int64_t linesWritten() const { return lines_; }

 private:
  void WriteFrame();
  nlohmann::json FighterJson(const BaseCharacter& f) const;
  nlohmann::json& NewEvent(const char* type);

  void Failed(int err);

  Engine* engine_ = nullptr;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string failure_;  // why writing failed; empty while all is well
  int hook_ = 0;
  BaseCharacter* p1_ = nullptr;
  BaseCharacter* p2_ = nullptr;
  nlohmann::json events_ = nlohmann::json::array();
  int64_t lines_ = 0;
};

}  // namespace ink

#pragma once
// One JSON line per simulated battle frame: what is on screen and what
// happened. The frame number and time scale; each fighter's state, animation,
// position, facing, HP, KI, power level and dead flag; the camera's position
// and size; each live skill (its instance id, template, owner and position);
// and the events of that frame (state changes, hits with who or what dealt
// them, skills spawned/hit/ended, deaths, milestones). Installed by --trace
// FILE; code that raises events asks Active() and does nothing when no trace
// is open.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ink {

class BaseCharacter;
class BaseSkill;
class BasicState;
class Engine;
struct HitReport;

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

  // The open trace of the current engine, or nullptr.
  static BattleTrace* Active();

  // The battle driver attaches its fighters; frames without fighters write nothing.
  void Attach(BaseCharacter* player, BaseCharacter* npc);
  void Detach();

  // Events of the current frame.
  void StateChanged(const BaseCharacter& who, const BasicState* from, const BasicState& to);
  // A blow taken: its target, index, damage, result ("hit", "blocked",
  // "countered") and who dealt it (attacker side, skill and its id, when known).
  void Hit(const HitReport& hit);
  // A skill started by its owner (it is live, and listed every frame, until it ends).
  void SkillSpawned(const BaseSkill& skill);
  void SkillEnded(const BaseSkill& skill);
  // A skill's blow handed to the target's hit intake (its damage shows as a "hit" event).
  void SkillHit(const BaseSkill& skill, const BaseCharacter& target, int hitIndex);
  void Death(const BaseCharacter& who);
  void Note(const std::string& what);  // free-form battle milestones ("fight_start")

  int64_t linesWritten() const { return lines_; }

 private:
  struct LiveSkill {
    const BaseSkill* skill;
    int id;
    std::string name;
    std::string owner;
  };
  void WriteFrame();
  nlohmann::json FighterJson(const BaseCharacter& f) const;
  nlohmann::json CameraJson() const;
  nlohmann::json SkillsJson() const;
  nlohmann::json& NewEvent(const char* type);
  const LiveSkill* FindLive(const BaseSkill* s) const;

  Engine* engine_ = nullptr;
  std::FILE* file_ = nullptr;
  int hook_ = 0;
  BaseCharacter* p1_ = nullptr;
  BaseCharacter* p2_ = nullptr;
  nlohmann::json events_ = nlohmann::json::array();
  std::vector<LiveSkill> live_;
  int nextSkillId_ = 1;
  int64_t lines_ = 0;
};

}  // namespace ink

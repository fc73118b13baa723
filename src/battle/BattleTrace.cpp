#include "battle/BattleTrace.h"

#include <cerrno>
#include <cstring>

#include "battle/BaseCharacter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ink {

using nlohmann::json;

BattleTrace::~BattleTrace() { Close(); }

bool BattleTrace::Open(Engine& engine, const std::string& path, std::string* error) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    if (error) *error = "cannot write the trace file " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  failure_.clear();
  engine_ = &engine;
  hook_ = engine.AddHook(FramePhase::EndOfFrame, [this] { WriteFrame(); });
  return true;
}

void BattleTrace::Close() {
  if (engine_ && hook_) engine_->RemoveHook(hook_);
  hook_ = 0;
  engine_ = nullptr;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  p1_ = p2_ = nullptr;
}

void BattleTrace::Failed(int err) {
  failure_ = "writing the trace file " + path_ + " failed: " + std::strerror(err);
  log::Error("{}", failure_);
  // Nothing more is written: the trace is already incomplete.
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool BattleTrace::Finish(std::string* error) {
  if (file_) {
    int err = 0;
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_)) err = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(file_) != 0 && !err) err = errno ? errno : EIO;
    file_ = nullptr;
    if (err && failure_.empty()) failure_ = "writing the trace file " + path_ + " failed: " + std::strerror(err);
  }
  Close();
  if (failure_.empty()) return true;
  if (error) *error = failure_;
  return false;
}

BattleTrace* BattleTrace::Active() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  BattleTrace* t = e->FindService<BattleTrace>();
  return t && t->isOpen() ? t : nullptr;
}

void BattleTrace::Attach(BaseCharacter* player, BaseCharacter* npc) {
  p1_ = player;
  p2_ = npc;
}

void BattleTrace::Detach() { p1_ = p2_ = nullptr; }

json& BattleTrace::NewEvent(const char* type) {
  events_.push_back(json{{"type", type}});
  return events_.back();
}

void BattleTrace::StateChanged(const BaseCharacter& who, const BasicState* from, const BasicState& to) {
  json& e = NewEvent("state");
  e["fighter"] = who.side();
  e["from"] = from ? from->ClassName() : "";
  e["fromID"] = from ? static_cast<int>(from->ID()) : 0;
  e["to"] = to.ClassName();
  e["toID"] = static_cast<int>(to.ID());
}

void BattleTrace::Hit(const BaseCharacter& target, int hitIndex, int damage, const char* flag) {
  json& e = NewEvent("hit");
  e["target"] = target.side();
  e["index"] = hitIndex;
  e["damage"] = damage;
  e["result"] = flag ? flag : "hit";
}

void BattleTrace::SkillSpawned(const BaseCharacter& owner, const std::string& skill) {
  json& e = NewEvent("skill_spawned");
  e["owner"] = owner.side();
  e["skill"] = skill;
}

void BattleTrace::SkillEnded(const BaseCharacter& owner, const std::string& skill) {
  json& e = NewEvent("skill_ended");
  e["owner"] = owner.side();
  e["skill"] = skill;
}

void BattleTrace::SkillHit(const BaseCharacter& owner, const std::string& skill, const BaseCharacter& target,
                          int hitIndex) {
  json& e = NewEvent("skill_hit");
  e["owner"] = owner.side();
  e["skill"] = skill;
  e["target"] = target.side();
  e["index"] = hitIndex;
}

void BattleTrace::Death(const BaseCharacter& who) { NewEvent("death")["fighter"] = who.side(); }

void BattleTrace::Note(const std::string& what) { NewEvent("note")["what"] = what; }

json BattleTrace::FighterJson(const BaseCharacter& f) const {
  Vector3 p = f.transform()->position();
  return json{{"side", f.side()},
              {"name", f.gameObject()->name()},
              {"stateID", static_cast<int>(f.stateID())},
              {"state", f.currentState ? f.currentState->ClassName() : "none"},
              {"pos", {p.x, p.y}},
              {"facingRight", f.isFacingRight},
              {"hp", f.HP()},
              {"ki", f.KI()},
              {"powerLevel", f.currentPowerLevel},
              {"dead", f.isDead()}};
}

void BattleTrace::WriteFrame() {
  if (!file_) return;
  if (!p1_ || !p2_) {
    events_.clear();  // events raised while no battle is attached are dropped
    return;
  }
  json line{{"frame", engine_->time().frameCount},
            {"timeScale", engine_->time().timeScale},
            {"fighters", json::array({FighterJson(*p1_), FighterJson(*p2_)})},
            {"events", events_}};
  std::string s = line.dump();
  s += '\n';
  errno = 0;
  if (std::fwrite(s.data(), 1, s.size(), file_) != s.size()) {
    Failed(errno ? errno : EIO);
    return;
  }
  ++lines_;
  events_ = json::array();
}

}  // namespace ink

#include "battle/BattleTrace.h"

#include <cerrno>
#include <cstring>

#include "battle/BaseCharacter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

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
  e["fighter"] = who.sideName();
  e["from"] = from ? from->ClassName() : "";
  e["fromID"] = from ? static_cast<int>(from->ID()) : 0;
  e["to"] = to.ClassName();
  e["toID"] = static_cast<int>(to.ID());
}

void BattleTrace::Hit(const BaseCharacter& target, int hitIndex, int damage, const char* flag) {
  json& e = NewEvent("hit");
  e["target"] = target.sideName();
  e["index"] = hitIndex;
  e["damage"] = damage;
  e["result"] = flag ? flag : "hit";
}

void BattleTrace::SkillSpawned(const BaseCharacter& owner, const std::string& skill) {
  json& e = NewEvent("skill_spawned");
  e["owner"] = owner.sideName();
  e["skill"] = skill;
}

void BattleTrace::SkillEnded(const BaseCharacter& owner, const std::string& skill) {
  json& e = NewEvent("skill_ended");
  e["owner"] = owner.sideName();
  e["skill"] = skill;
}

void BattleTrace::SkillHit(const BaseCharacter& owner, const std::string& skill, const BaseCharacter& target,
                          int hitIndex) {
  json& e = NewEvent("skill_hit");
  e["owner"] = owner.sideName();
  e["skill"] = skill;
  e["target"] = target.sideName();
  e["index"] = hitIndex;
}

void BattleTrace::Death(const BaseCharacter& who) { NewEvent("death")["fighter"] = who.sideName(); }

void BattleTrace::Note(const std::string& what) { NewEvent("note")["what"] = what; }

json BattleTrace::FighterJson(const BaseCharacter& f) const {
  Vector3 p = f.transform()->position();
  return json{{"side", f.sideName()},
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
  std::fwrite(s.data(), 1, s.size(), file_);
  ++lines_;
  events_ = json::array();
}

}  // namespace ink

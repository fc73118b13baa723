/*
 * Collects what happens during a frame as JSON events and writes them with a snapshot of both
 * fighters, the camera and the live skills as one line at the end of the frame. Open installs the
 * frame hook, Attach supplies the fighters, and the event methods append to a shared array that
 * WriteFrame empties. Skills are followed from SkillSpawned to SkillEnded in a list that gives
 * each start its own id, so hits can be matched to the skill instance that dealt them.
 */
#include "battle/BattleTrace.h"

#include <cerrno>
#include <cstring>

#include "battle/BaseCharacter.h"
#include "battle/BattleEvents.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle/skills/BaseSkill.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"

namespace ink {

using nlohmann::json;

// Close goes through engine_ to remove the hook, so the engine must still be usable when an open
// trace is destroyed.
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
  // The hook's lambda holds this object's address; left installed, it would call into a trace that
  // is gone.
  if (engine_ && hook_) engine_->RemoveHook(hook_);
  hook_ = 0;
  engine_ = nullptr;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  p1_ = p2_ = nullptr;
  live_.clear();
}

BattleTrace* BattleTrace::Active() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  BattleTrace* t = e->FindService<BattleTrace>();
  // A trace that exists but is closed also gives nullptr, so callers need just one test before
  // raising events.
  return t && t->isOpen() ? t : nullptr;
}

void BattleTrace::Attach(BaseCharacter* player, BaseCharacter* npc) {
  p1_ = player;
  p2_ = npc;
}

void BattleTrace::Detach() {
  p1_ = p2_ = nullptr;
  live_.clear();  // the scene's skills go with it
}

json& BattleTrace::NewEvent(const char* type) {
  events_.push_back(json{{"type", type}});
  // The reference points into the events_ array, and the next push may move the elements. Fill in
  // one event before starting another.
  return events_.back();
}

void BattleTrace::StateChanged(const BaseCharacter& who, const BasicState* from, const BasicState& to) {
  json& e = NewEvent("state");
  e["fighter"] = who.sideName();
  // Without a previous state, the event carries an empty name and ID 0.
  e["from"] = from ? from->ClassName() : "";
  e["fromID"] = from ? static_cast<int>(from->ID()) : 0;
  e["to"] = to.ClassName();
  e["toID"] = static_cast<int>(to.ID());
}

const BattleTrace::LiveSkill* BattleTrace::FindLive(const BaseSkill* s) const {
  // Compares addresses without touching the skill, so a null argument simply finds nothing.
  for (const LiveSkill& l : live_)
    if (l.skill == s) return &l;
  return nullptr;
}

void BattleTrace::Hit(const HitReport& hit) {
  json& e = NewEvent("hit");
  e["target"] = hit.target ? hit.target->sideName() : "";
  e["index"] = static_cast<int>(hit.index);
  e["damage"] = hit.damage;
  e["result"] = hit.result ? hit.result : "hit";
  e["attacker"] = hit.source.fighter ? json(hit.source.fighter->sideName()) : json(nullptr);
  // A live entry supplies the instance id as well as the name; a skill not on the list is named
  // without an id, and a blow without a skill gets an empty name.
  if (const LiveSkill* l = FindLive(hit.source.skill)) {
    e["skill"] = l->name;
    e["skillId"] = l->id;
  } else {
    e["skill"] = hit.source.skill ? hit.source.skill->skillName() : "";
  }
}

void BattleTrace::SkillSpawned(const BaseSkill& skill) {
  const std::string owner = skill.owner ? skill.owner->sideName() : "";
  // A pooled skill started again is a new one.
  std::erase_if(live_, [&](const LiveSkill& l) { return l.skill == &skill; });
  // Ids only count up, so a pooled object started as id 4 and later restarted as id 9 shows as two
  // different skills.
  live_.push_back({&skill, nextSkillId_++, skill.skillName(), owner});
  json& e = NewEvent("skill_spawned");
  e["owner"] = owner;
  e["skill"] = live_.back().name;
  e["id"] = live_.back().id;
}

void BattleTrace::SkillEnded(const BaseSkill& skill) {
  const LiveSkill* l = FindLive(&skill);
  json& e = NewEvent("skill_ended");
  // The owner and name remembered at the start are preferred over what the skill says now. l
  // points into live_, so the entry is erased only after the event has been filled.
  e["owner"] = l ? l->owner : (skill.owner ? skill.owner->sideName() : "");
  e["skill"] = l ? l->name : skill.skillName();
  if (l) e["id"] = l->id;
  std::erase_if(live_, [&](const LiveSkill& x) { return x.skill == &skill; });
}

void BattleTrace::SkillHit(const BaseSkill& skill, const BaseCharacter& target, int hitIndex) {
  const LiveSkill* l = FindLive(&skill);
  json& e = NewEvent("skill_hit");
  e["owner"] = skill.owner ? skill.owner->sideName() : "";
  e["skill"] = l ? l->name : skill.skillName();
  if (l) e["id"] = l->id;
  e["target"] = target.sideName();
  e["index"] = hitIndex;
}

void BattleTrace::Death(const BaseCharacter& who) { NewEvent("death")["fighter"] = who.sideName(); }

void BattleTrace::Note(const std::string& what) { NewEvent("note")["what"] = what; }

json BattleTrace::FighterJson(const BaseCharacter& f) const {
  Vector3 p = f.transform()->position();
  // The braces around p.x and p.y become a JSON array, since nlohmann builds an object only from
  // pairs that begin with a string. The z coordinate is left out.
  return json{{"side", f.sideName()},
              {"name", f.gameObject()->name()},
              {"stateID", static_cast<int>(f.stateID())},
              {"state", f.currentState ? f.currentState->ClassName() : "none"},
              {"pos", {p.x, p.y}},
              {"facingRight", f.isFacingRight},
              {"hp", f.HP()},
              {"ki", f.KI()},
              {"powerLevel", f.currentPowerLevel},
              {"dead", f.isDead()},
              {"anim", f.animator ? f.animator->currentAnimation() : ""}};
}

json BattleTrace::CameraJson() const {
  // The camera that renders (the rig plus its shake), as the screen shows it.
  CameraFxHandle* cam = CameraFxHandle::Exists() ? CameraFxHandle::I() : nullptr;
  // Becomes JSON null, so the "camera" key is present on each line even without a camera.
  if (!cam || !cam->mainCamera) return nullptr;
  const Vector3 p = cam->mainCamera->transform()->position();
  return json{{"pos", {p.x, p.y}}, {"size", cam->mainCamera->orthographicSize}};
}

json BattleTrace::SkillsJson() const {
  json out = json::array();
  for (const LiveSkill& l : live_) {
    // Each listed skill is dereferenced on every written frame, so SkillEnded or Detach has to run
    // before the skill object is destroyed.
    const Vector3 p = l.skill->transform()->position();
    out.push_back(json{{"id", l.id}, {"skill", l.name}, {"owner", l.owner}, {"pos", {p.x, p.y}}});
  }
  return out;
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
            {"camera", CameraJson()},
            {"skills", SkillsJson()},
            {"events", events_}};
  // dump without an indent argument puts no line breaks in the text, which keeps the file at one
  // object per line.
  std::string s = line.dump();
  s += '\n';
  std::fwrite(s.data(), 1, s.size(), file_);
  ++lines_;
  events_ = json::array();
}

}  // namespace ink

#pragma once
// Base of every skill object a special move launches (beams, projectiles,
// ultra skills). A skill is spawned from the battle's effect pool, placed and
// turned by its owner's state, started with StartSkill(owner), and talks back
// to that state through owner.currentState.ReloadState(SuperSkillReloadParam).
//
// Collision roles come from tags: "KI_BEAM" on a beam or ultra skill,
// "KI_BLAST" on a small projectile; a fighter's hit box carries a HitboxArea.
#include <array>
#include <functional>
#include <string>

#include "data/HitData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

class BaseCharacter;
class HitboxArea;
class SpawnPool;
struct SuperSkillReloadParam;
namespace physics {
class Collider2D;
struct RaycastHit2D;
}

inline constexpr const char* kTagKiBeam = "KI_BEAM";
inline constexpr const char* kTagKiBlast = "KI_BLAST";

// Who a skill hit and what it told its owner; the battle trace gets the same
// events. Tools and tests listen through the engine's service.
struct SkillMonitor {
  std::function<void(const class BaseSkill& skill, BaseCharacter& target, const HitData& hit, Vector3 point)> onHit;
  std::function<void(const class BaseSkill& skill, const SuperSkillReloadParam& msg)> onMessage;
};

class BaseSkill : public Component {
 public:
  uint32_t targetMask = 0;  // own layer (other skills) + owner's opMask (opponent's hit boxes)
  BaseCharacter* owner = nullptr;

  // Virtual slots in the skill protocol's order.
  virtual void StartSkill(BaseCharacter* owner_);
  virtual void OwnerPushSpeed(float /*speed*/) {}
  virtual void OppenentPushSpeed(float /*speed*/) {}
  virtual bool CanHitOppenent() { return false; }
  virtual void GetDestroy() {}

  // Template path the skill was spawned from ("Skills/BeamWave"), or its name.
  std::string skillName() const;
  void OnDespawned() override;
  void OnDestroy() override;

 protected:
  // What one contact found by a skill-vs-skill capable test means.
  enum class Contact { Ignore, Stop, HitBox };
  // The clash rules shared by beams and ultra skills: swallows small
  // projectiles, starts or feeds a clash with an opposing skill, else reports
  // a fighter's hit box (target set). isCheckHitKiBeam/canHitOp are the
  // skill's own flags; speed its current push speed.
  Contact ClassifyContact(physics::Collider2D* c, bool& isCheckHitKiBeam, bool& canHitOp, float speed,
                          BaseCharacter*& target);
  // True when a collider other than our own, tagged neither KI_BLAST nor
  // KI_BEAM, is a fighter's hit box (the line-of-fire rule).
  static bool IsFighterHitBox(const physics::Collider2D* c);

  // Message to the owner's current state; nothing when there is none.
  void SendToOwner(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight);
  // Hit intake of the target through OnGetHit, recorded in the trace.
  void DeliverHit(BaseCharacter* target, const HitData& hit, Vector3 point);
  // An effect from the battle's effect pool at a world position (none for an empty path).
  void SpawnEffect(const std::string& path, Vector3 at);
  // Back to the pool it came from (destroyed when there is none).
  void Retire();
  // The owner is the player's fighter (ultra skills slow the clock and refocus the camera only then).
  bool OwnerIsPlayer() const;
  // Copy of the owner's hit data (an empty record when the asset has none).
  HitData OwnerHit(HitDataIndexName index) const;

  bool startedTraced_ = false;  // a skill_spawned event is open for this spawn

 private:
  void EndTrace();
};

// Buffer size of the skills' overlap queries; a skill rarely touches more than three things.
inline constexpr int kSkillQueryMax = 16;

}  // namespace ink

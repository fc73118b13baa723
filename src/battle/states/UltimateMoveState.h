#pragma once
// The beam move; the ultra move (UltraMoveState) shares its flow. A charge
// phase (the fighter is open to a dash attack, the opponent is alerted), the
// prepare and aura effects at their times, then the projectile fires and the
// skill takes over: it reports the end, a clash, or a lost clash through
// ReloadState(SuperSkillReloadParam). During a clash the side pushes.
#include <string>
#include <vector>

#include "battle/states/FighterState.h"
#include "data/CharacterInfo.h"

namespace ink {

class BaseSkill;
class GameObject;

class UltimateMoveState : public FighterState {
 public:
  UltimateMoveState(BaseCharacter* p, std::string name, StateID id = StateID::UltimateMoveStateID)
      : FighterState(id, p, std::move(name)) {}
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  // The move's numbers, common to the beam's and the ultra's records.
  struct Move {
    const Projectile* projectile;
    const std::vector<ParticleEffect>* prepareFx;
    const std::vector<ParticleEffect>* auraFx;
    const std::string* anim;
    float endTime, chargeEnergyTime, pushSpeed, kiCost;
  };
  virtual Move data() const;
  virtual bool isUltra() const { return false; }

  float _runStateTime = 0;
  std::vector<GameObject*> prepareFxSpawn;
  std::vector<GameObject*> auraFxSpawn;
  bool isSpawnProjectile = false;
  int32_t spawnPrepareFxIndex = 0;
  int32_t spawnAuraFxIndex = 0;
  Vector3 atkDirection;
  bool hitUltimateMove = false;  // a clash is running
  BaseSkill* superSkill = nullptr;
  float _pushUltimateMoveSpd = 0;  // the AI's next automatic push, in seconds
  int pushes = 0;                  // pushes so far
  UltimateMoveData stateData;

 protected:
  virtual bool rightProjectile() const { return false; }
  void Fire();
  void DespawnAll(std::vector<GameObject*>& list);
  bool alerted_ = false;
};

}  // namespace ink

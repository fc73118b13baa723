#pragma once
// The ultra move: the beam's flow with the ultra's record; no flash teleport;
// the projectile keeps its spawned orientation unless rightProjectile turns it
// to the opponent. It may not start while the ultra is locked.
#include "battle/states/UltimateMoveState.h"

namespace ink {

class UltraMoveState final : public UltimateMoveState {
 public:
  UltraMoveState(BaseCharacter* p, std::string name)
      : UltimateMoveState(p, std::move(name), StateID::UlTraMoveStateID) {}
  void LoadData() override;
  bool CanEnterState() override;
  Move data() const override;
  bool isUltra() const override { return true; }

  UltraMoveData ultraData;

 protected:
  bool rightProjectile() const override { return ultraData.rightProjectile; }
};

}  // namespace ink

#include "battle/states/UltraMoveState.h"

#include "battle/BaseCharacter.h"

namespace ink {

void UltraMoveState::LoadData() {
  ultraData = _parent->currentPowerData().ultraMoveData;
  for (const auto& p : ultraData.prepareFx) _parent->RegisterFx(p.prefab, 1);
  for (const auto& p : ultraData.auraFx) _parent->RegisterFx(p.prefab, 1);
  _parent->RegisterFx(ultraData.projectile.prefab, 1);
}

UltimateMoveState::Move UltraMoveState::data() const {
  const UltraMoveData& d = ultraData;
  return {&d.projectile, &d.prepareFx, &d.auraFx, &d.anim, d.endTime, d.chargeEnergyTime, d.pushSpeed, d.kiCost};
}

// Locked by the battle driver on most story levels (the opponent's), or without a projectile to fire.
bool UltraMoveState::CanEnterState() {
  if (_parent->LockUltraSkill() || ultraData.projectile.prefab.empty()) return false;
  return UltimateMoveState::CanEnterState();
}

}  // namespace ink

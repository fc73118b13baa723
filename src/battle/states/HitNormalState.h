#pragma once
// The light hit reaction: knocked back while moveTime lasts, stunned until
// stunTime. A new hit restarts it.
#include "battle/states/HitReactionState.h"

namespace ink {

class HitNormalState final : public HitReactionState {
 public:
  HitNormalState(BaseCharacter* p, std::string name) : HitReactionState(StateID::HitNormalStateID, p, std::move(name)) {}
  void EnterState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void ExitState() override;

 private:
  void Start();
};

}  // namespace ink

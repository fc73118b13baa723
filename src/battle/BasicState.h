#pragma once
// One state of a fighter's state machine. The owner calls ExcuseState then
// CheckNextState every frame while the state is current; every transition goes
// through the owner's ChangeState (exit, enter, then the opponent's AlertAI).
#include "battle/StateID.h"

namespace ink {

struct ReloadStateParam;  // restart/redirect parameters, defined with the stat records

class BasicState {
 public:
  explicit BasicState(StateID id) : _stateID(id) {}
  BasicState(const BasicState&) = delete;
  BasicState& operator=(const BasicState&) = delete;
  virtual ~BasicState() = default;

  StateID ID() const { return _stateID; }

  virtual void LoadData() {}
  virtual void CheckNextState() {}
  virtual void ReloadState(const ReloadStateParam* /*reloadData*/) {}
  virtual void ExcuseState() {}
  virtual void EnterState() {}
  virtual void ExitState() {}
  virtual bool CanEnterState() { return true; }

  // Class name as written in traces ("PlayerIdleState").
  virtual const char* ClassName() const = 0;

 protected:
  StateID _stateID;
};

// The state before the fight starts: no behaviour, ID 0.
class NullState final : public BasicState {
 public:
  NullState() : BasicState(StateID::NullStateID) {}
  const char* ClassName() const override { return "NullState"; }
};

}  // namespace ink

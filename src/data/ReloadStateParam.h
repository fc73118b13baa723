#pragma once
// Messages that restart or redirect a running fighter state (BasicState::ReloadState).
// A null pointer is the empty message.
namespace ink {

struct ReloadStateParam {
  virtual ~ReloadStateParam() = default;
};

// To a combo step: its blow landed (isHitOP) or was blocked (isHitBlock).
struct AtkReloadParam : ReloadStateParam {
  bool isHitOP = false;
  bool isHitBlock = false;
  AtkReloadParam(bool isHitOP_, bool isHitBlock_) : isHitOP(isHitOP_), isHitBlock(isHitBlock_) {}
};

// From a beam or ultra skill to the move state that fired it.
struct SuperSkillReloadParam : ReloadStateParam {
  bool isEndSkill = false;       // the skill is over
  bool isHitSuperSkill = false;  // it met the opponent's skill: a clash begins
  bool isLosehitFight = false;   // the owner lost the clash
  SuperSkillReloadParam(bool isEndSkill_, bool isHitSuperSkill_, bool isLosehitFight_)
      : isEndSkill(isEndSkill_), isHitSuperSkill(isHitSuperSkill_), isLosehitFight(isLosehitFight_) {}
};

}  // namespace ink

#pragma once
// The scripted first fight: the controls unlock one at a time, each with a
// prompt naming its key and pad button, and the next one unlocks only once the
// player has used the current one as asked; after the last one the fight goes
// on as any other. The input reader asks this script (TutorialControls)
// whether a control is unlocked.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace ink {

class FieldVisitor;
class GameObject;
namespace ui {
class Text;
}

// One lockable control of the tutorial fight.
struct TutObj {
  const char* control = "";  // the input reader's name for it
  bool active = false;
  GameObject* fxObj = nullptr;  // its highlight, may be absent
};

class TutorialScene : public Component {
 public:
  // True while the tutorial fight runs.
  static bool isTutorial;

  TutObj objMoveJoystic{"Horizontal"}, objATK{"ATK"}, objBlock{"BLOCK"}, objKi{"KI"}, objTeleport{"TELEPORT"},
      objCharge{"CHARGE"}, objBeam{"BEAM"}, objUltra{"ULTRA"};
  GameObject* objLock = nullptr;
  GameObject* objAlert = nullptr;
  GameObject* objTargetNPC = nullptr;
  ui::Text* txtPrompt = nullptr;
  float targetMoveDistance = 60;

  void Reflect(FieldVisitor& v);
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void UnlockUIObj(TutObj& obj);
  void LockUIObj(TutObj& obj);
  void UnlockAll();
  // Whether the named control is unlocked (an unknown name is not).
  bool Shows(std::string_view control) const;

  // The step the script is at: 0 waiting for the fight .. 10 the free fight.
  int step() const { return step_; }
  bool prompting() const { return step_ < kFreeFight; }
  static constexpr int kFreeFight = 10;
  // The prompt text of a step, with the keys of the bindings in force.
  static std::string PromptFor(int step);

 private:
  Sequence Script();
  void Step(int n);
  TutObj* All(int i);

  int step_ = 0;
  bool bound_ = false;
  SequenceHandle script_;
};

}  // namespace ink

#pragma once
// Base of every fighter state: its owner, the frame time and the helpers the
// states share. The states are the same objects for both sides; where the
// player's fighter and the opponent differ they ask their fighter's side().
#include <string>
#include <vector>

#include "battle/BasicState.h"
#include "battle/fighter/StepVariant.h"
#include "platform/core/Math.h"

namespace ink {

class BaseCharacter;
class FighterSide;

class FighterState : public BasicState {
 public:
  // className is the name traces show ("PlayerIdleState", "NPCIdleState").
  FighterState(StateID id, BaseCharacter* parent, std::string className);
  const char* ClassName() const override { return className_.c_str(); }
  BaseCharacter* fighter() const { return _parent; }

 protected:
  float dt() const;
  FighterSide& side() const;
  const StepVariant& variant() const;
  void Ghost(bool on) const;
  // One frame of travel along dir at speed.
  Vector2 Step(Vector2 dir, float speed) const;
  // A speed after one frame of decay: by friction × speed × time (proportional)
  // or by amount (linear); it stops at zero.
  float DecayProportional(float speed, float friction) const;
  float DecayLinear(float speed, float amount) const;
  // A timed step is due once the state time has passed its time.
  bool Due(float time, float at) const { return variant().inclusiveTimes ? time >= at : time > at; }

  BaseCharacter* _parent;

 private:
  std::string className_;
};

// Linear interpolation a + (b - a) t with t clamped to [0, 1].
float Lerp(float a, float b, float t);

// Spawns entry i of a timed list once due(its timeCreate) holds; counter counts
// the entries spawned so far, so each is spawned once, in order, and one frame
// may pass several.
template <class T, class Due, class F>
void RunSpawnList(const std::vector<T>& list, int& counter, Due&& due, F&& spawn) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (due(list[i].timeCreate) && counter <= static_cast<int>(i)) {
      spawn(list[i]);
      ++counter;
    }
  }
}

// The fight is on (the opening has ended), or this is the tutorial fight.
bool BattleIsFighting();
bool InTutorialBattle();

}  // namespace ink

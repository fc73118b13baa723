/*
 * Helpers shared by the fighter states. Frame time, side and variant are read through the owner at
 * each call, and the movement helpers turn a speed into one frame's travel or decay, in one of two
 * arithmetic forms chosen by the variant.
 */
#include "battle/states/FighterState.h"

#include <algorithm>

#include "battle/BaseCharacter.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/fighter/GhostEffect.h"
#include "platform/core/Engine.h"

namespace ink {

FighterState::FighterState(StateID id, BaseCharacter* parent, std::string className)
    : BasicState(id), _parent(parent), className_(std::move(className)) {}

float FighterState::dt() const { return _parent->engine().time().deltaTime; }
FighterSide& FighterState::side() const { return _parent->side(); }
const StepVariant& FighterState::variant() const { return _parent->variant; }

void FighterState::Ghost(bool on) const {
  if (!_parent->ghostEffect) return;
  if (on) _parent->ghostEffect->RunGhostFx();
  else _parent->ghostEffect->StopGhostFx();
}

Vector2 FighterState::Step(Vector2 dir, float speed) const {
  // Both forms are the same product; only the order of multiplication, and so the float rounding,
  // differs.
  return variant().speedRounding ? dir * (speed * dt()) : dir * speed * dt();
}

float FighterState::DecayProportional(float speed, float friction) const {
  if (speed <= 0) return 0;
  // Speed 100 with friction 2 and a 0.02 s frame loses 4 and gives 96.
  const float next = speed - friction * speed * dt();
  // The unclamped form can go below zero when friction times frame time exceeds 1; the next call
  // then returns 0.
  return variant().speedRounding ? next : std::max(0.0f, next);
}

float FighterState::DecayLinear(float speed, float amount) const {
  if (speed <= 0) return 0;
  const float next = speed - amount;
  return variant().speedRounding ? next : std::max(0.0f, next);
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

bool BattleIsFighting() {
  InGameManager* m = InGameManager::Find();
  // With no manager the battle counts as not fighting.
  return m && m->isFighting;
}

bool InTutorialBattle() { return GameManager::Exists() && GameManager::I()->isTutorialBattle; }

}  // namespace ink

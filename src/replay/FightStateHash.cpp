/*
 * Feeds the clock, the random source, the battle, both fighters and the active skills into one
 * running hash. The order of the calls is part of the result, so moving, adding or dropping a
 * value gives different hashes for the same fight. Outside a battle the hash stops after the clock
 * and the random source.
 */
#include "replay/FightStateHash.h"

#include <vector>

#include "battle/BaseCharacter.h"
#include "battle/InGameManager.h"
#include "battle/skills/BaseSkill.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "replay/ReplayFile.h"

namespace ink::replay {

namespace {
void HashVector(Fnv& f, Vector3 v) {
  f.Value(v.x);
  f.Value(v.y);
  f.Value(v.z);
}

void HashFighter(Fnv& f, const BaseCharacter* c) {
  if (!c) {
    // A leading 0 or 1 tells an absent fighter from a present one.
    f.Value(uint8_t{0});
    return;
  }
  f.Value(uint8_t{1});
  HashVector(f, c->transform()->position());
  f.Value(c->isFacingRight);
  f.Value(static_cast<int32_t>(c->stateID()));
  f.Value(c->HP());
  f.Value(c->MaxHP());
  f.Value(c->KI());
  f.Value(c->maxKI);
  f.Value(c->currentPowerLevel);
  f.Value(c->isDead());
  f.Value(c->_isPause);
}
}  // namespace

uint64_t FightStateHash(Engine& engine) {
  Fnv f;
  const Time& t = engine.time();
  f.Value(t.time);
  f.Value(t.timeScale);
  // Where the random source stands: the next draw of a copy of it.
  std::mt19937_64 probe = engine.random().engine();
  // Drawing from the copy leaves the engine's own sequence where it was, so taking a hash does not
  // alter the fight.
  f.Value(static_cast<uint64_t>(probe()));

  InGameManager* battle = InGameManager::Find();
  if (!battle) return f.h;
  f.Value(battle->fightTime);
  f.Value(battle->isFighting);
  f.Value(battle->pause);
  f.Value(battle->RebornCounter);
  HashFighter(f, battle->playerP1);
  HashFighter(f, battle->npcP2);
  std::vector<BaseSkill*> skills;
  engine.FindObjectsOfType(skills);
  for (const BaseSkill* s : skills) {
    // Skills without an owner or switched off add nothing to the hash.
    if (!s->owner || !s->enabled()) continue;
    f.Text(s->skillName());
    f.Value(s->owner == battle->playerP1);
    HashVector(f, s->transform()->position());
    HashVector(f, s->transform()->localScale());
  }
  return f.h;
}

}  // namespace ink::replay

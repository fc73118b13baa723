/*
 * Plays the player's fighter through scripted input and counts what both sides do. A hook at the
 * end of each frame runs Think, which first passes both fighters to the stats watcher and then,
 * while the fight runs, picks at most one action for the next frame. The choices are tried in a
 * fixed order: beam clash, the optional AllMoves, guard, answer to a beam, melee, ranged moves,
 * and last walking closer. busyUntil_ keeps most new choices back until the current action has had
 * its time.
 */
#include "battle/bot/AutoplayBot.h"

#include <cmath>
#include <cstring>

#include "battle/BaseCharacter.h"
#include "battle/InGameManager.h"
#include "battle/npc/NpcControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Controls.h"
#include "services/GameControls.h"

namespace ink {

using input::AxisId;

// A name that is not in kNames is counted nowhere.
void FightCounts::Add(const char* name) {
  for (size_t i = 0; i < kCount; ++i)
    if (std::strcmp(kNames[i], name) == 0) ++n[i];
}

nlohmann::json FightCounts::ToJson() const {
  nlohmann::json j = nlohmann::json::object();
  for (size_t i = 0; i < kCount; ++i) j[kNames[i]] = n[i];
  return j;
}

namespace {
// Idle, movement, both hit states and the null state give nullptr, and Track leaves them
// uncounted.
const char* CountedName(StateID id) {
  switch (id) {
    case StateID::AtkComboStateID: return "combo";
    case StateID::SuperMoveStateID: return "strong";
    case StateID::DashStateID: return "dash";
    case StateID::BlockStateID: return "block";
    case StateID::CounterStateID: return "counter";
    case StateID::ChargeEnergyStateID: return "charge";
    case StateID::NormalMoveStateID: return "ki_blast";
    case StateID::UltimateMoveStateID: return "beam";
    case StateID::UlTraMoveStateID: return "ultra";
    default: return nullptr;
  }
}
}  // namespace

void FightStatsWatcher::Track(const BaseCharacter* f, Seen& seen, FightCounts& c, bool clash) {
  if (!f) return;
  // The first sight of a fighter only records a baseline, so a state or clash already under way at
  // that moment is not counted.
  if (seen.who != f) {  // a new opponent of a survival run starts fresh
    seen = Seen{f, f->currentState, f->currentPowerLevel, clash};
    return;
  }
  // Compares state objects, not IDs, once per frame: a state left and entered again between two
  // calls looks unchanged.
  if (f->currentState != seen.state) {
    seen.state = f->currentState;
    if (const char* n = CountedName(f->stateID())) c.Add(n);
  }
  // A rise counts once however many levels it spans; a drop only updates the remembered level.
  if (f->currentPowerLevel > seen.powerLevel) c.Add("transform");
  seen.powerLevel = f->currentPowerLevel;
  if (clash && !seen.clash) c.Add("clash");
  seen.clash = clash;
}

void FightStatsWatcher::Observe(const BaseCharacter* p1, const BaseCharacter* npc) {
  // A clash is shared: both sides take part in it.
  bool clash = false;
  if (auto* n = dynamic_cast<const NpcControl*>(npc))
    clash = (n->ultimateMoveState && n->ultimateMoveState->hitUltimateMove) ||
            (n->ultraMoveState && n->ultraMoveState->hitUltimateMove);
  Track(p1, p_, player, clash);
  Track(npc, o_, opponent, clash);
}

void AutoplayBot::Install(Engine& engine, uint64_t seed) {
  // Without this a second Install would leave the earlier hook in place, and Think would run twice
  // a frame.
  Uninstall();
  engine_ = &engine;
  // All random draws come from this one generator, and many sit behind short-circuited conditions,
  // so reordering the tests in Think or AllMoves changes the fight a given seed produces.
  rng_.seed(seed * 0x9E3779B97F4A7C15ull + 0x5EEDull);
  hook_ = engine.AddHook(FramePhase::EndOfFrame, [this] { Think(); });
}

void AutoplayBot::Uninstall() {
  // The engine must still exist here, also when the destructor makes the call.
  if (engine_ && hook_) engine_->RemoveHook(hook_);
  hook_ = 0;
  engine_ = nullptr;
}

void AutoplayBot::Tap(int64_t frame, int button) {
  input::Controls::Of(*engine_).script().Press(frame, static_cast<input::Button>(button));
}

void AutoplayBot::Hold(int64_t frame, int button, int64_t frames) {
  input::Controls::Of(*engine_).script().Hold(frame, static_cast<input::Button>(button), frames);
}

void AutoplayBot::Stick(int64_t frame, float x, float y) {
  auto& s = input::Controls::Of(*engine_).script();
  s.SetAxis(frame, AxisId::Horizontal, x, 1);
  s.SetAxis(frame, AxisId::Vertical, y, 1);
}

void AutoplayBot::Think() {
  InGameManager* battle = InGameManager::Find();
  if (!battle || !battle->playerP1 || !battle->npcP2) return;
  const BaseCharacter* me = battle->playerP1;
  const BaseCharacter* op = battle->npcP2;
  // Comes before the isFighting test, so state changes during the opening and after the fight are
  // counted too.
  stats.Observe(me, op);
  if (!battle->isFighting || me->isDead() || op->isDead()) return;
  const int64_t next = engine_->time().frameCount + 1;
  ++decisions;

  const Vector3 a = me->transform()->position(), b = op->transform()->position();
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  const StateID mine = me->stateID(), theirs = op->stateID();
  const float ki = me->KI(), kiMax = me->maxKI > 0 ? me->maxKI : 100;

  // A beam clash: tap the screen as fast as a thumb can.
  const bool beaming = mine == StateID::UltimateMoveStateID || mine == StateID::UlTraMoveStateID;
  const bool opBeaming = theirs == StateID::UltimateMoveStateID || theirs == StateID::UlTraMoveStateID;
  // Tested ahead of busyUntil_, because the wait set by launching the beam would otherwise hold
  // back the taps. Taps come 3 to 5 frames apart.
  if (beaming && opBeaming) {
    if (next >= nextTab_) {
      Tap(next, static_cast<int>(controls::SCREEN_TAB));
      nextTab_ = next + 3 + static_cast<int64_t>(rng_() % 3);
    }
    return;
  }
  // Also ahead of the busy test: AllMoves may break a wait to answer a beam, and checks busyUntil_
  // itself for its other moves.
  if (allMoves_ && AllMoves(mine, theirs, d, ki, kiMax, next)) return;
  if (next < busyUntil_) return;

  // Under attack up close: guard.
  const bool threatened = (theirs == StateID::AtkComboStateID || theirs == StateID::SuperMoveStateID ||
                           theirs == StateID::DashStateID) && d < 70;
  if (threatened && mine != StateID::AtkComboStateID && Chance(0.5f)) {
    Hold(next, static_cast<int>(controls::BLOCK), 24);
    busyUntil_ = next + 24;
    return;
  }
  // The opponent charges a beam: a teleport attack answers it when KI allows.
  if (opBeaming && ki >= 20 && Chance(0.3f)) {
    Tap(next, static_cast<int>(controls::TELEPORT));
    busyUntil_ = next + 30;
    return;
  }
  if (d < 45) {
    // Melee: tap attack at the combo rhythm, sometimes a strong dash or a counter stance.
    if (next >= nextAttack_) {
      const float r = std::uniform_real_distribution<float>(0, 1)(rng_);
      // About 85 of 100 melee taps are ATK and the rest TELEPORT, with 14 to 21 frames between
      // them. The branch returns even while waiting, so the bot does not walk or charge at this
      // distance.
      if (r < 0.85f) Tap(next, static_cast<int>(controls::ATK));
      else Tap(next, static_cast<int>(controls::TELEPORT));
      nextAttack_ = next + 14 + static_cast<int64_t>(rng_() % 8);
    }
    return;
  }
  // At range: beam when the KI bar allows, a blast now and then, charge when low, else close in.
  if (ki >= 0.75f * kiMax && Chance(0.02f)) {
    Tap(next, static_cast<int>(controls::BEAM));
    busyUntil_ = next + 90;
    return;
  }
  if (ki >= 30 && d > 120 && Chance(0.01f)) {
    Tap(next, static_cast<int>(controls::KI));
    busyUntil_ = next + 30;
    return;
  }
  if (ki < 25 && d > 150 && Chance(0.05f)) {
    // Holds for 60 to 119 frames, and busyUntil_ covers the whole hold.
    const int64_t frames = 60 + static_cast<int64_t>(rng_() % 60);
    Hold(next, static_cast<int>(controls::CHARGE), frames);
    busyUntil_ = next + frames;
    return;
  }
  if (ki >= 25 && d > 150 && Chance(0.01f)) {
    Tap(next, static_cast<int>(controls::TELEPORT));
    busyUntil_ = next + 30;
    return;
  }
  const float len = d > 0 ? d : 1;
  // The stick gets the unit direction to the opponent: an offset of (30, 40) has length 50 and
  // gives (0.6, 0.8).
  Stick(next, dx / len, dy / len);
}

// True means an action was scheduled and Think must stop for this frame; false leaves the choice
// to the ordinary rules.
bool AutoplayBot::AllMoves(StateID mine, StateID theirs, float d, float ki, float kiMax, int64_t next) {
  const bool opBeaming = theirs == StateID::UltimateMoveStateID || theirs == StateID::UlTraMoveStateID;
  const bool idle = mine == StateID::IdleStateID || mine == StateID::MoveStateID;
  if (!idle) return false;
  // A beam on its way: meet it with ours, whatever the bot was about to do.
  if (opBeaming && ki >= 40 && Chance(0.8f)) {
    Tap(next, static_cast<int>(controls::BEAM));
    busyUntil_ = next + 120;
    return true;
  }
  if (next < busyUntil_) return false;
  if (ki >= 0.8f * kiMax && d > 60 && Chance(0.03f)) {
    Tap(next, static_cast<int>(controls::ULTRA));
    busyUntil_ = next + 180;
    return true;
  }
  // From the KI charge: ATK launches the strong dash, BLOCK the counter stance.
  const bool threatened = (theirs == StateID::AtkComboStateID || theirs == StateID::DashStateID) && d < 80;
  // CHARGE is held for 30 frames and the second button falls 12 frames in, while the hold still
  // lasts; the 45-frame wait covers both. A threat means a distance below 80, so it leads to
  // BLOCK, and the 80 to 200 range leads to ATK.
  if ((threatened && Chance(0.2f)) || (d > 80 && d < 200 && Chance(0.015f))) {
    Hold(next, static_cast<int>(controls::CHARGE), 30);
    Tap(next + 12, static_cast<int>(threatened ? controls::BLOCK : controls::ATK));
    busyUntil_ = next + 45;
    return true;
  }
  return false;
}

}  // namespace ink

/*
 * Turns a fight into one JSON result object. FightReport gathers what can't be read afterwards:
 * the announced decision, through its battle subscription, and the moves, through an end-of-frame
 * hook. FightResultJson combines these with values read live from the battle, so it should run
 * while the battle still exists, or HP, fight time and revives come out as 0.
 */
#include "scenes/FightReport.h"

#include "battle/BaseCharacter.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "platform/core/Engine.h"

namespace ink {

nlohmann::json FightResultJson(Engine& engine, bool decided, bool playerWin, const FightStatsWatcher& counts,
                               uint64_t seed) {
  InGameManager* battle = InGameManager::Find();
  const BaseCharacter* p = battle ? battle->playerP1 : nullptr;
  const BaseCharacter* n = battle ? battle->npcP2 : nullptr;
  nlohmann::json r;
  r["finished"] = decided;
  // An undecided fight gives a JSON null here, so readers must accept null as well as the two
  // names.
  r["winner"] = !decided ? nlohmann::json(nullptr) : nlohmann::json(playerWin ? "player" : "opponent");
  // A killing blow may take HP below zero: -12 is reported as 0, as is a missing fighter.
  r["player_hp"] = !p || p->HP() < 0 ? 0 : p->HP();
  r["opponent_hp"] = !n || n->HP() < 0 ? 0 : n->HP();
  r["fight_time"] = battle ? battle->fightTime : 0.0f;
  r["frames"] = engine.time().frameCount;
  r["ai_level"] = GameManager::I()->GetEnemyAILevel();
  r["mode"] = static_cast<int>(GameManager::I()->gameMode);
  r["revives"] = battle ? battle->RebornCounter : 0;
  r["seed"] = seed;
  r["player"] = counts.player.ToJson();
  r["opponent"] = counts.opponent.ToJson();
  return r;
}

void FightReport::Install(Engine& engine) {
  // Dropping the earlier hook first keeps a second Install from counting each frame twice.
  Uninstall();
  engine_ = &engine;
  stats_ = FightStatsWatcher{};
  decided_ = playerWin_ = false;
  subscription_.Start(engine, this);
  hook_ = engine.AddHook(FramePhase::EndOfFrame, [this] {
    InGameManager* battle = InGameManager::Find();
    if (battle && battle->playerP1 && battle->npcP2) stats_.Observe(battle->playerP1, battle->npcP2);
  });
}

void FightReport::Uninstall() {
  subscription_.Reset();
  if (engine_ && hook_) engine_->RemoveHook(hook_);
  hook_ = 0;
  engine_ = nullptr;
}

void FightReport::OnFightEnded(const FightResult& r) {
  // The first announcement stands; later ones can't change the winner.
  if (decided_) return;
  decided_ = true;
  playerWin_ = r.playerWin;
}

nlohmann::json FightReport::Json(Engine& engine, uint64_t seed) const {
  return FightResultJson(engine, decided_, playerWin_, stats_, seed);
}

}  // namespace ink

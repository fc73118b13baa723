/*
 * Runs one fight with the bot at the controls and writes its result as JSON. PrepareFight loads
 * the battle, then the loop steps the engine until the Decision listener hears the end, the build
 * fails, or the frame or time limit is reached. The listener and the bot are set up before the
 * fight is prepared, and every return goes through finish, which removes the bot and restores the
 * match settings.
 */
#include "scenes/AutoFight.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "battle/BaseCharacter.h"
#include "battle/BattleEvents.h"
#include "scenes/FightCommand.h"
#include "scenes/FightReport.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/bot/AutoplayBot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink {

namespace {
// The decision of the fight, as announced.
struct Decision : BattleListener {
  bool decided = false;
  bool playerWin = false;
  void OnFightEnded(const FightResult& r) override {
    decided = true;
    playerWin = r.playerWin;
  }
};
}  // namespace

int RunAutoFight(Engine& engine, const FightChoice& choice, int64_t frames, uint64_t seed, std::ostream& out,
                 const std::function<void(nlohmann::json&)>& amend) {
  Decision decision;
  BattleSubscription subscription;
  subscription.Start(engine, &decision);
  AutoplayBot& bot = engine.Service<AutoplayBot>();
  bot.Install(engine, seed);
  auto finish = [&](int code) {
    bot.Uninstall();
    RestoreMatchSettings(engine);
    return code;
  };
  if (!PrepareFight(engine, choice)) return finish(1);

  const double start = engine.time().time;
  bool ended = false;
  // The time cap applies only when frames is negative; a given frame count is the sole limit
  // otherwise. A missing battle does not stop the loop, but a failed build does.
  for (int64_t i = 0; frames < 0 || i < frames; ++i) {
    engine.Step();
    InGameManager* battle = InGameManager::Find();
    if (battle && battle->buildFailed()) break;
    if (decision.decided) {
      ended = true;
      break;
    }
    if (frames < 0 && engine.time().time - start >= kFightCapSeconds) break;
  }

  // Looked up again because the loop can end with no battle or a half-built one, and the result
  // needs both fighters.
  InGameManager* battle = InGameManager::Find();
  if (!battle || battle->buildFailed() || !battle->playerP1 || !battle->npcP2) {
    log::Error("the battle was not built");
    return finish(1);
  }
  nlohmann::json r = FightResultJson(engine, ended, decision.playerWin, bot.stats, seed);
  // Must come before the dump below, or the added fields would miss the output.
  if (amend) amend(r);
  int code = 0;
  // Reaching the cap is normal in training, so the code stays 0; in other modes it becomes 1.
  if (!ended && frames < 0 && GameManager::I()->gameMode == GameMode::TRANING) {
    log::Info("a training fight does not end: stopped after {:.0f} s of game time", kFightCapSeconds);
  } else if (!ended && frames < 0) {
    log::Error("the fight did not end within {:.0f} s of game time", kFightCapSeconds);
    code = 1;
  } else if (ended) {
    log::Info("fight over after {:.1f} s: the {} won", battle->fightTime, r["winner"].get<std::string>());
  }
  out << r.dump() << std::endl;
  return finish(code);
}

}  // namespace ink

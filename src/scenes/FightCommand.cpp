/*
 * Turns command-line words into a FightChoice, sets up and loads that fight, runs it and reports
 * how it went. ResolveFight maps names to table indices through the roster; PrepareFight checks
 * them against the loaded tables, saves the stored hero choice, fills GameManager and loads the
 * battle scene. RunFight then steps the engine and takes its exit code from ReportFight.
 * FightOutcome, a service on the engine, carries the decision from the fight to both the loop and
 * the report. A caller of PrepareFight must call RestoreMatchSettings afterwards to put the hero
 * choice back.
 */
#include "scenes/FightCommand.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "battle/BaseCharacter.h"
#include "battle/BattleEvents.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/SceneIndex.h"
#include "battle_ui/FightOutcome.h"
#include "battle_ui/ScriptedRevive.h"
#include "data/ConfigDataManager.h"
#include "data/save/StoredValues.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace ink {

namespace {
// Index of value among the roster list's ids or keys; -1 when it names none.
int Lookup(const nlohmann::json& list, const std::string& value) {
  if (!list.is_array()) return -1;
  for (auto& e : list) {
    if (!e.is_object()) continue;
    const int id = e.value("id", -1);
    // An entry's key is tried before its id, and the first matching entry in list order wins. A
    // key whose entry has no id returns -1, the same as no match.
    if (e.value("key", std::string()) == value) return id;
    // Ids must be written plainly: "7" finds id 7 but "07" does not. The digits test also stops
    // "-1" from matching an entry without an id.
    if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos && std::to_string(id) == value)
      return id;
  }
  return -1;
}

// Builds the list for the error message, such as "0/a, 1/b"; an entry without an id shows -1 and
// one without a key shows a question mark.
std::string Choices(const nlohmann::json& list) {
  std::string s;
  if (!list.is_array()) return s;
  for (auto& e : list) {
    if (!e.is_object()) continue;
    if (!s.empty()) s += ", ";
    s += std::to_string(e.value("id", -1)) + "/" + e.value("key", std::string("?"));
  }
  return s;
}

// A table that is not loaded counts as empty, so the range check in PrepareFight rejects every
// index into it.
size_t TableSize(const auto& table) { return table ? table->records.size() : 0; }

constexpr const char* kPlayerKey = "player.current";

// The saved hero choice before the fight, per engine, kept as it was stored
// (an integer, or text that some other version wrote).
struct SavedChoice {
  // True from the first PrepareFight until RestoreMatchSettings.
  bool saved = false;
  // Whether the key existed at all; if not, restoring deletes it.
  bool had = false;
  // Selects which of the two values below is written back.
  bool text = false;
  int value = 0;
  std::string textValue;
};

const char* AnswerName(ReviveAnswer a) {
  switch (a) {
    case ReviveAnswer::Video: return "video";
    case ReviveAnswer::Gems: return "gems";
    case ReviveAnswer::Decline: return "decline";
    case ReviveAnswer::None: break;
  }
  return "none";
}

// A command-line fight answers the revive popup as told: the popup presses
// the video, gem or no-thanks button itself.
ScriptedRevive::Answer PopupAnswer(ReviveAnswer a) {
  switch (a) {
    case ReviveAnswer::Video: return ScriptedRevive::Answer::Video;
    case ReviveAnswer::Gems: return ScriptedRevive::Answer::Gems;
    case ReviveAnswer::Decline: return ScriptedRevive::Answer::Decline;
    case ReviveAnswer::None: break;
  }
  return ScriptedRevive::Answer::None;
}
}  // namespace

// Names must match exactly, in lower case; out is untouched when none does.
bool ParseGameMode(const std::string& name, GameMode& out) {
  static constexpr std::pair<const char*, GameMode> kModes[] = {{"arcade", GameMode::ARCADE},
                                                                {"survival", GameMode::SURVIVAL},
                                                                {"training", GameMode::TRANING},
                                                                {"versus", GameMode::VERSUS},
                                                                {"tournament", GameMode::TOURNAMENT}};
  for (auto [n, m] : kModes)
    if (name == n) return out = m, true;
  return false;
}

// Flags are only ever switched on: repeated names change nothing, boosts already set in out stay,
// and names before an unknown one have been applied when it fails.
bool ParseBoosts(const std::vector<std::string>& names, FightChoice& out, std::string& error) {
  for (const std::string& n : names) {
    if (n == "power") out.boostPower = true;
    else if (n == "hp") out.boostHp = true;
    else if (n == "ki") out.boostKi = true;
    else {
      error = "unknown boost \"" + n + "\"; choose from power, hp, ki";
      return false;
    }
  }
  return true;
}

// Leaves out unchanged when the name is unknown. "none" is not accepted here; that is the answer
// when no choice is made.
bool ParseReviveAnswer(const std::string& name, ReviveAnswer& out) {
  if (name == "video") out = ReviveAnswer::Video;
  else if (name == "gems") out = ReviveAnswer::Gems;
  else if (name == "decline") out = ReviveAnswer::Decline;
  else return false;
  return true;
}

bool ResolveFight(const std::string& contentDir, const std::vector<std::string>& args, FightChoice& out,
                  std::string& error) {
  if (args.size() != 3) {
    error = "--fight needs three values: HERO OPPONENT ARENA";
    return false;
  }
  const std::string path = contentDir + "/roster.json";
  std::ifstream in(path);
  // Exceptions are off, so a missing or malformed file yields a discarded value and ends in the
  // error below instead of a throw.
  nlohmann::json roster = nlohmann::json::parse(in, nullptr, false);
  if (!in || roster.is_discarded() || !roster.is_object()) {
    error = "cannot read the roster " + path;
    return false;
  }
  struct Slot { const char* list; const char* what; int* into; };
  // The order here is the order of the arguments: args[0] is looked up in heroes, args[1] in
  // opponents and args[2] in arenas.
  Slot slots[] = {{"heroes", "hero", &out.hero}, {"opponents", "opponent", &out.opponent}, {"arenas", "arena", &out.arena}};
  for (size_t i = 0; i < 3; ++i) {
    // A list absent from the roster becomes null, which Lookup treats as no match, so it is
    // reported as an unknown value with no choices.
    const nlohmann::json& list = roster.contains(slots[i].list) ? roster[slots[i].list] : nlohmann::json();
    int v = Lookup(list, args[i]);
    if (v < 0) {
      error = std::string("unknown ") + slots[i].what + " \"" + args[i] + "\"; choose one of: " + Choices(list);
      return false;
    }
    *slots[i].into = v;
  }
  return true;
}

// The order matters: the tables must be loaded before the indices can be checked, and the whole
// match configuration must be in place before the scene loads and reads it. A false return from
// the checks comes before any match setting is touched.
bool PrepareFight(Engine& engine, const FightChoice& choice, const std::function<void()>& beforeLoad, bool inStep) {
  bool tablesLoaded = false;
  ConfigDataManager::I()->Init([&] { tablesLoaded = true; });
  // Loading may need engine steps to complete, so it gets up to ten; if Init calls back at once,
  // none is run.
  for (int i = 0; i < 10 && !tablesLoaded; ++i) engine.Step();
  if (!tablesLoaded) {
    log::Error("the data tables did not load; run --check-content for the problems");
    return false;
  }
  struct { size_t rows; int wanted; const char* what; } checks[] = {
      {TableSize(ConfigDataManager::configHeroData()), choice.hero, "hero"},
      {TableSize(ConfigDataManager::configFighterNPC()), choice.opponent, "opponent"},
      {TableSize(ConfigDataManager::configBattleMap()), choice.arena, "arena"}};
  // Valid indices run from 0 to rows - 1: with 5 rows, 4 passes and 5 fails. Negatives are tested
  // first, since the cast would turn them into huge numbers.
  for (auto& c : checks)
    if (c.wanted < 0 || static_cast<size_t>(c.wanted) >= c.rows) {
      log::Error("{} {} is in the roster but not in its data table ({} rows)", c.what, c.wanted, c.rows);
      return false;
    }

  SavedChoice& saved = engine.Service<SavedChoice>();
  // Only the first call saves. A second fight prepared before the restore would otherwise replace
  // the player's own choice with the previous fight's hero.
  if (!saved.saved) {
    SettingsStore& s = Settings(engine);
    saved = {true, s.HasKey(kPlayerKey), StoredAsText(s, kPlayerKey), s.GetInt(kPlayerKey, 0), s.GetString(kPlayerKey)};
  }
  GameManager* gm = GameManager::I();
  gm->gameMode = choice.mode;
  gm->matchPlayer = choice.hero;
  gm->npc = choice.opponent;
  gm->map = choice.arena;
  // Negative story, level and round values mean not given, and leave what GameManager already
  // holds.
  if (choice.storyMap >= 0) gm->mapSelected = choice.storyMap;
  if (choice.storyLevel >= 0) gm->levelSelected = choice.storyLevel;
  if (choice.tournamentRound >= 0) gm->tournamentRound = choice.tournamentRound;
  gm->BoostPower = choice.boostPower;
  gm->BoostHp = choice.boostHp;
  gm->BoostKi = choice.boostKi;
  gm->SetEnemyAI();
  // Assigned after SetEnemyAI so that a requested level has the last word.
  if (choice.aiLevel >= 0) gm->enemyAILv = choice.aiLevel;
  log::Info("fight: hero {} against opponent {} in arena {} (mode {}, revive answer {})", choice.hero,
            choice.opponent, choice.arena, static_cast<int>(choice.mode), AnswerName(choice.revive));
  engine.Service<ScriptedRevive>() = {PopupAnswer(choice.revive), choice.revive == ReviveAnswer::None};
  // No result screen for a command-line fight: its end sequence prints the result and quits.
  FightOutcome& outcome = engine.Service<FightOutcome>();
  // Clears the decision of an earlier fight, which would end the next run at once as decided in
  // the report. The hook is set after this because the reset would wipe it.
  outcome = {};
  outcome.onFinished = [&engine] {
    std::printf("fight over: %s\n", engine.Service<FightOutcome>().Describe().c_str());
    std::fflush(stdout);
    // The quit request is what ends the loop in RunUntilFightEnds once the end sequence is over.
    engine.Quit();
  };
  // The last point before loading: the callback sees the complete match configuration and no part
  // of the new scene.
  if (beforeLoad) beforeLoad();
  if (inStep) engine.LoadSceneAsync(SceneIndex::Battle);
  else engine.LoadSceneNow(SceneIndex::Battle);
  return true;
}

// Works after a failed PrepareFight too: if nothing was saved, only matchPlayer is reset. The
// stored value is written after that reset, so it is the one that remains.
void RestoreMatchSettings(Engine& engine) {
  SavedChoice& saved = engine.Service<SavedChoice>();
  if (GameManager::Exists()) GameManager::I()->matchPlayer = -1;
  if (!saved.saved) return;
  // Writing a default instead would leave a key where there was none.
  if (!saved.had) Settings(engine).DeleteKey(kPlayerKey);
  else if (saved.text) Settings(engine).SetString(kPlayerKey, saved.textValue);
  else Settings(engine).SetInt(kPlayerKey, saved.value);
  // Makes a second call leave the store alone and lets the next fight save afresh.
  saved.saved = false;
}

// Stops on a quit request, a failed build, the frame limit or, without one, the time cap. The
// result says whether the fight was decided, even if its end sequence was still running.
bool RunUntilFightEnds(Engine& engine, int64_t frames) {
  const double start = engine.time().time;
  for (int64_t i = 0; (frames < 0 || i < frames) && !engine.quitRequested(); ++i) {
    engine.Step();
    InGameManager* battle = InGameManager::Find();
    if (battle && battle->buildFailed()) break;
    // The end sequence runs a few seconds past the decision.
    if (frames < 0 && engine.time().time - start >= kFightCapSeconds + 10) break;
  }
  return engine.Service<FightOutcome>().decided;
}

// The return value of the run is not needed, because ReportFight reads FightOutcome itself.
// Settings are restored on the failure path as well.
int RunFight(Engine& engine, const FightChoice& choice, int64_t frames) {
  if (!PrepareFight(engine, choice)) {
    RestoreMatchSettings(engine);
    return 1;
  }
  RunUntilFightEnds(engine, frames);
  int code = ReportFight(engine, frames < 0);
  RestoreMatchSettings(engine);
  return code;
}

// The cases are tested in order: no battle, a decided fight, a run that hit the cap, and last a
// run cut short by its frame count, which passes only if the opening has finished.
int ReportFight(Engine& engine, bool ranToTheEnd) {
  InGameManager* battle = InGameManager::Find();
  if (!battle || battle->buildFailed() || !battle->playerP1 || !battle->npcP2) {
    log::Error("the battle was not built");
    return 1;
  }
  if (const FightOutcome& o = engine.Service<FightOutcome>(); o.decided) {
    // A finished fight has already printed this line through onFinished; only one stopped between
    // the decision and the end still needs it.
    if (!o.finished) std::printf("fight over: %s\n", o.Describe().c_str());
    return engine.exitCode();
  }
  if (ranToTheEnd) {
    // Training has no winner to wait for, so reaching the cap is not a failure there.
    if (GameManager::I()->gameMode == GameMode::TRANING) {
      log::Info("a training fight does not end: stopped after {:.0f} s of game time", engine.time().time);
      return engine.exitCode();
    }
    log::Error("the fight did not end within {:.0f} s of game time", kFightCapSeconds);
    return 1;
  }
  BaseCharacter* p = battle->playerP1;
  BaseCharacter* n = battle->npcP2;
  // Once the fight runs the opponent's AI attacks, so either fighter may be in any fighting state.
  const bool idle = p->stateID() != StateID::NullStateID && n->stateID() != StateID::NullStateID;
  // Despite its name, idle only means that both fighters are in some state; attacking counts too.
  if (!idle || battle->openingsDone() == 0) {
    // A fighter may have no state yet on this path, hence the null checks while the message is
    // built.
    log::Error("after {} frames the fighters are not in the fight: {} in {}, {} in {}{}", engine.time().frameCount,
               p->gameObject()->name(), p->currentState ? p->currentState->ClassName() : "none",
               n->gameObject()->name(), n->currentState ? n->currentState->ClassName() : "none",
               battle->openingsDone() == 0 ? " (the fight opening has not finished)" : "");
    return 1;
  }
  log::Info("battle opening done: {} in {}, {} in {}, fight clock {:.2f} s", p->gameObject()->name(),
            p->currentState->ClassName(), n->gameObject()->name(), n->currentState->ClassName(), battle->fightTime);
  return engine.exitCode();
}

}  // namespace ink

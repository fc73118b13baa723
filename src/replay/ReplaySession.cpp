/*
 * Records fights as Replay values and plays them back while checking that they come out the same.
 * While recording, a header captured as the battle is built is joined with the recorder's frames
 * and state hashes and the report's result. Playback goes the other way: Prepare puts the
 * settings, random source, clock and run state back, the caller steps the engine until done(), and
 * Finish compares hashes and result. Both sides hook the battle build through the beforeBuild
 * callback of the same BattleSceneWatch, which holds one function at a time, so setting it
 * replaces whatever was there.
 */
#include "replay/ReplaySession.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/InGameManager.h"
#include "data/ConfigDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "replay/ContentHash.h"
#include "replay/FightStateHash.h"
#include "scenes/BattleScene.h"
#include "scenes/FightCommand.h"
#include "services/AdsController.h"
#include "services/ServicesSetup.h"

namespace ink::replay {

namespace {
// Stored settings the fight reads besides the hero's level and the story
// difficulty: the simulated ad network's, and the story progress that lets an
// interstitial show when the pause view closes.
constexpr const char* kReadSettings[] = {kAdsFillRateKey, kAdsLatencyKey, "campaign.target.level",
                                         "campaign.target.map"};
constexpr const char* kDifKey = "dif.current";

// The roster's key of an id, for people reading a replay.
std::string RosterKey(const std::string& contentDir, const char* list, int id) {
  // Parsing with exceptions off turns a missing or malformed roster into a discarded value, so the
  // header gets an empty key and the recording goes on.
  std::ifstream in(contentDir + "/roster.json");
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains(list) || !j[list].is_array()) return {};
  for (auto& e : j[list])
    if (e.is_object() && e.value("id", -1) == id) return e.value("key", std::string());
  return {};
}
}  // namespace

// The hash becomes a field of the result, so comparing two result lines also compares the fight
// states behind them.
void AddStateHash(nlohmann::json& result, Engine& engine) { result["state_hash"] = Hex64(FightStateHash(engine)); }

// ---------------------------------------------------------------- recording

FightRecording::FightRecording(Engine& engine) : engine_(engine), recorder_(engine) {}

// The build callback and the frame hook capture this, so they must be removed before the object
// goes.
FightRecording::~FightRecording() { Stop(); }

// Records one fight from now on. The recorder starts at once but the header waits for the first
// battle build; haveHeader_ then keeps a later build from overwriting it.
void FightRecording::Begin(const std::string& reviveAnswer) {
  Stop();
  answer_ = reviveAnswer.empty() ? "none" : reviveAnswer;
  haveHeader_ = false;
  header_ = Header{};
  contentHash_ = ContentHash(engine_.config().contentDir);
  report_.Install(engine_);
  engine_.Service<BattleSceneWatch>().beforeBuild = [this] {
    if (!haveHeader_) Capture(StartKind::Command);
  };
  recorder_.Start();
}

// Turns each battle of a session into a replay of its own, passed to kept. Nothing is recorded
// until a battle is built, and the content hash taken here serves all of them.
void FightRecording::WatchBattles(std::function<void(const Replay&)> kept) {
  Stop();
  kept_ = std::move(kept);
  answer_ = "none";  // the revive popup answers, by the clicks the frames hold
  contentHash_ = ContentHash(engine_.config().contentDir);
  engine_.Service<BattleSceneWatch>().beforeBuild = [this] { StartBattle(); };
  // A battle ends for its replay when the game starts leaving its scene.
  leaveHook_ = engine_.AddHook(FramePhase::EndOfFrame, [this] {
    // The scene change has begun but the battle's manager still exists, so the final state can
    // still be hashed. KeepBattle stops the recorder, which keeps this from firing again on the
    // following frames.
    if (recorder_.recording() && engine_.isLoadingScene() && InGameManager::Find()) KeepBattle();
  });
}

void FightRecording::StartBattle() {
  // A battle still being recorded is handed over before the header and recorder are reset for the
  // new one.
  if (recorder_.recording()) KeepBattle();
  haveHeader_ = false;
  header_ = Header{};
  report_.Install(engine_);
  recorder_.Start();
  Capture(StartKind::Scene);
}

void FightRecording::KeepBattle() {
  // The snapshot comes first because it reads the running recorder and the installed report, which
  // the next lines shut down.
  Replay r = Snapshot(ResultNow());
  recorder_.Stop();
  report_.Uninstall();
  haveHeader_ = false;
  if (kept_) kept_(r);
}

// Hands over a battle that is still being recorded. Without a kept callback or a captured header
// it does nothing.
void FightRecording::Finish() {
  if (kept_ && recorder_.recording() && haveHeader_) KeepBattle();
}

// Can be called repeatedly, since a leaveHook_ of 0 means there is no hook to remove. A battle in
// progress is dropped here, not passed to kept_; call Finish first to keep it.
void FightRecording::Stop() {
  recorder_.Stop();
  report_.Uninstall();
  if (auto* w = engine_.FindService<BattleSceneWatch>()) w->beforeBuild = nullptr;
  if (leaveHook_) engine_.RemoveHook(leaveHook_);
  leaveHook_ = 0;
}

// Runs before the battle is built, so run values such as the carried HP and the beaten opponents
// are those the fight starts from, not what it leaves behind.
void FightRecording::Capture(StartKind start) {
  Header& h = header_;
  GameManager* gm = GameManager::I();
  const std::string& content = engine_.config().contentDir;
  h.version = INKSTRIKE_VERSION;
  h.contentHash = contentHash_;
  h.start = start;
  h.hero = gm->player();
  h.opponent = gm->npc;
  h.arena = gm->map;
  h.heroKey = RosterKey(content, "heroes", h.hero);
  h.opponentKey = RosterKey(content, "opponents", h.opponent);
  h.arenaKey = RosterKey(content, "arenas", h.arena);
  h.mode = static_cast<int>(gm->gameMode);
  h.aiLevel = gm->enemyAILv;
  h.storyMap = gm->mapSelected;
  h.storyLevel = gm->levelSelected;
  h.difficulty = gm->dif();
  h.tournamentRound = gm->tournamentRound;
  if (const HeroDataRecord* hero = HeroRecord(h.hero)) {
    h.heroLevel = HeroLevel(*hero);
    h.heroRank = HeroRank(*hero);
  }
  h.boostPower = gm->BoostPower;
  h.boostHp = gm->BoostHp;
  h.boostKi = gm->BoostKi;
  h.reviveAllowed = gm->maxReborn;
  h.reviveAnswer = answer_;
  h.tutorial = gm->isTutorialBattle;
  h.survivalHp = gm->currentHP;
  h.survivalBeaten = gm->arcadeLastEnemy;
  if (const auto* ads = engine_.FindObjectOfType<AdsController>(true)) h.interstitialWait = ads->lastTimeShowInter;
  if (auto* services = engine_.FindService<ServicesConfig>()) h.ads = AdsModeName(services->options.ads);
  SettingsStore& store = Settings(engine_);
  h.settings.clear();
  // A key that was never stored is left out, so the 0 that GetInt falls back to is not recorded as
  // if it had been set.
  for (const char* key : kReadSettings)
    if (store.HasKey(key)) h.settings.emplace_back(key, store.GetInt(key, 0));
  haveHeader_ = true;
  log::Info("replay: recording {} against {} in {}", h.heroKey, h.opponentKey, h.arenaKey);
}

nlohmann::json FightRecording::ResultNow() const {
  nlohmann::json r = report_.Json(engine_, engine_.random().seed());
  AddStateHash(r, engine_);
  return r;
}

Replay FightRecording::Snapshot(const nlohmann::json& result) const {
  Replay r;
  r.header = header_;
  // Capture sets neither the seed, the random state nor the starting clock, so the header copy
  // goes through the recorder before it is used.
  recorder_.FillStart(r.header);
  r.frames = recorder_.frames();
  r.checkpoints = recorder_.checkpoints();
  // The end frame and the final hash are read at the same moment and belong together: playback
  // stops at this frame and compares its state with this hash. A snapshot taken mid-fight is
  // therefore a replay that ends there.
  r.endFrame = engine_.time().frameCount;
  r.finalHash = FightStateHash(engine_);
  r.resultLine = result.dump();
  return r;
}

// ---------------------------------------------------------------- playing

std::string OtherVersion(const std::string& name, const std::string& version) {
  return name + " was recorded by Inkstrike " + version + " and this is " + INKSTRIKE_VERSION +
         ": a replay plays only in the version that made it";
}

// Checks the version first and hashes the content only when that matches. With anyBuild a mismatch
// becomes a warning and the result is still true, so callers must look at warning on success too.
bool CheckPlayable(const Replay& r, const std::string& name, const std::string& contentDir, bool anyBuild,
                   std::string& error, std::string& warning) {
  std::string why;
  if (r.header.version != INKSTRIKE_VERSION) {
    why = OtherVersion(name, r.header.version);
  } else if (const std::string here = ContentHash(contentDir); r.header.contentHash != here) {
    why = name + " was recorded with other fight content (content " + r.header.contentHash + ", this game has " +
          here + "): it would not play the same fight";
  }
  if (why.empty()) return true;
  if (anyBuild) {
    warning = why + "; playing it anyway";
    return true;
  }
  error = why;
  return false;
}

Playback::Playback(Engine& engine, const Replay& replay, std::string name)
    : engine_(engine), replay_(replay), name_(std::move(name)), player_(engine, replay) {}

Playback::~Playback() {
  // A command-line replay never sets beforeBuild, so it leaves a callback set by someone else,
  // such as a recording, in place.
  if (sceneBuilt_ || replay_.header.start == StartKind::Scene)
    if (auto* w = engine_.FindService<BattleSceneWatch>()) w->beforeBuild = nullptr;
  player_.Stop();
  report_.Uninstall();
}

// Must succeed before the engine is stepped for the replay. The order matters: settings first,
// then the recorded controls, then the starting state, and last the fight built from them.
bool Playback::Prepare(std::string& error) {
  const Header& h = replay_.header;
  FightChoice choice;
  choice.hero = h.hero;
  choice.opponent = h.opponent;
  choice.arena = h.arena;
  choice.mode = static_cast<GameMode>(h.mode);
  choice.aiLevel = h.aiLevel;
  choice.storyMap = h.storyMap;
  choice.storyLevel = h.storyLevel;
  choice.tournamentRound = h.tournamentRound;
  choice.boostPower = h.boostPower;
  choice.boostHp = h.boostHp;
  choice.boostKi = h.boostKi;
  // Checked before the first setting is written, so an unknown answer leaves the store untouched.
  // "none" skips the parser and keeps the choice's default.
  if (h.reviveAnswer != "none" && !ParseReviveAnswer(h.reviveAnswer, choice.revive)) {
    error = name_ + ": unknown revive answer " + h.reviveAnswer;
    return false;
  }

  SettingsStore& store = Settings(engine_);
  store.SetInt(kDifKey, h.difficulty);
  for (auto& [key, value] : h.settings) store.SetInt(key, value);

  // Where the recording began: the random source, the clock and what a run
  // carries into its fights. A command-line fight began before anything ran;
  // one the menus started began as its battle was built.
  auto restoreStart = [this, &h] {
    Random& rnd = engine_.random();
    // Seeding comes first even when a state was recorded: reading the state then replaces the
    // generator's position, while seeding afterwards would discard it.
    rnd.Seed(h.seed);
    if (!h.randomState.empty()) {
      std::istringstream in(h.randomState);
      in >> rnd.engine();
    }
    Time& t = engine_.time();
    t.frameCount = h.startFrame;
    t.time = h.startTime;
    t.unscaledTime = h.startUnscaledTime;
  };
  auto restoreRun = [&h] {
    GameManager* gm = GameManager::I();
    gm->currentHP = h.survivalHp;
    gm->arcadeLastEnemy = h.survivalBeaten;
    if (h.interstitialWait > 0) AdsController::Instance()->lastTimeShowInter = h.interstitialWait;
  };
  const bool scene = h.start == StartKind::Scene;
  // The recorded controls from now on: before the recording began they were
  // idle, which is what the player gives for frames it has no line for.
  if (!player_.Start(error)) {
    error = name_ + ": " + error;
    return false;
  }
  if (scene) {
    // The callback can outlive this call, so it holds copies of both lambdas; their h refers to
    // the header in replay_, not to a local that has gone.
    engine_.Service<BattleSceneWatch>().beforeBuild = [=, this] {
      if (sceneBuilt_) return;  // a later battle of the same run is not the recorded one's start
      sceneBuilt_ = true;
      restoreStart();
      restoreRun();
      report_.Install(engine_);
    };
  } else {
    // The recording of a command-line fight began before the build, so random numbers drawn while
    // building must already come from the restored source.
    restoreStart();
    report_.Install(engine_);
  }
  std::string heroProblem;
  // The callback returns nothing, so it reports a hero that cannot be restored through
  // heroProblem, which is checked together with the result below.
  const bool built = PrepareFight(engine_, choice, [&] {
    GameManager* gm = GameManager::I();
    gm->maxReborn = h.reviveAllowed;
    gm->isTutorialBattle = h.tutorial;
    const HeroDataRecord* hero = HeroRecord(h.hero);
    if (!hero) {
      heroProblem = "hero " + std::to_string(h.hero) + " is not in this game's hero table";
      return;
    }
    Settings(engine_).SetInt(hero->saveKey + "level", h.heroLevel);
    // The level is stored first and the rank worked out again from it. If level 30 gave rank 3
    // when recorded but gives 2 here, the replay is refused, as the hero would not be the same.
    if (HeroRank(*hero) != h.heroRank)
      heroProblem = "hero level " + std::to_string(h.heroLevel) + " gives rank " + std::to_string(HeroRank(*hero)) +
                    " here, but rank " + std::to_string(h.heroRank) + " when it was recorded";
    // For a scene start this happens in beforeBuild instead, when the recorded battle itself is
    // built.
    if (!scene) restoreRun();
  }, scene);
  if (!built || !heroProblem.empty()) {
    error = name_ + ": the fight cannot be built as recorded" + (heroProblem.empty() ? "" : ": " + heroProblem);
    return false;
  }
  prepared_ = true;
  return true;
}

// A requested quit ends the loop as well; Finish then reports the early frame as a difference.
bool Playback::done() const { return engine_.quitRequested() || engine_.time().frameCount >= replay_.endFrame; }

// Never negative: with endFrame 400, frame 340 leaves 60 and frame 405 leaves 0.
int64_t Playback::framesLeft() const {
  const int64_t left = replay_.endFrame - engine_.time().frameCount;
  return left > 0 ? left : 0;
}

// Prints the replayed result to out and each difference to err, and returns 1 when anything
// differs, else 0.
int Playback::Finish(std::ostream& out, std::ostream& err) {
  player_.Stop();
  nlohmann::json result = report_.Json(engine_, replay_.header.seed);
  AddStateHash(result, engine_);
  const std::string line = result.dump();
  out << line << std::endl;
  int code = 0;
  auto differs = [&](const std::string& what) {
    err << "inkstrike: replay " << name_ << ": " << what << "\n";
    code = 1;
  };
  const int64_t frame = engine_.time().frameCount;
  // Only the earliest sign of divergence is named, as the later checks would mostly repeat it. A
  // divergedAt of 0 means no mismatch. If the hash matched at frame 120 and differs at 180, the
  // fight went apart somewhere in frames 121 to 180.
  if (player_.divergedAt()) {
    differs("the fight state first differs from the recording at frame " + std::to_string(player_.divergedAt()) +
            " (recorded " + Hex64(player_.expectedHash()) + ", now " + Hex64(player_.actualHash()) +
            (player_.checkpointsPassed() > 0 ? "; it was the same at frame " + std::to_string(player_.lastMatched())
                                             : std::string("; the first state hash of the recording")) +
            ")");
  } else if (frame != replay_.endFrame) {
    differs("the run stopped at frame " + std::to_string(frame) + ", the recording at frame " +
            std::to_string(replay_.endFrame));
  } else if (FightStateHash(engine_) != replay_.finalHash) {
    // Covers the frames after the last checkpoint: with one at 180 and an end at 200, a change in
    // frames 181 to 200 shows only here.
    differs("the fight state differs from the recording after the last frame, " + std::to_string(frame) +
            (player_.checkpointsPassed() > 0
                 ? " (every state hash up to frame " + std::to_string(player_.lastMatched()) + " matched)"
                 : std::string(" (the recording has no state hash before it)")));
  }
  // Outside the chain above, so a state difference and a result difference can both be reported.
  // The lines are compared as text; the parsing only serves to name the fields.
  if (line != replay_.resultLine) {
    std::string fields;
    const nlohmann::json was = nlohmann::json::parse(replay_.resultLine, nullptr, false);
    if (was.is_object()) {
      // The first pass finds new and changed fields, the second those only the recording has:
      // recorded a=1, b=2 against a=1, c=3 gives "c, b".
      for (auto& [key, value] : result.items())
        if (!was.contains(key) || was[key] != value) fields += (fields.empty() ? "" : ", ") + key;
      for (auto& [key, value] : was.items())
        if (!result.contains(key)) fields += (fields.empty() ? "" : ", ") + key;
    }
    differs("the result differs from the recording" + (fields.empty() ? std::string() : " in " + fields));
    err << "  recorded: " << replay_.resultLine << "\n  replayed: " << line << "\n";
  }
  return code;
}

int RunReplay(Engine& engine, const Replay& replay, const std::string& name, std::ostream& out, std::ostream& err) {
  Playback playback(engine, replay, name);
  std::string error;
  if (!playback.Prepare(error)) {
    err << "inkstrike: " << error << "\n";
    // Prepare writes settings before most of its failure points, so the failed path restores them
    // too.
    RestoreMatchSettings(engine);
    return 1;
  }
  while (!playback.done()) engine.Step();
  // The report and the state hash are taken before the match settings are put back.
  const int code = playback.Finish(out, err);
  RestoreMatchSettings(engine);
  return code;
}

}  // namespace ink::replay

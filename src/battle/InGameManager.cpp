/*
 * Builds a battle scene and runs it from loading to result. Start has the arena, player and
 * opponent built in that order, then starts a timed sequence that uncovers the scene, plays the
 * hero's rank transformations and opens the fight. The flags hideLoading and isFighting carry that
 * progress to the camera and the fight clock. A revive runs the same sequence again, while a
 * follow-up opponent is swapped in without one. Outcomes leave through BattleEvents, and the first
 * one decides the battle.
 */
#include "battle/InGameManager.h"

#include "data/ContentResources.h"
#include "battle/BattleEvents.h"
#include "battle/BattleTrace.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/LoadBattle.h"
#include "battle/SceneRoutes.h"
#include "battle/MapInfo.h"
#include "battle/SceneIndex.h"
#include "platform/settings/SettingsStore.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/FighterMoveController2D.h"
#include "battle/fighter/FxHero.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle/npc/NpcControl.h"
#include "battle/player/PlayerControl.h"
#include "battle/player/SkillOverlay.h"
#include "data/ConfigDataManager.h"
#include "data/save/DataManager.h"
#include "data/GameConfig.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"

namespace ink {

REGISTER_COMPONENT(InGameManager);

InGameManager* InGameManager::Find() { return Exists() ? I() : nullptr; }

// The fighters are stored by base type; the cast gives null both when there is none and when it is
// of another type, so callers check the result.
PlayerControl* InGameManager::Player() const { return dynamic_cast<PlayerControl*>(playerP1); }
NpcControl* InGameManager::NPC() const { return dynamic_cast<NpcControl*>(npcP2); }

bool InGameManager::HightLightSkill() const { return objFxBlack && objFxBlack->activeSelf(); }
void InGameManager::SetHightLightSkill(bool show) {
  if (objFxBlack) objFxBlack->SetActive(show);
}

void InGameManager::Awake() {
  // The fighters' effect spawners find this pool as "InGameEffect"; it lives on
  // the scene object "InGameEffectPool" and goes with the scene.
  if (SpawnPool* pool = Pools().GetPool(GameConfig::EFFECT_POOL_NAME)) {
    pool->transform()->SetPosition({0, 0, 0});
    pool->transform()->SetLocalScale({1, 1, 1});
  }
  // Sound counts as on when the setting was never stored; a stored value other than 1 mutes.
  isMute = Settings().GetInt("SoundOn", 1) != 1;
  if (!objFxBlack) {
    objFxBlack = engine().CreateObject("FxBlack", transform());
    objFxBlack->AddComponent<SkillOverlay>();
  }
  SetHightLightSkill(false);
  isFighting = false;
  hideLoading = false;
}

// After a failed build no sequence starts, so isFighting stays false and the clock never runs.
void InGameManager::Start() {
  if (!InitBattle()) {
    buildFailed_ = true;
    log::Error("the battle could not be built; see the problems above");
    return;
  }
  startSeq_ = StartSequence(BattleStartSequence());
  if (GameManager::I()->gameMode != GameMode::TOURNAMENT)
    AnalyticsManager::instance().LogEvent(
        "Play_Level_" + std::to_string(GameManager::GetLevelCurrent(GameManager::I()->levelSelected, GameManager::I()->mapSelected)));
}

void InGameManager::Update() {
  // InitBattle alone zeroes the time, so it adds up across revives and follow-up opponents,
  // leaving out pauses and openings.
  if (!pause && isFighting) fightTime += engine().time().deltaTime;
}

void InGameManager::OnDisable() {
  if (AudioManager::Exists()) AudioManager::I()->StopMusic();
}

void InGameManager::OnDestroy() {
  // The trace was given pointers to both fighters in LinkFighters, so it lets go of them when the
  // scene ends.
  if (auto* t = BattleTrace::Active()) t->Detach();
}

// The arena has to come first, since both Create methods read its spawn points and hand it to the
// movement controllers. Linking comes last because it needs both fighters. The first failure ends
// the build with false.
bool InGameManager::InitBattle() {
  fightTime = 0;
  pause = false;
  GameManager* gm = GameManager::I();
  auto& maps = ConfigDataManager::configBattleMap();
  if (!maps || gm->map < 0 || gm->map >= static_cast<int>(maps->records.size())) {
    log::Error("arena {} is not in the arena table", gm->map);
    return false;
  }
  const std::string mapPath = "Map/" + maps->records[static_cast<size_t>(gm->map)].prefab;
  AssetErrors errors;
  GameObject* arena = ContentResources(engine()).Instantiate(engine(), mapPath, nullptr, errors);
  if (arena) arena->transform()->SetPosition({0, 0, 0});
  currentMap = arena ? arena->GetComponent<MapInfo>() : nullptr;
  if (!currentMap) {
    for (auto& m : errors.messages) log::Error("{}", m);
    log::Error("arena \"{}\" could not be built{}", mapPath, arena ? " (its root has no MapInfo)" : "");
    return false;
  }
  if (!CreatePlayer() || !CreateNPC()) return false;
  ContentResources(engine()).ClearCache();
  LinkFighters();
  return true;
}

// Has to run again whenever a fighter is replaced, or the other fighter, the camera and the trace
// would keep pointing at the old one. The camera gets functions rather than values, so it sees
// later changes of the flags.
void InGameManager::LinkFighters() {
  playerP1->oppenent = npcP2;
  npcP2->oppenent = playerP1;
  CameraFxHandle* cam = CameraFxHandle::I();
  cam->isLoadingHidden = [this] { return hideLoading; };
  cam->isFightRunning = [this] { return isFighting; };
  cam->isTutorialBattle = [] { return GameManager::I()->isTutorialBattle; };
  cam->SetP(playerP1->transform(), npcP2->transform());
  if (auto* t = BattleTrace::Active()) t->Attach(playerP1, npcP2);
}

// Fills out and returns true, or logs the collected messages with the path and returns false; the
// caller then disposes of its half-built fighter.
bool InGameManager::LoadStats(const std::string& path, CharacterInfo& out) {
  AssetErrors errors;
  if (ContentResources(engine()).LoadAsset(path, out, errors)) return true;
  for (auto& m : errors.messages) log::Error("{}", m);
  log::Error("stat asset \"{}\" could not be loaded", path);
  return false;
}

bool InGameManager::CreatePlayer() {
  GameManager* gm = GameManager::I();
  const HeroDataRecord* record = HeroRecord(gm->player());
  if (!record) return false;
  AssetErrors errors;
  GameObject* go = ContentResources(engine()).Instantiate(engine(), "Characters/PLAYER", nullptr, errors);
  playerP1 = go ? go->GetComponent<PlayerControl>() : nullptr;
  if (!playerP1) {
    for (auto& m : errors.messages) log::Error("{}", m);
    log::Error("the template \"Characters/PLAYER\" could not be built{}", go ? " (no PlayerControl on its root)" : "");
    return false;
  }
  const int rank = HeroRank(*record);
  // The player's rank comes from the stored hero progress, whereas the opponent's is fixed in its
  // table row.
  if (auto* fx = go->GetComponent<FxHero>()) fx->OnShow(rank);
  // The hero has a single stat set; an opponent has one for each name in its level_data.
  std::vector<CharacterInfo> stats(1);
  if (!LoadStats("CharacterInfo/Hero/" + record->levelData, stats[0])) {
    // Clears the pointer along with the object, so nothing later reaches a destroyed player.
    engine().Destroy(go);
    playerP1 = nullptr;
    return false;
  }
  // Auras, blasts and beams keep the hero's signature colour (its stat asset's
  // kiColor); the rank colour is their accent, through FxHero.
  BattleEvents::Of(engine()).FighterJoined(*playerP1, gm->player());
  // Hands the stats over by move; the local vector must not be read after this.
  playerP1->InitFighter(std::move(stats));
  if (auto* mv = go->GetComponent<FighterMoveController2D>()) mv->mapInfo = currentMap;
  go->transform()->SetPosition(currentMap->P1Spawn());
  return true;
}

// Sets npcP2 only once the template and all stat sets have loaded. A failure therefore leaves the
// previous opponent in place, which NewOpponentSequence relies on.
bool InGameManager::CreateNPC() {
  GameManager* gm = GameManager::I();
  auto& table = ConfigDataManager::configFighterNPC();
  if (!table || gm->npc < 0 || gm->npc >= static_cast<int>(table->records.size())) {
    log::Error("opponent {} is not in the opponent table", gm->npc);
    return false;
  }
  const ConfigFighterRecord& record = table->records[static_cast<size_t>(gm->npc)];
  AssetErrors errors;
  GameObject* go = ContentResources(engine()).Instantiate(engine(), "Characters/AI", nullptr, errors);
  BaseCharacter* npc = go ? go->GetComponent<NpcControl>() : nullptr;
  if (!npc) {
    for (auto& m : errors.messages) log::Error("{}", m);
    log::Error("the template \"Characters/AI\" could not be built{}", go ? " (no NpcControl on its root)" : "");
    return false;
  }
  if (auto* fx = go->GetComponent<FxHero>()) fx->OnShow(static_cast<int>(record.rank));
  std::vector<std::string> names = record.GetLevelData();
  // InitFighter needs at least one stat set to start from, so an opponent without any is refused
  // here.
  if (names.empty()) {
    log::Error("opponent {} lists no stat assets (level_data)", gm->npc);
    engine().Destroy(go);
    return false;
  }
  std::vector<CharacterInfo> stats(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (!LoadStats("CharacterInfo/AI_" + names[i], stats[i])) {
      engine().Destroy(go);  // a half-built opponent must not stay in the scene
      return false;
    }
    log::Info("HP NPC {}", stats[i].maxHP);
  }
  npcP2 = npc;
  BattleEvents::Of(engine()).FighterJoined(*npc, gm->npc);
  npc->InitFighter(std::move(stats));
  log::Debug("the opponent's ultra skill is locked except on levels 7 and 15 of each map");
  // levelSelected counts from 0, so 6 and 14 are the levels 7 and 15 named in the log line.
  npc->SetLockUltraSkill(!(gm->levelSelected == 6 || gm->levelSelected == 14));
  if (auto* mv = go->GetComponent<FighterMoveController2D>()) mv->mapInfo = currentMap;
  go->transform()->SetPosition(currentMap->P2Spawn());
  return true;
}

// Shows the hero climbing from its first skin to its current one, then opens the fight. With two
// rank steps the skins run 0, 1, 2, and the waits before the opening add up to 0.5 + 2 x (0.8 +
// 0.3) = 2.7 s. Without steps only the first 0.5 s passes.
Sequence InGameManager::BattleStartSequence() {
  co_await WaitSeconds{0.5f};
  AudioManager::I()->PlayMusic(MusicIndex::BATTLE);
  if (LoadBattle* cover = LoadBattle::Find()) cover->HideLoadBattle();
  // The camera reads this through the function set in LinkFighters.
  hideLoading = true;
  PlayerControl* player = Player();
  const HeroDataRecord* record = HeroRecord(GameManager::I()->player());
  const int steps = record ? HeroRankUpped(*record) : 0;
  int step = 0;
  if (steps <= 0 || !player) {
    co_await FightOpening();
    co_return;
  }
  // Reads record without a check: steps is above 0 only when the record was found.
  auto skin = [&](int i) { return record->SkinAtStep(i); };
  player->ChangeAnimationController(skin(0));
  if (npcP2 && npcP2->animator) npcP2->animator->Play("idle_3_1");
  if (player->animator) player->animator->PlayAny("Tranform_1_1");
  AudioManager::I()->PlaySound(MenuSoundIndex::HIT_FINAL);
  co_await WaitSeconds{0.8f};
  for (;;) {
    if (player->effectSpam) player->effectSpam->ActiveTransformAuraFx();
    co_await WaitSeconds{0.3f};
    step += 1;
    player->ChangeAnimationController(skin(step));
    // Leaves before another transformation starts, so the last skin goes straight into the
    // opening.
    if (step >= steps) break;
    if (player->animator) player->animator->PlayAny("Tranform_1_1");
    AudioManager::I()->PlaySound(MenuSoundIndex::HIT_FINAL);
    co_await WaitSeconds{0.8f};
  }
  co_await FightOpening();
}

Sequence InGameManager::MoveOver(Transform* t, Vector3 to, float seconds) {
  const Vector3 from = t->position();
  for (float elapsed = 0; elapsed < seconds;) {
    co_await NextFrame{};
    elapsed += engine().time().deltaTime;
    t->SetPosition(Vector3::Lerp(from, to, std::min(1.0f, elapsed / seconds)));
  }
}

// Holds both fighters in their charging state, then releases them together. The ready banner comes
// 2 s after charging begins and the fight another 1.2 + 0.8 = 2 s later, so the opening takes 4 s,
// or 5 s with the tutorial walk.
Sequence InGameManager::FightOpening() {
  isFighting = false;
  PlayerControl* player = Player();
  NpcControl* npc = NPC();
  if (!player || !npc) co_return;
  if (GameManager::I()->isTutorialBattle) {
    // Both walk to their marks together; each move takes 1 s.
    Vector3 npcTo{60, 50, 0}, playerTo{-60, 50, 0};
    const Vector3 npcFrom = npc->transform()->position(), playerFrom = player->transform()->position();
    for (float elapsed = 0; elapsed < 1.0f;) {
      co_await NextFrame{};
      elapsed += engine().time().deltaTime;
      // Capped so that both end exactly on their marks: with frames of 0.3 s, k runs 0.3, 0.6, 0.9
      // and then 1, not 1.2.
      const float k = std::min(1.0f, elapsed);
      npc->transform()->SetPosition(Vector3::Lerp(npcFrom, npcTo, k));
      player->transform()->SetPosition(Vector3::Lerp(playerFrom, playerTo, k));
    }
    npc->PlayAnimation("idle_3_1");
    player->PlayAnimation("idle_3_1");
  }
  player->ChangeState(player->chargeEnergyState.get());
  npc->ChangeState(npc->chargeEnergyState.get());
  co_await WaitSeconds{2.0f};
  BattleEvents::Of(engine()).ReadyBanner();
  co_await WaitSeconds{1.2f};
  co_await WaitSeconds{0.8f};
  BattleEvents::Of(engine()).FightStarted();
  player->StartFight();
  npc->StartFight();
  // Set after both fighters have started; from here the clock counts and the camera treats the
  // fight as running.
  isFighting = true;
  ++openingsDone_;
  if (auto* t = BattleTrace::Active()) t->Note("fight_start");
  log::Info("fight started: {} ({}) against {} ({})", player->name(), player->currentState->ClassName(), npc->name(),
            npc->currentState->ClassName());
}

void InGameManager::BattleEnd(bool isWin) {
  if (decided_) return;  // a late blow after the decision must not end the fight again
  // Set before the event goes out, so a listener that calls back into BattleEnd returns at once.
  decided_ = true;
  if (auto* t = BattleTrace::Active()) t->Note(isWin ? "battle_end_win" : "battle_end_lose");
  if (isWin) GameManager::I()->PlayerWin();
  else GameManager::I()->PlayerLose();
  BattleEvents::Of(engine()).FightEnded(Result(isWin));
}

// Takes a snapshot of both sides at the decision. A missing fighter gives a stand-by name and 0
// HP, so the result can be built in any state.
FightResult InGameManager::Result(bool playerWin) const {
  FightResult r;
  r.playerWin = playerWin;
  const std::string pn = playerP1 ? playerP1->gameObject()->name() : "player";
  const std::string nn = npcP2 ? npcP2->gameObject()->name() : "opponent";
  r.winner = playerWin ? pn : nn;
  r.loser = playerWin ? nn : pn;
  r.playerHp = playerP1 ? playerP1->HP() : 0;
  r.playerMaxHp = playerP1 ? playerP1->MaxHP() : 0;
  r.npcHp = npcP2 ? npcP2->HP() : 0;
  r.npcMaxHp = npcP2 ? npcP2->MaxHP() : 0;
  r.fightTime = fightTime;
  r.revives = RebornCounter;
  return r;
}

// Returns false without asking once the revives are used up; otherwise the listeners' answer
// decides. With maxReborn 1, the first offer carries {0, 1}, and after one Reborn there are no
// more. Offering costs nothing, as only Reborn raises the counter.
bool InGameManager::OfferRevive() {
  const int32_t allowed = GameManager::I()->maxReborn;
  if (RebornCounter >= allowed) return false;
  return BattleEvents::Of(engine()).ReviveOffered({RebornCounter, allowed});
}

// The loss is decided and reported before the opponent is told it has won.
void InGameManager::DeclineRevive() {
  BattleEnd(false);
  if (npcP2) npcP2->OnWin();
}

// Counts the revive, restores the player and replays the whole start, rank transformations
// included. The opponent is kept as it is, and fightTime goes on from its old value.
void InGameManager::Reborn() {
  if (!playerP1) return;
  RebornCounter += 1;
  if (DataManager::Exists()) DataManager::I()->UpdateDailyMission(static_cast<int>(DailyMissionType::REVIVE), 1);
  playerP1->Reborn();
  CameraFxHandle::I()->ResetShow();
  // Stops the clock until the new opening sets the flag again.
  isFighting = false;
  // An earlier start still running would otherwise play alongside the new one and start the fight
  // a second time.
  if (startSeq_) StopSequence(startSeq_);
  startSeq_ = StartSequence(BattleStartSequence());
}

// The next opponent has to be chosen first, because CreateNPC reads its index from GameManager
// when the sequence gets there a frame later.
void InGameManager::CreateNewNpcEnemy() {
  GameManager::I()->NextEnemy();
  StartSequence(NewOpponentSequence());
}

// Brings in the next survival opponent while the old one is still in the scene. isFighting is left
// alone, so the clock keeps running through the entrance.
Sequence InGameManager::NewOpponentSequence() {
  co_await NextFrame{};
  // Kept here because a successful CreateNPC overwrites npcP2, and the old object is still needed
  // for its position and for the final Destroy.
  BaseCharacter* old = npcP2;
  if (!CreateNPC()) {
    log::Error("the next opponent could not be built; the old one stays");
    co_return;
  }
  ContentResources(engine()).ClearCache();
  // Moves the newcomer from the arena's spawn point to 30 units above the old opponent.
  if (old) npcP2->transform()->SetPosition(old->transform()->position() + Vector3{0, 30, 0});
  LinkFighters();
  co_await NextFrame{};
  NpcControl* npc = NPC();
  npc->PlaySound(SoundIndex::TELEPORT);
  if (npc->animator) npc->animator->PlayAny("Tranform_2_2");
  co_await WaitSeconds{3.0f};
  // The newcomer stands idle through its 3 s entrance and fights only from here.
  npc->StartFight();
  CameraFxHandle::I()->SetP(playerP1->transform(), npcP2->transform());
  co_await WaitSeconds{3.0f};
  // The old opponent goes 6 s of waiting after the newcomer's entrance began, long after
  // LinkFighters turned the player and camera away from it.
  if (old) engine().Destroy(old->gameObject());
}

void InGameManager::OnPause() {
  // A second pause must not get through: it would save the time scale of 0 set by the first, and
  // resuming would leave the game frozen.
  if (pause) return;
  pause = true;
  timeScaleBeforePause_ = engine().time().timeScale;
  // Scaled time stops here, and with it the deltaTime that drives the clock and the tutorial walk.
  engine().time().timeScale = 0;
  for (BaseCharacter* f : {playerP1, npcP2}) {
    if (!f) continue;
    f->_isPause = true;
    f->OnPause();
  }
}

void InGameManager::OnResume() {
  if (!pause) return;
  pause = false;
  // Puts back the scale found at the pause rather than 1, so a slow motion that was running
  // carries on.
  engine().time().timeScale = timeScaleBeforePause_;
  for (BaseCharacter* f : {playerP1, npcP2}) {
    if (!f) continue;
    f->_isPause = false;
    f->OnResume();
  }
}

void InGameManager::ChangeScene() {
  log::Info("leaving the battle for the main menu");
  // Through the menus' loading cover when the shell is there.
  if (auto& routes = engine().Service<SceneRoutes>(); routes.showBackground) routes.showBackground(SceneIndex::MainScene);
  else engine().LoadSceneAsync(SceneIndex::MainScene);
}

}  // namespace ink

#pragma once
// Drives one battle scene: builds the arena and both fighters, runs the start
// sequence and the fight opening, keeps the fight clock, forwards pause and
// resume, revives the player once, swaps in the next opponent of a survival
// run, and reports the end of the fight. It announces what happens through
// BattleEvents and calls nothing of the HUD or the menus.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Sequence.h"
#include "platform/core/Singleton.h"

namespace ink {

class BaseCharacter;
struct CharacterInfo;
struct FightResult;
class MapInfo;
class NpcControl;
class PlayerControl;

class InGameManager : public SingletonMono<InGameManager> {
 public:
  MapInfo* currentMap = nullptr;
  BaseCharacter* npcP2 = nullptr;
  BaseCharacter* playerP1 = nullptr;
  bool isMute = false;
  int32_t RebornCounter = 0;  // revives used; GameManager::maxReborn are allowed
  bool isFighting = false;
  bool hideLoading = false;
  float fightTime = 0;
  GameObject* objFxBlack = nullptr;
  bool pause = false;

  // The battle driver of the current scene, or nullptr (never creates one).
  static InGameManager* Find();

  PlayerControl* Player() const;
  NpcControl* NPC() const;
  bool HightLightSkill() const;
  void SetHightLightSkill(bool show);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // False (after logging each problem) when the arena or a fighter could not be built.
  bool InitBattle();
  // The fight is decided: announced with its result (BattleEvents::FightEnded).
  void BattleEnd(bool isWin);
  // The player's fighter fell: offers the revive when one is left and a
  // listener will answer it (Reborn or DeclineRevive). False: the fight is lost.
  bool OfferRevive();
  void Reborn();
  // The revive was refused: the fight ends as lost.
  void DeclineRevive();
  // The fight's result as it stands now.
  FightResult Result(bool playerWin) const;
  void CreateNewNpcEnemy();
  // The pause view opens and closes: game time stops (the time scale in force,
  // 0.3 in a special move's slow motion, comes back on resume), the fighters
  // stop acting and reading their controls, their sounds pause.
  void OnPause();
  void OnResume();
  // The fight has been decided (BattleEnd ran): blows no longer count.
  bool decided() const { return decided_; }
  void ChangeScene();

  bool buildFailed() const { return buildFailed_; }
  // Finished the fight opening at least once (fighters in their fighting states).
  int openingsDone() const { return openingsDone_; }

  // Timed sequences, one coroutine each.
  Sequence BattleStartSequence();
  Sequence FightOpening();
  Sequence NewOpponentSequence();

 private:
  bool CreatePlayer();
  bool CreateNPC();
  bool LoadStats(const std::string& path, CharacterInfo& out);
  void LinkFighters();
  Sequence MoveOver(Transform* t, Vector3 to, float seconds);

  bool buildFailed_ = false;
  bool decided_ = false;
  float timeScaleBeforePause_ = 1;
  int openingsDone_ = 0;
  SequenceHandle startSeq_;
  std::vector<std::string> problems_;
};

}  // namespace ink

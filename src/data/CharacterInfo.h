#pragma once
// The stat asset of one fighter power level ("CharacterInfo/Hero/<key>",
// "CharacterInfo/AI_<name>") and the state-data records it holds. Fighters
// copy the asset; nothing writes to the loaded original. Times are seconds
// from entering the state, speeds world units per second.
#include <cstdint>
#include <string>
#include <vector>

#include "data/HitData.h"
#include "data/SoundIndex.h"
#include "platform/core/Math.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

// A timed spawn of an effect or a skill object while a state runs.
struct TimedSpawn {
  std::string prefab;  // template path; empty = nothing to spawn
  float timeCreate = 0;
  Vector3 offset;      // in the body's local frame
  bool isAutoDestroy = false;

  void Reflect(FieldVisitor& v) {
    v("prefab", prefab);
    v("timeCreate", timeCreate);
    v("offset", offset);
    v("isAutoDestroy", isAutoDestroy);
  }
};
struct Projectile : TimedSpawn {};
struct ParticleEffect : TimedSpawn {};

struct SoundData {
  SoundIndex soundIndex = SoundIndex::None;
  std::string clip;  // audio clip name
  float volume = 0.7f;
  float pitch = 1.0f;
  bool isLoop = false;

  void Reflect(FieldVisitor& v) {
    v("soundIndex", soundIndex);
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("isLoop", isLoop);
  }
};

// One melee combo step; step i plays animATK_<i>.
struct AtkStateData {
  std::string animATK_0 = "Atk_Combo_0";
  std::string animATK_1 = "Atk_Combo_7";
  std::string animATK_2 = "Atk_Combo_2";
  std::string animATK_3 = "Atk_Combo_3";
  float spdMax = 0;
  SoundIndex atkSound = SoundIndex::None;
  float friction = 0;    // lunge deceleration per second (linear)
  float moveTime = 0;    // the lunge lasts while time < moveTime
  float endTime = 0;
  float changeTime = 0;  // the next input is accepted after this

  // The animation of combo step `step` (0..3).
  const std::string& AnimForStep(int step) const;

  void Reflect(FieldVisitor& v) {
    v("animATK_0", animATK_0);
    v("animATK_1", animATK_1);
    v("animATK_2", animATK_2);
    v("animATK_3", animATK_3);
    v("spdMax", spdMax);
    v("atkSound", atkSound);
    v("friction", friction);
    v("moveTime", moveTime);
    v("endTime", endTime);
    v("changeTime", changeTime);
  }
};

struct DashStateData {
  float waitTime = 0;  // delay before the teleport
  float changeTime = 0;
  float endTime = 0;
  float kiCost = 0;

  void Reflect(FieldVisitor& v) {
    v("waitTime", waitTime);
    v("changeTime", changeTime);
    v("endTime", endTime);
    v("kiCost", kiCost);
  }
};

struct ChargeEnergyData {
  float recoverySpd = 0;   // KI per second while charging
  float waitTime = 0;      // delay before charging starts
  float tranformTime = 0;  // delay after a transformation before charging starts

  void Reflect(FieldVisitor& v) {
    v("recoverySpd", recoverySpd);
    v("waitTime", waitTime);
    v("tranformTime", tranformTime);
  }
};

struct CounterStateData {
  float spd = 0;
  float moveTime = 0;
  float friction = 0;     // multiplied into the lunge speed every frame
  float endTime = 0;      // end of a counter that caught nothing
  float counterTime = 0;  // end of a counter that caught a hit
  std::vector<Projectile> projectile;
  std::vector<ParticleEffect> particleFx;

  void Reflect(FieldVisitor& v) {
    v("spd", spd);
    v("moveTime", moveTime);
    v("friction", friction);
    v("endTime", endTime);
    v("counterTime", counterTime);
    v("projectile", projectile);
    v("particleFx", particleFx);
  }
};

// KI blast.
struct NormalMoveData {
  Projectile projectile;
  ParticleEffect particleFx;
  std::string anim0 = "Normal_Skill_0";
  std::string anim1 = "Normal_Skill_1";
  float endTime = 0;
  float kiCost = 0;

  void Reflect(FieldVisitor& v) {
    v("projectile", projectile);
    v("particleFx", particleFx);
    v("anim0", anim0);
    v("anim1", anim1);
    v("endTime", endTime);
    v("kiCost", kiCost);
  }
};

// Strong dash attack.
struct SuperMoveData {
  SoundIndex pushSound = SoundIndex::None;  // on entering
  SoundIndex atkSound = SoundIndex::None;   // when the dash connects
  float moveTime = 0;
  float endMoveTime = 0;  // end when the dash missed
  float endAtkTime = 0;   // end when it connected
  float spdMax = 0;
  float friction = 0;     // proportional deceleration

  void Reflect(FieldVisitor& v) {
    v("pushSound", pushSound);
    v("atkSound", atkSound);
    v("moveTime", moveTime);
    v("endMoveTime", endMoveTime);
    v("endAtkTime", endAtkTime);
    v("spdMax", spdMax);
    v("friction", friction);
  }
};

// Beam.
struct UltimateMoveData {
  Projectile projectile;
  std::vector<ParticleEffect> prepareFx;
  std::vector<ParticleEffect> auraFx;
  std::string anim = "Skill_Ultimate_1";
  float endTime = 0;
  float chargeEnergyTime = 0;
  float pushSpeed = 0;  // push per screen tap in a beam clash
  float kiCost = 0;
  bool flash = false;   // teleport next to the opponent before firing
  float flashDelta = 10;

  void Reflect(FieldVisitor& v) {
    v("projectile", projectile);
    v("prepareFx", prepareFx);
    v("auraFx", auraFx);
    v("anim", anim);
    v("endTime", endTime);
    v("chargeEnergyTime", chargeEnergyTime);
    v("pushSpeed", pushSpeed);
    v("kiCost", kiCost);
    v("flash", flash);
    v("flashDelta", flashDelta);
  }
};

struct UltraMoveData {
  Projectile projectile;
  std::vector<ParticleEffect> prepareFx;
  std::vector<ParticleEffect> auraFx;
  bool rightProjectile = false;  // aim the projectile at the opponent
  std::string anim;
  float endTime = 0;
  float chargeEnergyTime = 0;
  float pushSpeed = 0;
  float kiCost = 0;

  void Reflect(FieldVisitor& v) {
    v("projectile", projectile);
    v("prepareFx", prepareFx);
    v("auraFx", auraFx);
    v("rightProjectile", rightProjectile);
    v("anim", anim);
    v("endTime", endTime);
    v("chargeEnergyTime", chargeEnergyTime);
    v("pushSpeed", pushSpeed);
    v("kiCost", kiCost);
  }
};

// What the opponent's stats depend on besides its asset: the game mode, the
// tournament stage, the story position and difficulty, and the player's HP.
struct OpponentStatInputs {
  bool tournament = false;  // game mode TOURNAMENT
  int32_t round = 0;        // tournament stage (ETounamentRound); also its round counter
  int32_t storyLevel = 0;   // S = level index + 14 x map index
  int32_t storyMap = 0;
  int32_t dif = 0;          // stored story difficulty; not 0 doubles the HP
  bool tutorial = false;
  int32_t playerMaxHP = 0;  // the player's fighter's maximum HP (tournament)
};

struct CharacterInfo {
  std::string fighterName;
  std::string animatorController;  // skeleton skin of this power level (AI fighter)
  int32_t maxHP = 0;
  int32_t def = 0;
  float maxKI = 0;
  Vector2 moveSpd;
  Color kiColor;
  Color ghostColor;
  NormalMoveData normalMoveData;
  UltimateMoveData ultimateMoveData;
  UltraMoveData ultraMoveData;
  SuperMoveData superMoveData;
  ChargeEnergyData chargeEnergyData;
  std::vector<AtkStateData> atkData;  // combo steps 0..3
  CounterStateData counterStateData;
  DashStateData dashStateData;
  std::vector<HitData> hitDataList;
  std::vector<SoundData> soundData;

  // First entry of hitDataList with that index, or nullptr.
  const HitData* FindHitData(HitDataIndexName index) const;

  // Player stats at upgrade level `level`.
  int32_t getMaxHP(int32_t level) const;
  float getMaxKI(int32_t level) const;
  float getMoveSpeed_X(int32_t level) const;
  float getMoveSpeed_Y(int32_t level) const;
  int32_t totalDamage(int32_t level) const;
  int32_t totalMoveSpeed(int32_t level) const;
  int32_t totalPower(int32_t level) const;

  // Opponent stats: the tournament column in TOURNAMENT, the story column otherwise.
  int32_t getMaxHP_NPC(const OpponentStatInputs& in) const;
  float getMaxKI_NPC(const OpponentStatInputs& in) const;
  float getMoveSpeed_X_NPC(const OpponentStatInputs& in) const;
  float getMoveSpeed_Y_NPC(const OpponentStatInputs& in) const;

  void Reflect(FieldVisitor& v) {
    v("fighterName", fighterName);
    v("animatorController", animatorController);
    v("maxHP", maxHP);
    v("def", def);
    v("maxKI", maxKI);
    v("moveSpd", moveSpd);
    v("kiColor", kiColor);
    v("ghostColor", ghostColor);
    v("normalMoveData", normalMoveData);
    v("ultimateMoveData", ultimateMoveData);
    v("ultraMoveData", ultraMoveData);
    v("superMoveData", superMoveData);
    v("chargeEnergyData", chargeEnergyData);
    v("atkData", atkData);
    v("counterStateData", counterStateData);
    v("dashStateData", dashStateData);
    v("hitDataList", hitDataList);
    v("soundData", soundData);
  }
};

}  // namespace ink

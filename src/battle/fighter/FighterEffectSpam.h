#pragma once
// The fighter's effect spawner: the KI-charge and transformation auras, the
// super aura, dust, smoke, jump and block effects, taken from the battle's
// effect pool "InGameEffect". It shows effects only; it decides nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

class AudioHandle;
class SpawnPool;

// An effect template and where it appears, in the body's local frame.
struct FighterEffectItem {
  std::string prefab;
  Vector3 offset;
  void Reflect(FieldVisitor& v);
};

class FighterEffectSpam : public Component {
 public:
  static constexpr int kGhostPreload = 10;

  Transform* _trans = nullptr;        // the body (the fighter's first child)
  Transform* _spriteTrans = nullptr;  // the body's child "SPRITE"
  Transform* _tmpTrans = nullptr;     // "SpamEffPoint": turns body offsets into world positions
  AudioHandle* audioHandle = nullptr;
  std::string ghostPrefab;  // afterimages are drawn by the skeleton's ghost module; empty by default
  FighterEffectItem auraPrefab{"Effects/Aura", {}};
  FighterEffectItem chargeKiGround1Prefab{"Effects/GroundCharge", {}};
  FighterEffectItem chargeKiGround2Prefab{"Effects/GroundDebris", {}};
  std::string tranformAuraPrefab = "Effects/TransformBurst";
  std::string superAuraFx = "Effects/SuperAura";
  FighterEffectItem jumpFXPrefab{"Effects/LandingDust", {}};
  FighterEffectItem moveFXPrefab{"Effects/MoveDust", {}};
  FighterEffectItem smokeFXPrefab{"Effects/Smoke", {0, 6, 0}};
  FighterEffectItem groundSmash{"Effects/GroundDebris", {}};
  FighterEffectItem blockFxPrefab{"Effects/BlockSpark", {}};
  SpawnPool* effectPool = nullptr;
  std::vector<GameObject*> objectSpawn;  // the aura objects currently shown
  Vector3 effectScaleSize{1, 1, 1};

  void Reflect(FieldVisitor& v) override;

  void Init();
  // Registers a template with the pool unless it is there already; only the preload applies.
  void AddNewPrefab(const std::string& prefab, int preloadAmount, int limitAmount = 0);
  void AddPoolPrefab(const std::string& prefab, int preloadAmount) { AddNewPrefab(prefab, preloadAmount); }
  // An instance at (0,0,0), unturned; the caller places it. nullptr for an empty or broken template.
  GameObject* SpawnPrefab(const std::string& prefab);
  void DespawnPrefab(GameObject* obj);
  void Despawn(GameObject* obj, float time);
  void DespawnPrefabs(std::vector<GameObject*>& list);

  void ShowAura(bool isShow, bool isOnGround, Color auraColor);
  void ShowAura(bool isShow, bool isOnGround);  // in the fighter's KI colour
  void ShowAuraTranform(bool isShow, Color auraColor);
  void ShowAuraTranform(bool isShow);
  void SpawnJumpFX();
  void SpawnMoveFX(bool isFlip);
  void SpawnSmokeFX();
  // The shield faces this fighter (the attacker whose blow it stops).
  void SpawnBlockFX(Vector3 position);
  void ActiveSuperAuraFX();
  void ActiveTransformAuraFx();
  void SpawnGroundSmashFX() {}
  void SetBodySize(Transform*) {}
  Vector3 CalculatorSpawnPosition(Vector3 offset);

  bool initialised() const { return initialised_; }
  int transformBursts() const { return transformBursts_; }
  Color FighterKiColor() const;      // the signature colour of the current power level
  Color FighterAccentColor() const;  // the rank colour (FxHero); clear without one

 private:
  GameObject* SpawnAt(const FighterEffectItem& item);
  GameObject* SpawnAura(const std::string& prefab, Color color);
  bool initialised_ = false;
  int transformBursts_ = 0;
};

}  // namespace ink

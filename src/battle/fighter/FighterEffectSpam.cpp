/*
 * Spawns a fighter's visual effects and places them relative to its body. Init comes first: it
 * finds the body nodes, creates the helper point, fetches the pool and registers the templates;
 * without a pool, pooled spawns return null. Auras and their ground effects are kept in
 * objectSpawn so that hiding can return them together, while jump, move, smoke and block effects
 * are not tracked. The super aura and the transformation burst bypass the pool and are built fresh
 * under the body.
 */
#include "battle/fighter/FighterEffectSpam.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/AudioHandle.h"
#include "battle/fighter/FxHero.h"
#include "data/ContentResources.h"
#include "data/GameConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Sequence.h"
#include "platform/fx/Effect.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/ResourceStore.h"

namespace ink {

REGISTER_COMPONENT(FighterEffectSpam);

void FighterEffectItem::Reflect(FieldVisitor& v) {
  v("prefab", prefab);
  v("offset", offset);
}

void FighterEffectSpam::Reflect(FieldVisitor& v) {
  v("ghostPrefab", ghostPrefab);
  v("auraPrefab", auraPrefab);
  v("chargeKiGround1Prefab", chargeKiGround1Prefab);
  v("chargeKiGround2Prefab", chargeKiGround2Prefab);
  v("tranformAuraPrefab", tranformAuraPrefab);
  v("superAuraFx", superAuraFx);
  v("jumpFXPrefab", jumpFXPrefab);
  v("moveFXPrefab", moveFXPrefab);
  v("smokeFXPrefab", smokeFXPrefab);
  v("groundSmash", groundSmash);
  v("blockFxPrefab", blockFxPrefab);
  v("effectScaleSize", effectScaleSize);
}

void FighterEffectSpam::Init() {
  objectSpawn.clear();
  audioHandle = GetComponent<AudioHandle>();
  const auto& children = transform()->children();
  // The body is the child named BODY if there is one, else the first child, else this node itself,
  // so _trans is set in every case.
  _trans = children.empty() ? transform() : children.front();
  if (Transform* body = transform()->Find("BODY")) _trans = body;
  _spriteTrans = _trans->Find("SPRITE");
  if (!_spriteTrans) _spriteTrans = _trans;
  // A repeated Init keeps the existing point instead of adding a second one.
  if (!_tmpTrans) {
    GameObject* point = engine().CreateObject("SpamEffPoint", _trans);
    point->transform()->SetLocalPosition({0, 0, 0});
    point->transform()->SetLocalScale({1, 1, 1});
    _tmpTrans = point->transform();
  }
  effectPool = Pools().GetPool(GameConfig::EFFECT_POOL_NAME);
  AddNewPrefab(ghostPrefab, kGhostPreload);
  // Two fields may name the same template, as groundSmash and chargeKiGround2Prefab do by default;
  // the second registration then returns early. superAuraFx is left out because it is never taken
  // from the pool.
  for (const std::string* p : {&auraPrefab.prefab, &tranformAuraPrefab, &chargeKiGround1Prefab.prefab,
                               &chargeKiGround2Prefab.prefab, &jumpFXPrefab.prefab, &smokeFXPrefab.prefab,
                               &moveFXPrefab.prefab, &groundSmash.prefab, &blockFxPrefab.prefab})
    AddNewPrefab(*p, 1);
  initialised_ = true;
}

void FighterEffectSpam::AddNewPrefab(const std::string& prefab, int preloadAmount, int /*limitAmount*/) {
  // An empty name means the effect is switched off, so it is passed over without a log entry; only
  // a template that fails to build is reported.
  if (prefab.empty() || !effectPool || effectPool->HasTemplate(prefab)) return;
  if (!effectPool->AddTemplate(prefab, preloadAmount)) log::Error("{}: effect template \"{}\" cannot be built", name(), prefab);
}

GameObject* FighterEffectSpam::SpawnPrefab(const std::string& prefab) {
  if (prefab.empty() || !effectPool) return nullptr;
  return effectPool->Spawn(prefab, Vector3{0, 0, 0}, 0.0f);
}

void FighterEffectSpam::DespawnPrefab(GameObject* obj) {
  if (!obj) return;
  // An object the pools do not take back is destroyed, so it does not stay in the scene.
  if (!Pools().Despawn(obj)) engine().Destroy(obj);
}

void FighterEffectSpam::Despawn(GameObject* obj, float time) {
  if (obj) Pools().Despawn(obj, time);
}

// Leaves the pointers in the list; the caller has to clear it before using it again.
void FighterEffectSpam::DespawnPrefabs(std::vector<GameObject*>& list) {
  for (GameObject* o : list) DespawnPrefab(o);
}

Vector3 FighterEffectSpam::CalculatorSpawnPosition(Vector3 offset) {
  if (!_tmpTrans) return transform()->TransformPoint(offset);
  // Letting the transform hierarchy do the conversion applies the body's position, rotation, scale
  // and mirroring to the offset. The point keeps this offset until it is moved again.
  _tmpTrans->SetLocalPosition(offset);
  return _tmpTrans->position();
}

Color FighterEffectSpam::FighterKiColor() const {
  auto* f = GetComponent<BaseCharacter>();
  // The level list is checked first, so the current power data is not asked for when there are no
  // levels; white then serves as the tint.
  return f && !f->levelPowerInfo.empty() ? f->currentPowerData().kiColor : Color::White();
}

Color FighterEffectSpam::FighterAccentColor() const {
  auto* fx = GetComponent<FxHero>();
  return fx ? fx->accentColor() : Color::Clear();
}

GameObject* FighterEffectSpam::SpawnAt(const FighterEffectItem& item) {
  GameObject* obj = SpawnPrefab(item.prefab);
  // Spawning happens at the origin, so the object is moved to its place before it is handed on.
  if (obj) obj->transform()->SetPosition(CalculatorSpawnPosition(item.offset));
  return obj;
}

GameObject* FighterEffectSpam::SpawnAura(const std::string& prefab, Color color) {
  GameObject* obj = SpawnPrefab(prefab);
  if (!obj) return nullptr;
  fx::TintAll(obj, color);
  fx::AccentAll(obj, FighterAccentColor());
  Transform* t = obj->transform();
  // Placed once, at the sprite's position and with the body's local rotation; this code does not
  // make the aura follow the fighter.
  t->SetPosition(_spriteTrans ? _spriteTrans->position() : transform()->position());
  t->SetLocalRotation(_trans ? _trans->localRotation() : 0.0f);
  Vector3 s = t->localScale();
  t->SetLocalScale({s.x * effectScaleSize.x, s.y * effectScaleSize.y, s.z * effectScaleSize.z});
  // Recorded so that hiding the aura can find it again.
  objectSpawn.push_back(obj);
  return obj;
}

void FighterEffectSpam::ShowAura(bool isShow, bool isOnGround) { ShowAura(isShow, isOnGround, FighterKiColor()); }
void FighterEffectSpam::ShowAuraTranform(bool isShow) { ShowAuraTranform(isShow, FighterKiColor()); }

void FighterEffectSpam::ShowAura(bool isShow, bool isOnGround, Color auraColor) {
  if (isShow) {
    if (audioHandle) {
      audioHandle->PlaySound(SoundIndex::KI_CHARGE_START);
      audioHandle->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    }
    SpawnAura(auraPrefab.prefab, auraColor);
    if (isOnGround) {
      // Ground effects go through SpawnAt, so they get an offset but not the aura's tint or scale.
      // They join the same list and vanish with the aura.
      for (const FighterEffectItem* g : {&chargeKiGround1Prefab, &chargeKiGround2Prefab})
        if (GameObject* o = SpawnAt(*g)) objectSpawn.push_back(o);
    }
    return;
  }
  // Only the loop needs stopping, and it is stopped smoothly; the start sound is left alone. The
  // colour passed on below has no effect when hiding.
  if (audioHandle) audioHandle->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
  ShowAuraTranform(false, auraColor);
}

void FighterEffectSpam::ShowAuraTranform(bool isShow, Color auraColor) {
  if (isShow) {
    SpawnAura(tranformAuraPrefab, auraColor);
    return;
  }
  // Hiding either aura removes both.
  DespawnPrefabs(objectSpawn);
  // Cleared after the despawn, so a later hide cannot return the same objects twice.
  objectSpawn.clear();
}

void FighterEffectSpam::SpawnJumpFX() {
  if (audioHandle) audioHandle->PlaySound(SoundIndex::JUMP);
  SpawnAt(jumpFXPrefab);
}

void FighterEffectSpam::SpawnMoveFX(bool isFlip) {
  GameObject* obj = SpawnAt(moveFXPrefab);
  if (!obj) return;
  Vector3 s = obj->transform()->localScale();
  // Taking the absolute value first makes the result independent of any mirroring the instance
  // already has: a scale of -2 becomes 2 unflipped and -2 flipped.
  const float sx = s.x < 0 ? -s.x : s.x;
  obj->transform()->SetLocalScale({isFlip ? -sx : sx, s.y, s.z});
}

void FighterEffectSpam::SpawnSmokeFX() { SpawnAt(smokeFXPrefab); }

void FighterEffectSpam::SpawnBlockFX(Vector3 position) {
  GameObject* obj = SpawnPrefab(blockFxPrefab.prefab);
  if (!obj) return;
  Transform* t = obj->transform();
  t->SetPosition(position);
  // The template's shield faces +x: mirror it when this fighter stands to the left.
  Vector3 s = t->localScale();
  const float sx = s.x < 0 ? -s.x : s.x;
  // With the fighter at x = -50 and the block at x = 10, the scale turns negative and the shield
  // faces left, towards the fighter.
  t->SetLocalScale({transform()->position().x < position.x ? -sx : sx, s.y, s.z});
}

namespace {
// A new instance (not pooled) at "SpamEffPoint", attached to the body.
GameObject* AttachFresh(FighterEffectSpam& spam, const std::string& prefab) {
  if (prefab.empty() || !spam._trans) return nullptr;
  AssetErrors errors;
  // Parented to the body, so it moves along with the fighter, unlike the pooled auras above.
  GameObject* obj = ContentResources(spam.engine()).Instantiate(spam.engine(), prefab, spam._trans, errors);
  if (!obj) {
    for (auto& m : errors.messages) log::Error("{}", m);
    return nullptr;
  }
  Transform* t = obj->transform();
  if (spam._tmpTrans) {
    // World position and rotation are copied from the helper point, replacing those the template
    // had under the body.
    t->SetPosition(spam._tmpTrans->position());
    t->SetRotation(spam._tmpTrans->rotation());
  }
  Vector3 s = t->localScale();
  const Vector3 k = spam.effectScaleSize;
  t->SetLocalScale({s.x * k.x, s.y * k.y, s.z * k.z});
  // In the fighter's colours, like its other auras.
  fx::TintAll(obj, spam.FighterKiColor());
  fx::AccentAll(obj, spam.FighterAccentColor());
  return obj;
}

// A free coroutine: its parameters are kept in the coroutine frame, so the object pointer is still
// there after the wait.
Sequence DestroyLater(Engine& engine, GameObject* obj, float seconds) {
  co_await WaitSeconds{seconds};
  engine.Destroy(obj);
}
}  // namespace

// The returned object is dropped and no timer is started, so nothing here ends the super aura.
void FighterEffectSpam::ActiveSuperAuraFX() { AttachFresh(*this, superAuraFx); }

void FighterEffectSpam::ActiveTransformAuraFx() {
  // Counts requests, not visible bursts: it goes up even if the instance cannot be built.
  ++transformBursts_;
  // The burst is not in objectSpawn, so hiding the auras does not remove it; the sequence destroys
  // it after 0.3 s.
  if (GameObject* obj = AttachFresh(*this, tranformAuraPrefab)) StartSequence(DestroyLater(engine(), obj, 0.3f));
}

}  // namespace ink

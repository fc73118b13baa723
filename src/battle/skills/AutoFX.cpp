/*
 * Drifts an effect's node every frame and, in a second component, schedules an effect's return to
 * its pool when it spawns.
 */
#include "battle/skills/AutoFX.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(AutoMoveFX);
REGISTER_COMPONENT(AutoDestroyFX);

void AutoMoveFX::Reflect(FieldVisitor& v) {
  v("moveDirection", moveDirection);
  v("speed", speed);
}
void AutoMoveFX::Start() { m_trans = transform(); }
void AutoMoveFX::Update() {
  // Covers an Update that runs before Start has stored the transform.
  if (!m_trans) m_trans = transform();
  m_trans->Translate(moveDirection * (speed * engine().time().deltaTime));
}

void AutoDestroyFX::Reflect(FieldVisitor& v) { v("lifeTime", lifeTime); }
void AutoDestroyFX::OnSpawned() {
  // An object that belongs to no pool gets no timer here.
  if (SpawnPool* pool = Pools().PoolOf(gameObject())) pool->Despawn(gameObject(), lifeTime);
}

}  // namespace ink

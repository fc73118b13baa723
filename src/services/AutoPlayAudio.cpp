/*
 * On spawning, starts the clip unless a battle exists and is muted, and books the object's return
 * to its pool; despawning stops the sound.
 */
#include "services/AutoPlayAudio.h"

#include <algorithm>

#include "battle/InGameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(AutoPlayAudio);

AutoPlayAudio::AutoPlayAudio() : source_(std::make_unique<audio::Source>()) {}
AutoPlayAudio::~AutoPlayAudio() = default;

void AutoPlayAudio::Reflect(FieldVisitor& v) {
  v("clip", clip);
  v("volume", volume);
  v("lifeTime", lifeTime);
}

void AutoPlayAudio::OnSpawned() {
  if (source_->clipName() != clip) source_->SetClip(clip);
  const InGameManager* battle = InGameManager::Find();
  if (!battle || !battle->isMute) {
    source_->volume = volume;
    source_->Play();
  }
  // The delay is booked for a muted spawn too. With lifeTime 1 and a 1.2 s clip the object goes
  // back after 1.2 s.
  if (SpawnPool* pool = Pools().PoolOf(gameObject()))
    pool->Despawn(gameObject(), std::max(lifeTime, source_->clipLength()));
}

void AutoPlayAudio::OnDespawned() { source_->Stop(); }

}  // namespace ink

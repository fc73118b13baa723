#include "battle/fighter/AudioHandle.h"

#include "battle/fighter/GhostEffect.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(AudioHandle);
REGISTER_COMPONENT(GhostEffect);

void AudioHandle::InitAudio(int soundCount) { soundCount_ = soundCount; }

void AudioHandle::PlaySound(SoundIndex index) {
  if (isMute) return;
  last_ = index;
  log::Debug("AudioHandle: {} plays sound {}", name(), static_cast<int>(index));
}

void AudioHandle::PauseSound(SoundIndex) {
  if (!isMute) paused_ = true;
}

void AudioHandle::ResumeSound(SoundIndex) {
  if (!isMute) paused_ = false;
}

}  // namespace ink

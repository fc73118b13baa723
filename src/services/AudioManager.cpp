#include "services/AudioManager.h"

#include "platform/core/Log.h"

namespace ink {

void AudioManager::PlaySound(MenuSoundIndex index) {
  lastSound = index;
  ++soundsPlayed;
  log::Debug("AudioManager: menu sound {}", static_cast<int>(index));
}

void AudioManager::PlayMusic(MusicIndex index) {
  currentMusic = index;
  playing_ = true;
  log::Debug("AudioManager: music {}", static_cast<int>(index));
}

void AudioManager::StopMusic() { playing_ = false; }

}  // namespace ink

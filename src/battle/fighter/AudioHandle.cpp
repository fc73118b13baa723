/*
 * Holds a fighter's sounds and controls them by index. InitAudio comes first, as it reads the mute
 * setting and builds the list; LoadAudio then only swaps data by position. When muted, the list
 * stays empty and the load, play, stop, pause and resume calls return at once.
 */
#include "battle/fighter/AudioHandle.h"

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"

namespace ink {

REGISTER_COMPONENT(AudioHandle);

void AudioHandle::InitAudio(const std::vector<SoundData>& _soundList) {
  // A missing setting counts as on; a stored value other than 1 mutes. It is read only here, so a
  // later change needs another InitAudio.
  isMute = Settings().GetInt("SoundOn", 1) != 1;
  sounds.clear();
  if (isMute) return;
  sounds.reserve(_soundList.size());
  for (size_t i = 0; i < _soundList.size(); ++i) {
    // Each voice has its own object, as the fighter's sound sources are listed in the scene.
    engine().CreateObject(gameObject()->name() + "_sound_" + std::to_string(i), transform());
    if (!_soundList[i].clip.empty() && !audio::System().HasClip(_soundList[i].clip))
      log::Warn("{}: sound {} names no clip \"{}\"", name(), static_cast<int>(_soundList[i].soundIndex), _soundList[i].clip);
    sounds.emplace_back(_soundList[i]);
  }
}

void AudioHandle::LoadAudio(const std::vector<SoundData>& _soundList) {
  if (isMute) return;
  // Sounds past the end of a shorter new list keep their old data.
  for (size_t i = 0; i < sounds.size() && i < _soundList.size(); ++i) sounds[i].SetSoundData(_soundList[i]);
}

// The pointer leads into the vector, so do not keep it across InitAudio, which clears and refills
// the list.
Sound* AudioHandle::Find(SoundIndex index) {
  for (Sound& s : sounds)
    if (s.soundData().soundIndex == index) return &s;
  return nullptr;
}

void AudioHandle::PlaySound(SoundIndex index) {
  if (isMute) return;
  Sound* s = Find(index);
  if (!s) return;
  // Set only once a sound is found, so a failed request leaves the last played index alone.
  last_ = index;
  s->Play();
}

void AudioHandle::StopSound(SoundIndex index) {
  if (isMute) return;
  if (Sound* s = Find(index)) s->Stop();
}

void AudioHandle::StopSoundSmooth(SoundIndex index) {
  if (isMute) return;
  if (Sound* s = Find(index)) s->StopSmooth();
}

void AudioHandle::PauseSound(SoundIndex) {
  if (isMute) return;
  paused_ = true;
  for (Sound& s : sounds) s.Pause();
}

void AudioHandle::ResumeSound(SoundIndex) {
  if (isMute) return;
  paused_ = false;
  for (Sound& s : sounds) s.Resume();
}

}  // namespace ink

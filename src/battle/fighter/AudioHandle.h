#pragma once
// The fighter's sound set: one Sound per entry of the power level's soundData,
// played by SoundIndex. Everything is silent when the sound setting was off
// as the battle started.
#include <vector>

#include "battle/fighter/Sound.h"
#include "data/SoundIndex.h"
#include "platform/core/Component.h"

namespace ink {

class AudioHandle : public Component {
 public:
  std::vector<Sound> sounds;
  bool isMute = false;

  void InitAudio(const std::vector<SoundData>& _soundList);
  // Sound i takes _soundList[i] (a power-up); entries beyond the sounds made at start are ignored.
  void LoadAudio(const std::vector<SoundData>& _soundList);
  // The first sound with that index; an index without a sound plays nothing.
  void PlaySound(SoundIndex index);
  void StopSound(SoundIndex index);
  void StopSoundSmooth(SoundIndex index);
  void PauseSound(SoundIndex index);   // pauses every sound of the fighter
  void ResumeSound(SoundIndex index);  // resumes every sound of the fighter

  bool paused() const { return paused_; }
  SoundIndex lastPlayed() const { return last_; }
  Sound* Find(SoundIndex index);

 private:
  bool paused_ = false;
  SoundIndex last_ = SoundIndex::None;
};

}  // namespace ink

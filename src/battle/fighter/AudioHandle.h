#pragma once
// The fighter's sounds.
// Stub: records what would play and whether the fighter's sounds are paused;
// audio sources come with the audio layer.
#include "data/SoundIndex.h"
#include "platform/core/Component.h"

namespace ink {

class AudioHandle : public Component {
 public:
  void InitAudio(int soundCount);
  void PlaySound(SoundIndex index);
  void PauseSound(SoundIndex index);   // pauses every sound of the fighter
  void ResumeSound(SoundIndex index);  // resumes every sound of the fighter
  bool isMute = false;
  bool paused() const { return paused_; }
  SoundIndex lastPlayed() const { return last_; }

 private:
  int soundCount_ = 0;
  bool paused_ = false;
  SoundIndex last_ = SoundIndex::None;
};

}  // namespace ink

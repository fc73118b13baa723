#pragma once
// One fighter sound: its clip record and the audio source that plays it.
#include <memory>

#include "data/CharacterInfo.h"

namespace ink {
namespace audio {
class Source;
}

class Sound {
 public:
  Sound();
  explicit Sound(const SoundData& soundData);
  ~Sound();
  Sound(Sound&&) noexcept;
  Sound& operator=(Sound&&) noexcept;

  // Copies the clip and the loop flag onto the source.
  void SetSoundData(const SoundData& data);
  const SoundData& soundData() const { return data_; }
  audio::Source& source() { return *source_; }

  // Cancels a running fade, takes volume and pitch from the data, plays from the start.
  void Play();
  void Stop();
  // Fades the volume to 0 over 0.4 s, then stops.
  void StopSmooth();
  void Pause();
  void Resume();
  bool isPlaying() const;

  static constexpr float kFadeSeconds = 0.4f;

 private:
  SoundData data_;
  std::unique_ptr<audio::Source> source_;
};

}  // namespace ink

#pragma once
// Sound clips and the backend that plays them. Backends: SDL_mixer
// (platform/sdl/SdlAudio) and NullAudioDevice for headless runs and machines
// without a sound card.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ink::audio {

// Mono 16-bit PCM (what the mixer plays; half the memory of float samples).
// `length` is known before the samples exist, so a clip can be registered
// (and timed headless) without being synthesised.
struct Clip {
  std::string name;
  int sampleRate = 44100;
  float length = 0;          // seconds
  bool music = false;        // plays on the music bus, loops
  std::vector<int16_t> samples;
  bool hasSamples() const { return !samples.empty(); }
  // Sample i in -1..1.
  float At(size_t i) const { return static_cast<float>(samples[i]) * (1.0f / 32767.0f); }
  static int16_t ToPcm(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }
};

// 0 means "no voice". Ids are never reused within a device's lifetime.
using VoiceId = uint32_t;

struct PlayParams {
  float volume = 1;  // 0..1, already including bus volumes
  float pitch = 1;   // playback speed; backends without pitch play at 1
  bool loop = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string_view name() const = 0;
  // Whether clips must carry samples for this device (the null device only needs lengths).
  virtual bool wantsSamples() const = 0;

  // The clip object stays alive and unchanged while any voice plays it.
  virtual VoiceId Play(const Clip& clip, const PlayParams& p) = 0;
  virtual void Stop(VoiceId v) = 0;
  virtual void FadeOut(VoiceId v, float seconds) = 0;  // then stops
  virtual void Pause(VoiceId v) = 0;
  virtual void Resume(VoiceId v) = 0;
  virtual void SetVolume(VoiceId v, float volume) = 0;
  virtual bool IsPlaying(VoiceId v) const = 0;  // false once stopped or finished; false while paused
  virtual bool IsPaused(VoiceId v) const = 0;
  virtual void StopAll() = 0;
  // Drops anything cached for a clip that is about to be replaced or freed.
  virtual void Forget(const Clip& clip) = 0;
};

// Plays nothing, but keeps time: a one-shot voice is playing until its clip's
// length (over its pitch) has passed on the clock, a loop until stopped.
class NullAudioDevice : public AudioDevice {
 public:
  // Default clock: the current engine's unscaled time (0 without an engine).
  explicit NullAudioDevice(std::function<double()> clock = {});
  std::string_view name() const override { return "null"; }
  bool wantsSamples() const override { return false; }
  VoiceId Play(const Clip& clip, const PlayParams& p) override;
  void Stop(VoiceId v) override;
  void FadeOut(VoiceId v, float seconds) override;
  void Pause(VoiceId v) override;
  void Resume(VoiceId v) override;
  void SetVolume(VoiceId v, float volume) override;
  bool IsPlaying(VoiceId v) const override;
  bool IsPaused(VoiceId v) const override;
  void StopAll() override { voices_.clear(); }
  void Forget(const Clip&) override {}

  size_t voiceCount() const;  // voices still playing or paused
  float VolumeOf(VoiceId v) const;

 private:
  struct Voice {
    double start, end;  // end < 0: loops
    double pausedAt = -1;
    float volume;
  };
  double Now() const;
  bool Alive(const Voice& v) const;
  Voice* Find(VoiceId v);
  const Voice* Find(VoiceId v) const;
  std::function<double()> clock_;
  std::vector<std::pair<VoiceId, Voice>> voices_;  // a handful at a time: a scan beats a map
  VoiceId next_ = 1;
};

}  // namespace ink::audio

#pragma once
// The engine's sound service: named clips (every registered recipe, Synth.h),
// one-shot playback by name, a music bus with one track at a time, and
// `Source` objects for code that needs play/stop/pause/fade on its own voice.
//
//   audio::Play("menu/CLICK");                       // fire and forget
//   engine.Service<audio::AudioSystem>().PlayMusic("music/BATTLE");
//   audio::Source s("fighter/KI_CHARGE_LOOP"); s.loop = true; s.Play(); ... s.FadeOut(0.4f);
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace ink::audio {

class AudioSystem {
 public:
  AudioSystem();  // null device; every registered recipe known as a clip (samples made on demand)
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // nullptr: the null device. Voices of the previous device stop.
  void SetDevice(std::shared_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  // Synthesises every clip the device needs on a worker thread, so start-up
  // does not wait; a clip asked for before it is ready waits for the worker.
  void PrepareAll();

  // --- Clips ---
  // Adds or replaces a clip by name. Without samples, `make` fills them when first needed.
  void AddClip(Clip clip, std::function<void(Clip&)> make = {});
  bool HasClip(std::string_view name) const;
  // The clip with samples made if the device wants them; nullptr for unknown names.
  const Clip* GetClip(std::string_view name);
  float ClipLength(std::string_view name) const;  // seconds; 0 for unknown names
  std::vector<std::string> ClipNames() const;

  // --- One-shots ---
  // Plays a clip once at volume x sound volume. Unknown names log once and return 0.
  VoiceId Play(std::string_view name, float volume = 1, float pitch = 1);

  // --- Music bus: one looping track at a time ---
  void PlayMusic(std::string_view name, float volume = 1, float fadeOutPrevious = 0.3f);
  void StopMusic(float fadeSeconds = 0);
  bool IsMusicPlaying() const;
  const std::string& currentMusic() const { return musicName_; }

  // --- Volumes (0..1); the game's sound and music switches set these ---
  void SetSoundVolume(float v);
  void SetMusicVolume(float v);
  float soundVolume() const { return soundVolume_; }
  float musicVolume() const { return musicVolume_; }
  float BusVolume(bool music) const { return music ? musicVolume_ : soundVolume_; }

  // Sources register here so bus volume changes reach playing voices.
  void Attach(class Source* s);
  void Detach(class Source* s);

 private:
  struct Entry {
    std::unique_ptr<Clip> clip;
    std::function<void(Clip&)> make;
  };
  Entry* Find(std::string_view name);
  const Entry* Find(std::string_view name) const;
  void Realise(Entry& e);
  void CollectWorker(bool wait);

  std::shared_ptr<AudioDevice> device_;
  std::map<std::string, Entry, std::less<>> clips_;
  std::vector<Source*> sources_;
  std::vector<std::string> reportedMissing_;
  float soundVolume_ = 1, musicVolume_ = 1;
  VoiceId music_ = 0;
  float musicBaseVolume_ = 1;
  std::string musicName_;
  std::thread worker_;
  std::atomic<bool> workerDone_{false};
  std::vector<std::pair<std::string, Clip>> workerOut_;
};

// One voice under the caller's control (a fighter's sound, a menu record).
// Belongs to the engine whose AudioSystem was current at construction.
class Source {
 public:
  Source();
  explicit Source(std::string_view clipName);
  ~Source();
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  void SetClip(std::string_view clipName);  // stops the current voice
  const std::string& clipName() const { return clipName_; }
  float clipLength() const;

  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool music = false;  // on the music bus

  // Starts from the beginning, cancelling any fade or previous voice.
  void Play();
  void Stop();
  void Pause();
  void Resume();
  void FadeOut(float seconds);
  // Applies `volume` to the playing voice (used after changing it).
  void SetVolume(float v);
  bool isPlaying() const;
  bool isPaused() const;
  VoiceId voice() const { return voice_; }

 private:
  friend class AudioSystem;
  void Refresh();
  AudioSystem* system_ = nullptr;
  std::string clipName_;
  VoiceId voice_ = 0;
};

// The current engine's audio service.
AudioSystem& System();
// Plays a named clip once on the current engine (see AudioSystem::Play).
VoiceId Play(std::string_view name, float volume = 1, float pitch = 1);

}  // namespace ink::audio

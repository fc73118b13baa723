#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

#include "platform/core/Log.h"

namespace ink::sdl {
namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 32;
constexpr size_t kMaxPitchedVariants = 48;

// Mixer chunks made from our mono float clips: 16-bit mono at the device
// rate, resampled for pitch (SDL_mixer itself cannot change pitch). Every
// sound is mono, so the mixer runs in mono and SDL spreads it to the speakers.
struct ChunkEntry {
  const audio::Clip* clip = nullptr;
  int pitchKey = 100;  // pitch x 100
  std::vector<int16_t> pcm;
  Mix_Chunk* chunk = nullptr;
};

class MixerDevice : public audio::AudioDevice {
 public:
  MixerDevice() {
    Mix_AllocateChannels(kChannels);
    gen_.assign(kChannels, 0);
    started_.assign(kChannels, 0);
    loops_.assign(kChannels, false);
  }
  ~MixerDevice() override {
    Mix_HaltChannel(-1);
    for (auto& e : chunks_) Mix_FreeChunk(e.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view name() const override { return "sdl_mixer"; }
  bool wantsSamples() const override { return true; }

  audio::VoiceId Play(const audio::Clip& clip, const audio::PlayParams& p) override {
    if (!clip.hasSamples()) return 0;
    float pitch = std::clamp(p.pitch, 0.25f, 4.0f);
    ChunkEntry* e = ChunkFor(clip, static_cast<int>(std::lround(pitch * 100)));
    if (!e) return 0;
    int ch = -1;
    for (int c = 0; c < kChannels && ch < 0; ++c)
      if (!Mix_Playing(c)) ch = c;
    if (ch < 0) {
      // Every channel busy: the oldest one-shot gives way.
      for (int c = 0; c < kChannels; ++c)
        if (!loops_[static_cast<size_t>(c)] && (ch < 0 || started_[static_cast<size_t>(c)] < started_[static_cast<size_t>(ch)])) ch = c;
      if (ch < 0) return 0;
      Mix_HaltChannel(ch);
    }
    Mix_Volume(ch, ToMix(p.volume));  // before playing, so the first samples are not too loud
    if (Mix_PlayChannel(ch, e->chunk, p.loop ? -1 : 0) < 0) return 0;
    auto c = static_cast<size_t>(ch);
    gen_[c] = ++serial_;
    started_[c] = serial_;
    loops_[c] = p.loop;
    return (gen_[c] << 8) | static_cast<uint32_t>(ch);
  }

  void Stop(audio::VoiceId v) override {
    if (int ch = Channel(v); ch >= 0) Mix_HaltChannel(ch);
  }
  void FadeOut(audio::VoiceId v, float seconds) override {
    int ch = Channel(v);
    if (ch < 0) return;
    if (seconds <= 0) Mix_HaltChannel(ch);
    else Mix_FadeOutChannel(ch, static_cast<int>(seconds * 1000));
  }
  void Pause(audio::VoiceId v) override {
    if (int ch = Channel(v); ch >= 0) Mix_Pause(ch);
  }
  void Resume(audio::VoiceId v) override {
    if (int ch = Channel(v); ch >= 0) Mix_Resume(ch);
  }
  void SetVolume(audio::VoiceId v, float volume) override {
    if (int ch = Channel(v); ch >= 0) Mix_Volume(ch, ToMix(volume));
  }
  bool IsPlaying(audio::VoiceId v) const override {
    int ch = Channel(v);
    return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
  }
  bool IsPaused(audio::VoiceId v) const override {
    int ch = Channel(v);
    return ch >= 0 && Mix_Playing(ch) && Mix_Paused(ch);
  }
  void StopAll() override { Mix_HaltChannel(-1); }

  void Forget(const audio::Clip& clip) override {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->clip != &clip) {
        ++it;
        continue;
      }
      HaltUsersOf(it->chunk);
      Mix_FreeChunk(it->chunk);
      it = chunks_.erase(it);
    }
  }

 private:
  static int ToMix(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

  // The channel of a voice that is still the one on it, else -1.
  int Channel(audio::VoiceId v) const {
    if (!v) return -1;
    auto ch = static_cast<int>(v & 0xFF);
    if (ch >= kChannels || gen_[static_cast<size_t>(ch)] != (v >> 8)) return -1;
    return ch;
  }

  void HaltUsersOf(Mix_Chunk* c) {
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) Mix_HaltChannel(ch);
  }

  ChunkEntry* ChunkFor(const audio::Clip& clip, int pitchKey) {
    for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
      if (it->clip == &clip && it->pitchKey == pitchKey) {
        chunks_.splice(chunks_.begin(), chunks_, it);
        return &chunks_.front();
      }
    ChunkEntry e;
    e.clip = &clip;
    e.pitchKey = pitchKey;
    // Linear resampling: step through the source at rate x pitch per output sample.
    const double step = static_cast<double>(clip.sampleRate) / kRate * (pitchKey / 100.0);
    const size_t outN = static_cast<size_t>(static_cast<double>(clip.samples.size()) / step);
    if (outN == 0) return nullptr;
    e.pcm.resize(outN);
    for (size_t i = 0; i < outN; ++i) {
      double pos = static_cast<double>(i) * step;
      size_t k = static_cast<size_t>(pos);
      float frac = static_cast<float>(pos - static_cast<double>(k));
      float a = clip.At(std::min(k, clip.samples.size() - 1));
      float b = clip.At(std::min(k + 1, clip.samples.size() - 1));
      auto s = audio::Clip::ToPcm(a + (b - a) * frac);
      e.pcm[i] = s;
    }
    e.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(e.pcm.data()), static_cast<Uint32>(e.pcm.size() * sizeof(int16_t)));
    if (!e.chunk) {
      log::Warn("cannot prepare the sound {}: {}", clip.name, Mix_GetError());
      return nullptr;
    }
    chunks_.push_front(std::move(e));
    // Pitched copies are made on demand; old ones that are not playing go.
    size_t variants = 0;
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->pitchKey != 100 && ++variants > kMaxPitchedVariants) {
        bool busy = false;
        for (int ch = 0; ch < kChannels; ++ch) busy |= Mix_Playing(ch) && Mix_GetChunk(ch) == it->chunk;
        if (!busy) {
          Mix_FreeChunk(it->chunk);
          it = chunks_.erase(it);
          continue;
        }
      }
      ++it;
    }
    return &chunks_.front();
  }

  std::list<ChunkEntry> chunks_;  // std::list: pcm buffers never move while a chunk points at them
  std::vector<uint32_t> gen_, started_;
  std::vector<bool> loops_;
  uint32_t serial_ = 0;
};
}  // namespace

std::shared_ptr<audio::AudioDevice> OpenMixerDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Info("no sound: the audio system did not start ({}); playing silently", SDL_GetError());
    return nullptr;
  }
  // No format changes allowed: SDL converts, so chunks are always 16-bit mono at 44.1 kHz.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    log::Info("no sound: no audio device could be opened ({}); playing silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* drv = SDL_GetCurrentAudioDriver();
  log::Info("sound on ({} driver)", drv ? drv : "unknown");
  return std::make_shared<MixerDevice>();
}

}  // namespace ink::sdl

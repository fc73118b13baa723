#pragma once
// Sounds made in code: the building blocks (oscillators, filters, noise,
// drum and impact voices, a loop renderer, an eight-bar song renderer) and
// the recipes a game builds from them. A recipe names a clip ("menu/CLICK")
// and renders its samples; the game registers its recipes once, from a static
// initialiser, and the audio service knows every registered clip by name:
//   REGISTER_SOUND_RECIPES(kMyRecipes);   // a constexpr array of Recipe
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace ink::audio::synth {

constexpr int kSampleRate = 44100;
inline constexpr float kSR = static_cast<float>(kSampleRate);
inline constexpr float kPiF = 3.14159265358979f;
inline constexpr float kTwoPi = 2 * kPiF;

struct Recipe {
  const char* name;
  float seconds;
  bool music;
  bool loops;  // made to repeat seamlessly (charge hum, beam roar, music)
  void (*render)(float* out, int count);
};

// Every registered recipe, in registration order.
std::span<const Recipe> Recipes();
const Recipe* FindRecipe(std::string_view name);
// Adds recipes; called by REGISTER_SOUND_RECIPES before main.
bool RegisterRecipes(std::span<const Recipe> recipes);
// Fills clip.samples (peak-normalised); sets name, rate and length from the recipe.
void Render(const Recipe& r, Clip& clip);

// 16-bit mono WAV, for listening to the clips outside the game.
bool WriteWav(const Clip& clip, const std::string& path);

// ---------------------------------------------------------------- building blocks

struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
  float operator()() {  // -1..1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
};

float MidiHz(float m);

// Mix target; with wrap, writes past the end land at the start (seamless loops).
struct Buf {
  float* d;
  int n;
  bool wrap = false;
  void Add(int i, float v) {
    if (wrap) {
      i %= n;
      if (i < 0) i += n;
      d[i] += v;
    } else if (i >= 0 && i < n) {
      d[i] += v;
    }
  }
};
// Seconds to a sample index.
int At(float t);

enum class Wave { Sine, Tri, Saw, Square, Pulse };

// Band-limited enough (polyBLEP) that high notes do not alias into grit.
struct Osc {
  float phase = 0;
  float Next(Wave w, float hz);
};

// State-variable filter (trapezoidal); stable under fast cutoff sweeps.
struct Svf {
  float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void Set(float fc, float q);
  float lp = 0, bp = 0, hp = 0;
  void Run(float x) {
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    lp = v2, bp = v1, hp = x - k * v1 - v2;
  }
};

enum class Filt { Low, Band, High };

// Soft end so a voice cut at its duration does not click.
float Tail(float t, float dur, float rel = 0.006f);
float ExpSweep(float f0, float f1, float u);

struct ToneOpts {
  Wave wave = Wave::Sine;
  float att = 0.002f, tau = 0.2f;
  float curve = 1;     // sweep shape: <1 fast start, >1 slow start
  float vibHz = 0, vibDepth = 0;  // vibrato, depth in semitones
  float lp = 0;        // low-pass cutoff; 0 = none
  float release = 0.006f;  // fade at the end of the duration
};

void Tone(Buf& b, float t0, float dur, float f0, float f1, float amp, const ToneOpts& o = {});

struct NoiseOpts {
  Filt filt = Filt::Low;
  float fc0 = 4000, fc1 = 4000, q = 0.7f;
  float att = 0.001f, tau = 0.1f;
  uint32_t seed = 1;
  bool bell = false;  // envelope sin^2 over the duration instead of attack/decay
};

void Noise(Buf& b, float t0, float dur, float amp, const NoiseOpts& o);
// Swing: band-passed noise whose centre rises then falls, loudest past the middle.
void Whoosh(Buf& b, float t0, float dur, float amp, float fLow, float fPeak, uint32_t seed, float q = 1.2f);
void Kick(Buf& b, float t0, float amp, float f0 = 150, float f1 = 45, float tau = 0.16f);
void Snare(Buf& b, float t0, float amp, uint32_t seed = 5, float tau = 0.12f);
void Clap(Buf& b, float t0, float amp, uint32_t seed = 9);
void Hat(Buf& b, float t0, float amp, bool open = false, uint32_t seed = 3);
void Crash(Buf& b, float t0, float amp, float tau = 0.6f, uint32_t seed = 11);
void Tom(Buf& b, float t0, float amp, float hz);
// Inharmonic partials with faster decay up high: chimes, coins, stars.
void Bell(Buf& b, float t0, float hz, float amp, float tau = 0.5f, float dur = 0);
// A punch landing: a noise burst for the smack, a sine dropping in pitch for
// the body, a short crack on top. `weight` 1 light .. 3 very heavy.
void Hit(Buf& b, float t0, float weight, uint32_t seed);

// ---------------------------------------------------------------- post-processing

void SoftClip(float* d, int n, float drive);
void Echo(float* d, int n, float delay, float feedback, float mix, bool wrap = false);
void Normalize(float* d, int n, float peak = 0.89f);
void FadeEdges(float* d, int n);

// A loop rendered twice, keeping the second lap: filters are settled and
// periodic sources line up, so the end flows into the start.
template <class F> void RenderLoop(float* out, int n, F&& body) {
  std::vector<float> tmp(static_cast<size_t>(n) * 2, 0.0f);
  body(tmp.data(), n * 2);
  std::memcpy(out, tmp.data() + n, sizeof(float) * static_cast<size_t>(n));
}

// Noise that repeats every `period` samples, for loops.
struct LoopNoise {
  std::vector<float> v;
  LoopNoise(int period, uint32_t seed) : v(static_cast<size_t>(period)) {
    Rng r(seed);
    for (auto& x : v) x = r();
  }
  float operator[](int i) const { return v[static_cast<size_t>(i) % v.size()]; }
};

// ---------------------------------------------------------------- music

// An eight-bar loop with drums, bass, chords and an optional lead.
struct Song {
  float bpm;
  int key;          // MIDI note of the tonic (bass octave)
  bool minor;
  int prog[8];      // scale degree per bar
  const char* kick; // 16 steps per bar: 'x' hit, 'o' soft
  const char* snare;
  const char* hat;  // 'x' closed, 'o' open
  const char* bass; // 'r' root, 'f' fifth, 'R' octave up, '.' rest
  int chords;       // 0 pad, 1 off-beat stabs, 2 plucked arpeggio, 3 brass, 4 power chords
  int lead;         // 0 none, 1 eighth arpeggio in the second half, 2 sixteenth arpeggio
  bool clap;
  bool crashes;
};

constexpr int kBars = 8;
constexpr float SongSeconds(float bpm) { return kBars * 4 * 60.0f / bpm; }
// Fills o[0..n) with the song's loop (n: SongSeconds at kSampleRate).
void RenderSong(const Song& s, float* o, int n);

}  // namespace ink::audio::synth

#define INK_RECIPES_CONCAT_INNER(a, b) a##b
#define INK_RECIPES_CONCAT(a, b) INK_RECIPES_CONCAT_INNER(a, b)
#define REGISTER_SOUND_RECIPES(recipes)                                                \
  [[maybe_unused]] static const bool INK_RECIPES_CONCAT(ink_recipes_, __COUNTER__) = \
      ::ink::audio::synth::RegisterRecipes(recipes)

#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ink::audio::synth {
namespace {
constexpr float kSR = static_cast<float>(kSampleRate);
constexpr float kPiF = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPiF;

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

float MidiHz(float m) { return 440.0f * std::pow(2.0f, (m - 69.0f) / 12.0f); }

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
int At(float t) { return static_cast<int>(std::lround(t * kSR)); }

enum class Wave { Sine, Tri, Saw, Square, Pulse };

float Blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Band-limited enough (polyBLEP) that high notes do not alias into grit.
struct Osc {
  float phase = 0;
  float Next(Wave w, float hz) {
    float dt = std::min(hz / kSR, 0.45f);
    float p = phase, v;
    switch (w) {
      case Wave::Sine: v = std::sin(kTwoPi * p); break;
      case Wave::Tri: v = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
      case Wave::Saw: v = 2.0f * p - 1.0f - Blep(p, dt); break;
      case Wave::Square: {
        v = (p < 0.5f ? 1.0f : -1.0f) + Blep(p, dt) - Blep(std::fmod(p + 0.5f, 1.0f), dt);
        break;
      }
      case Wave::Pulse: {
        v = (p < 0.25f ? 1.0f : -1.0f) + Blep(p, dt) - Blep(std::fmod(p + 0.75f, 1.0f), dt);
        break;
      }
      default: v = 0;
    }
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return v;
  }
};

// State-variable filter (trapezoidal); stable under fast cutoff sweeps.
struct Svf {
  float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void Set(float fc, float q) {
    float g = std::tan(kPiF * std::clamp(fc, 10.0f, kSR * 0.45f) / kSR);
    k = 1.0f / std::max(q, 0.1f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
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
float Tail(float t, float dur, float rel = 0.006f) { return t > dur - rel ? std::max(0.0f, (dur - t) / rel) : 1.0f; }
float ExpSweep(float f0, float f1, float u) { return f0 * std::pow(f1 / f0, std::clamp(u, 0.0f, 1.0f)); }

struct ToneOpts {
  Wave wave = Wave::Sine;
  float att = 0.002f, tau = 0.2f;
  float curve = 1;     // sweep shape: <1 fast start, >1 slow start
  float vibHz = 0, vibDepth = 0;  // vibrato, depth in semitones
  float lp = 0;        // low-pass cutoff; 0 = none
  float release = 0.006f;  // fade at the end of the duration
};

void Tone(Buf& b, float t0, float dur, float f0, float f1, float amp, const ToneOpts& o = {}) {
  Osc osc;
  Svf f;
  if (o.lp > 0) f.Set(o.lp, 0.7f);
  const int i0 = At(t0), n = At(dur), na = std::max(1, At(o.att));
  const bool sweep = f0 != f1, vib = o.vibDepth > 0;
  const float decay = std::exp(-1.0f / (o.tau * kSR));
  float env = 1.0f, hz = f0;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSR;
    if (sweep && (i & 7) == 0) hz = ExpSweep(f0, f1, std::pow(t / dur, o.curve));
    float h = hz;
    if (vib) h *= 1.0f + (std::pow(2.0f, o.vibDepth / 12.0f) - 1.0f) * std::sin(kTwoPi * o.vibHz * t);
    float v = osc.Next(o.wave, h);
    if (o.lp > 0) {
      f.Run(v);
      v = f.lp;
    }
    float e = i < na ? static_cast<float>(i) / static_cast<float>(na) : (env *= decay);
    b.Add(i0 + i, v * amp * e * Tail(t, dur, o.release));
  }
}

struct NoiseOpts {
  Filt filt = Filt::Low;
  float fc0 = 4000, fc1 = 4000, q = 0.7f;
  float att = 0.001f, tau = 0.1f;
  uint32_t seed = 1;
  bool bell = false;  // envelope sin^2 over the duration instead of attack/decay
};

void Noise(Buf& b, float t0, float dur, float amp, const NoiseOpts& o) {
  Rng rng(o.seed);
  Svf f;
  const int i0 = At(t0), n = At(dur), na = std::max(1, At(o.att));
  const bool sweep = o.fc0 != o.fc1;
  const float decay = std::exp(-1.0f / (o.tau * kSR));
  float env = 1.0f;
  f.Set(o.fc0, o.q);
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSR, u = t / dur;
    if (sweep && (i & 15) == 0) f.Set(ExpSweep(o.fc0, o.fc1, u), o.q);
    f.Run(rng());
    float v = o.filt == Filt::Low ? f.lp : o.filt == Filt::Band ? f.bp : f.hp;
    float e;
    if (o.bell) {
      float sn = std::sin(kPiF * u);
      e = sn * sn;
    } else {
      e = i < na ? static_cast<float>(i) / static_cast<float>(na) : (env *= decay);
    }
    b.Add(i0 + i, v * amp * e * Tail(t, dur));
  }
}

// Swing: band-passed noise whose centre rises then falls, loudest past the middle.
void Whoosh(Buf& b, float t0, float dur, float amp, float fLow, float fPeak, uint32_t seed, float q = 1.2f) {
  Rng rng(seed);
  Svf f;
  int i0 = At(t0), n = At(dur);
  for (int i = 0; i < n; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(n);
    float shape = std::sin(kPiF * std::pow(u, 0.7f));
    if ((i & 15) == 0) f.Set(fLow + (fPeak - fLow) * shape, q);
    f.Run(rng());
    b.Add(i0 + i, f.bp * amp * shape * shape * 1.8f);
  }
}

void Kick(Buf& b, float t0, float amp, float f0 = 150, float f1 = 45, float tau = 0.16f) {
  Osc osc;
  Rng rng(77);
  int i0 = At(t0), n = At(tau * 5);
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSR;
    float hz = f1 + (f0 - f1) * std::exp(-t / 0.035f);
    float v = osc.Next(Wave::Sine, hz) * std::exp(-t / tau);
    if (t < 0.004f) v += rng() * 0.5f * (1 - t / 0.004f);
    b.Add(i0 + i, std::tanh(v * 1.5f) * amp);
  }
}

void Snare(Buf& b, float t0, float amp, uint32_t seed = 5, float tau = 0.12f) {
  Noise(b, t0, tau * 4, amp * 0.8f, {Filt::Band, 2200, 1500, 0.6f, 0.001f, tau, seed});
  Tone(b, t0, 0.12f, 220, 160, amp * 0.6f, {Wave::Tri, 0.001f, 0.05f});
}

void Clap(Buf& b, float t0, float amp, uint32_t seed = 9) {
  for (int k = 0; k < 3; ++k)
    Noise(b, t0 + 0.011f * static_cast<float>(k), 0.03f, amp * 0.6f, {Filt::Band, 1500, 1400, 1.2f, 0.0005f, 0.008f, seed + static_cast<uint32_t>(k)});
  Noise(b, t0 + 0.033f, 0.25f, amp * 0.7f, {Filt::Band, 1400, 1100, 1.0f, 0.001f, 0.07f, seed + 7});
}

void Hat(Buf& b, float t0, float amp, bool open = false, uint32_t seed = 3) {
  float tau = open ? 0.12f : 0.025f;
  Noise(b, t0, tau * 4, amp, {Filt::High, 8000, 7000, 0.8f, 0.0005f, tau, seed});
}

void Crash(Buf& b, float t0, float amp, float tau = 0.6f, uint32_t seed = 11) {
  Noise(b, t0, tau * 4, amp, {Filt::High, 5000, 3000, 0.5f, 0.001f, tau, seed});
}

void Tom(Buf& b, float t0, float amp, float hz) { Kick(b, t0, amp, hz * 1.6f, hz, 0.12f); }

// Inharmonic partials with faster decay up high: chimes, coins, stars.
void Bell(Buf& b, float t0, float hz, float amp, float tau = 0.5f, float dur = 0) {
  static constexpr float kRatio[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
  static constexpr float kAmp[] = {1.0f, 0.45f, 0.35f, 0.18f, 0.1f};
  if (dur <= 0) dur = tau * 4;
  for (int k = 0; k < 5; ++k)
    Tone(b, t0, dur, hz * kRatio[k], hz * kRatio[k], amp * kAmp[k], {Wave::Sine, 0.001f, tau / (1.0f + 0.6f * static_cast<float>(k))});
}

// A punch landing: a noise burst for the smack, a sine dropping in pitch for
// the body, a short crack on top. `weight` 1 light .. 3 very heavy.
void Hit(Buf& b, float t0, float weight, uint32_t seed) {
  Noise(b, t0, 0.06f * weight + 0.03f, 0.9f, {Filt::Low, 7000, 900, 0.7f, 0.0005f, 0.018f * weight + 0.01f, seed});
  Noise(b, t0, 0.012f, 0.6f, {Filt::High, 3000, 2500, 0.7f, 0.0002f, 0.004f, seed + 1});
  Tone(b, t0, 0.12f + 0.1f * weight, 200.0f / std::sqrt(weight) + 40, 42, 1.0f, {Wave::Sine, 0.001f, 0.05f + 0.04f * weight, 0.35f});
  Tone(b, t0, 0.05f, 900, 300, 0.25f, {Wave::Tri, 0.0005f, 0.012f, 0.5f});
}

// ---------------------------------------------------------------- post-processing

void SoftClip(float* d, int n, float drive) {
  float norm = std::tanh(drive);
  for (int i = 0; i < n; ++i) d[i] = std::tanh(d[i] * drive) / norm;
}

void Echo(float* d, int n, float delay, float feedback, float mix, bool wrap = false) {
  int dl = At(delay);
  if (dl <= 0 || dl >= n) return;
  std::vector<float> wet(static_cast<size_t>(n), 0.0f);
  int laps = wrap ? 2 : 1;
  for (int lap = 0; lap < laps; ++lap)
    for (int i = 0; i < n; ++i) {
      int j = i - dl;
      float prev = j >= 0 ? wet[static_cast<size_t>(j)] : (wrap ? wet[static_cast<size_t>(j + n)] : 0.0f);
      float src = j >= 0 ? d[j] : (wrap ? d[j + n] : 0.0f);
      wet[static_cast<size_t>(i)] = src + prev * feedback;
    }
  for (int i = 0; i < n; ++i) d[i] += wet[static_cast<size_t>(i)] * mix;
}

void Normalize(float* d, int n, float peak = 0.89f) {
  float m = 0;
  for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(d[i]));
  if (m < 1e-6f) return;
  float g = peak / m;
  for (int i = 0; i < n; ++i) d[i] *= g;
}

void FadeEdges(float* d, int n) {
  int in = std::min(n / 4, At(0.001f)), out = std::min(n / 4, At(0.008f));
  for (int i = 0; i < in; ++i) d[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (int i = 0; i < out; ++i) d[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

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

Buf B(float* o, int n) { return Buf{o, n}; }

// ---------------------------------------------------------------- menu sounds

void RClick(float* o, int n) {
  Buf b = B(o, n);
  Tone(b, 0, 0.05f, 1700, 1400, 0.7f, {Wave::Sine, 0.0005f, 0.008f});
  Tone(b, 0, 0.03f, 3400, 3000, 0.25f, {Wave::Tri, 0.0003f, 0.004f});
  Noise(b, 0, 0.01f, 0.3f, {Filt::High, 4000, 4000, 0.7f, 0.0002f, 0.002f, 41});
}

void RBack(float* o, int n) {
  Buf b = B(o, n);
  Tone(b, 0, 0.07f, 740, 640, 0.6f, {Wave::Tri, 0.002f, 0.03f});
  Tone(b, 0.06f, 0.09f, 520, 430, 0.6f, {Wave::Tri, 0.002f, 0.04f});
}

void RChoose(float* o, int n) {
  Buf b = B(o, n);
  Tone(b, 0, 0.07f, 660, 680, 0.45f, {Wave::Square, 0.002f, 0.03f, 1, 0, 0, 3000});
  Tone(b, 0.06f, 0.12f, 990, 1000, 0.45f, {Wave::Square, 0.002f, 0.05f, 1, 0, 0, 3500});
}

void RFight(float* o, int n) {
  Buf b = B(o, n);
  Kick(b, 0, 1.0f, 120, 32, 0.35f);
  Crash(b, 0, 0.35f, 0.45f, 17);
  for (float m : {40.0f, 47.0f, 52.0f, 59.0f})  // E power chord
    Tone(b, 0.0f, 0.85f, MidiHz(m), MidiHz(m) * 0.985f, 0.22f, {Wave::Saw, 0.004f, 0.35f, 1, 5, 0.08f, 2200});
  Noise(b, 0, 0.08f, 0.5f, {Filt::Low, 8000, 1000, 0.7f, 0.0005f, 0.03f, 19});
  SoftClip(o, n, 1.6f);
}

void RReady(float* o, int n) {
  Buf b = B(o, n);
  Tone(b, 0, 0.62f, 180, 720, 0.4f, {Wave::Saw, 0.02f, 2.0f, 1.4f, 7, 0.15f, 2500});
  Tone(b, 0, 0.62f, 270, 1080, 0.25f, {Wave::Square, 0.02f, 2.0f, 1.4f, 0, 0, 2000});
  Noise(b, 0, 0.6f, 0.25f, {Filt::Band, 400, 5000, 1.5f, 0, 0, 23, true});
  Bell(b, 0.6f, MidiHz(84), 0.35f, 0.15f, 0.2f);
}

void RKo(float* o, int n) {
  Buf b = B(o, n);
  Hit(b, 0, 3.0f, 29);
  Kick(b, 0, 1.0f, 110, 28, 0.5f);
  Tone(b, 0.05f, 1.4f, 420, 55, 0.35f, {Wave::Saw, 0.01f, 0.6f, 0.8f, 5, 0.2f, 1500});
  Crash(b, 0.02f, 0.3f, 0.5f, 31);
  SoftClip(o, n, 1.8f);
  Echo(o, n, 0.18f, 0.35f, 0.3f);
}

void RSpin(float* o, int n) {
  Buf b = B(o, n);
  float t = 0, gap = 0.035f;
  uint32_t seed = 51;
  while (t < 1.4f) {
    Tone(b, t, 0.03f, 2400, 2000, 0.45f, {Wave::Tri, 0.0003f, 0.006f});
    Noise(b, t, 0.015f, 0.3f, {Filt::Band, 3500, 3500, 2, 0.0002f, 0.004f, seed++});
    t += gap;
    gap *= 1.09f;
  }
}

void RUpgrade(float* o, int n) {
  Buf b = B(o, n);
  const float notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    float t = 0.07f * static_cast<float>(i);
    Tone(b, t, 0.35f, MidiHz(notes[i]), MidiHz(notes[i]), 0.35f, {Wave::Square, 0.002f, 0.12f, 1, 0, 0, 4000});
    Tone(b, t, 0.35f, MidiHz(notes[i]) * 2, MidiHz(notes[i]) * 2, 0.15f, {Wave::Sine, 0.002f, 0.1f});
  }
  for (int i = 0; i < 6; ++i) Bell(b, 0.35f + 0.05f * static_cast<float>(i), MidiHz(static_cast<float>(96 + (i % 3) * 4)), 0.08f, 0.1f, 0.3f);
}

void RUnlock(float* o, int n) {
  Buf b = B(o, n);
  Noise(b, 0, 0.02f, 0.7f, {Filt::Band, 3000, 3000, 3, 0.0002f, 0.005f, 61});
  Noise(b, 0.05f, 0.02f, 0.6f, {Filt::Band, 2000, 2000, 3, 0.0002f, 0.006f, 62});
  Bell(b, 0.08f, MidiHz(76), 0.4f, 0.25f, 0.5f);
  Bell(b, 0.08f, MidiHz(83), 0.3f, 0.25f, 0.5f);
}

void ROpenChest(float* o, int n) {
  Buf b = B(o, n);
  Tone(b, 0, 0.3f, 85, 150, 0.35f, {Wave::Saw, 0.02f, 0.5f, 1, 11, 1.5f, 900});
  Kick(b, 0.28f, 0.6f, 120, 60, 0.08f);
  Noise(b, 0.28f, 0.5f, 0.3f, {Filt::Band, 1000, 6000, 1, 0, 0, 63, true});
  const float notes[] = {79, 83, 86, 91, 95};
  for (int i = 0; i < 5; ++i) Bell(b, 0.35f + 0.06f * static_cast<float>(i), MidiHz(notes[i]), 0.25f, 0.2f, 0.5f);
}

void RYouWin(float* o, int n) {
  Buf b = B(o, n);
  const float arp[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i)
    Tone(b, 0.13f * static_cast<float>(i), 0.2f, MidiHz(arp[i]), MidiHz(arp[i]), 0.3f, {Wave::Saw, 0.01f, 0.15f, 1, 0, 0, 3000});
  for (float m : {60.0f, 64.0f, 67.0f, 72.0f, 79.0f})
    Tone(b, 0.4f, 1.5f, MidiHz(m), MidiHz(m), 0.18f, {Wave::Saw, 0.03f, 0.8f, 1, 5.5f, 0.12f, 2800});
  Kick(b, 0.4f, 0.6f);
  Crash(b, 0.4f, 0.25f, 0.5f);
  Echo(o, n, 0.15f, 0.3f, 0.25f);
}

void RYouLose(float* o, int n) {
  Buf b = B(o, n);
  const float notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    float t = 0.3f * static_cast<float>(i), len = i == 3 ? 0.9f : 0.32f;
    Tone(b, t, len, MidiHz(notes[i]), MidiHz(notes[i]) * (i == 3 ? 0.97f : 1.0f), 0.35f,
         {Wave::Saw, 0.02f, i == 3 ? 0.6f : 0.25f, 1, 5, i == 3 ? 0.3f : 0.05f, 1400});
  }
  Tone(b, 0, 1.75f, MidiHz(40), MidiHz(40), 0.25f, {Wave::Tri, 0.1f, 1.0f});
}

void RStar(float* o, int n, float midi) {
  Buf b = B(o, n);
  Whoosh(b, 0, 0.18f, 0.3f, 800, 4000, static_cast<uint32_t>(midi));
  Bell(b, 0.1f, MidiHz(midi), 0.5f, 0.25f, 0.48f);
  Bell(b, 0.1f, MidiHz(midi + 12), 0.15f, 0.15f, 0.4f);
}
void RStar0(float* o, int n) { RStar(o, n, 84); }
void RStar1(float* o, int n) { RStar(o, n, 88); }
void RStar2(float* o, int n) { RStar(o, n, 91); }

void RPopupWin(float* o, int n) {
  Buf b = B(o, n);
  Whoosh(b, 0, 0.3f, 0.4f, 500, 5000, 71);
  for (float m : {84.0f, 88.0f, 91.0f}) Bell(b, 0.22f, MidiHz(m), 0.25f, 0.25f, 0.45f);
}

void RPopupLose(float* o, int n) {
  Buf b = B(o, n);
  Kick(b, 0, 0.7f, 90, 40, 0.15f);
  Tone(b, 0.08f, 0.25f, MidiHz(64), MidiHz(64), 0.3f, {Wave::Tri, 0.01f, 0.15f});
  Tone(b, 0.3f, 0.45f, MidiHz(60), MidiHz(59), 0.3f, {Wave::Tri, 0.01f, 0.3f});
}

void Flip(Buf& b, float t0, uint32_t seed) {
  Noise(b, t0, 0.05f, 0.5f, {Filt::Band, 2500, 5000, 1.5f, 0.002f, 0.015f, seed});
  Noise(b, t0 + 0.05f, 0.06f, 0.4f, {Filt::Band, 5000, 2500, 1.5f, 0.002f, 0.02f, seed + 1});
}

void ROpenCard(float* o, int n) {
  Buf b = B(o, n);
  Flip(b, 0, 81);
  Bell(b, 0.1f, MidiHz(93), 0.3f, 0.12f, 0.28f);
}

void ROpenCardFree(float* o, int n) {
  Buf b = B(o, n);
  Flip(b, 0, 83);
  Bell(b, 0.1f, MidiHz(93), 0.3f, 0.12f, 0.25f);
  Bell(b, 0.22f, MidiHz(100), 0.3f, 0.12f, 0.3f);
}

void RCoin(float* o, int n) {
  Buf b = B(o, n);
  Tone(b, 0, 0.075f, 988, 988, 0.35f, {Wave::Square, 0.001f, 1.0f, 1, 0, 0, 6000});
  Tone(b, 0.07f, 0.27f, 1319, 1319, 0.35f, {Wave::Square, 0.001f, 0.09f, 1, 0, 0, 6000});
  Bell(b, 0.07f, 2637, 0.1f, 0.06f, 0.2f);
}

void RHitFinal(float* o, int n) {
  Buf b = B(o, n);
  Hit(b, 0, 3.0f, 91);
  Kick(b, 0, 1.0f, 100, 25, 0.45f);
  Crash(b, 0.01f, 0.35f, 0.4f, 93);
  Noise(b, 0.05f, 1.1f, 0.3f, {Filt::Low, 600, 80, 0.7f, 0.05f, 0.4f, 95});
  SoftClip(o, n, 2.2f);
  Echo(o, n, 0.12f, 0.3f, 0.25f);
}

// ---------------------------------------------------------------- fighter sounds

void RTeleport(float* o, int n) {
  Buf b = B(o, n);
  Tone(b, 0, 0.16f, 250, 3200, 0.35f, {Wave::Sine, 0.002f, 1.0f, 1.6f, 40, 0.6f});
  Tone(b, 0, 0.16f, 500, 6400, 0.12f, {Wave::Tri, 0.002f, 1.0f, 1.6f});
  Noise(b, 0, 0.2f, 0.4f, {Filt::Band, 600, 7000, 2, 0, 0, 101, true});
  Tone(b, 0.16f, 0.12f, 1600, 400, 0.3f, {Wave::Sine, 0.001f, 0.03f, 0.6f});
}

void RKiChargeStart(float* o, int n) {
  Buf b = B(o, n);
  Noise(b, 0, 0.78f, 0.5f, {Filt::Band, 200, 2400, 1.5f, 0.3f, 2.0f, 111});
  Tone(b, 0, 0.78f, 70, 140, 0.5f, {Wave::Saw, 0.25f, 2.0f, 1, 9, 0.3f, 600});
  Tone(b, 0.1f, 0.68f, 140, 280, 0.2f, {Wave::Sine, 0.3f, 2.0f});
  Noise(b, 0.6f, 0.18f, 0.3f, {Filt::High, 4000, 2000, 0.7f, 0.002f, 0.05f, 113});
}

// Steady energy hum: periods divide the loop length; crackle repeats with it.
void RKiChargeLoop(float* o, int n) {
  RenderLoop(o, n, [n](float* d, int m) {
    LoopNoise noise(n, 121);
    Svf bp, lp;
    bp.Set(1400, 1.2f);
    lp.Set(700, 0.7f);
    Osc o1, o2, o3;
    Rng sparks(123);
    std::vector<int> sparkAt;
    for (int k = 0; k < 14; ++k) sparkAt.push_back(static_cast<int>((sparks() * 0.5f + 0.5f) * static_cast<float>(n)));
    const float L = static_cast<float>(n) / kSR;
    for (int i = 0; i < m; ++i) {
      float t = static_cast<float>(i) / kSR;
      float trem = 0.75f + 0.25f * std::sin(kTwoPi * (6.0f / 1.0f) * t);
      float hum = o1.Next(Wave::Saw, 55) * 0.5f + o2.Next(Wave::Saw, 82.5f) * 0.25f + o3.Next(Wave::Sine, 110) * 0.4f;
      lp.Run(hum);
      bp.Run(noise[i]);
      float swell = 0.8f + 0.2f * std::sin(kTwoPi * t / L);
      float v = lp.lp * trem * 0.9f + bp.bp * 0.5f * swell;
      int ii = i % n;
      for (int s : sparkAt) {
        int dd = ii - s;
        if (dd >= 0 && dd < 300) v += noise[i * 7] * 0.5f * std::exp(-static_cast<float>(dd) / 60.0f);
      }
      d[i] = v;
    }
  });
}

void RJump(float* o, int n) {
  Buf b = B(o, n);
  Whoosh(b, 0, 0.22f, 0.6f, 300, 1800, 131);
  Kick(b, 0, 0.45f, 110, 60, 0.05f);
}

void RAtk(float* o, int n, float len, float lo, float hi, uint32_t seed) {
  Buf b = B(o, n);
  Whoosh(b, 0, len, 0.9f, lo, hi, seed, 1.6f);
  Whoosh(b, 0.01f, len * 0.8f, 0.35f, lo * 2, hi * 1.6f, seed + 5, 3);
}
void RAtk1(float* o, int n) { RAtk(o, n, 0.2f, 500, 2600, 141); }
void RAtk2(float* o, int n) { RAtk(o, n, 0.24f, 380, 2000, 143); }
void RAtk3(float* o, int n) { RAtk(o, n, 0.32f, 250, 1500, 145); }

void RHitN(float* o, int n, float w, uint32_t seed, float drive) {
  Buf b = B(o, n);
  Hit(b, 0, w, seed);
  SoftClip(o, n, drive);
}
void RHit1(float* o, int n) { RHitN(o, n, 1.0f, 151, 1.5f); }
void RHit2(float* o, int n) { RHitN(o, n, 1.3f, 153, 1.7f); }
void RHit3(float* o, int n) { RHitN(o, n, 1.7f, 155, 1.9f); }
void RHit4(float* o, int n) { RHitN(o, n, 2.2f, 157, 2.1f); }
void RHit5(float* o, int n) {
  Buf b = B(o, n);
  Hit(b, 0, 2.8f, 159);
  Crash(b, 0, 0.2f, 0.2f, 160);
  SoftClip(o, n, 2.4f);
}

void KiShot(Buf& b, float t0, uint32_t seed) {
  Tone(b, t0, 0.35f, 1900, 180, 0.45f, {Wave::Square, 0.001f, 0.15f, 0.5f, 0, 0, 5000});
  Tone(b, t0, 0.35f, 950, 90, 0.4f, {Wave::Sine, 0.001f, 0.2f, 0.5f});
  Noise(b, t0, 0.4f, 0.5f, {Filt::Low, 6000, 400, 0.8f, 0.001f, 0.1f, seed});
}

void RNormalSkill(float* o, int n) {
  Buf b = B(o, n);
  KiShot(b, 0, 171);
  Kick(b, 0, 0.5f, 140, 50, 0.08f);
  SoftClip(o, n, 1.4f);
}

void RKiBlast(float* o, int n) {
  Buf b = B(o, n);
  KiShot(b, 0, 173);
  Tone(b, 0, 0.45f, 2600, 300, 0.2f, {Wave::Saw, 0.001f, 0.1f, 0.4f, 0, 0, 4000});
  SoftClip(o, n, 1.3f);
}

void RFinalCharge(float* o, int n) {
  Buf b = B(o, n);
  Tone(b, 0, 1.58f, 60, 240, 0.45f, {Wave::Saw, 0.4f, 4.0f, 1.3f, 8, 0.4f, 900});
  Tone(b, 0, 1.58f, 120, 960, 0.25f, {Wave::Square, 0.6f, 4.0f, 1.6f, 12, 0.2f, 2500});
  Noise(b, 0, 1.58f, 0.45f, {Filt::Band, 150, 4000, 1.8f, 1.2f, 4.0f, 181});
  for (int i = 0; i < 10; ++i)
    Noise(b, 0.5f + 0.1f * static_cast<float>(i), 0.03f, 0.25f, {Filt::High, 5000, 5000, 1, 0.0005f, 0.008f, 183u + static_cast<uint32_t>(i)});
  SoftClip(o, n, 1.3f);
}

void RFinalLaunch(float* o, int n) {
  Buf b = B(o, n);
  Kick(b, 0, 1.0f, 110, 30, 0.4f);
  Noise(b, 0, 1.78f, 0.8f, {Filt::Low, 5000, 500, 0.9f, 0.01f, 0.7f, 191});
  Noise(b, 0, 1.78f, 0.4f, {Filt::Band, 2500, 800, 2, 0.01f, 0.5f, 193});
  Tone(b, 0, 1.78f, 90, 60, 0.5f, {Wave::Saw, 0.01f, 0.8f, 1, 13, 0.5f, 500});
  SoftClip(o, n, 2.0f);
}

void RTransform(float* o, int n) {
  Buf b = B(o, n);
  Tone(b, 0, 1.2f, 80, 320, 0.4f, {Wave::Saw, 0.3f, 3.0f, 1.5f, 9, 0.5f, 1200});
  Noise(b, 0, 1.2f, 0.4f, {Filt::Band, 200, 5000, 2, 0.8f, 3.0f, 201});
  for (int i = 0; i < 6; ++i) Bell(b, 0.6f + 0.1f * static_cast<float>(i), MidiHz(static_cast<float>(84 + 2 * i)), 0.07f, 0.1f, 0.3f);
  Kick(b, 1.15f, 1.0f, 130, 30, 0.35f);
  Crash(b, 1.15f, 0.3f, 0.3f, 203);
  SoftClip(o, n, 1.5f);
}

void RCounter(float* o, int n) {
  Buf b = B(o, n);
  for (float hz : {620.0f, 1450.0f, 2330.0f, 3560.0f})  // metallic clang: inharmonic partials
    Tone(b, 0, 0.45f, hz, hz * 0.99f, 0.25f, {Wave::Sine, 0.0005f, 0.12f});
  Noise(b, 0, 0.03f, 0.6f, {Filt::High, 3000, 3000, 0.7f, 0.0002f, 0.008f, 211});
  Whoosh(b, 0.05f, 0.25f, 0.5f, 600, 3000, 213);
  SoftClip(o, n, 1.2f);
}

void RGroundSmash(float* o, int n) {
  Buf b = B(o, n);
  Kick(b, 0, 1.0f, 90, 22, 0.45f);
  Hit(b, 0, 2.5f, 221);
  Noise(b, 0.02f, 0.95f, 0.5f, {Filt::Low, 900, 90, 0.7f, 0.02f, 0.3f, 223});
  Rng r(225);
  for (int i = 0; i < 8; ++i)  // debris
    Noise(b, 0.1f + 0.08f * static_cast<float>(i) + 0.03f * r(), 0.04f, 0.15f,
          {Filt::Band, 1500 + 800 * r(), 1200, 2, 0.001f, 0.01f, 227u + static_cast<uint32_t>(i)});
  SoftClip(o, n, 2.0f);
}

void RExplosion(float* o, int n) {
  Buf b = B(o, n);
  Kick(b, 0, 1.0f, 80, 25, 0.5f);
  Noise(b, 0, 1.18f, 1.0f, {Filt::Low, 3500, 150, 0.7f, 0.003f, 0.35f, 231});
  Noise(b, 0, 0.2f, 0.4f, {Filt::High, 3000, 1000, 0.7f, 0.001f, 0.05f, 233});
  SoftClip(o, n, 2.5f);
}

// Beam roar: low saw drone, a wavering band of noise, a bright edge; loops.
void RBeamLoop(float* o, int n) {
  RenderLoop(o, n, [n](float* d, int m) {
    LoopNoise noise(n, 241);
    Svf lp, bp, hp;
    lp.Set(900, 0.7f);
    hp.Set(6000, 0.7f);
    Osc a, c;
    const float L = static_cast<float>(n) / kSR;
    for (int i = 0; i < m; ++i) {
      float t = static_cast<float>(i) / kSR;
      if ((i & 15) == 0) bp.Set(1200 + 500 * std::sin(kTwoPi * 3.0f / L * t), 1.5f);
      float drone = a.Next(Wave::Saw, 73.5f) * 0.5f + c.Next(Wave::Saw, 110.5f) * 0.3f;  // whole periods in 2 s
      lp.Run(drone + noise[i] * 0.4f);
      bp.Run(noise[i]);
      hp.Run(noise[i + 1]);
      float wob = 0.85f + 0.15f * std::sin(kTwoPi * 8.0f * t);
      d[i] = std::tanh((lp.lp * 0.9f + bp.bp * 0.7f * wob + hp.hp * 0.12f) * 1.5f);
    }
  });
}

void RBeamClash(float* o, int n) {
  RenderLoop(o, n, [n](float* d, int m) {
    LoopNoise noise(n, 251);
    Svf lp, bp;
    lp.Set(500, 0.7f);
    Osc a;
    Rng r(253);
    std::vector<int> zaps;
    for (int k = 0; k < 24; ++k) zaps.push_back(static_cast<int>((r() * 0.5f + 0.5f) * static_cast<float>(n)));
    for (int i = 0; i < m; ++i) {
      float t = static_cast<float>(i) / kSR;
      if ((i & 15) == 0) bp.Set(2000 + 1200 * std::sin(kTwoPi * 5.0f * t), 3);
      lp.Run(a.Next(Wave::Square, 55) + noise[i] * 0.5f);
      bp.Run(noise[i]);
      float v = lp.lp * 0.6f + bp.bp * 0.8f;
      int ii = i % n;
      for (int z : zaps) {
        int dd = ii - z;
        if (dd >= 0 && dd < 900) v += std::sin(static_cast<float>(dd) * 0.25f * (1 + static_cast<float>(dd) / 900.0f)) * 0.5f * std::exp(-static_cast<float>(dd) / 250.0f);
      }
      d[i] = std::tanh(v * 1.6f);
    }
  });
}

void RBlock(float* o, int n) {
  Buf b = B(o, n);
  Kick(b, 0, 0.7f, 180, 90, 0.05f);
  Noise(b, 0, 0.08f, 0.6f, {Filt::Band, 1200, 800, 1.5f, 0.0005f, 0.02f, 261});
  Tone(b, 0, 0.2f, 1100, 1000, 0.2f, {Wave::Sine, 0.0005f, 0.05f});
  SoftClip(o, n, 1.4f);
}

void RLand(float* o, int n) {
  Buf b = B(o, n);
  Kick(b, 0, 0.8f, 100, 45, 0.06f);
  Noise(b, 0, 0.2f, 0.35f, {Filt::Low, 1500, 300, 0.7f, 0.002f, 0.05f, 271});
}

void RDash(float* o, int n) {
  Buf b = B(o, n);
  Whoosh(b, 0, 0.28f, 0.9f, 200, 1200, 281, 1.0f);
  Tone(b, 0, 0.28f, 120, 70, 0.3f, {Wave::Sine, 0.02f, 0.15f});
}

// ---------------------------------------------------------------- music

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

constexpr Song kSongs[] = {
    // MENU: easy-going major loop
    {108, 48, false, {0, 5, 3, 4, 0, 5, 3, 4}, "x.......x.......", "........x.......", "x.x.x.x.x.x.x.x.",
     "r.....r.r.....f.", 0, 1, false, false},
    // WORLDMAP: bright travelling arpeggios
    {96, 50, false, {0, 4, 5, 3, 0, 4, 3, 4}, "x.........x.....", "....x.......x...", "xxxxxxxxxxxxxxxx",
     "r.......f.......", 2, 0, false, false},
    // PREPARE: tense pulse
    {124, 45, true, {0, 0, 5, 6, 0, 0, 5, 4}, "x...x...x...x...", "............x...", "..x...x...x...x.",
     "r.r.r.r.r.r.R.r.", 1, 0, false, true},
    // BATTLE: driving sixteenths
    {150, 40, true, {0, 5, 2, 6, 0, 5, 2, 6}, "x.....x.x.......", "....x.......x...", "xxxxxxxxxxxxxxxx",
     "rrRrrrRrrrRrrRrf", 4, 2, false, true},
    // TOURNAMENT: heroic brass
    {132, 43, false, {0, 3, 5, 4, 0, 3, 4, 4}, "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.o.",
     "r.r.f.f.r.r.f.R.", 3, 1, false, true},
    // GAME_2: syncopated minor groove
    {140, 42, true, {0, 6, 5, 4, 0, 6, 5, 6}, "x..x..x...x.....", "....x.......x...", "..x...x...x...x.",
     "r..r..r.f..f..R.", 1, 2, true, false},
    // GAME_3: fast breakbeat
    {160, 36, true, {0, 3, 6, 2, 0, 3, 6, 4}, "x.........x.....", "....x..x.x..x...", "x.xxx.xxx.xxx.xx",
     "r.....r...f.....", 0, 2, false, true},
};

int ScaleNote(const Song& s, int degree) {
  static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11}, kMinor[] = {0, 2, 3, 5, 7, 8, 10};
  const int* sc = s.minor ? kMinor : kMajor;
  int oct = degree / 7;
  return s.key + sc[((degree % 7) + 7) % 7] + 12 * oct;
}

void RenderSong(const Song& s, float* o, int n) {
  Buf b{o, n, true};
  const float beat = 60.0f / s.bpm, step = beat / 4, bar = beat * 4;
  for (int barI = 0; barI < kBars; ++barI) {
    const float t0 = bar * static_cast<float>(barI);
    const int deg = s.prog[barI];
    const int root = ScaleNote(s, deg);
    const bool last = barI == kBars - 1;
    // Drums
    for (int i = 0; i < 16; ++i) {
      float t = t0 + step * static_cast<float>(i);
      if (s.kick[i] == 'x') Kick(b, t, 0.9f);
      if (s.kick[i] == 'o') Kick(b, t, 0.5f);
      bool fill = last && i >= 12 && s.crashes;
      if (fill) Tom(b, t, 0.6f, 140.0f - 20.0f * static_cast<float>(i - 12));
      else if (s.snare[i] == 'x') (s.clap ? Clap(b, t, 0.7f) : Snare(b, t, 0.7f, 5u + static_cast<uint32_t>(barI)));
      if (s.hat[i] == 'x') Hat(b, t, (i % 4 == 2) ? 0.3f : 0.2f, false, 3u + static_cast<uint32_t>(i));
      if (s.hat[i] == 'o') Hat(b, t, 0.25f, true, 3u + static_cast<uint32_t>(i));
    }
    if (s.crashes && (barI == 0 || barI == 4)) Crash(b, t0, 0.22f, 0.7f, 11u + static_cast<uint32_t>(barI));
    // Bass: each note lasts until the next one
    for (int i = 0; i < 16; ++i) {
      char c = s.bass[i];
      if (c == '.') continue;
      int j = i + 1;
      while (j < 16 && s.bass[j] == '.') ++j;
      int note = c == 'f' ? ScaleNote(s, deg + 4) : root;
      if (note > s.key + 7) note -= 12;
      if (c == 'R') note += 12;
      float len = step * static_cast<float>(j - i) * 0.9f;
      float hz = MidiHz(static_cast<float>(note));
      Tone(b, t0 + step * static_cast<float>(i), len, hz, hz, 0.45f, {Wave::Saw, 0.004f, 0.6f, 1, 0, 0, 650});
      Tone(b, t0 + step * static_cast<float>(i), len, hz * 0.5f, hz * 0.5f, 0.35f, {Wave::Sine, 0.004f, 0.8f});
    }
    // Chords, voiced an octave or two above the bass
    int triad[3] = {ScaleNote(s, deg) + 12, ScaleNote(s, deg + 2) + 12, ScaleNote(s, deg + 4) + 12};
    for (int& m : triad)
      if (m < s.key + 12) m += 12;
    switch (s.chords) {
      case 0:  // pad
        for (int m : triad)
          for (float det : {-0.07f, 0.07f})
            Tone(b, t0, bar + 0.3f, MidiHz(static_cast<float>(m) + det), MidiHz(static_cast<float>(m) + det), 0.07f,
                 {Wave::Saw, 0.25f, 4.0f, 1, 0, 0, 1600, 0.3f});  // overlaps the next chord: no gap
        break;
      case 1:  // stabs on the off-beats
        for (int k = 0; k < 4; ++k)
          for (int m : triad)
            Tone(b, t0 + beat * static_cast<float>(k) + step * 2, step * 1.5f, MidiHz(static_cast<float>(m)),
                 MidiHz(static_cast<float>(m)), 0.09f, {Wave::Square, 0.003f, 0.08f, 1, 0, 0, 2200});
        break;
      case 2:  // plucked arpeggio
        for (int i = 0; i < 16; ++i) {
          static constexpr int kOrder[] = {0, 1, 2, 1};
          int m = triad[kOrder[i % 4]] + ((i / 4) % 2 == 1 ? 12 : 0);
          Tone(b, t0 + step * static_cast<float>(i), step * 2.5f, MidiHz(static_cast<float>(m)), MidiHz(static_cast<float>(m)), 0.14f,
               {Wave::Tri, 0.002f, 0.15f});
        }
        for (int m : triad)
          Tone(b, t0, bar + 0.3f, MidiHz(static_cast<float>(m - 12)), MidiHz(static_cast<float>(m - 12)), 0.05f, {Wave::Saw, 0.4f, 4.0f, 1, 0, 0, 900, 0.3f});
        break;
      case 3:  // brass hits on 1 and the and of 2, then a swell
        for (float at : {0.0f, beat * 1.5f, beat * 3.0f})
          for (int m : triad)
            Tone(b, t0 + at, at < beat * 2.9f ? beat * 1.2f : beat, MidiHz(static_cast<float>(m)), MidiHz(static_cast<float>(m)), 0.09f,
                 {Wave::Saw, 0.03f, 0.6f, 1, 5, 0.06f, 2400});
        break;
      case 4: {  // power chords: root and fifth, distorted
        int r5[2] = {root + 12, ScaleNote(s, deg + 4) + 12};
        if (r5[1] < r5[0]) r5[1] += 12;
        for (int k = 0; k < 2; ++k)
          for (int m : r5)
            Tone(b, t0 + beat * 2.0f * static_cast<float>(k), beat * 1.8f, MidiHz(static_cast<float>(m)), MidiHz(static_cast<float>(m)), 0.11f,
                 {Wave::Saw, 0.005f, 0.9f, 1, 0, 0, 1800});
        break;
      }
      default: break;
    }
    // Lead arpeggio in the second half
    if (s.lead && barI >= kBars / 2) {
      int per = s.lead == 1 ? 8 : 16;
      float len = bar / static_cast<float>(per);
      static constexpr int kPat[] = {0, 1, 2, 3, 2, 1, 2, 0};
      for (int i = 0; i < per; ++i) {
        int idx = kPat[i % 8];
        int m = idx == 3 ? triad[0] + 12 : triad[idx];
        m += 12;
        Tone(b, t0 + len * static_cast<float>(i), len * 0.8f, MidiHz(static_cast<float>(m)), MidiHz(static_cast<float>(m)), 0.07f,
             {Wave::Pulse, 0.003f, 0.12f, 1, 6, 0.08f, 3500});
      }
    }
  }
  // Gentle glue: a little saturation keeps the drum peaks from dominating.
  SoftClip(o, n, 1.3f);
}

template <int I> void RSong(float* o, int n) { RenderSong(kSongs[I], o, n); }

// ---------------------------------------------------------------- the table

constexpr Recipe kRecipes[] = {
    {"menu/BACK", 0.16f, false, false, RBack},
    {"menu/FIGHT", 0.9f, false, false, RFight},
    {"menu/READY", 0.85f, false, false, RReady},
    {"menu/KO", 1.6f, false, false, RKo},
    {"menu/CLICK", 0.06f, false, false, RClick},
    {"menu/CHOOSE", 0.2f, false, false, RChoose},
    {"menu/SPIN", 1.5f, false, false, RSpin},
    {"menu/UPGRADE", 0.8f, false, false, RUpgrade},
    {"menu/UNLOCK", 0.6f, false, false, RUnlock},
    {"menu/OPEN_CHEST", 1.0f, false, false, ROpenChest},
    {"menu/YOU_WIN", 2.0f, false, false, RYouWin},
    {"menu/YOU_LOSE", 1.8f, false, false, RYouLose},
    {"menu/STAR_0", 0.6f, false, false, RStar0},
    {"menu/STAR_1", 0.6f, false, false, RStar1},
    {"menu/STAR_2", 0.6f, false, false, RStar2},
    {"menu/POPUP_WIN", 0.7f, false, false, RPopupWin},
    {"menu/POPUP_LOSE", 0.8f, false, false, RPopupLose},
    {"menu/OPEN_CARD", 0.4f, false, false, ROpenCard},
    {"menu/COIN", 0.35f, false, false, RCoin},
    {"menu/OPEN_CARD_FREE", 0.55f, false, false, ROpenCardFree},
    {"menu/HIT_FINAL", 1.2f, false, false, RHitFinal},

    {"fighter/TELEPORT", 0.3f, false, false, RTeleport},
    {"fighter/KI_CHARGE_START", 0.8f, false, false, RKiChargeStart},
    {"fighter/KI_CHARGE_LOOP", 2.0f, false, true, RKiChargeLoop},
    {"fighter/JUMP", 0.3f, false, false, RJump},
    {"fighter/ATK_1", 0.22f, false, false, RAtk1},
    {"fighter/ATK_2", 0.26f, false, false, RAtk2},
    {"fighter/ATK_3", 0.34f, false, false, RAtk3},
    {"fighter/HIT_1", 0.3f, false, false, RHit1},
    {"fighter/HIT_2", 0.32f, false, false, RHit2},
    {"fighter/HIT_3", 0.38f, false, false, RHit3},
    {"fighter/HIT_4", 0.45f, false, false, RHit4},
    {"fighter/HIT_5", 0.6f, false, false, RHit5},
    {"fighter/NORMAL_SKILL", 0.6f, false, false, RNormalSkill},
    {"fighter/FINAL_SKILL_CHARGE", 1.6f, false, false, RFinalCharge},
    {"fighter/FINAL_SKILL_LAUNCH", 1.8f, false, false, RFinalLaunch},
    {"fighter/TRANSFORM", 1.8f, false, false, RTransform},
    {"fighter/COUNTER", 0.5f, false, false, RCounter},
    {"fighter/GROUND_SMASH", 1.0f, false, false, RGroundSmash},
    // Effect sounds beyond the fighter's own set: skills, blocks, landings.
    {"fighter/KI_BLAST", 0.5f, false, false, RKiBlast},
    {"fighter/EXPLOSION", 1.2f, false, false, RExplosion},
    {"fighter/BEAM_LOOP", 2.0f, false, true, RBeamLoop},
    {"fighter/BEAM_CLASH", 2.0f, false, true, RBeamClash},
    {"fighter/BLOCK", 0.3f, false, false, RBlock},
    {"fighter/LAND", 0.25f, false, false, RLand},
    {"fighter/DASH", 0.3f, false, false, RDash},

    {"music/MENU", SongSeconds(kSongs[0].bpm), true, true, RSong<0>},
    {"music/WORLDMAP", SongSeconds(kSongs[1].bpm), true, true, RSong<1>},
    {"music/PREPARE", SongSeconds(kSongs[2].bpm), true, true, RSong<2>},
    {"music/BATTLE", SongSeconds(kSongs[3].bpm), true, true, RSong<3>},
    {"music/TOURNAMENT", SongSeconds(kSongs[4].bpm), true, true, RSong<4>},
    {"music/GAME_2", SongSeconds(kSongs[5].bpm), true, true, RSong<5>},
    {"music/GAME_3", SongSeconds(kSongs[6].bpm), true, true, RSong<6>},
};

constexpr std::string_view kMenuNames[] = {
    "menu/BACK", "menu/FIGHT", "menu/READY", "menu/KO", "menu/CLICK", "menu/CHOOSE", "menu/SPIN", "menu/UPGRADE",
    "menu/UNLOCK", "menu/OPEN_CHEST", "menu/YOU_WIN", "menu/YOU_LOSE", "menu/STAR_0", "menu/STAR_1", "menu/STAR_2",
    "menu/POPUP_WIN", "menu/POPUP_LOSE", "menu/OPEN_CARD", "menu/COIN", "menu/OPEN_CARD_FREE", "menu/HIT_FINAL"};
constexpr std::string_view kFighterNames[] = {
    "", "fighter/TELEPORT", "fighter/KI_CHARGE_START", "fighter/KI_CHARGE_LOOP", "fighter/JUMP", "fighter/ATK_1",
    "fighter/ATK_2", "fighter/ATK_3", "fighter/HIT_1", "fighter/HIT_2", "fighter/HIT_3", "fighter/HIT_4",
    "fighter/HIT_5", "fighter/NORMAL_SKILL", "fighter/FINAL_SKILL_CHARGE", "fighter/FINAL_SKILL_LAUNCH",
    "fighter/TRANSFORM", "fighter/COUNTER", "fighter/GROUND_SMASH"};
constexpr std::string_view kMusicNames[] = {"music/MENU", "music/WORLDMAP", "music/PREPARE", "music/BATTLE",
                                            "music/TOURNAMENT", "music/GAME_2", "music/GAME_3"};

template <size_t N> std::string_view Pick(const std::string_view (&a)[N], int i) {
  return i >= 0 && static_cast<size_t>(i) < N ? a[i] : std::string_view{};
}
}  // namespace

std::span<const Recipe> Recipes() { return kRecipes; }

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

void Render(const Recipe& r, Clip& clip) {
  const int n = std::max(1, static_cast<int>(std::lround(r.seconds * kSR)));
  clip.name = r.name;
  clip.sampleRate = kSampleRate;
  clip.music = r.music;
  clip.samples.assign(static_cast<size_t>(n), 0.0f);
  r.render(clip.samples.data(), n);
  for (float& v : clip.samples)
    if (!std::isfinite(v)) v = 0;
  // Music leaves headroom for the effects mixed over it.
  Normalize(clip.samples.data(), n, r.music ? 0.55f : 0.89f);
  if (!r.loops) FadeEdges(clip.samples.data(), n);
  clip.length = static_cast<float>(n) / kSR;
}

std::string_view MenuSoundClip(int i) { return Pick(kMenuNames, i); }
std::string_view FighterSoundClip(int i) { return Pick(kFighterNames, i); }
std::string_view MusicClip(int i) { return Pick(kMusicNames, i); }
int MenuSoundCount() { return static_cast<int>(std::size(kMenuNames)); }
int FighterSoundCount() { return static_cast<int>(std::size(kFighterNames)); }
int MusicCount() { return static_cast<int>(std::size(kMusicNames)); }

bool WriteWav(const Clip& clip, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16), u16(1), u16(1), u32(static_cast<uint32_t>(clip.sampleRate)), u32(static_cast<uint32_t>(clip.sampleRate) * 2), u16(2), u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  for (float v : clip.samples) {
    auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    std::fwrite(&s, 2, 1, f);
  }
  return std::fclose(f) == 0;
}

}  // namespace ink::audio::synth

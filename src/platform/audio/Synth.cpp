/*
 * Renders clips sample by sample from registered recipes. The voice functions each build their own
 * oscillator, filter or noise state, then add their output into the caller's buffer, so layers
 * simply sum and no voice depends on an earlier one. RenderSong lays such voices on a step grid
 * inside a wrapping buffer. Render drives one recipe: zeroed buffer, recipe function, removal of
 * non-finite values, peak scaling, then edge fades for clips that do not loop. The only state kept
 * between calls is the recipe list.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ink::audio::synth {
namespace {
// Written only by static initialisers, before anything reads it.
std::vector<Recipe>& Registered() {
  // A function-local static is built on first use, so registering initialisers in other source
  // files can run in whatever order the program starts them.
  static std::vector<Recipe> recipes;
  return recipes;
}

// Band-limiting correction at a waveform step (polyBLEP).
float Blep(float t, float dt) {
  // t is the phase in 0..1 and dt the phase step per sample. Just after the wrap the correction
  // runs from -1 up to 0; just before it, from 0 up to 1. A saw at p = 0 becomes -1 - (-1) = 0,
  // the middle of its jump.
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
}  // namespace

// ---------------------------------------------------------------- building blocks

float MidiHz(float m) { return 440.0f * std::pow(2.0f, (m - 69.0f) / 12.0f); }
// Rounds to the nearest sample: 0.001 s is 44.1, so 44.
int At(float t) { return static_cast<int>(std::lround(t * kSR)); }

float Osc::Next(Wave w, float hz) {
  // The cap keeps pitch below half the sample rate, at 19845 Hz, and keeps dt under 1 so that one
  // subtraction is enough to wrap the phase.
  float dt = std::min(hz / kSR, 0.45f);
  float p = phase, v;
  switch (w) {
    case Wave::Sine: v = std::sin(kTwoPi * p); break;
    // Runs from -1 at p = 0 to 1 at p = 0.5 and back. It has corners but no jump, so it takes no
    // step correction.
    case Wave::Tri: v = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
    case Wave::Saw: v = 2.0f * p - 1.0f - Blep(p, dt); break;
    case Wave::Square: {
      // The wave rises at p = 0 and falls at p = 0.5. The rise adds the correction; the fall
      // subtracts it, with the phase shifted by half a cycle to put that edge at 0.
      v = (p < 0.5f ? 1.0f : -1.0f) + Blep(p, dt) - Blep(std::fmod(p + 0.5f, 1.0f), dt);
      break;
    }
    case Wave::Pulse: {
      // High for a quarter of the cycle, so the falling edge at 0.25 needs a shift of 0.75 to
      // reach the wrap point.
      v = (p < 0.25f ? 1.0f : -1.0f) + Blep(p, dt) - Blep(std::fmod(p + 0.75f, 1.0f), dt);
      break;
    }
    default: v = 0;
  }
  phase += dt;
  if (phase >= 1.0f) phase -= 1.0f;
  return v;
}

// Only coefficients change here; the integrator state in ic1 and ic2 stays, so a voice can move
// the cutoff mid-sound. The clamp keeps tan() away from its pole at half the sample rate, and the
// floor on q limits the damping k to 10.
void Svf::Set(float fc, float q) {
  float g = std::tan(kPiF * std::clamp(fc, 10.0f, kSR * 0.45f) / kSR);
  k = 1.0f / std::max(q, 0.1f);
  a1 = 1.0f / (1.0f + g * (g + k));
  a2 = g * a1;
  a3 = g * a2;
}

// With dur 0.1 and rel 0.006 the gain is 1 up to 0.094 s, 0.5 at 0.097 s and 0 at 0.1 s.
float Tail(float t, float dur, float rel) { return t > dur - rel ? std::max(0.0f, (dur - t) / rel) : 1.0f; }
// Equal steps of u multiply the frequency by equal ratios, as pitch is heard: 200 to 50 Hz passes
// 100 Hz at u = 0.5. Both ends must be above zero.
float ExpSweep(float f0, float f1, float u) { return f0 * std::pow(f1 / f0, std::clamp(u, 0.0f, 1.0f)); }

void Tone(Buf& b, float t0, float dur, float f0, float f1, float amp, const ToneOpts& o) {
  Osc osc;
  Svf f;
  if (o.lp > 0) f.Set(o.lp, 0.7f);
  const int i0 = At(t0), n = At(dur), na = std::max(1, At(o.att));
  const bool sweep = f0 != f1, vib = o.vibDepth > 0;
  // Per-sample factor that brings the envelope to 1/e after tau seconds, so tau must be above
  // zero.
  const float decay = std::exp(-1.0f / (o.tau * kSR));
  float env = 1.0f, hz = f0;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSR;
    // The pitch is refreshed every 8 samples to save pow() calls. A curve of 0.35 has covered
    // about 45% of the sweep, in pitch, after a tenth of the duration.
    if (sweep && (i & 7) == 0) hz = ExpSweep(f0, f1, std::pow(t / dur, o.curve));
    float h = hz;
    if (vib) h *= 1.0f + (std::pow(2.0f, o.vibDepth / 12.0f) - 1.0f) * std::sin(kTwoPi * o.vibHz * t);
    float v = osc.Next(o.wave, h);
    if (o.lp > 0) {
      f.Run(v);
      v = f.lp;
    }
    // The decay multiplies env only once the attack ramp is over, so it starts from full level. na
    // is at least 1, which avoids dividing by zero for very short attacks.
    float e = i < na ? static_cast<float>(i) / static_cast<float>(na) : (env *= decay);
    b.Add(i0 + i, v * amp * e * Tail(t, dur, o.release));
  }
}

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
    // Refreshing every 16 samples, about 0.36 ms, avoids a tan() and a pow() per sample.
    if (sweep && (i & 15) == 0) f.Set(ExpSweep(o.fc0, o.fc1, u), o.q);
    f.Run(rng());
    float v = o.filt == Filt::Low ? f.lp : o.filt == Filt::Band ? f.bp : f.hp;
    float e;
    // The bell shape is zero at both ends and peaks halfway; att and tau have no effect on it.
    if (o.bell) {
      float sn = std::sin(kPiF * u);
      e = sn * sn;
    } else {
      e = i < na ? static_cast<float>(i) / static_cast<float>(na) : (env *= decay);
    }
    b.Add(i0 + i, v * amp * e * Tail(t, dur));
  }
}

void Whoosh(Buf& b, float t0, float dur, float amp, float fLow, float fPeak, uint32_t seed, float q) {
  Rng rng(seed);
  Svf f;
  int i0 = At(t0), n = At(dur);
  for (int i = 0; i < n; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(n);
    // The exponent moves the peak to u = 0.37, giving a quick rise and a longer fall. The same
    // shape drives the filter centre and, squared, the level.
    float shape = std::sin(kPiF * std::pow(u, 0.7f));
    if ((i & 15) == 0) f.Set(fLow + (fPeak - fLow) * shape, q);
    f.Run(rng());
    b.Add(i0 + i, f.bp * amp * shape * shape * 1.8f);
  }
}

void Kick(Buf& b, float t0, float amp, float f0, float f1, float tau) {
  Osc osc;
  Rng rng(77);
  // After five time constants the envelope is below 1%, so the voice can stop without a tail fade.
  int i0 = At(t0), n = At(tau * 5);
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSR;
    // The pitch drop has its own 35 ms constant, separate from tau: with the defaults, 150 Hz has
    // fallen to about 84 Hz after 35 ms.
    float hz = f1 + (f0 - f1) * std::exp(-t / 0.035f);
    float v = osc.Next(Wave::Sine, hz) * std::exp(-t / tau);
    if (t < 0.004f) v += rng() * 0.5f * (1 - t / 0.004f);
    // Saturation comes before amp, so soft and loud hits keep the same tone.
    b.Add(i0 + i, std::tanh(v * 1.5f) * amp);
  }
}

void Snare(Buf& b, float t0, float amp, uint32_t seed, float tau) {
  Noise(b, t0, tau * 4, amp * 0.8f, {Filt::Band, 2200, 1500, 0.6f, 0.001f, tau, seed});
  Tone(b, t0, 0.12f, 220, 160, amp * 0.6f, {Wave::Tri, 0.001f, 0.05f});
}

void Clap(Buf& b, float t0, float amp, uint32_t seed) {
  // Three short bursts at 0, 11 and 22 ms, then a longer one at 33 ms. Each has its own seed so
  // they are not copies of one another.
  for (int k = 0; k < 3; ++k)
    Noise(b, t0 + 0.011f * static_cast<float>(k), 0.03f, amp * 0.6f, {Filt::Band, 1500, 1400, 1.2f, 0.0005f, 0.008f, seed + static_cast<uint32_t>(k)});
  Noise(b, t0 + 0.033f, 0.25f, amp * 0.7f, {Filt::Band, 1400, 1100, 1.0f, 0.001f, 0.07f, seed + 7});
}

void Hat(Buf& b, float t0, float amp, bool open, uint32_t seed) {
  float tau = open ? 0.12f : 0.025f;
  Noise(b, t0, tau * 4, amp, {Filt::High, 8000, 7000, 0.8f, 0.0005f, tau, seed});
}

void Crash(Buf& b, float t0, float amp, float tau, uint32_t seed) {
  Noise(b, t0, tau * 4, amp, {Filt::High, 5000, 3000, 0.5f, 0.001f, tau, seed});
}

void Tom(Buf& b, float t0, float amp, float hz) { Kick(b, t0, amp, hz * 1.6f, hz, 0.12f); }

void Bell(Buf& b, float t0, float hz, float amp, float tau, float dur) {
  static constexpr float kRatio[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
  static constexpr float kAmp[] = {1.0f, 0.45f, 0.35f, 0.18f, 0.1f};
  if (dur <= 0) dur = tau * 4;
  for (int k = 0; k < 5; ++k)
    Tone(b, t0, dur, hz * kRatio[k], hz * kRatio[k], amp * kAmp[k], {Wave::Sine, 0.001f, tau / (1.0f + 0.6f * static_cast<float>(k))});
}

void Hit(Buf& b, float t0, float weight, uint32_t seed) {
  Noise(b, t0, 0.06f * weight + 0.03f, 0.9f, {Filt::Low, 7000, 900, 0.7f, 0.0005f, 0.018f * weight + 0.01f, seed});
  Noise(b, t0, 0.012f, 0.6f, {Filt::High, 3000, 2500, 0.7f, 0.0002f, 0.004f, seed + 1});
  // Heavier hits start lower and ring longer: weight 1 starts at 240 Hz, weight 3 near 155 Hz. The
  // square root and division need weight above zero.
  Tone(b, t0, 0.12f + 0.1f * weight, 200.0f / std::sqrt(weight) + 40, 42, 1.0f, {Wave::Sine, 0.001f, 0.05f + 0.04f * weight, 0.35f});
  Tone(b, t0, 0.05f, 900, 300, 0.25f, {Wave::Tri, 0.0005f, 0.012f, 0.5f});
}

// ---------------------------------------------------------------- post-processing

void SoftClip(float* d, int n, float drive) {
  // Dividing by tanh(drive) maps a sample of 1 back to 1, while quiet samples gain level. drive
  // must not be zero.
  float norm = std::tanh(drive);
  for (int i = 0; i < n; ++i) d[i] = std::tanh(d[i] * drive) / norm;
}

void Echo(float* d, int n, float delay, float feedback, float mix, bool wrap) {
  int dl = At(delay);
  // A delay that rounds to no samples, or is as long as the buffer, leaves the sound unchanged.
  if (dl <= 0 || dl >= n) return;
  std::vector<float> wet(static_cast<size_t>(n), 0.0f);
  // On the first lap the wrapped reads find wet still zero. The second lap reads the echoes left
  // at the end, so they carry over into the start of the loop.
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

void Normalize(float* d, int n, float peak) {
  float m = 0;
  for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(d[i]));
  // A silent buffer stays silent instead of being divided by almost zero.
  if (m < 1e-6f) return;
  float g = peak / m;
  for (int i = 0; i < n; ++i) d[i] *= g;
}

void FadeEdges(float* d, int n) {
  // The quarter-length caps keep the two fades from overlapping in short clips. Below 4 samples
  // both are zero and neither loop divides.
  int in = std::min(n / 4, At(0.001f)), out = std::min(n / 4, At(0.008f));
  for (int i = 0; i < in; ++i) d[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (int i = 0; i < out; ++i) d[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// ---------------------------------------------------------------- music

namespace {
// Degrees count from 0 at the tonic. Degree 8 in major is index 1 an octave up: key + 2 + 12 = key
// + 14.
int ScaleNote(const Song& s, int degree) {
  static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11}, kMinor[] = {0, 2, 3, 5, 7, 8, 10};
  const int* sc = s.minor ? kMinor : kMajor;
  int oct = degree / 7;
  return s.key + sc[((degree % 7) + 7) % 7] + 12 * oct;
}
}  // namespace

// Adds into o, so the caller must pass it zeroed. Notes ringing past the last bar wrap into the
// first, which only lines up when n matches the song's length.
void RenderSong(const Song& s, float* o, int n) {
  Buf b{o, n, true};
  // At 120 bpm a beat is 0.5 s, a step 0.125 s and a bar 2 s.
  const float beat = 60.0f / s.bpm, step = beat / 4, bar = beat * 4;
  for (int barI = 0; barI < kBars; ++barI) {
    const float t0 = bar * static_cast<float>(barI);
    const int deg = s.prog[barI];
    const int root = ScaleNote(s, deg);
    const bool last = barI == kBars - 1;
    // Drums
    for (int i = 0; i < 16; ++i) {
      float t = t0 + step * static_cast<float>(i);
      // The pattern strings are indexed without a length check, so each must hold at least 16
      // characters.
      if (s.kick[i] == 'x') Kick(b, t, 0.9f);
      if (s.kick[i] == 'o') Kick(b, t, 0.5f);
      // With crashes on, the last four steps of the loop replace the snare with toms falling
      // through 140, 120, 100 and 80 Hz.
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
      // In "r...f..." the first note covers four steps. The search stops at the bar line, so a
      // bass note is never held into the next bar.
      int j = i + 1;
      while (j < 16 && s.bass[j] == '.') ++j;
      int note = c == 'f' ? ScaleNote(s, deg + 4) : root;
      // Folds notes more than a fifth above the tonic down an octave: degree 5 in minor is key +
      // 8, played at key - 4. The 'R' octave is added afterwards so that folding cannot undo it.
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
      // Two saws per note, 7 cents either side of pitch, beat slowly against each other. The 0.3 s
      // release begins exactly at the bar line, under the next chord's attack.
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
          // Each beat plays the triad up and back, with every second beat an octave higher.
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
      // Any nonzero lead other than 1 gives sixteenths, which run through the eight-note pattern
      // twice per bar.
      int per = s.lead == 1 ? 8 : 16;
      float len = bar / static_cast<float>(per);
      static constexpr int kPat[] = {0, 1, 2, 3, 2, 1, 2, 0};
      for (int i = 0; i < per; ++i) {
        int idx = kPat[i % 8];
        // Pattern value 3 is the chord's first note an octave up, since the triad has only indices
        // 0 to 2.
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

// ---------------------------------------------------------------- recipes

std::span<const Recipe> Recipes() { return Registered(); }

bool RegisterRecipes(std::span<const Recipe> recipes) {
  // Copies the entries but not the text behind name, which must outlive the list. Growth may move
  // the entries, invalidating earlier spans and FindRecipe pointers.
  Registered().insert(Registered().end(), recipes.begin(), recipes.end());
  return true;
}

// Linear search; if a name was registered twice, the earlier entry wins.
const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : Registered())
    if (name == r.name) return &r;
  return nullptr;
}

void Render(const Recipe& r, Clip& clip) {
  // At least one sample, so wrapping code never takes a remainder by zero.
  const int n = std::max(1, static_cast<int>(std::lround(r.seconds * kSR)));
  clip.name = r.name;
  clip.sampleRate = kSampleRate;
  clip.music = r.music;
  clip.samples.assign(static_cast<size_t>(n), 0.0f);
  // Non-finite results are zeroed before scaling, because an infinite peak would give a gain of
  // zero and silence the clip.
  r.render(clip.samples.data(), n);
  for (float& v : clip.samples)
    if (!std::isfinite(v)) v = 0;
  // Music leaves headroom for the effects mixed over it.
  Normalize(clip.samples.data(), n, r.music ? 0.55f : 0.89f);
  // Loops skip the fades, which would be heard as a dip at every repeat.
  if (!r.loops) FadeEdges(clip.samples.data(), n);
  clip.length = static_cast<float>(n) / kSR;
}

bool WriteWav(const Clip& clip, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Writes in the machine's own byte order, which matches the format on little-endian hosts.
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The 36 covers the header after this field: 4 for WAVE, 24 for the format chunk and 8 for the
  // data chunk's own header.
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  // Chunk size 16, PCM, one channel, sample rate, bytes per second, 2 bytes per frame, 16 bits.
  u32(16), u16(1), u16(1), u32(static_cast<uint32_t>(clip.sampleRate)), u32(static_cast<uint32_t>(clip.sampleRate) * 2), u16(2), u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  for (float v : clip.samples) {
    // Clamping first keeps samples beyond full scale from overflowing 16 bits.
    auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    std::fwrite(&s, 2, 1, f);
  }
  return std::fclose(f) == 0;
}

}  // namespace ink::audio::synth

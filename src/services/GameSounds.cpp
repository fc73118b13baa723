/*
 * Synthesises the game's sounds and music in code. A render function fills n samples at o, and
 * kRecipes ties it to a clip name, a length in seconds and flags for music and looping. One-shots
 * layer tones and noises at chosen start times, then may run SoftClip or Echo over the whole
 * buffer, so those calls come last. Loops go through RenderLoop and songs through RenderSong. The
 * seeds are constants, which keeps the random parts repeatable. At the end, small tables turn enum
 * numbers into clip names.
 */
#include "services/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/audio/Synth.h"

namespace ink::sounds {
namespace {
using namespace audio::synth;

// ---------------------------------------------------------------- menu sounds

void RClick(float* o, int n) {
  // Three layers start together, and the longest lasts 0.05 s, inside the 0.06 s that kRecipes
  // gives this clip. A layer made longer or later needs that length checked too.
  Buf b{o, n};
  Tone(b, 0, 0.05f, 1700, 1400, 0.7f, {Wave::Sine, 0.0005f, 0.008f});
  Tone(b, 0, 0.03f, 3400, 3000, 0.25f, {Wave::Tri, 0.0003f, 0.004f});
  Noise(b, 0, 0.01f, 0.3f, {Filt::High, 4000, 4000, 0.7f, 0.0002f, 0.002f, 41});
}

// Two falling notes. The second starts at 0.06 s while the first runs to 0.07 s, so there is no
// gap between them.
void RBack(float* o, int n) {
  Buf b{o, n};
  Tone(b, 0, 0.07f, 740, 640, 0.6f, {Wave::Tri, 0.002f, 0.03f});
  Tone(b, 0.06f, 0.09f, 520, 430, 0.6f, {Wave::Tri, 0.002f, 0.04f});
}

// Steps up from 660 to 990 Hz, a ratio of 3 to 2, which is a musical fifth.
void RChoose(float* o, int n) {
  Buf b{o, n};
  Tone(b, 0, 0.07f, 660, 680, 0.45f, {Wave::Square, 0.002f, 0.03f, 1, 0, 0, 3000});
  Tone(b, 0.06f, 0.12f, 990, 1000, 0.45f, {Wave::Square, 0.002f, 0.05f, 1, 0, 0, 3500});
}

void RFight(float* o, int n) {
  Buf b{o, n};
  Kick(b, 0, 1.0f, 120, 32, 0.35f);
  Crash(b, 0, 0.35f, 0.45f, 17);
  for (float m : {40.0f, 47.0f, 52.0f, 59.0f})  // E power chord
    Tone(b, 0.0f, 0.85f, MidiHz(m), MidiHz(m) * 0.985f, 0.22f, {Wave::Saw, 0.004f, 0.35f, 1, 5, 0.08f, 2200});
  Noise(b, 0, 0.08f, 0.5f, {Filt::Low, 8000, 1000, 0.7f, 0.0005f, 0.03f, 19});
  // Has to act on the finished mix: the layers above overlap from time 0, and it is their sum that
  // needs limiting.
  SoftClip(o, n, 1.6f);
}

// Both tones rise two octaves, 180 to 720 Hz and 270 to 1080 Hz, so they stay a fifth apart all
// the way. The bell at 0.6 s lands as the glide ends at 0.62 s.
void RReady(float* o, int n) {
  Buf b{o, n};
  Tone(b, 0, 0.62f, 180, 720, 0.4f, {Wave::Saw, 0.02f, 2.0f, 1.4f, 7, 0.15f, 2500});
  Tone(b, 0, 0.62f, 270, 1080, 0.25f, {Wave::Square, 0.02f, 2.0f, 1.4f, 0, 0, 2000});
  Noise(b, 0, 0.6f, 0.25f, {Filt::Band, 400, 5000, 1.5f, 0, 0, 23, true});
  Bell(b, 0.6f, MidiHz(84), 0.35f, 0.15f, 0.2f);
}

void RKo(float* o, int n) {
  Buf b{o, n};
  Hit(b, 0, 3.0f, 29);
  Kick(b, 0, 1.0f, 110, 28, 0.5f);
  Tone(b, 0.05f, 1.4f, 420, 55, 0.35f, {Wave::Saw, 0.01f, 0.6f, 0.8f, 5, 0.2f, 1500});
  Crash(b, 0.02f, 0.3f, 0.5f, 31);
  SoftClip(o, n, 1.8f);
  // Comes after the clipping, so the repeats are copies of the clipped sound. The long tone ends
  // at 1.45 s of 1.6 s, which leaves a little room for the tail.
  Echo(o, n, 0.18f, 0.35f, 0.3f);
}

void RSpin(float* o, int n) {
  Buf b{o, n};
  float t = 0, gap = 0.035f;
  uint32_t seed = 51;
  while (t < 1.4f) {
    Tone(b, t, 0.03f, 2400, 2000, 0.45f, {Wave::Tri, 0.0003f, 0.006f});
    // A new seed for each tick, so the noise bursts are not identical.
    Noise(b, t, 0.015f, 0.3f, {Filt::Band, 3500, 3500, 2, 0.0002f, 0.004f, seed++});
    t += gap;
    gap *= 1.09f;
  }
}

// A rising C major run, one note every 0.07 s, each doubled an octave up by the tone at twice its
// frequency. The last note starts at 0.28 s and ends at 0.63 s.
void RUpgrade(float* o, int n) {
  Buf b{o, n};
  const float notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    float t = 0.07f * static_cast<float>(i);
    Tone(b, t, 0.35f, MidiHz(notes[i]), MidiHz(notes[i]), 0.35f, {Wave::Square, 0.002f, 0.12f, 1, 0, 0, 4000});
    Tone(b, t, 0.35f, MidiHz(notes[i]) * 2, MidiHz(notes[i]) * 2, 0.15f, {Wave::Sine, 0.002f, 0.1f});
  }
  // i % 3 walks the notes 96, 100 and 104 twice, from 0.35 s to 0.6 s, so the sparkle overlaps the
  // end of the run.
  for (int i = 0; i < 6; ++i) Bell(b, 0.35f + 0.05f * static_cast<float>(i), MidiHz(static_cast<float>(96 + (i % 3) * 4)), 0.08f, 0.1f, 0.3f);
}

// Two short clicks, the second lower, then two bells struck together seven semitones apart, a
// fifth.
void RUnlock(float* o, int n) {
  Buf b{o, n};
  Noise(b, 0, 0.02f, 0.7f, {Filt::Band, 3000, 3000, 3, 0.0002f, 0.005f, 61});
  Noise(b, 0.05f, 0.02f, 0.6f, {Filt::Band, 2000, 2000, 3, 0.0002f, 0.006f, 62});
  Bell(b, 0.08f, MidiHz(76), 0.4f, 0.25f, 0.5f);
  Bell(b, 0.08f, MidiHz(83), 0.3f, 0.25f, 0.5f);
}

// Told in three steps: a rough rising tone to 0.3 s, a thud at 0.28 s just before it ends, and
// bells from 0.35 s on.
void ROpenChest(float* o, int n) {
  Buf b{o, n};
  Tone(b, 0, 0.3f, 85, 150, 0.35f, {Wave::Saw, 0.02f, 0.5f, 1, 11, 1.5f, 900});
  Kick(b, 0.28f, 0.6f, 120, 60, 0.08f);
  Noise(b, 0.28f, 0.5f, 0.3f, {Filt::Band, 1000, 6000, 1, 0, 0, 63, true});
  const float notes[] = {79, 83, 86, 91, 95};
  for (int i = 0; i < 5; ++i) Bell(b, 0.35f + 0.06f * static_cast<float>(i), MidiHz(notes[i]), 0.25f, 0.2f, 0.5f);
}

// Three notes at 0, 0.13 and 0.26 s lead into a C major chord at 0.4 s. The chord ends at 1.9 s,
// and Echo runs last so that it repeats the whole phrase.
void RYouWin(float* o, int n) {
  Buf b{o, n};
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
  Buf b{o, n};
  const float notes[] = {67, 66, 65, 64};
  // Four notes falling by semitones, 0.3 s apart. The first three last 0.32 s, so they overlap
  // slightly; the fourth lasts 0.9 s, sinks by 3 percent and ends at 1.8 s, exactly the clip's
  // length.
  for (int i = 0; i < 4; ++i) {
    float t = 0.3f * static_cast<float>(i), len = i == 3 ? 0.9f : 0.32f;
    Tone(b, t, len, MidiHz(notes[i]), MidiHz(notes[i]) * (i == 3 ? 0.97f : 1.0f), 0.35f,
         {Wave::Saw, 0.02f, i == 3 ? 0.6f : 0.25f, 1, 5, i == 3 ? 0.3f : 0.05f, 1400});
  }
  Tone(b, 0, 1.75f, MidiHz(40), MidiHz(40), 0.25f, {Wave::Tri, 0.1f, 1.0f});
}

// The note number also serves as the noise seed, so the three stars differ in their rush as well
// as their pitch. Notes 84, 88 and 91 make a major chord when the stars follow one another. The
// second bell is 12 semitones up, an octave.
void RStar(float* o, int n, float midi) {
  Buf b{o, n};
  Whoosh(b, 0, 0.18f, 0.3f, 800, 4000, static_cast<uint32_t>(midi));
  Bell(b, 0.1f, MidiHz(midi), 0.5f, 0.25f, 0.48f);
  Bell(b, 0.1f, MidiHz(midi + 12), 0.15f, 0.15f, 0.4f);
}
void RStar0(float* o, int n) { RStar(o, n, 84); }
void RStar1(float* o, int n) { RStar(o, n, 88); }
void RStar2(float* o, int n) { RStar(o, n, 91); }

void RPopupWin(float* o, int n) {
  Buf b{o, n};
  Whoosh(b, 0, 0.3f, 0.4f, 500, 5000, 71);
  // The notes of the three stars again, here struck together.
  for (float m : {84.0f, 88.0f, 91.0f}) Bell(b, 0.22f, MidiHz(m), 0.25f, 0.25f, 0.45f);
}

void RPopupLose(float* o, int n) {
  Buf b{o, n};
  Kick(b, 0, 0.7f, 90, 40, 0.15f);
  Tone(b, 0.08f, 0.25f, MidiHz(64), MidiHz(64), 0.3f, {Wave::Tri, 0.01f, 0.15f});
  Tone(b, 0.3f, 0.45f, MidiHz(60), MidiHz(59), 0.3f, {Wave::Tri, 0.01f, 0.3f});
}

// Uses seed and seed + 1, so callers should keep their seeds two apart, as 81 and 83 do here.
void Flip(Buf& b, float t0, uint32_t seed) {
  Noise(b, t0, 0.05f, 0.5f, {Filt::Band, 2500, 5000, 1.5f, 0.002f, 0.015f, seed});
  Noise(b, t0 + 0.05f, 0.06f, 0.4f, {Filt::Band, 5000, 2500, 1.5f, 0.002f, 0.02f, seed + 1});
}

void ROpenCard(float* o, int n) {
  Buf b{o, n};
  Flip(b, 0, 81);
  Bell(b, 0.1f, MidiHz(93), 0.3f, 0.12f, 0.28f);
}

void ROpenCardFree(float* o, int n) {
  Buf b{o, n};
  Flip(b, 0, 83);
  Bell(b, 0.1f, MidiHz(93), 0.3f, 0.12f, 0.25f);
  Bell(b, 0.22f, MidiHz(100), 0.3f, 0.12f, 0.3f);
}

// The first note ends 5 ms after the second begins, which hides the join. The bell at 2637 Hz sits
// about an octave above the second note, and the tones end at 0.34 s of 0.35 s.
void RCoin(float* o, int n) {
  Buf b{o, n};
  Tone(b, 0, 0.075f, 988, 988, 0.35f, {Wave::Square, 0.001f, 1.0f, 1, 0, 0, 6000});
  Tone(b, 0.07f, 0.27f, 1319, 1319, 0.35f, {Wave::Square, 0.001f, 0.09f, 1, 0, 0, 6000});
  Bell(b, 0.07f, 2637, 0.1f, 0.06f, 0.2f);
}

void RHitFinal(float* o, int n) {
  Buf b{o, n};
  Hit(b, 0, 3.0f, 91);
  Kick(b, 0, 1.0f, 100, 25, 0.45f);
  Crash(b, 0.01f, 0.35f, 0.4f, 93);
  Noise(b, 0.05f, 1.1f, 0.3f, {Filt::Low, 600, 80, 0.7f, 0.05f, 0.4f, 95});
  SoftClip(o, n, 2.2f);
  Echo(o, n, 0.12f, 0.3f, 0.25f);
}

// ---------------------------------------------------------------- fighter sounds

void RTeleport(float* o, int n) {
  // The second tone runs at twice the frequency of the first through the whole rise. The falling
  // tone begins at 0.16 s, just where both stop.
  Buf b{o, n};
  Tone(b, 0, 0.16f, 250, 3200, 0.35f, {Wave::Sine, 0.002f, 1.0f, 1.6f, 40, 0.6f});
  Tone(b, 0, 0.16f, 500, 6400, 0.12f, {Wave::Tri, 0.002f, 1.0f, 1.6f});
  Noise(b, 0, 0.2f, 0.4f, {Filt::Band, 600, 7000, 2, 0, 0, 101, true});
  Tone(b, 0.16f, 0.12f, 1600, 400, 0.3f, {Wave::Sine, 0.001f, 0.03f, 0.6f});
}

// Layers enter at different times but the tones and the wide noise all end at 0.78 s, close to the
// clip's 0.8 s.
void RKiChargeStart(float* o, int n) {
  Buf b{o, n};
  Noise(b, 0, 0.78f, 0.5f, {Filt::Band, 200, 2400, 1.5f, 0.3f, 2.0f, 111});
  Tone(b, 0, 0.78f, 70, 140, 0.5f, {Wave::Saw, 0.25f, 2.0f, 1, 9, 0.3f, 600});
  Tone(b, 0.1f, 0.68f, 140, 280, 0.2f, {Wave::Sine, 0.3f, 2.0f});
  Noise(b, 0.6f, 0.18f, 0.3f, {Filt::High, 4000, 2000, 0.7f, 0.002f, 0.05f, 113});
}

// Steady energy hum: periods divide the loop length; crackle repeats with it.
void RKiChargeLoop(float* o, int n) {
  // The noise is built for the loop length n, while the callback fills m samples; positions inside
  // the loop are therefore taken as i % n.
  RenderLoop(o, n, [n](float* d, int m) {
    LoopNoise noise(n, 121);
    Svf bp, lp;
    bp.Set(1400, 1.2f);
    lp.Set(700, 0.7f);
    Osc o1, o2, o3;
    Rng sparks(123);
    std::vector<int> sparkAt;
    // Maps a draw from -1..1 to 0..1 and then to a sample position in the loop.
    for (int k = 0; k < 14; ++k) sparkAt.push_back(static_cast<int>((sparks() * 0.5f + 0.5f) * static_cast<float>(n)));
    const float L = static_cast<float>(n) / kSR;
    for (int i = 0; i < m; ++i) {
      float t = static_cast<float>(i) / kSR;
      // The clip lasts 2 s, so 6 Hz makes 12 whole cycles. The oscillators below make 110, 165 and
      // 220. A new length or pitch must keep these products whole, or the wave jumps at the loop
      // point.
      float trem = 0.75f + 0.25f * std::sin(kTwoPi * (6.0f / 1.0f) * t);
      float hum = o1.Next(Wave::Saw, 55) * 0.5f + o2.Next(Wave::Saw, 82.5f) * 0.25f + o3.Next(Wave::Sine, 110) * 0.4f;
      lp.Run(hum);
      bp.Run(noise[i]);
      // Dividing by L gives one cycle per loop whatever its length.
      float swell = 0.8f + 0.2f * std::sin(kTwoPi * t / L);
      float v = lp.lp * trem * 0.9f + bp.bp * 0.5f * swell;
      int ii = i % n;
      for (int s : sparkAt) {
        int dd = ii - s;
        // A crackle lasts 300 samples and has faded to e^-5, under 1 percent, when it is cut.
        // Stepping through the noise by 7 still repeats with the loop, as 7n is a whole number of
        // loops.
        if (dd >= 0 && dd < 300) v += noise[i * 7] * 0.5f * std::exp(-static_cast<float>(dd) / 60.0f);
      }
      d[i] = v;
    }
  });
}

void RJump(float* o, int n) {
  Buf b{o, n};
  Whoosh(b, 0, 0.22f, 0.6f, 300, 1800, 131);
  Kick(b, 0, 0.45f, 110, 60, 0.05f);
}

// A second, higher rush starts 10 ms late and lasts 0.8 of the length, so it ends first: with len
// 0.2 it stops at 0.17 s. The three attacks get longer and lower in turn, and kRecipes gives each
// clip 0.02 s more than its len.
void RAtk(float* o, int n, float len, float lo, float hi, uint32_t seed) {
  Buf b{o, n};
  Whoosh(b, 0, len, 0.9f, lo, hi, seed, 1.6f);
  Whoosh(b, 0.01f, len * 0.8f, 0.35f, lo * 2, hi * 1.6f, seed + 5, 3);
}
void RAtk1(float* o, int n) { RAtk(o, n, 0.2f, 500, 2600, 141); }
void RAtk2(float* o, int n) { RAtk(o, n, 0.24f, 380, 2000, 143); }
void RAtk3(float* o, int n) { RAtk(o, n, 0.32f, 250, 1500, 145); }

// Weight and drive go up together from hit 1 to hit 4, so a stronger hit is also more distorted.
void RHitN(float* o, int n, float w, uint32_t seed, float drive) {
  Buf b{o, n};
  Hit(b, 0, w, seed);
  SoftClip(o, n, drive);
}
void RHit1(float* o, int n) { RHitN(o, n, 1.0f, 151, 1.5f); }
void RHit2(float* o, int n) { RHitN(o, n, 1.3f, 153, 1.7f); }
void RHit3(float* o, int n) { RHitN(o, n, 1.7f, 155, 1.9f); }
void RHit4(float* o, int n) { RHitN(o, n, 2.2f, 157, 2.1f); }
// Does not use RHitN, which ends with the clipping: the crash has to be in the buffer before
// SoftClip runs.
void RHit5(float* o, int n) {
  Buf b{o, n};
  Hit(b, 0, 2.8f, 159);
  Crash(b, 0, 0.2f, 0.2f, 160);
  SoftClip(o, n, 2.4f);
}

// The shot shared by two skills. It leaves clipping to its callers, so that they can add their own
// layers first. Its longest layer is 0.4 s, inside both clips.
void KiShot(Buf& b, float t0, uint32_t seed) {
  Tone(b, t0, 0.35f, 1900, 180, 0.45f, {Wave::Square, 0.001f, 0.15f, 0.5f, 0, 0, 5000});
  Tone(b, t0, 0.35f, 950, 90, 0.4f, {Wave::Sine, 0.001f, 0.2f, 0.5f});
  Noise(b, t0, 0.4f, 0.5f, {Filt::Low, 6000, 400, 0.8f, 0.001f, 0.1f, seed});
}

void RNormalSkill(float* o, int n) {
  Buf b{o, n};
  KiShot(b, 0, 171);
  Kick(b, 0, 0.5f, 140, 50, 0.08f);
  SoftClip(o, n, 1.4f);
}

void RKiBlast(float* o, int n) {
  Buf b{o, n};
  KiShot(b, 0, 173);
  Tone(b, 0, 0.45f, 2600, 300, 0.2f, {Wave::Saw, 0.001f, 0.1f, 0.4f, 0, 0, 4000});
  SoftClip(o, n, 1.3f);
}

// The first tone climbs two octaves and the second three, so they start one octave apart (60 and
// 120 Hz) and end two apart (240 and 960 Hz).
void RFinalCharge(float* o, int n) {
  Buf b{o, n};
  Tone(b, 0, 1.58f, 60, 240, 0.45f, {Wave::Saw, 0.4f, 4.0f, 1.3f, 8, 0.4f, 900});
  Tone(b, 0, 1.58f, 120, 960, 0.25f, {Wave::Square, 0.6f, 4.0f, 1.6f, 12, 0.2f, 2500});
  Noise(b, 0, 1.58f, 0.45f, {Filt::Band, 150, 4000, 1.8f, 1.2f, 4.0f, 181});
  // Ten crackles 0.1 s apart, from 0.5 s to 1.4 s, each with its own seed.
  for (int i = 0; i < 10; ++i)
    Noise(b, 0.5f + 0.1f * static_cast<float>(i), 0.03f, 0.25f, {Filt::High, 5000, 5000, 1, 0.0005f, 0.008f, 183u + static_cast<uint32_t>(i)});
  SoftClip(o, n, 1.3f);
}

void RFinalLaunch(float* o, int n) {
  Buf b{o, n};
  Kick(b, 0, 1.0f, 110, 30, 0.4f);
  Noise(b, 0, 1.78f, 0.8f, {Filt::Low, 5000, 500, 0.9f, 0.01f, 0.7f, 191});
  Noise(b, 0, 1.78f, 0.4f, {Filt::Band, 2500, 800, 2, 0.01f, 0.5f, 193});
  Tone(b, 0, 1.78f, 90, 60, 0.5f, {Wave::Saw, 0.01f, 0.8f, 1, 13, 0.5f, 500});
  SoftClip(o, n, 2.0f);
}

// The rise lasts until 1.2 s and the kick and crash strike at 1.15 s, so the build-up runs into
// the blow without a gap. The bells climb in whole tones from 0.6 s to 1.1 s, ahead of it.
void RTransform(float* o, int n) {
  Buf b{o, n};
  Tone(b, 0, 1.2f, 80, 320, 0.4f, {Wave::Saw, 0.3f, 3.0f, 1.5f, 9, 0.5f, 1200});
  Noise(b, 0, 1.2f, 0.4f, {Filt::Band, 200, 5000, 2, 0.8f, 3.0f, 201});
  for (int i = 0; i < 6; ++i) Bell(b, 0.6f + 0.1f * static_cast<float>(i), MidiHz(static_cast<float>(84 + 2 * i)), 0.07f, 0.1f, 0.3f);
  Kick(b, 1.15f, 1.0f, 130, 30, 0.35f);
  Crash(b, 1.15f, 0.3f, 0.3f, 203);
  SoftClip(o, n, 1.5f);
}

void RCounter(float* o, int n) {
  Buf b{o, n};
  for (float hz : {620.0f, 1450.0f, 2330.0f, 3560.0f})  // metallic clang: inharmonic partials
    Tone(b, 0, 0.45f, hz, hz * 0.99f, 0.25f, {Wave::Sine, 0.0005f, 0.12f});
  Noise(b, 0, 0.03f, 0.6f, {Filt::High, 3000, 3000, 0.7f, 0.0002f, 0.008f, 211});
  Whoosh(b, 0.05f, 0.25f, 0.5f, 600, 3000, 213);
  SoftClip(o, n, 1.2f);
}

void RGroundSmash(float* o, int n) {
  Buf b{o, n};
  Kick(b, 0, 1.0f, 90, 22, 0.45f);
  Hit(b, 0, 2.5f, 221);
  Noise(b, 0.02f, 0.95f, 0.5f, {Filt::Low, 900, 90, 0.7f, 0.02f, 0.3f, 223});
  // Draws of -1..1 move each piece by up to 0.03 s. With 0.08 s between them the pieces keep their
  // order, at least 0.02 s apart, and the last ends by 0.73 s of the 1 s clip.
  Rng r(225);
  for (int i = 0; i < 8; ++i)  // debris
    Noise(b, 0.1f + 0.08f * static_cast<float>(i) + 0.03f * r(), 0.04f, 0.15f,
          {Filt::Band, 1500 + 800 * r(), 1200, 2, 0.001f, 0.01f, 227u + static_cast<uint32_t>(i)});
  SoftClip(o, n, 2.0f);
}

void RExplosion(float* o, int n) {
  Buf b{o, n};
  Kick(b, 0, 1.0f, 80, 25, 0.5f);
  Noise(b, 0, 1.18f, 1.0f, {Filt::Low, 3500, 150, 0.7f, 0.003f, 0.35f, 231});
  Noise(b, 0, 0.2f, 0.4f, {Filt::High, 3000, 1000, 0.7f, 0.001f, 0.05f, 233});
  SoftClip(o, n, 2.5f);
}

// Beam roar: low saw drone, a wavering band of noise, a bright edge; loops.
void RBeamLoop(float* o, int n) {
  // As in the charge loop, the noise is made for n samples so that it repeats with the clip.
  RenderLoop(o, n, [n](float* d, int m) {
    LoopNoise noise(n, 241);
    Svf lp, bp, hp;
    lp.Set(900, 0.7f);
    hp.Set(6000, 0.7f);
    Osc a, c;
    const float L = static_cast<float>(n) / kSR;
    for (int i = 0; i < m; ++i) {
      float t = static_cast<float>(i) / kSR;
      // The filter is retuned once in 16 samples, which saves work and is fine enough for so slow
      // a sweep. The test holds at i = 0, so the filter is set before its first Run. Three sweeps
      // fit the loop whatever its length.
      if ((i & 15) == 0) bp.Set(1200 + 500 * std::sin(kTwoPi * 3.0f / L * t), 1.5f);
      float drone = a.Next(Wave::Saw, 73.5f) * 0.5f + c.Next(Wave::Saw, 110.5f) * 0.3f;  // whole periods in 2 s
      lp.Run(drone + noise[i] * 0.4f);
      bp.Run(noise[i]);
      hp.Run(noise[i + 1]);
      // A fixed 8 Hz, unlike the sweep above, gives 16 whole cycles only because the clip is 2 s
      // long.
      float wob = 0.85f + 0.15f * std::sin(kTwoPi * 8.0f * t);
      // tanh keeps the sum of the three filters between -1 and 1.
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
    // Picks 24 start positions spread at random over the loop; zaps that overlap simply add up.
    for (int k = 0; k < 24; ++k) zaps.push_back(static_cast<int>((r() * 0.5f + 0.5f) * static_cast<float>(n)));
    for (int i = 0; i < m; ++i) {
      float t = static_cast<float>(i) / kSR;
      // 5 Hz and the 55 Hz square wave below give 10 and 110 whole cycles in the 2 s clip.
      if ((i & 15) == 0) bp.Set(2000 + 1200 * std::sin(kTwoPi * 5.0f * t), 3);
      lp.Run(a.Next(Wave::Square, 55) + noise[i] * 0.5f);
      bp.Run(noise[i]);
      float v = lp.lp * 0.6f + bp.bp * 0.8f;
      int ii = i % n;
      for (int z : zaps) {
        int dd = ii - z;
        // The factor 1 + dd / 900 makes the pitch climb: the phase step grows from 0.25 to about
        // 0.75 radians per sample, three times the starting pitch. At the cut after 900 samples
        // the level is e^-3.6, under 3 percent.
        if (dd >= 0 && dd < 900) v += std::sin(static_cast<float>(dd) * 0.25f * (1 + static_cast<float>(dd) / 900.0f)) * 0.5f * std::exp(-static_cast<float>(dd) / 250.0f);
      }
      d[i] = std::tanh(v * 1.6f);
    }
  });
}

// A thud, a noise burst and a short ring start together; the clipping then binds them into one
// knock.
void RBlock(float* o, int n) {
  Buf b{o, n};
  Kick(b, 0, 0.7f, 180, 90, 0.05f);
  Noise(b, 0, 0.08f, 0.6f, {Filt::Band, 1200, 800, 1.5f, 0.0005f, 0.02f, 261});
  Tone(b, 0, 0.2f, 1100, 1000, 0.2f, {Wave::Sine, 0.0005f, 0.05f});
  SoftClip(o, n, 1.4f);
}

void RLand(float* o, int n) {
  Buf b{o, n};
  Kick(b, 0, 0.8f, 100, 45, 0.06f);
  Noise(b, 0, 0.2f, 0.35f, {Filt::Low, 1500, 300, 0.7f, 0.002f, 0.05f, 271});
}

void RDash(float* o, int n) {
  Buf b{o, n};
  Whoosh(b, 0, 0.28f, 0.9f, 200, 1200, 281, 1.0f);
  Tone(b, 0, 0.28f, 120, 70, 0.3f, {Wave::Sine, 0.02f, 0.15f});
}

// ---------------------------------------------------------------- music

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

// A recipe holds a plain function with no song argument, so the song's number is fixed at compile
// time. A music row must use one number for both its length and its RSong: BATTLE takes
// kSongs[3].bpm and RSong<3>.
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

// The position is the MenuSoundIndex value, so COIN must stay at 18 and HIT_FINAL at 20. Each name
// must also match a kRecipes row exactly.
constexpr std::string_view kMenuNames[] = {
    "menu/BACK", "menu/FIGHT", "menu/READY", "menu/KO", "menu/CLICK", "menu/CHOOSE", "menu/SPIN", "menu/UPGRADE",
    "menu/UNLOCK", "menu/OPEN_CHEST", "menu/YOU_WIN", "menu/YOU_LOSE", "menu/STAR_0", "menu/STAR_1", "menu/STAR_2",
    "menu/POPUP_WIN", "menu/POPUP_LOSE", "menu/OPEN_CARD", "menu/COIN", "menu/OPEN_CARD_FREE", "menu/HIT_FINAL"};
// The empty first entry makes number 0 mean no sound, so TELEPORT is 1. Rows such as
// "fighter/KI_BLAST" are not listed here and are reached only by their clip name.
constexpr std::string_view kFighterNames[] = {
    "", "fighter/TELEPORT", "fighter/KI_CHARGE_START", "fighter/KI_CHARGE_LOOP", "fighter/JUMP", "fighter/ATK_1",
    "fighter/ATK_2", "fighter/ATK_3", "fighter/HIT_1", "fighter/HIT_2", "fighter/HIT_3", "fighter/HIT_4",
    "fighter/HIT_5", "fighter/NORMAL_SKILL", "fighter/FINAL_SKILL_CHARGE", "fighter/FINAL_SKILL_LAUNCH",
    "fighter/TRANSFORM", "fighter/COUNTER", "fighter/GROUND_SMASH"};
// In MusicIndex order, from MENU at 0 to GAME_3 at 6.
constexpr std::string_view kMusicNames[] = {"music/MENU", "music/WORLDMAP", "music/PREPARE", "music/BATTLE",
                                            "music/TOURNAMENT", "music/GAME_2", "music/GAME_3"};

// The sign is tested before the cast, which would turn -1, the None index, into a huge number.
// Anything out of range gives an empty view. The views point at string literals, so callers may
// keep them.
template <size_t N> std::string_view Pick(const std::string_view (&a)[N], int i) {
  return i >= 0 && static_cast<size_t>(i) < N ? a[i] : std::string_view{};
}
}  // namespace

REGISTER_SOUND_RECIPES(kRecipes);

std::string_view MenuSoundClip(int i) { return Pick(kMenuNames, i); }
std::string_view FighterSoundClip(int i) { return Pick(kFighterNames, i); }
std::string_view MusicClip(int i) { return Pick(kMusicNames, i); }
int MenuSoundCount() { return static_cast<int>(std::size(kMenuNames)); }
// Gives 19, counting the empty entry 0, so a loop over the fighter sounds meets one empty name.
int FighterSoundCount() { return static_cast<int>(std::size(kFighterNames)); }
int MusicCount() { return static_cast<int>(std::size(kMusicNames)); }

}  // namespace ink::sounds

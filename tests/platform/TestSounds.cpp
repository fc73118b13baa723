// The engine's tests run without the game's sounds: a few clips of their own,
// made from the synth building blocks, one-shots and loops of known lengths.
#include "platform/audio/Synth.h"

namespace ink::test {
namespace {
using namespace audio::synth;

void Blip(float* o, int n) {
  Buf b{o, n};
  Tone(b, 0, static_cast<float>(n) / kSR, 880, 660, 0.6f, {Wave::Tri, 0.001f, 0.05f});
}

void Thud(float* o, int n) {
  Buf b{o, n};
  Hit(b, 0, 1.5f, 7);
}

void Hum(float* o, int n) {
  RenderLoop(o, n, [](float* d, int m) {
    Osc osc;
    for (int i = 0; i < m; ++i) d[i] = osc.Next(Wave::Saw, 55);  // 55 Hz divides the 2 s loop
  });
}

constexpr Recipe kTestRecipes[] = {
    {"test/click", 0.06f, false, false, Blip},
    {"test/coin", 0.35f, false, false, Blip},
    {"test/long", 1.6f, false, false, Blip},
    {"test/hit", 0.38f, false, false, Thud},
    {"test/hum", 2.0f, false, true, Hum},
    {"test/roar", 2.0f, false, true, Hum},
    {"music/a", 4.0f, true, true, Hum},
    {"music/b", 4.0f, true, true, Hum},
    {"music/c", 4.0f, true, true, Hum},
};
}  // namespace

REGISTER_SOUND_RECIPES(kTestRecipes);

}  // namespace ink::test

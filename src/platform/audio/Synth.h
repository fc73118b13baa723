#pragma once
// Every sound of the game, made in code: menu sounds, fighter sounds and
// short music loops. Clips are named "menu/CLICK", "fighter/HIT_1",
// "music/BATTLE"; the lists below follow the game's enumerations in order.
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioDevice.h"

namespace ink::audio::synth {

constexpr int kSampleRate = 44100;

struct Recipe {
  const char* name;
  float seconds;
  bool music;
  bool loops;  // made to repeat seamlessly (charge hum, beam roar, music)
  void (*render)(float* out, int count);
};

std::span<const Recipe> Recipes();
const Recipe* FindRecipe(std::string_view name);
// Fills clip.samples (peak-normalised); sets name, rate and length from the recipe.
void Render(const Recipe& r, Clip& clip);

// Index = the enumeration value (MenuSoundIndex 0.., SoundIndex 0.. with 0 = None
// as "", MusicIndex 0..). Out of range or None gives "".
std::string_view MenuSoundClip(int menuSoundIndex);
std::string_view FighterSoundClip(int soundIndex);
std::string_view MusicClip(int musicIndex);
int MenuSoundCount();
int FighterSoundCount();
int MusicCount();

// 16-bit mono WAV, for listening to the clips outside the game.
bool WriteWav(const Clip& clip, const std::string& path);

}  // namespace ink::audio::synth

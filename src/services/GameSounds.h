#pragma once
// Every sound of the game, made in code from the engine's synth building
// blocks and registered with the audio service at start-up: menu sounds,
// fighter and effect sounds, and short music loops. Clip names and where they
// are used: src/services/README.md.
#include <string_view>

namespace ink::sounds {

// The clip of an enumeration value (MenuSoundIndex 0.., SoundIndex 0.. with
// 0 = None as "", MusicIndex 0..). Out of range or None gives "".
std::string_view MenuSoundClip(int menuSoundIndex);
std::string_view FighterSoundClip(int soundIndex);
std::string_view MusicClip(int musicIndex);
int MenuSoundCount();
int FighterSoundCount();
int MusicCount();

}  // namespace ink::sounds

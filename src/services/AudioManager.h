#pragma once
// Menu sounds and music: remembers (and logs) what was asked to play; the
// fighters' own sounds play through their AudioHandle.
#include <cstdint>

#include "platform/core/Singleton.h"

namespace ink {

enum class MenuSoundIndex : int32_t {
  None = -1, BACK = 0, FIGHT = 1, READY = 2, KO = 3, CLICK = 4, CHOOSE = 5, SPIN = 6, UPGRADE = 7, UNLOCK = 8,
  OPEN_CHEST = 9, YOU_WIN = 10, YOU_LOSE = 11, STAR_0 = 12, STAR_1 = 13, STAR_2 = 14, POPUP_WIN = 15,
  POPUP_LOSE = 16, OPEN_CARD = 17, COIN = 18, OPEN_CARD_FREE = 19, HIT_FINAL = 20,
};

enum class MusicIndex : int32_t { None = -1, MENU = 0, WORLDMAP = 1, PREPARE = 2, BATTLE = 3, TOURNAMENT = 4, GAME_2 = 5, GAME_3 = 6 };

class AudioManager : public SingletonMono<AudioManager> {
 public:
  void PlaySound(MenuSoundIndex index);
  void PlayMusic(MusicIndex index);
  void StopMusic();
  bool isMusicPlaying() const { return playing_; }
  MusicIndex currentMusic = MusicIndex::MENU;
  // The last menu sound asked for and how many so far (what the buttons played, in tests).
  MenuSoundIndex lastSound = MenuSoundIndex::None;
  int soundsPlayed = 0;

 private:
  bool playing_ = false;
};

}  // namespace ink

#pragma once
// Menu sounds and background music, looked up by index in two authored lists
// ("Audio/AudioManager": each record names one of the synthesised clips), and
// the player's sound and music switches, which take effect at once.
//
//   AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);   // silent while sound is off
//   AudioManager::I()->PlayMusic(MusicIndex::WORLDMAP);    // one track at a time
//   AudioManager::I()->SetMusicOn(false);                  // stored; stops the music
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/resources/FieldVisitor.h"
#include "ui/ViewIndex.h"

namespace ink {

namespace audio {
class Source;
}

enum class MenuSoundIndex : int32_t {
  None = -1, BACK = 0, FIGHT = 1, READY = 2, KO = 3, CLICK = 4, CHOOSE = 5, SPIN = 6, UPGRADE = 7, UNLOCK = 8,
  OPEN_CHEST = 9, YOU_WIN = 10, YOU_LOSE = 11, STAR_0 = 12, STAR_1 = 13, STAR_2 = 14, POPUP_WIN = 15,
  POPUP_LOSE = 16, OPEN_CARD = 17, COIN = 18, OPEN_CARD_FREE = 19, HIT_FINAL = 20,
};

enum class MusicIndex : int32_t { None = -1, MENU = 0, WORLDMAP = 1, PREPARE = 2, BATTLE = 3, TOURNAMENT = 4, GAME_2 = 5, GAME_3 = 6 };

// One menu sound: its clip and how loud; the manager gives it a source at start.
struct MenuSound {
  MenuSoundIndex soundIndex = MenuSoundIndex::None;
  std::string clip;
  float volume = 0.7f;
  float pitch = 1;
  audio::Source* source = nullptr;

  void SetSource(audio::Source* s);  // puts the clip on it
  void Play();
  void Reflect(FieldVisitor& v);
};

// One music track; its source loops on the music bus.
struct Music {
  MusicIndex musicIndex = MusicIndex::None;
  std::string clip;
  float volume = 1;
  float pitch = 1;
  audio::Source* source = nullptr;

  void SetSource(audio::Source* s);
  void Play();
  void Stop();
  bool isPlaying() const;
  void Reflect(FieldVisitor& v);
};

class AudioManager : public SingletonMono<AudioManager> {
 public:
  static constexpr const char* kAssetPath = "Audio/AudioManager";

  AudioManager();
  ~AudioManager() override;

  std::vector<MenuSound> sounds;
  std::vector<Music> musics;  // in MusicIndex order
  MusicIndex currentMusic = MusicIndex::MENU;

  // Reads the lists (unless set already), gives every record its source, and
  // keeps the manager for the whole run, so music plays on across scene loads.
  void Awake() override;

  // Nothing while sound is off; an index without a record plays nothing.
  void PlaySound(MenuSoundIndex index);
  // Nothing while music is off; otherwise stops any other track and plays this one.
  void PlayMusic(MusicIndex index);
  // Stops the current track.
  void StopMusic();
  // The track of a screen, as each view starts it when it has walked in (None: the screen keeps what plays):
  // main menu, arcade, mode selection and story map MENU; level selection and story mode WORLDMAP;
  // fight preparation PREPARE; tournament TOURNAMENT.
  static MusicIndex ScreenMusic(ViewIndex view);
  // Starts the screen's track; the main menu starts its own only when nothing plays.
  void PlayScreenMusic(ViewIndex view);
  bool isMusicPlaying() const;

  // The player's switches (stored through the save data's flags "SoundOn" / "MusicOn").
  static bool IsSoundOn();
  static bool IsMusicOn();
  // Stores the switch; sound off silences every sound at once (menus and fights).
  void SetSoundOn(bool on);
  // Stores the switch; off stops the music, on plays the menu music.
  void SetMusicOn(bool on);
  // Applies the stored switches to the sound buses (after settings change outside).
  void ApplySwitches();

  // Reads the authored lists strictly; false (with the problems) when they are missing or malformed.
  static bool ReadLists(Engine& engine, std::vector<MenuSound>& sounds, std::vector<Music>& musics, AssetErrors& errors);

  // What the menus last played and how many sounds so far (tests, the debug overlay).
  MenuSoundIndex lastSound = MenuSoundIndex::None;
  int soundsPlayed = 0;

 private:
  void LoadLists();
  void MakeSources();
  Music* FindMusic(MusicIndex index);
  const Music* FindMusic(MusicIndex index) const;

  std::vector<std::unique_ptr<audio::Source>> sources_;
  bool listsSet_ = false;
};

}  // namespace ink

INK_ENUM_NAMES(ink::MenuSoundIndex, {ink::MenuSoundIndex::None, "None"}, {ink::MenuSoundIndex::BACK, "BACK"},
               {ink::MenuSoundIndex::FIGHT, "FIGHT"}, {ink::MenuSoundIndex::READY, "READY"},
               {ink::MenuSoundIndex::KO, "KO"}, {ink::MenuSoundIndex::CLICK, "CLICK"},
               {ink::MenuSoundIndex::CHOOSE, "CHOOSE"}, {ink::MenuSoundIndex::SPIN, "SPIN"},
               {ink::MenuSoundIndex::UPGRADE, "UPGRADE"}, {ink::MenuSoundIndex::UNLOCK, "UNLOCK"},
               {ink::MenuSoundIndex::OPEN_CHEST, "OPEN_CHEST"}, {ink::MenuSoundIndex::YOU_WIN, "YOU_WIN"},
               {ink::MenuSoundIndex::YOU_LOSE, "YOU_LOSE"}, {ink::MenuSoundIndex::STAR_0, "STAR_0"},
               {ink::MenuSoundIndex::STAR_1, "STAR_1"}, {ink::MenuSoundIndex::STAR_2, "STAR_2"},
               {ink::MenuSoundIndex::POPUP_WIN, "POPUP_WIN"}, {ink::MenuSoundIndex::POPUP_LOSE, "POPUP_LOSE"},
               {ink::MenuSoundIndex::OPEN_CARD, "OPEN_CARD"}, {ink::MenuSoundIndex::COIN, "COIN"},
               {ink::MenuSoundIndex::OPEN_CARD_FREE, "OPEN_CARD_FREE"}, {ink::MenuSoundIndex::HIT_FINAL, "HIT_FINAL"})
INK_ENUM_NAMES(ink::MusicIndex, {ink::MusicIndex::None, "None"}, {ink::MusicIndex::MENU, "MENU"},
               {ink::MusicIndex::WORLDMAP, "WORLDMAP"}, {ink::MusicIndex::PREPARE, "PREPARE"},
               {ink::MusicIndex::BATTLE, "BATTLE"}, {ink::MusicIndex::TOURNAMENT, "TOURNAMENT"},
               {ink::MusicIndex::GAME_2, "GAME_2"}, {ink::MusicIndex::GAME_3, "GAME_3"})

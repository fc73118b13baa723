/*
 * Plays menu sounds and music by index: a list record borrows a source that the manager owns, and
 * playing copies the record's volume and pitch onto it. Awake depends on its order: fill the
 * lists, make the sources for them, then put the stored switches on the sound buses. Records hold
 * raw pointers into sources_, so a record added after Awake has no source and stays silent. The
 * switches live in the settings store and are read again at every play request.
 */
#include "services/AudioManager.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/settings/SettingsStore.h"

namespace ink {

REGISTER_COMPONENT(AudioManager);

namespace {
// The switches are the save data's flags (see DataManager::isSoundOn): 1 = on.
constexpr const char* kSoundOnKey = "SoundOn";
constexpr const char* kMusicOnKey = "MusicOn";
constexpr float kMusicFade = 0.3f;

struct AudioLists {
  std::vector<MenuSound> sounds;
  std::vector<Music> musics;
  void Reflect(FieldVisitor& v) {
    v.AllowKey("comment");
    v("sounds", sounds);
    v("musics", musics);
  }
};

// A linear search for the value's text. A value outside the list reads "None", which is enough for
// the log messages it serves.
template <class E> const char* NameOf(E e) {
  for (auto& [value, name] : EnumNames<E>::List())
    if (value == e) return name;
  return "None";
}
}  // namespace

// ------------------------------------------------------------------ records

void MenuSound::SetSource(audio::Source* s) {
  source = s;
  if (source) source->SetClip(clip);
}

// Volume and pitch go to the source on each call, so a change to the record is heard from its next
// Play on.
void MenuSound::Play() {
  if (!source) return;
  source->volume = volume;
  source->pitch = pitch;
  source->Play();
}

void MenuSound::Reflect(FieldVisitor& v) {
  v("soundIndex", soundIndex);
  v("clip", clip);
  v("volume", volume, FieldOpt::Optional);
  v("pitch", pitch, FieldOpt::Optional);
}

void Music::SetSource(audio::Source* s) {
  source = s;
  if (!source) return;
  source->SetClip(clip);
  source->music = true;
  source->loop = true;
}

void Music::Play() {
  if (!source) return;
  source->volume = volume;
  source->pitch = pitch;
  source->Play();
}

void Music::Stop() {
  if (source) source->Stop();
}

bool Music::isPlaying() const { return source && source->isPlaying(); }

void Music::Reflect(FieldVisitor& v) {
  v("musicIndex", musicIndex);
  v("clip", clip);
  v("volume", volume, FieldOpt::Optional);
  v("pitch", pitch, FieldOpt::Optional);
}

// ------------------------------------------------------------------ manager

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  if (!listsSet_) LoadLists();
  MakeSources();
  ApplySwitches();
}

void AudioManager::LoadLists() {
  // Set before the read, so a failed read is not repeated and the fallback records stay.
  listsSet_ = true;
  // One filled list is enough to skip the asset: with only sounds set, musics stays empty and no
  // track is found.
  if (!sounds.empty() || !musics.empty()) return;  // set on the template
  AssetErrors errors;
  if (ReadLists(engine(), sounds, musics, errors)) return;
  // Without the lists every index plays the synthesised clip of its own name.
  sounds.clear();
  musics.clear();
  // The fallback builds names such as "menu/COIN" and "music/MENU", which match the recipes in
  // GameSounds.cpp. Volume and pitch keep the record defaults, 0.7 and 1 for a sound. None is left
  // out because it has no clip.
  log::Error("audio: {} cannot be read: {}; using the built-in clips", kAssetPath, errors.Join("; "));
  for (auto& [index, name] : EnumNames<MenuSoundIndex>::List())
    if (index != MenuSoundIndex::None) sounds.push_back({index, std::string("menu/") + name});
  for (auto& [index, name] : EnumNames<MusicIndex>::List())
    if (index != MusicIndex::None) musics.push_back({index, std::string("music/") + name});
}

// Reads into a local first, so the caller's lists change only on full success. An asset that loads
// but reports any problem counts as a failure too.
bool AudioManager::ReadLists(Engine& engine, std::vector<MenuSound>& outSounds, std::vector<Music>& outMusics,
                             AssetErrors& errors) {
  ResourceStore& store = engine.Service<ResourceStore>();
  AudioLists lists;
  if (!store.LoadAsset(kAssetPath, lists, errors) || !errors.empty()) return false;
  outSounds = std::move(lists.sounds);
  outMusics = std::move(lists.musics);
  return true;
}

// Clearing sources_ destroys the sources that records may still point to, so both loops must give
// each record a new one before anything plays. The unique_ptr keeps a source's address fixed while
// the vector grows.
void AudioManager::MakeSources() {
  sources_.clear();
  auto& system = engine().Service<audio::AudioSystem>();
  auto check = [&](const std::string& clip, const char* what, const char* name) {
    if (!clip.empty() && !system.HasClip(clip)) log::Warn("audio: {} {} names no clip \"{}\"", what, name, clip);
  };
  for (MenuSound& s : sounds) {
    check(s.clip, "menu sound", NameOf(s.soundIndex));
    sources_.push_back(std::make_unique<audio::Source>());
    s.SetSource(sources_.back().get());
  }
  for (Music& m : musics) {
    check(m.clip, "music", NameOf(m.musicIndex));
    sources_.push_back(std::make_unique<audio::Source>());
    m.SetSource(sources_.back().get());
  }
}

bool AudioManager::IsSoundOn() { return Settings().GetInt(kSoundOnKey, 1) == 1; }
bool AudioManager::IsMusicOn() { return Settings().GetInt(kMusicOnKey, 1) == 1; }

// The first record with the index wins over later duplicates. lastSound and soundsPlayed change
// only when a record is found, not while sound is off.
void AudioManager::PlaySound(MenuSoundIndex index) {
  if (!IsSoundOn()) return;
  for (MenuSound& s : sounds) {
    if (s.soundIndex != index) continue;
    s.Play();
    lastSound = index;
    ++soundsPlayed;
    return;
  }
}

Music* AudioManager::FindMusic(MusicIndex index) {
  for (Music& m : musics)
    if (m.musicIndex == index) return &m;
  return nullptr;
}

const Music* AudioManager::FindMusic(MusicIndex index) const {
  for (const Music& m : musics)
    if (m.musicIndex == index) return &m;
  return nullptr;
}

// An index without a record returns before the fade, so the playing track goes on and currentMusic
// keeps its value.
void AudioManager::PlayMusic(MusicIndex index) {
  if (!IsMusicOn()) return;
  Music* track = FindMusic(index);
  if (!track) return;
  // One track at a time: the one walking out fades under the one walking in.
  for (Music& m : musics)
    if (&m != track && m.isPlaying() && m.source) m.source->FadeOut(kMusicFade);
  track->Play();
  currentMusic = index;
}

void AudioManager::StopMusic() {
  if (Music* m = FindMusic(currentMusic)) m->Stop();
}

MusicIndex AudioManager::ScreenMusic(ViewIndex view) {
  switch (view) {
    case ViewIndex::MenuView:
    case ViewIndex::ArcadeView:
    case ViewIndex::SelectModeView:
    case ViewIndex::SelectMapView: return MusicIndex::MENU;
    case ViewIndex::SelectLevelView:
    case ViewIndex::StoryModeView: return MusicIndex::WORLDMAP;
    case ViewIndex::PrepareFightView: return MusicIndex::PREPARE;
    case ViewIndex::TournamentView: return MusicIndex::TOURNAMENT;
    default: return MusicIndex::None;
  }
}

// The main menu keeps a track that is still playing: coming from level selection, WORLDMAP goes
// on, while ArcadeView would switch to MENU.
void AudioManager::PlayScreenMusic(ViewIndex view) {
  const MusicIndex track = ScreenMusic(view);
  if (track == MusicIndex::None) return;
  if (view == ViewIndex::MenuView && isMusicPlaying()) return;
  PlayMusic(track);
}

// Looks at the current track only; one still fading out does not count.
bool AudioManager::isMusicPlaying() const {
  const Music* m = FindMusic(currentMusic);
  return m && m->isPlaying();
}

void AudioManager::ApplySwitches() {
  auto& system = engine().Service<audio::AudioSystem>();
  system.SetSoundVolume(IsSoundOn() ? 1.0f : 0.0f);
  system.SetMusicVolume(IsMusicOn() ? 1.0f : 0.0f);
}

void AudioManager::SetSoundOn(bool on) {
  Settings().SetInt(kSoundOnKey, on ? 1 : 0);
  Settings().Save();
  ApplySwitches();
}

// The switch is stored before PlayMusic, which reads it and would return at once on the old value.
// Switching off stops all tracks, since an earlier one may still be fading.
void AudioManager::SetMusicOn(bool on) {
  Settings().SetInt(kMusicOnKey, on ? 1 : 0);
  Settings().Save();
  ApplySwitches();
  if (on) PlayMusic(MusicIndex::MENU);
  else
    for (Music& m : musics) m.Stop();
}

}  // namespace ink

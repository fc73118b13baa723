// Menu sounds and music on the synthesised clips, through the null device
// (which keeps time): the switches act at once, one track plays at a time.
#include <gtest/gtest.h>

#include <algorithm>

#include "../platform/TempDir.h"
#include "../platform/TestEngine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/settings/SettingsStore.h"
#include "platform/core/GameObject.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "services/AudioManager.h"
#include "services/AutoPlayAudio.h"
#include "services/ServicesSetup.h"

using namespace ink;

namespace {

// Members initialise in declaration order, so engine must stay first: system is taken from it, and
// the manager is fetched once it exists.
struct AudioRig {
  Engine engine{test::TestConfig()};
  audio::AudioSystem& system = engine.Service<audio::AudioSystem>();
  AudioManager* am = AudioManager::I();
  // Casting to a reference throws std::bad_cast if the engine runs on another device, so a wrong
  // setup cannot go unnoticed.
  audio::NullAudioDevice& device() { return dynamic_cast<audio::NullAudioDevice&>(system.device()); }
  // Returns the manager's own record, not a copy. A missing index throws, which ends the test with
  // an error instead of handing back a null to check.
  MenuSound& Sound(MenuSoundIndex i) {
    for (auto& s : am->sounds)
      if (s.soundIndex == i) return s;
    throw std::runtime_error("no record");
  }
  Music& Track(MusicIndex i) {
    for (auto& m : am->musics)
      if (m.musicIndex == i) return m;
    throw std::runtime_error("no record");
  }
};

}  // namespace

// Walks the enumerations instead of a fixed list, so a newly added index without a record or a
// known clip fails here with no change to the test. None is left out because it stands for no
// sound.
TEST(AudioManager, EveryIndexHasARecordOnARealClip) {
  AudioRig rig;
  for (auto& [index, name] : EnumNames<MenuSoundIndex>::List()) {
    if (index == MenuSoundIndex::None) continue;
    MenuSound& s = rig.Sound(index);
    EXPECT_TRUE(rig.system.HasClip(s.clip)) << name << " -> " << s.clip;
    ASSERT_NE(s.source, nullptr);
  }
  for (auto& [index, name] : EnumNames<MusicIndex>::List()) {
    if (index == MusicIndex::None) continue;
    Music& m = rig.Track(index);
    EXPECT_TRUE(rig.system.HasClip(m.clip)) << name << " -> " << m.clip;
    ASSERT_NE(m.source, nullptr);
    EXPECT_TRUE(m.source->loop && m.source->music) << name;
  }
}

// The count shows which requests got through: the muted click and None leave soundsPlayed alone,
// so it ends at 1 after three calls.
TEST(AudioManager, AClickIsSilentWithSoundOffAndHeardOnceItIsBackOn) {
  AudioRig rig;
  rig.am->SetSoundOn(false);
  rig.am->PlaySound(MenuSoundIndex::CLICK);
  EXPECT_FALSE(rig.Sound(MenuSoundIndex::CLICK).source->isPlaying());
  EXPECT_EQ(rig.device().voiceCount(), 0u);
  EXPECT_EQ(rig.am->soundsPlayed, 0);

  rig.am->SetSoundOn(true);
  rig.am->PlaySound(MenuSoundIndex::CLICK);
  EXPECT_TRUE(rig.Sound(MenuSoundIndex::CLICK).source->isPlaying());
  EXPECT_EQ(rig.am->lastSound, MenuSoundIndex::CLICK);
  rig.am->PlaySound(MenuSoundIndex::None);  // no record: nothing
  EXPECT_EQ(rig.am->soundsPlayed, 1);
}

// The voice is started directly on a Source, not through the manager, so the switch has to reach
// sounds the manager did not start. It loops so that the later zero volume cannot come from the
// clip having ended.
TEST(AudioManager, SoundOffSilencesFighterVoicesAlreadyPlaying) {
  AudioRig rig;
  audio::Source hum("fighter/KI_CHARGE_LOOP");
  hum.loop = true;
  hum.Play();
  EXPECT_GT(rig.device().VolumeOf(hum.voice()), 0);
  rig.am->SetSoundOn(false);
  EXPECT_EQ(rig.device().VolumeOf(hum.voice()), 0);
  EXPECT_EQ(Settings().GetInt("SoundOn", 1), 0);  // the save data's own flag
}

TEST(AudioManager, StoppingMusicStopsTheTrackThatPlaysOneAtATime) {
  AudioRig rig;
  rig.am->PlayMusic(MusicIndex::MENU);
  rig.am->PlayMusic(MusicIndex::WORLDMAP);
  EXPECT_EQ(rig.am->currentMusic, MusicIndex::WORLDMAP);
  // The old track fades out instead of stopping at once, so frames must run before it is checked.
  // StopMusic below needs none.
  rig.engine.RunFrames(60);
  EXPECT_FALSE(rig.Track(MusicIndex::MENU).isPlaying());  // faded under the new track
  EXPECT_TRUE(rig.am->isMusicPlaying());
  rig.am->StopMusic();
  EXPECT_FALSE(rig.Track(MusicIndex::WORLDMAP).isPlaying());
  EXPECT_FALSE(rig.am->isMusicPlaying());
}

// A track asked for while music is off is not remembered: switching back on starts MENU, neither
// the interrupted BATTLE nor the refused PREPARE.
TEST(AudioManager, MusicSwitchStopsAtOnceAndPlaysTheMenuMusicWhenBackOn) {
  AudioRig rig;
  rig.am->PlayMusic(MusicIndex::BATTLE);
  rig.am->SetMusicOn(false);
  EXPECT_FALSE(rig.Track(MusicIndex::BATTLE).isPlaying());
  rig.am->PlayMusic(MusicIndex::PREPARE);
  EXPECT_FALSE(rig.am->isMusicPlaying());
  rig.am->SetMusicOn(true);
  EXPECT_EQ(rig.am->currentMusic, MusicIndex::MENU);
  EXPECT_TRUE(rig.am->isMusicPlaying());
}

// The content folder holds one sound record with an unknown clip and one good music record, with
// no advert templates. The check must gather all these problems in one pass instead of stopping at
// the first.
TEST(ServicesContent, TheCheckNamesAMissingRecordAnUnknownClipAndAMissingAdvertTemplate) {
  test::TempDir dir;
  dir.Write("Audio/AudioManager.json", R"({"sounds": [{"soundIndex": "BACK", "clip": "menu/NOPE"}],
                                           "musics": [{"musicIndex": "MENU", "clip": "music/MENU"}]})");
  EngineConfig cfg = test::TestConfig();
  // The folder has to be set before the engine is built, since the engine takes its configuration
  // in the constructor.
  cfg.contentDir = dir.path();
  Engine engine(cfg);
  std::vector<std::string> problems;
  CheckServicesContent(engine, problems);
  // Matches part of a message, so wording around the quoted piece may change without breaking the
  // test.
  auto has = [&](const std::string& what) {
    for (auto& p : problems)
      if (p.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("sounds: BACK names no clip \"menu/NOPE\"")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(has("sounds: no record for CLICK"));
  EXPECT_TRUE(has("musics: no record for BATTLE"));
  // The counter-check: a record that is present must not be reported as missing.
  EXPECT_FALSE(has("musics: no record for MENU"));
  EXPECT_TRUE(has("AdRewardedVideo"));

  AudioManager* am = AudioManager::I();  // the broken list still gives a working manager
  // The BACK record stays in the list although its clip is unknown.
  EXPECT_EQ(am->sounds.size(), 1u);
}

// The order matters. The menu starts its own track only when nothing plays, so it is opened once
// over WORLDMAP and once after StopMusic to take both branches, while PrepareFightView replaces a
// playing track.
TEST(AudioManager, EachScreenStartsItsTrackAndTheMainMenuKeepsOneThatPlays) {
  AudioRig rig;
  rig.am->PlayScreenMusic(ViewIndex::SelectLevelView);
  EXPECT_EQ(rig.am->currentMusic, MusicIndex::WORLDMAP);
  rig.am->PlayScreenMusic(ViewIndex::MenuView);  // something plays: the menu leaves it
  EXPECT_EQ(rig.am->currentMusic, MusicIndex::WORLDMAP);
  rig.am->StopMusic();
  rig.am->PlayScreenMusic(ViewIndex::MenuView);
  EXPECT_EQ(rig.am->currentMusic, MusicIndex::MENU);
  rig.am->PlayScreenMusic(ViewIndex::PrepareFightView);
  EXPECT_EQ(rig.am->currentMusic, MusicIndex::PREPARE);
  rig.am->PlayScreenMusic(ViewIndex::SettingView);  // no track of its own
  EXPECT_EQ(rig.am->currentMusic, MusicIndex::PREPARE);
  EXPECT_TRUE(rig.am->isMusicPlaying());
}

TEST(AutoPlayAudio, ASpawnedSoundPlaysAndGoesBackToItsPoolAfterItsClip) {
  AudioRig rig;
  SpawnPool* pool = Pools().GetPool("Sounds");
  GameObject* go = pool->Spawn("Audio/BlockSound");
  ASSERT_NE(go, nullptr);
  auto* sfx = go->GetComponent<AutoPlayAudio>();
  ASSERT_NE(sfx, nullptr);
  EXPECT_TRUE(sfx->source().isPlaying());
  // The object stays out for the longer of its set lifetime and its clip, so neither cuts the
  // other short.
  const float life = std::max(sfx->lifeTime, sfx->source().clipLength());
  // Checks just before and just after the end, at 60 frames a second. With a life of 0.5 s that is
  // 30 frames: after 28 the object is still active, and after 4 more, at 32, it must be parked.
  rig.engine.RunFrames(static_cast<int64_t>(life * 60) - 2);
  EXPECT_TRUE(go->activeSelf());
  rig.engine.RunFrames(4);
  EXPECT_FALSE(go->activeSelf());  // parked in the pool again
  EXPECT_FALSE(sfx->source().isPlaying());

  rig.am->SetSoundOn(false);  // the bus is silent, and a spawned sound says nothing
  GameObject* again = pool->Spawn("Audio/BlockSound");
  EXPECT_EQ(again, go);  // the same instance, reused
  EXPECT_EQ(rig.device().VolumeOf(sfx->source().voice()), 0);
}

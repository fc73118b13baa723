// The sound service on the null device (headless runs) and, where a sound
// driver is available (the dummy driver under ctest), on SDL_mixer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "TestEngine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlAudio.h"

using namespace ink;
using namespace ink::audio;

namespace {

// Each test builds its own engine, so no voice or volume carries over from another. The engine has
// to be declared before the audio reference, because members are initialised in declaration order
// and the service is fetched from it.
class AudioNull : public ::testing::Test {
 protected:
  Engine engine{test::TestConfig()};
  AudioSystem& audio = engine.Service<AudioSystem>();
  // The cast is unchecked and holds only while the null device is installed. A test that calls
  // SetDevice with another device must not use it.
  NullAudioDevice& null() { return static_cast<NullAudioDevice&>(audio.device()); }
  void Frames(int n) { engine.RunFrames(n); }
};

TEST_F(AudioNull, HeadlessKnowsEveryClipWithoutSynthesisingIt) {
  EXPECT_EQ(audio.device().name(), "null");
  for (const synth::Recipe& r : synth::Recipes()) {
    ASSERT_TRUE(audio.HasClip(r.name)) << r.name;
    EXPECT_FLOAT_EQ(audio.ClipLength(r.name), r.seconds) << r.name;
  }
  const Clip* c = audio.GetClip("music/BATTLE");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->hasSamples()) << "the null device needs lengths only";
}

TEST_F(AudioNull, AcceptsEveryClipAndEveryOperation) {
  for (const std::string& name : audio.ClipNames()) {
    SCOPED_TRACE(name);
    VoiceId v = audio.Play(name, 0.7f, 1.2f);
    EXPECT_NE(v, 0u);
    EXPECT_TRUE(audio.device().IsPlaying(v));
    audio.device().Pause(v);
    audio.device().Resume(v);
    audio.device().SetVolume(v, 2.0f);
    // No frame runs between the fade and the Stop, so the voice has to end at once and not wait
    // for the 0.1 s to pass.
    audio.device().FadeOut(v, 0.1f);
    audio.device().Stop(v);
    EXPECT_FALSE(audio.device().IsPlaying(v));
  }
  // Stale and zero ids are ignored.
  audio.device().Stop(0);
  audio.device().Resume(12345);
  EXPECT_FALSE(audio.device().IsPlaying(12345));
}

TEST_F(AudioNull, OneShotsEndAfterTheirLengthLoopsDoNot) {
  VoiceId click = audio.Play("menu/CLICK");  // 0.06 s
  Source hum("fighter/KI_CHARGE_LOOP");
  hum.loop = true;
  hum.Play();
  // A frame is 1/60 s. Two frames are 0.033 s, inside the 0.06 s click, and five are 0.083 s, past
  // its end.
  Frames(2);
  EXPECT_TRUE(audio.device().IsPlaying(click));
  Frames(3);
  EXPECT_FALSE(audio.device().IsPlaying(click)) << "0.06 s have passed";
  Frames(600);
  EXPECT_TRUE(hum.isPlaying()) << "a loop plays until stopped";
  // Pitch shortens a one-shot.
  VoiceId fast = audio.Play("menu/COIN", 1, 2.0f);  // 0.35 s at double speed
  // At double speed the clip lasts 0.175 s and 12 frames are 0.2 s. At normal speed it would need
  // 21 frames, so the check fails if the pitch is ignored.
  Frames(12);
  EXPECT_FALSE(audio.device().IsPlaying(fast));
}

TEST_F(AudioNull, SourcePauseResumeAndFadeOut) {
  Source s("fighter/KI_CHARGE_LOOP");
  s.loop = true;
  s.Play();
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  Frames(30);
  s.Resume();
  EXPECT_TRUE(s.isPlaying());
  // The fade takes 24 frames. The first check comes after 12 of them and the second after 27, or
  // 0.45 s.
  s.FadeOut(0.4f);
  Frames(12);
  EXPECT_TRUE(s.isPlaying()) << "still fading";
  Frames(15);
  EXPECT_FALSE(s.isPlaying()) << "faded out after 0.4 s";
  s.Play();  // playing again cancels the fade
  // One second is longer than the old fade, so a fade that had survived the new Play would have
  // stopped the voice by now.
  Frames(60);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioNull, PausedOneShotKeepsItsRemainingTime) {
  Source s("menu/KO");  // 1.6 s
  s.Play();
  // Half a second is played and 1.1 s is left. The ten paused seconds must not count, so 60 more
  // frames reach 1.5 s and the last ten pass 1.6 s.
  Frames(30);
  s.Pause();
  Frames(600);
  s.Resume();
  EXPECT_TRUE(s.isPlaying());
  Frames(60);
  EXPECT_TRUE(s.isPlaying()) << "0.1 s still to go";
  Frames(10);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioNull, MusicBusPlaysOneTrackAndStopsTheCurrentOne) {
  audio.PlayMusic("music/MENU");
  // No frame runs before the voice count is read, so with 0 as the last argument the old track has
  // to be gone as soon as the call returns.
  audio.PlayMusic("music/WORLDMAP", 1, 0);
  EXPECT_EQ(audio.currentMusic(), "music/WORLDMAP");
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_EQ(null().voiceCount(), 1u) << "the previous track stopped";
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(null().voiceCount(), 0u);
  audio.PlayMusic("music/BATTLE", 1, 0);
  audio.StopMusic(0.5f);
  EXPECT_FALSE(audio.IsMusicPlaying()) << "a fading track no longer counts as the music";
}

TEST_F(AudioNull, VolumesScaleVoicesAndZeroSoundIsSilent) {
  Source music("music/MENU");
  music.music = true;
  music.loop = true;
  music.volume = 0.8f;
  music.Play();
  Source fx("fighter/KI_CHARGE_LOOP");
  fx.loop = true;
  fx.volume = 0.6f;
  fx.Play();
  // Both volumes are set after Play, so the change must reach voices that already exist. What the
  // device gets is the source volume times that of its bus: 0.8 * 0.5 = 0.4 for music and 0.6 *
  // 0.25 = 0.15 for the sound.
  audio.SetMusicVolume(0.5f);
  audio.SetSoundVolume(0.25f);
  EXPECT_FLOAT_EQ(null().VolumeOf(music.voice()), 0.4f) << "bus volume reaches a playing music voice";
  EXPECT_FLOAT_EQ(null().VolumeOf(fx.voice()), 0.15f) << "bus volume reaches a playing sound voice";
  // A new voice starts with the bus volume already applied: 0.8 * 0.25 = 0.2.
  VoiceId v = audio.Play("menu/CLICK", 0.8f);
  EXPECT_FLOAT_EQ(null().VolumeOf(v), 0.2f);
  audio.SetSoundVolume(0);
  EXPECT_EQ(audio.Play("menu/CLICK"), 0u) << "sound off plays nothing";
  audio.SetSoundVolume(1);
  EXPECT_NE(audio.Play("menu/CLICK"), 0u) << "sound back on: the next click plays";
}

TEST_F(AudioNull, UnknownClipIsIgnoredWithOneWarning) {
  std::string captured;
  log::SetCapture(&captured);
  EXPECT_EQ(audio.Play("menu/NOPE"), 0u);
  EXPECT_EQ(audio.Play("menu/NOPE"), 0u);
  Source s("nothing/here");
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  audio.PlayMusic("music/NOPE");
  EXPECT_FALSE(audio.IsMusicPlaying());
  // The log holds a pointer to a local string, so capture ends before the ASSERT below, which can
  // leave the test early.
  log::SetCapture(nullptr);
  size_t first = captured.find("menu/NOPE");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(captured.find("menu/NOPE", first + 1), std::string::npos) << "reported once";
}

TEST_F(AudioNull, ReplacingAClipStopsItsVoicesAndUsesTheNewLength) {
  Source s("menu/CLICK");
  // Looping keeps the voice alive by itself, so only the replacement of the clip can explain why
  // it has stopped at the end.
  s.loop = true;
  s.Play();
  Clip mine;
  mine.name = "menu/CLICK";
  mine.sampleRate = 1000;
  // 3000 samples at 1000 per second give the 3 s expected below.
  mine.samples.assign(3000, Clip::ToPcm(0.1f));
  audio.AddClip(std::move(mine));
  EXPECT_FLOAT_EQ(audio.ClipLength("menu/CLICK"), 3.0f);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSystemLifetime, SourcesOutlivingTheServiceStaySafe) {
  // Both live on the heap so that the test can end the engine first. As plain locals the source
  // would be destroyed before it.
  auto engine = std::make_unique<Engine>(test::TestConfig());
  auto s = std::make_unique<Source>("menu/CLICK");
  s->Play();
  engine.reset();  // the service goes first
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioMixer, PlaysStopsAndPitchesOnTheSoundDevice) {
  Engine engine(test::TestConfig());
  auto dev = sdl::OpenMixerDevice();
  // A null device means that no driver could be opened, which is a property of the machine, so the
  // test is skipped and does not fail.
  if (!dev) GTEST_SKIP() << "no sound driver here (ctest sets SDL_AUDIODRIVER=dummy)";
  auto& audio = engine.Service<AudioSystem>();
  audio.SetDevice(dev);
  audio.PrepareAll();
  VoiceId a = audio.Play("menu/KO");
  ASSERT_NE(a, 0u);
  EXPECT_TRUE(dev->IsPlaying(a));
  VoiceId b = audio.Play("fighter/HIT_3", 1, 1.5f);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  dev->Stop(a);
  EXPECT_FALSE(dev->IsPlaying(a));
  EXPECT_TRUE(dev->IsPlaying(b));
  // A stopped voice's id does not reach a newer voice on the same channel.
  VoiceId c = audio.Play("menu/KO");
  // The voice behind this id ended earlier. If ids were bare channel numbers, this call could cut
  // off the newer voice.
  dev->Stop(a);
  EXPECT_TRUE(dev->IsPlaying(c));
  Source loop("fighter/BEAM_LOOP");
  loop.loop = true;
  loop.Play();
  loop.Pause();
  EXPECT_TRUE(loop.isPaused());
  loop.Resume();
  EXPECT_TRUE(loop.isPlaying());
  audio.PlayMusic("music/BATTLE");
  EXPECT_TRUE(audio.IsMusicPlaying());
  // Many more one-shots than channels: the oldest give way, nothing fails.
  for (int i = 0; i < 100; ++i) EXPECT_NE(audio.Play("menu/CLICK"), 0u);
  EXPECT_TRUE(loop.isPlaying()) << "loops are not stolen";
  audio.SetDevice(nullptr);
  EXPECT_EQ(audio.device().name(), "null");
}

}  // namespace

namespace {
TEST(AudioMixer, NoSoundDeviceFallsBackToTheNullDeviceWithOneLine) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
  // pointer only tells whether the variable was set, which decides between restoring and removing
  // it.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string captured;
  log::SetCapture(&captured);
  auto dev = sdl::OpenMixerDevice();
  log::SetCapture(nullptr);
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(dev, nullptr);
  EXPECT_NE(captured.find("no sound"), std::string::npos) << captured;
  EXPECT_EQ(std::count(captured.begin(), captured.end(), '\n'), 1) << captured;
  Engine engine(test::TestConfig());
  auto& audio = engine.Service<AudioSystem>();
  // The device is null here, and passing it on must leave a working null device that still hands
  // out voice ids.
  audio.SetDevice(dev);
  EXPECT_EQ(audio.device().name(), "null");
  EXPECT_NE(audio.Play("menu/CLICK"), 0u);
}
}  // namespace

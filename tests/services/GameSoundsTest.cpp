// The synthesised sound set: every clip the game names exists, is audible,
// has a sane length, and loops where it must loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/audio/Synth.h"
#include "services/GameSounds.h"

using namespace ink;
using namespace ink::audio;

namespace {

// Level figures for a stretch of samples: peak is the largest absolute value, rms the average
// loudness.
struct Stats {
  float peak = 0, rms = 0;
  bool finite = true;
};

// Measures the half-open range from..to. The end is clamped to the sample count, so the default
// means "to the end", and an empty range gives zeros instead of a division by zero. For the
// samples 0.5 and -0.5 both peak and rms are 0.5.
Stats Measure(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  Stats st;
  double sum = 0;
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) {
    // Needs a flag of its own because std::max keeps the old peak when the new value is NaN, so
    // the peak alone would not show it.
    if (!std::isfinite(s[i])) st.finite = false;
    st.peak = std::max(st.peak, std::fabs(s[i]));
    sum += static_cast<double>(s[i]) * s[i];
  }
  st.rms = to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
  return st;
}

TEST(GameSounds, EveryClipIsAudibleWithASaneLength) {
  const char* dump = std::getenv("INKSTRIKE_DUMP_SOUNDS");  // a folder: writes every clip as WAV to listen to
  for (const synth::Recipe& r : synth::Recipes()) {
    SCOPED_TRACE(r.name);
    Clip c;
    synth::Render(r, c);
    EXPECT_EQ(c.name, r.name);
    EXPECT_EQ(c.sampleRate, synth::kSampleRate);
    // Allows two samples of difference, since a length in seconds rarely falls on a whole number
    // of samples.
    EXPECT_NEAR(c.length, r.seconds, 1.0f / synth::kSampleRate * 2);
    EXPECT_GE(c.length, 0.04f);
    EXPECT_LE(c.length, r.music ? 30.0f : 3.0f);
    Stats st = Measure(c.samples);
    EXPECT_TRUE(st.finite);
    EXPECT_LE(st.peak, 1.0f);
    EXPECT_GT(st.peak, 0.5f) << "normalised clips reach a healthy level";
    EXPECT_GT(st.rms, r.music ? 0.08f : 0.02f) << "not silent";
    // Loops are exempt: their last sample has to meet the first one, not silence, which
    // LoopsJoinWithoutAClick checks.
    if (!r.loops) {
      EXPECT_LT(std::fabs(c.samples.back()), 0.01f) << "one-shots end at silence, without a click";
    }
    // An unset or empty variable writes nothing.
    if (dump && *dump) {
      std::filesystem::create_directories(dump);
      std::string file = r.name;
      // Clip names contain a slash, so "menu/CLICK" becomes menu_CLICK.wav and all files land in
      // one folder.
      std::replace(file.begin(), file.end(), '/', '_');
      synth::WriteWav(c, std::string(dump) + "/" + file + ".wav");
    }
  }
}

// Compares the jump from the last sample back to the first with the clip's average step between
// neighbours, so a noisy loop is allowed a larger jump than a smooth one.
TEST(GameSounds, LoopsJoinWithoutAClick) {
  for (const synth::Recipe& r : synth::Recipes()) {
    if (!r.loops) continue;
    SCOPED_TRACE(r.name);
    Clip c;
    synth::Render(r, c);
    const auto& s = c.samples;
    double meanStep = 0;
    for (size_t i = 1; i < s.size(); ++i) meanStep += std::fabs(s[i] - s[i - 1]);
    meanStep /= static_cast<double>(s.size() - 1);
    float wrap = std::fabs(s.front() - s.back());
    // Music starts its bar with a drum hit: compare with the same downbeat halfway through.
    float onset = r.music ? std::fabs(s[s.size() / 2] - s[s.size() / 2 - 1]) : 0.0f;
    // With an average step of 0.01 and no music onset the limit is 0.01 * 8 + 0.02 = 0.10. The
    // fixed 0.02 keeps very smooth clips from getting a limit near zero.
    EXPECT_LT(wrap, meanStep * 8 + 0.02 + onset * 1.5f) << "the end does not flow into the start";
  }
}

// Pins the order of the indexes, including both sides of each checked range: -1 and one past the
// end give an empty name.
TEST(GameSounds, EnumerationIndexesNameTheirClips) {
  struct Case { std::string_view got, want; };
  const Case cases[] = {
      {sounds::MenuSoundClip(0), "menu/BACK"},       {sounds::MenuSoundClip(4), "menu/CLICK"},
      {sounds::MenuSoundClip(18), "menu/COIN"},      {sounds::MenuSoundClip(20), "menu/HIT_FINAL"},
      {sounds::MenuSoundClip(-1), ""},               {sounds::MenuSoundClip(21), ""},
      {sounds::FighterSoundClip(0), ""},             {sounds::FighterSoundClip(1), "fighter/TELEPORT"},
      {sounds::FighterSoundClip(3), "fighter/KI_CHARGE_LOOP"}, {sounds::FighterSoundClip(8), "fighter/HIT_1"},
      {sounds::FighterSoundClip(18), "fighter/GROUND_SMASH"},  {sounds::FighterSoundClip(19), ""},
      {sounds::MusicClip(0), "music/MENU"},          {sounds::MusicClip(3), "music/BATTLE"},
      {sounds::MusicClip(6), "music/GAME_3"},        {sounds::MusicClip(-1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // Every index that names a clip names one that can be made.
  for (int i = 0; i < sounds::MenuSoundCount(); ++i) EXPECT_NE(synth::FindRecipe(sounds::MenuSoundClip(i)), nullptr) << i;
  // Starts at 1 because fighter index 0 names no clip, although the count of 19 includes it.
  for (int i = 1; i < sounds::FighterSoundCount(); ++i) EXPECT_NE(synth::FindRecipe(sounds::FighterSoundClip(i)), nullptr) << i;
  for (int i = 0; i < sounds::MusicCount(); ++i) {
    const synth::Recipe* r = synth::FindRecipe(sounds::MusicClip(i));
    ASSERT_NE(r, nullptr) << i;
    EXPECT_TRUE(r->music && r->loops);
  }
  EXPECT_EQ(sounds::MenuSoundCount(), 21);
  EXPECT_EQ(sounds::FighterSoundCount(), 19);
  EXPECT_EQ(sounds::MusicCount(), 7);
  std::set<std::string> names;
  // The insert reports false for a name already in the set. FindRecipe looks recipes up by name,
  // so names must be unique.
  for (const synth::Recipe& r : synth::Recipes()) EXPECT_TRUE(names.insert(r.name).second) << "duplicate " << r.name;
}

TEST(GameSounds, HitsArePunchy) {
  // Loudest at once, then gone: the peak in the first 40 ms, the tail much quieter than the head.
  for (int i = 8; i <= 12; ++i) {
    const synth::Recipe* r = synth::FindRecipe(sounds::FighterSoundClip(i));
    ASSERT_NE(r, nullptr);
    SCOPED_TRACE(r->name);
    Clip c;
    synth::Render(*r, c);
    size_t n = c.samples.size(), head = static_cast<size_t>(0.04f * synth::kSampleRate);
    // The head may fall 1% short of the overall peak: for a clip peaking at 0.80 it must reach
    // 0.792.
    EXPECT_GE(Measure(c.samples, 0, head).peak, Measure(c.samples).peak * 0.99f);
    // Compares the first fifth with the second half by rms, so a single stray sample in the tail
    // counts for little. A tail of 0.02 needs a head above 0.08.
    EXPECT_GT(Measure(c.samples, 0, n / 5).rms, Measure(c.samples, n / 2, n).rms * 4);
  }
}

TEST(GameSounds, MusicTracksDiffer) {
  std::vector<Clip> tracks;
  for (int i = 0; i < sounds::MusicCount(); ++i) {
    Clip c;
    synth::Render(*synth::FindRecipe(sounds::MusicClip(i)), c);
    tracks.push_back(std::move(c));
  }
  // Loudness envelopes in 50 ms windows over the first 4 s, correlated pairwise.
  auto envelope = [](const Clip& c) {
    std::vector<float> e;
    // A twentieth of the sample rate is 50 ms, so 4 s give about 80 windows. A last window that
    // does not fit whole is left out.
    const size_t w = synth::kSampleRate / 20;
    for (size_t k = 0; k + w <= std::min(c.samples.size(), size_t{synth::kSampleRate} * 4); k += w)
      e.push_back(Measure(c.samples, k, k + w).rms);
    return e;
  };
  std::vector<std::vector<float>> env;
  for (auto& t : tracks) env.push_back(envelope(t));
  // Starting b at a + 1 takes each pair once and never compares a track with itself; seven tracks
  // make 21 pairs.
  for (size_t a = 0; a < env.size(); ++a)
    for (size_t b = a + 1; b < env.size(); ++b) {
      // The envelopes may differ in length, so both are read up to the end of the shorter one.
      size_t n = std::min(env[a].size(), env[b].size());
      double ma = 0, mb = 0;
      for (size_t i = 0; i < n; ++i) ma += env[a][i], mb += env[b][i];
      ma /= static_cast<double>(n), mb /= static_cast<double>(n);
      double num = 0, da = 0, db = 0;
      for (size_t i = 0; i < n; ++i) {
        num += (env[a][i] - ma) * (env[b][i] - mb);
        da += (env[a][i] - ma) * (env[a][i] - ma);
        db += (env[b][i] - mb) * (env[b][i] - mb);
      }
      // Correlation of the two envelopes: 1 means the same rise and fall whatever the volume,
      // since the means are subtracted and the spread divided out. The tiny term avoids dividing
      // by zero when an envelope is flat, which then gives 0.
      double corr = num / std::sqrt(da * db + 1e-12);
      EXPECT_LT(corr, 0.9) << tracks[a].name << " and " << tracks[b].name << " sound alike";
      // Lengths must differ too, as a second sign that no two tracks are the same piece.
      EXPECT_NE(tracks[a].length, tracks[b].length) << tracks[a].name << " " << tracks[b].name;
    }
}

}  // namespace

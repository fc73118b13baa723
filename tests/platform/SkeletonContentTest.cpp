// The authored fighter content: every animation the fighters play exists, every
// attack has its "Hit", every roster skin loads, and the timing table the stat
// assets are matched against agrees with the animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/gfx/Canvas.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/NodeRenderer.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRenderer.h"

using namespace ink;
using namespace ink::skel;

namespace {

// Built on first use over the real content folder and shared by the tests below. The broken-skin
// test makes its own library over a temporary folder instead.
SkeletonLibrary& Lib() {
  static SkeletonLibrary lib(INKSTRIKE_CONTENT_DIR);
  return lib;
}

// Animations that arm the attack box through "Hit", and the ones whose skills hit by themselves.
const std::vector<std::string> kArming = {"Atk_Combo_0", "Atk_Combo_7", "Atk_Combo_2", "Atk_Combo_3", "Atk_Combo_3-Alt",
                                          "Atk_Combo_1", "Atk_Combo_4", "Atk_Combo_5", "Atk_Strong_1",
                                          "Atk_Strong_Dash", "Counter_prepare"};
const std::vector<std::string> kSelfHitting = {"Skill_Ultimate_Gale", "Skill_Beam_Gale", "Skill_Ultimate_Blade",
                                               "Normal_Skill_Twin", "Normal_Skill_Twin2"};
// Everything else the fighter states play.
const std::vector<std::string> kOther = {
    "Tranform_2_2", "idle_3_1", "Block", "Push", "buff_power_2_1_2", "Tranform_1_1", "Move_Up", "Move_Down",
    "Move_Forward", "Move_Back", "Jump_Up_1_1", "Jump_Down_1_1", "Normal_Skill_0", "Normal_Skill_1",
    "Skill_Ultimate_1", "Hit_Normal_0", "Hit_Normal_1", "Hit_die", "Teleport"};

// Parsed anew on each call, so a test cannot alter the roster another one sees.
Json Roster() {
  std::ifstream in(std::string(INKSTRIKE_CONTENT_DIR) + "/roster.json");
  return Json::parse(in);
}

}  // namespace

TEST(FighterContent, EveryAnimationTheFightersPlayExists) {
  AssetErrors errors;
  // The error list is passed so that a failed load prints its reasons instead of just a null
  // pointer.
  auto data = Lib().Skeleton("fighter", &errors);
  ASSERT_NE(data, nullptr) << errors.Join();
  for (const auto* list : {&kArming, &kSelfHitting, &kOther})
    for (const std::string& n : *list) EXPECT_NE(data->FindAnimation(n), nullptr) << n;
}

TEST(FighterContent, AttacksHaveOneHitInsideTheirLengthAndNothingElseHasOne) {
  auto data = Lib().Skeleton("fighter");
  ASSERT_NE(data, nullptr);
  // Both lists need a "Hit": the arming ones to open the attack box, and the others although their
  // skills hit by themselves.
  std::set<std::string> withHit(kArming.begin(), kArming.end());
  withHit.insert(kSelfHitting.begin(), kSelfHitting.end());
  // Walks the animations in the data, not the lists, so one that nobody listed but that carries a
  // "Hit" fails too.
  for (auto& [name, a] : data->animations) {
    int hits = 0;
    for (auto& e : a.events) {
      if (e.name != "Hit") continue;
      ++hits;
      EXPECT_GT(e.time, 0.0f) << name;  // the box is cleared when the animation starts
      EXPECT_LT(e.time, a.length) << name;
    }
    // A "Hit" outside the table would arm the attack box with a stale index.
    EXPECT_EQ(hits, withHit.count(name) ? 1 : 0) << name;
  }
}

TEST(FighterContent, EveryRosterSkinLoadsAndDrawsDistinctly) {
  Json roster = Roster();
  // Names follow the skin files: "hero_", key and step, as in hero_kestrel_0, or "npc_" and key.
  std::vector<std::string> names;
  for (auto& h : roster["heroes"])
    for (int s = 0; s < roster["hero_skin_steps"].get<int>(); ++s)
      names.push_back("hero_" + h["key"].get<std::string>() + "_" + std::to_string(s));
  for (auto& o : roster["opponents"]) names.push_back("npc_" + o["key"].get<std::string>());
  // A floor of 55 names, so that a roster which lost entries cannot pass by checking only a few.
  ASSERT_GE(names.size(), 33u + 22u);
  auto data = Lib().Skeleton("fighter");
  ASSERT_NE(data, nullptr);
  std::set<std::string> looks;
  for (const std::string& n : names) {
    AssetErrors errors;
    auto skin = Lib().Skin(n, &errors);
    ASSERT_NE(skin, nullptr) << n << ": " << errors.Join();
    // Silhouette signature: the shapes it wears and its proportions, not its colours.
    std::string look;
    // Eyes, sparks and halo are left out of the signature, so two fighters that differ only in
    // those still count as the same look.
    for (auto& p : skin->parts)
      if (p.type != "eyes" && p.type != "sparks" && p.type != "halo") look += p.type + ",";
    // Proportions are cut to whole hundredths: widths of 0.124 and 0.127 both become 12 and count
    // as equal.
    look += std::to_string(static_cast<int>(skin->limbWidth * 100)) + "/" + std::to_string(static_cast<int>(skin->torsoWidth * 100)) +
            "/" + std::to_string(static_cast<int>(skin->proportionLegs * 100));
    // Only step 0 of a hero and the opponents enter the set. Higher steps such as hero_kestrel_1
    // are the same fighter and may share its silhouette.
    if (n.rfind("hero_", 0) != 0 || n.back() == '0') {
      EXPECT_TRUE(looks.insert(look).second) << n << " looks like another fighter";
    }
    // It draws: a posed figure emits geometry on a null canvas.
    Skeleton sk(data);
    sk.SetSkin(skin);
    // The order matters: sampling writes the bone deltas, UpdateFrames turns them into placed
    // frames, the dynamics advance by one 60 Hz step, and only then is there a figure to draw.
    SampleAnimation(*data->FindAnimation("Atk_Combo_2"), 0.17f, sk.deltas());
    sk.UpdateFrames();
    sk.UpdateDynamics(1.0f / 60, {});
    gfx::NullCanvas canvas;
    DrawSkeleton(canvas, sk);
    EXPECT_GT(canvas.triangles(), 100u) << n;
  }
}

TEST(FighterContent, HigherRankStepsLookStronger) {
  Json roster = Roster();
  for (auto& h : roster["heroes"]) {
    std::string key = h["key"].get<std::string>();
    // Null again for each hero, so step 0 has nothing to beat. Steps 1 and 2 must each exceed the
    // step before in aura, rim width and number of parts.
    std::shared_ptr<const SkinData> prev;
    for (int s = 0; s < 3; ++s) {
      auto skin = Lib().Skin("hero_" + key + "_" + std::to_string(s));
      ASSERT_NE(skin, nullptr);
      if (prev) {
        EXPECT_GT(skin->aura, prev->aura) << key << s;
        EXPECT_GT(skin->rimWidth, prev->rimWidth) << key << s;
        EXPECT_GT(skin->parts.size(), prev->parts.size()) << key << s;  // sparks, then a halo
      }
      prev = skin;
    }
  }
}

// Fighters that used to read as one figure differ in signature colour, body
// and stance, so they can be told apart at a glance and in a beam clash.
TEST(FighterContent, LookAlikesDifferInColourBuildAndStance) {
  const std::vector<std::vector<std::string>> groups = {
      {"hero_kestrel_0", "npc_tidebreak"},
      {"hero_dace_0", "npc_vireo"},
      {"hero_tarko_0", "npc_grell", "npc_rotfang"},
      {"hero_holt_0", "npc_kragg"},
      {"hero_ryka_0", "npc_pyrra", "npc_sable"},
  };
  // Hue in degrees from 0 up to 360. A grey has no spread between its channels and returns 0,
  // which also avoids dividing by zero.
  auto hue = [](Color c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    if (d <= 0) return 0.0f;
    // The largest channel picks the third of the colour circle. Red 0, green 0.5, blue 1 gives (0
    // - 0.5) / 1 + 4 = 3.5, which is 210 degrees.
    float h = mx == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : mx == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
    h *= 60;
    // When red is largest and blue exceeds green the result is negative: red 1, green 0, blue 0.5
    // gives -30, which wraps to 330.
    return h < 0 ? h + 360 : h;
  };
  // Returns the animation the skin plays in place of the idle. A skin without one yields the
  // idle's own name, so two such skins count as the same stance.
  auto stance = [](const SkinData& s) {
    auto it = s.animations.find("idle_3_1");
    return it == s.animations.end() ? std::string("idle_3_1") : it->second;
  };
  for (const auto& g : groups)
    for (size_t i = 0; i < g.size(); ++i)
      for (size_t j = i + 1; j < g.size(); ++j) {
        auto a = Lib().Skin(g[i]), b = Lib().Skin(g[j]);
        ASSERT_TRUE(a && b) << g[i] << " " << g[j];
        const std::string pair = g[i] + " / " + g[j];
        float dh = std::fabs(hue(a->signature) - hue(b->signature));
        // Hue is a circle, so the shorter way round counts: 350 and 10 are 20 apart, not 340.
        dh = std::min(dh, 360 - dh);
        EXPECT_GE(dh, 20.0f) << pair << ": signature colours too close";
        EXPECT_NE(stance(*a), stance(*b)) << pair << ": same stance";
        // One clear difference is enough: overall scale or torso width by 0.04, or leg proportion
        // by 0.08.
        const bool build = std::fabs(a->scale - b->scale) >= 0.04f || std::fabs(a->torsoWidth - b->torsoWidth) >= 0.04f ||
                           std::fabs(a->proportionLegs - b->proportionLegs) >= 0.08f;
        EXPECT_TRUE(build) << pair << ": same body";
      }
}

TEST(FighterContent, BrokenSkinsAreReportedByField) {
  // A skin naming a shape nobody draws is refused, with file and field.
  std::string dir = ::testing::TempDir() + "/skins_bad";
  std::filesystem::create_directories(dir + "/Skins");
  // The first part is a valid shape on purpose, so the error has to point at index 1 and not just
  // at the list.
  std::ofstream(dir + "/Skins/odd.json") << R"({"parts": [{"type": "spikes"}, {"type": "antlers"}]})";
  // The closing brace is missing. There is no field to blame in JSON that does not parse, so the
  // message must name the file.
  std::ofstream(dir + "/Skins/broken.json") << R"({"rim": 5)";
  std::ofstream(dir + "/Skins/giant.json") << R"({"scale": 9})";
  SkeletonLibrary lib(dir);
  AssetErrors e1, e2, e3;
  EXPECT_EQ(lib.Skin("giant", &e3), nullptr);
  EXPECT_NE(e3.Join().find("scale"), std::string::npos) << e3.Join();
  EXPECT_EQ(lib.Skin("odd", &e1), nullptr);
  EXPECT_NE(e1.Join().find("parts[1].type"), std::string::npos) << e1.Join();
  EXPECT_EQ(lib.Skin("broken", &e2), nullptr);
  EXPECT_NE(e2.Join().find("broken.json"), std::string::npos) << e2.Join();
  // A name that climbs out of the Skins folder yields no skin. These last two calls also pass a
  // null error list.
  EXPECT_EQ(lib.Skin("../roster", nullptr), nullptr);
  EXPECT_EQ(lib.Skeleton("fighter", nullptr), nullptr);  // no animations in this folder
}

// The stat-asset author reads lengths and "Hit" times from the README table.
TEST(FighterContent, ReadmeTimingTableMatchesTheAnimations) {
  std::ifstream in(std::string(INKSTRIKE_CONTENT_DIR) + "/Animations/README.md");
  ASSERT_TRUE(in.good());
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  auto data = Lib().Skeleton("fighter");
  ASSERT_NE(data, nullptr);
  // Captures the name, length and "Hit" time and skips the second cell. The third and fourth cells
  // must be numeric, so the heading and separator rows do not match.
  std::regex row(R"(\| ([A-Za-z_0-9-]+) \| [^|]+ \| ([0-9.]+) \| ([0-9.]+) \|)");
  std::set<std::string> seen;
  // This direction catches rows that name an unknown animation or carry old times. A row without a
  // matching "Hit" fails as well.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    const AnimationData* a = data->FindAnimation(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_NEAR(std::stof((*it)[2]), a->length, 1e-3f) << name;
    ASSERT_NE(a->FindEvent("Hit"), nullptr) << name;
    EXPECT_NEAR(std::stof((*it)[3]), a->FindEvent("Hit")->time, 1e-3f) << name;
    seen.insert(name);
  }
  // The other direction: an arming animation absent from the table would never be visited by the
  // loop above. The self-hitting ones are not required to have a row.
  for (const std::string& n : kArming) EXPECT_TRUE(seen.count(n)) << n << " missing from the README table";
}

// The HUD banner and the hero-shop effect: each animation shows something, raises
// its events, and leaves nothing on screen once it has completed.
TEST(UiNodeAnimations, BannersAndEffectsShowThenClear) {
  // A null event means the animation is not expected to raise a particular one, and the event
  // count is then not checked.
  struct Case { const char* set; const char* anim; const char* event; };
  const Case cases[] = {{"ui_banner", "fight", nullptr}, {"ui_banner", "ok", nullptr}, {"ui_upgrade", "update", "Refresh"},
                        {"ui_upgrade", "uprank", "Refresh"}, {"ui_upgrade", "end", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + "/" + c.anim);
    AssetErrors errors;
    auto data = Lib().Skeleton(c.set, &errors);
    ASSERT_NE(data, nullptr) << errors.Join();
    ASSERT_TRUE(data->nodes.is_object());
    Skeleton sk(data);
    AnimationState st(data);
    int events = 0, completes = 0;
    // The null test comes first, so an event name is never compared with a null pointer.
    st.onEvent = [&](TrackEntry&, const EventData& e) { events += c.event && e.name == c.event; };
    st.onComplete = [&](TrackEntry&) { ++completes; };
    ASSERT_NE(st.SetAnimation(0, c.anim, false), nullptr);
    float maxAlpha = 0;
    // 240 frames are 4 seconds, so the animation has to complete within that time and then stay
    // finished.
    for (int f = 0; f < 240; ++f) {
      st.Update(1.0f / 60);
      st.Apply(sk);
      // Keeps the highest alpha reached by any bone after bone 0, which shows that something was
      // visible along the way.
      for (size_t b = 1; b < sk.deltas().size(); ++b) maxAlpha = std::max(maxAlpha, sk.deltas()[b].alpha);
    }
    EXPECT_GT(maxAlpha, 0.9f);
    EXPECT_EQ(completes, 1);
    if (c.event) {
      EXPECT_EQ(events, 1);
    }
    // A finished entry holds its last pose, so the animation itself must end faded out; nothing
    // else clears it here.
    for (size_t b = 1; b < sk.deltas().size(); ++b) EXPECT_LT(sk.deltas()[b].alpha, 0.01f) << data->bones[b].name;
    sk.UpdateFrames();
    gfx::NullCanvas canvas;
    DrawNodes(canvas, sk);
    // Nodes at almost zero alpha must be skipped entirely, not drawn as invisible triangles.
    EXPECT_EQ(canvas.triangles(), 0u);
  }
}

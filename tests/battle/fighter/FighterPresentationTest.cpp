// The fighter's animation driver, sounds and effects.
#include <gtest/gtest.h>

#include "../BattleTestSupport.h"
#include "battle/fighter/AudioHandle.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/FxHero.h"
#include "battle/fighter/GhostEffect.h"
#include "battle/HeroProgress.h"
#include "data/ConfigDataManager.h"
#include "platform/fx/Effect.h"
#include "platform/skeleton/SkeletonRenderer.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/pool/SpawnPool.h"
#include "platform/settings/SettingsStore.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace ink::test {
namespace {

// Runs the player's and opponent's animator, audio handle, effect spawner and ghosts inside a real
// battle, then reads back the tracks, sounds, pool counts and scene children they leave behind.
// The fixture starts the battle first, because these components are reached through the fighters
// it creates. Tests then call the components directly, and time moves only when a test steps the
// skeleton or the engine. Effect counts are compared with a figure taken beforehand, since the
// battle may already own some objects. The animation-to-hit table needs no battle and is checked
// on its own.
class PresentationTest : public BattleTest {
 protected:
  void SetUp() override { StartBattle(0, 0, 0); }
};

TEST_F(PresentationTest, PlayKeepsTheCurrentAnimationAndPlayAnyRestartsIt) {
  SkeletonAnimator* a = player()->animator;
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->mSkeletonAnimation, nullptr);
  skel::SkeletonAnimation* sk = a->mSkeletonAnimation;
  a->Play("Block");
  for (int i = 0; i < 5; ++i) sk->Step(1.0f / 60);
  const double t = sk->Current(0)->time;
  // The track must have left zero here; otherwise the equality below would hold even if Play had
  // restarted it.
  ASSERT_GT(t, 0);
  a->Play("Block");
  EXPECT_DOUBLE_EQ(sk->Current(0)->time, t) << "Play does not restart the current animation";
  a->PlayAny("Tranform_1_1");
  for (int i = 0; i < 5; ++i) sk->Step(1.0f / 60);
  a->PlayAny("Tranform_1_1");
  // No step is taken after the second PlayAny, so a restarted track stands at exactly zero, while
  // a kept one would show five frames.
  EXPECT_DOUBLE_EQ(sk->Current(0)->time, 0) << "PlayAny restarts";
  EXPECT_FALSE(sk->Current(0)->loop);
  a->Play("idle_3_1");
  EXPECT_TRUE(sk->Current(0)->loop) << "only the idle loops";
}

TEST(HitEventTable, EachAttackAnimationSelectsItsHitDescription) {
  // The number in an animation name is not the number of its hit: Atk_Combo_7 selects ATK_COMBO_2,
  // and Atk_Combo_1 shares DASH_ATK with 4 and 5.
  struct Case {
    const char* anim;
    HitArm arm;
    HitDataIndexName index;
  } cases[] = {
      {"Atk_Combo_0", HitArm::Listed, HitDataIndexName::ATK_COMBO_1},
      {"Atk_Combo_7", HitArm::Listed, HitDataIndexName::ATK_COMBO_2},
      {"Atk_Combo_2", HitArm::Listed, HitDataIndexName::ATK_COMBO_3},
      {"Atk_Combo_3", HitArm::Listed, HitDataIndexName::ATK_COMBO_4},
      {"Atk_Combo_3-Alt", HitArm::Listed, HitDataIndexName::ATK_COMBO_4},
      {"Atk_Combo_1", HitArm::Listed, HitDataIndexName::DASH_ATK},
      {"Atk_Combo_4", HitArm::Listed, HitDataIndexName::DASH_ATK},
      {"Atk_Combo_5", HitArm::Listed, HitDataIndexName::DASH_ATK},
      {"Atk_Strong_1", HitArm::Listed, HitDataIndexName::SUPER_ATK_1},
      {"Atk_Strong_Dash", HitArm::Listed, HitDataIndexName::SUPER_ATK_PUSH},
      {"Counter_prepare", HitArm::Listed, HitDataIndexName::COUNTER_ATK},
      {"Skill_Ultimate_Blade", HitArm::Ignored, HitDataIndexName::NONE},
      {"Normal_Skill_Twin2", HitArm::Ignored, HitDataIndexName::NONE},
      {"Move_Up", HitArm::Unlisted, HitDataIndexName::NONE},
  };
  for (const Case& c : cases) {
    // Reset for each row, so an index from the row before cannot satisfy this one. The Ignored and
    // Unlisted rows expect NONE to still be there after the call.
    HitDataIndexName index = HitDataIndexName::NONE;
    EXPECT_EQ(SkeletonAnimator::HitIndexFor(c.anim, index), c.arm) << c.anim;
    EXPECT_EQ(index, c.index) << c.anim;
  }
}

TEST_F(PresentationTest, TheHitEventArmsTheAttackBox) {
  SkeletonAnimator* a = player()->animator;
  ASSERT_NE(a->mAttackCollider, nullptr);
  // Switched off by hand, here and before the skill case, so that an active box can only come from
  // the event under test.
  a->mAttackCollider->SetActive(false);
  a->OnHitEvent("Atk_Combo_7");
  EXPECT_TRUE(a->mAttackCollider->activeSelf());
  EXPECT_EQ(player()->currentHitDataIndex, HitDataIndexName::ATK_COMBO_2);
  a->mAttackCollider->SetActive(false);
  a->OnHitEvent("Skill_Ultimate_Blade");
  EXPECT_FALSE(a->mAttackCollider->activeSelf()) << "skills that hit by themselves do not arm it";
  a->OnHitEvent("Unknown_Anim");
  EXPECT_TRUE(a->mAttackCollider->activeSelf()) << "an unlisted animation still arms it";
  // The index was set by Atk_Combo_7 two events earlier. Neither the ignored skill nor the
  // unlisted name overwrites it, so an unlisted animation strikes with the data of the last listed
  // one.
  EXPECT_EQ(player()->currentHitDataIndex, HitDataIndexName::ATK_COMBO_2) << "with the previous index";
  EXPECT_NE(logText.find("Unknown_Anim"), std::string::npos);
  // Playing a new animation disarms it.
  a->PlayAny("Block");
  // The unlisted event left the box armed, so finding it off after this frame is the work of the
  // new animation.
  a->mSkeletonAnimation->Step(1.0f / 60);
  EXPECT_FALSE(a->mAttackCollider->activeSelf());
}

TEST_F(PresentationTest, FighterSoundsUseTheSynthesisedClips) {
  AudioHandle* h = player()->audioHandle;
  ASSERT_NE(h, nullptr);
  // A muted handle holds no sounds, and the clip loop below would then have nothing to check.
  ASSERT_FALSE(h->isMute);
  ASSERT_EQ(h->sounds.size(), player()->currentPowerData().soundData.size());
  for (Sound& s : h->sounds) EXPECT_TRUE(audio::System().HasClip(s.soundData().clip)) << s.soundData().clip;
  h->PlaySound(SoundIndex::KI_CHARGE_START);
  EXPECT_EQ(h->lastPlayed(), SoundIndex::KI_CHARGE_START);
  EXPECT_TRUE(h->Find(SoundIndex::KI_CHARGE_START)->isPlaying());
  EXPECT_TRUE(h->Find(SoundIndex::KI_CHARGE_LOOP)->source().loop) << "the loop flag comes from the data";
}

TEST_F(PresentationTest, AnIndexWithoutASoundPlaysNothing) {
  AudioHandle* h = player()->audioHandle;
  std::vector<SoundData> list = player()->currentPowerData().soundData;
  // The list is a copy, so the fighter's own power data keeps its JUMP entry; only the handle
  // rebuilt from the shortened list lacks it.
  std::erase_if(list, [](const SoundData& d) { return d.soundIndex == SoundIndex::JUMP; });
  h->InitAudio(list);
  h->PlaySound(SoundIndex::JUMP);
  // A lookup that finds no sound is not recorded as played, so the value stays None rather than
  // JUMP.
  EXPECT_EQ(h->lastPlayed(), SoundIndex::None);
  for (Sound& s : h->sounds) EXPECT_FALSE(s.isPlaying());
  player()->effectSpam->SpawnJumpFX();  // landing dust, no sound
  EXPECT_EQ(h->lastPlayed(), SoundIndex::None);
}

// Derives from BattleTest directly, so that the test can write its setting before it calls
// StartBattle itself.
class MutedBattleTest : public BattleTest {};

TEST_F(MutedBattleTest, SoundOffBeforeTheBattleSilencesItsFighters) {
  // Must come before StartBattle: the handle settles isMute when the fighter is set up and does
  // not follow the setting afterwards, as the switch back to 1 below shows.
  Settings(engine).SetInt("SoundOn", 0);
  StartBattle(0, 0, 0);
  AudioHandle* h = player()->audioHandle;
  EXPECT_TRUE(h->isMute);
  EXPECT_TRUE(h->sounds.empty());
  Settings(engine).SetInt("SoundOn", 1);  // switched on mid-battle: still silent
  h->PlaySound(SoundIndex::ATK_1);
  EXPECT_EQ(h->lastPlayed(), SoundIndex::None);
  EXPECT_TRUE(npc()->audioHandle->isMute);
}

TEST_F(PresentationTest, ChargeAurasComeFromThePoolAndHidingEitherRemovesAll) {
  FighterEffectSpam* fx = player()->effectSpam;
  ASSERT_NE(fx->effectPool, nullptr);
  ASSERT_TRUE(fx->effectPool->HasTemplate("Effects/Aura"));
  // Hiding first empties objectSpawn, which gives a baseline without auras for the pool count to
  // return to at the end.
  fx->ShowAuraTranform(false);
  const int before = fx->effectPool->CountSpawned();
  fx->ShowAura(true, true, Color::FromHex(0xFF0000));
  EXPECT_EQ(fx->objectSpawn.size(), 3u) << "the aura and both ground effects";
  EXPECT_EQ(player()->audioHandle->lastPlayed(), SoundIndex::KI_CHARGE_LOOP);
  fx->ShowAuraTranform(true, Color::White());
  EXPECT_EQ(fx->objectSpawn.size(), 4u);
  // Both kinds of aura are recorded in the same objectSpawn list, so hiding the transform aura
  // also returns the three objects of ShowAura: 3 + 1 entries go to 0.
  fx->ShowAuraTranform(false);
  EXPECT_TRUE(fx->objectSpawn.empty());
  EXPECT_EQ(fx->effectPool->CountSpawned(), before);
}

TEST_F(PresentationTest, DustAndBlockSparksComeFromThePool) {
  FighterEffectSpam* fx = player()->effectSpam;
  const int before = fx->effectPool->CountSpawned("Effects/MoveDust");
  fx->SpawnMoveFX(true);
  fx->SpawnMoveFX(false);
  // No frame runs between the two spawns and this count, so neither dust object has had time to go
  // back to the pool.
  EXPECT_EQ(fx->effectPool->CountSpawned("Effects/MoveDust"), before + 2);
  fx->SpawnBlockFX({5, 30, 0});
  EXPECT_GE(fx->effectPool->CountSpawned("Effects/BlockSpark"), 1);
}

TEST_F(PresentationTest, TheTransformBurstGoesAfterAThirdOfASecondAndTheSuperAuraStays) {
  FighterEffectSpam* fx = player()->effectSpam;
  const size_t before = fx->_trans->children().size();
  fx->ActiveTransformAuraFx();
  fx->ActiveSuperAuraFX();
  EXPECT_EQ(fx->_trans->children().size(), before + 2) << "both attached to the body";
  // A third of a second is 20 frames, so 30 leave a margin of 10. Of the two added children only
  // the burst has gone by then.
  for (int i = 0; i < 30; ++i) engine.Step();  // 0.5 s
  EXPECT_EQ(fx->_trans->children().size(), before + 1);
}

// Each fighter's auras and skills glow in its own signature colour, with its
// rank colour as the accent; its afterimages take its ghost colour.
TEST_F(PresentationTest, EffectsCarryTheSignatureColourWithTheRankAsAccent) {
  struct Side { BaseCharacter* f; int rank; };
  const auto& opponent = ConfigDataManager::configFighterNPC()->records[0];
  const HeroDataRecord* hero = HeroRecord(gm->player());
  ASSERT_NE(hero, nullptr);
  // The two ranks come from different places: the player's is worked out from its hero record, the
  // opponent's is read from the first NPC record.
  for (Side s : {Side{player(), HeroRank(*hero)}, Side{npc(), static_cast<int>(opponent.rank)}}) {
    SCOPED_TRACE(s.f->name());
    const Color sig = s.f->currentPowerData().kiColor;
    EXPECT_NE(sig, gm->RankColor(s.rank)) << "the signature colour, not the rank's";
    // Measures the spread between the strongest and weakest channel: a grey of 0.5, 0.5, 0.5 gives
    // 0 and fails, while 1, 0.5, 0.3 gives 0.7 and passes.
    EXPECT_GT(std::max({sig.r, sig.g, sig.b}) - std::min({sig.r, sig.g, sig.b}), 0.2f) << "a colour, not a grey";
    auto* rank = s.f->GetComponent<FxHero>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->accentColor(), gm->RankColor(s.rank));
    s.f->effectSpam->ShowAura(true, false);
    ASSERT_FALSE(s.f->effectSpam->objectSpawn.empty());
    // Read while the aura is still shown, because hiding empties the list this entry comes from.
    auto* aura = s.f->effectSpam->objectSpawn[0]->GetComponent<fx::Effect>();
    EXPECT_EQ(aura->color, sig);
    EXPECT_EQ(aura->accent, gm->RankColor(s.rank));
    s.f->effectSpam->ShowAura(false, false);
    s.f->ghostEffect->RunGhostFx();
    const Color ghost = s.f->GetComponentInChildren<skel::SkeletonGhost>()->color;
    EXPECT_GT(ghost.r + ghost.g + ghost.b, 0.0f);
    // Alpha is set to 1 before the blend, so the alpha in the data does not reach the ghost. A
    // channel of 0.5 becomes 0.5 + 0.3 x 0.5 = 0.65.
    EXPECT_EQ(ghost, Color::Lerp(s.f->currentPowerData().ghostColor.WithAlpha(1), Color::White(), 0.3f));
    s.f->ghostEffect->StopGhostFx();
  }
  EXPECT_NE(player()->currentPowerData().kiColor, npc()->currentPowerData().kiColor);
}

// The block shield faces whoever spawned it: the attacker whose blow it stops.
TEST_F(PresentationTest, BlockShieldFacesTheAttacker) {
  FighterEffectSpam* fx = player()->effectSpam;
  const Vector3 me = player()->transform()->position();
  for (float dx : {30.0f, -30.0f}) {
    fx->SpawnBlockFX(me + Vector3{dx, 20, 0});
    GameObject* shield = nullptr;
    std::vector<fx::Effect*> all;
    engine.FindObjectsOfType(all);
    // The shield from the first pass may still exist in the second, so the name alone is not
    // enough. An x within 0.01 of the spawn point picks the one just made.
    for (fx::Effect* e : all)
      if (e->gameObject()->name() == "BlockSpark" && std::fabs(e->transform()->position().x - (me.x + dx)) < 0.01f)
        shield = e->gameObject();
    ASSERT_NE(shield, nullptr) << dx;
    // The template faces +x: a shield to the player's right is mirrored to face left, back at the player.
    EXPECT_EQ(shield->transform()->localScale().x < 0, dx > 0) << dx;
  }
}

}  // namespace
}  // namespace ink::test

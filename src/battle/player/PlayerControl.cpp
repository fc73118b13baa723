/*
 * Sets up the player's fighter from the hero's level and the match settings, and settles what hits
 * and death cost it. InitFighter has to come first, since it stores the level and the stat list;
 * LoadLevelPower then turns them into KI, HP and defence. During the fight OnGetDame works out the
 * loss through getDamage_NPC, and DecideFightOnDeath either leaves room for a revive or closes the
 * battle.
 */
#include "battle/player/PlayerControl.h"

#include <algorithm>

#include "battle/BattleTrace.h"
#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/InGameManager.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(PlayerControl);

namespace {
GameManager* Match() { return GameManager::I(); }
// The HP boost bought for this fight, as a factor of the maximum.
float HpBoost() { return Match()->BoostHp ? 1.5f : 1.0f; }
}  // namespace

PlayerControl::PlayerControl() : playerSide_(*this) { SetSide(&playerSide_, 2); }
PlayerControl::~PlayerControl() = default;

void PlayerControl::InitFighter(std::vector<CharacterInfo> levelPowerInfo_) {
  const HeroDataRecord* hero = HeroRecord(Match()->player());
  Level = hero ? HeroLevel(*hero) : 0;
  levelPowerInfo = std::move(levelPowerInfo_);
  // Tests the member because the parameter has just been moved from. Returning here skips the
  // fighter, the input manager and the state machine.
  if (levelPowerInfo.empty()) {
    log::Error("{}: no stat asset given to the player's fighter", name());
    return;
  }
  trainingMode = Match()->gameMode == GameMode::TRANING;
  MakeFighter("Player_");
  inputCtr = std::make_unique<InputManager>(&engine());
  MakeFSM("Player");
}

float PlayerControl::MaxKIOf(const CharacterInfo& data) const { return static_cast<float>(data.getMaxKI(Level)); }

int32_t PlayerControl::MaxHPOf(const CharacterInfo& data) const {
  // The cast drops the fraction: a levelled maximum of 1001 with the boost gives 1501.5, stored as
  // 1501.
  return static_cast<int32_t>(HpBoost() * static_cast<float>(data.getMaxHP(Level)));
}

Vector2 PlayerControl::MoveSpeed() const {
  const CharacterInfo& d = currentPowerData();
  return {d.getMoveSpeed_X(Level), d.getMoveSpeed_Y(Level)};
}

// Takes KI and HP from the current power data and spends the boosts. Without the KI boost the
// fighter starts at half of maxKI.
void PlayerControl::LoadLevelPower() {
  GameManager* gm = Match();
  if (const HeroDataRecord* hero = HeroRecord(gm->player())) ChangeAnimationController(HeroSkin(*hero));
  maxKI = MaxKIOf(currentPowerData());
  SetKI(gm->BoostKi ? maxKI : maxKI * 0.5f);
  maxHP = MaxHPOf(currentPowerData());
  SetHP(maxHP);
  // Survival carries HP over from the match, replacing the full HP set just above. A carried 400
  // starts at 400, or 800 with the HP boost; a value below 1 keeps full HP.
  if (gm->gameMode == GameMode::SURVIVAL && gm->currentHP >= 1) SetHP(gm->currentHP * (gm->BoostHp ? 2 : 1));
  def = currentPowerData().def;
  LoadStateData();
  // Cleared last, because SetKI, MaxHPOf and the survival line all read these flags. Clearing them
  // keeps a boost from counting again at the next load.
  gm->BoostKi = false;
  gm->BoostHp = false;
}

void PlayerControl::ChangeAnimationController(const std::string& skinName) {
  if (animator) animator->ChangeSkin(skinName);
}

void PlayerControl::DecideFightOnDeath() {
  InGameManager* battle = InGameManager::Find();
  // A revive on offer that someone will answer keeps the fight open; otherwise it is lost.
  if (battle && battle->OfferRevive()) return;
  if (battle) battle->BattleEnd(false);
  if (oppenent) oppenent->OnWin();
}

// ---- damage

int32_t getDamage_NPC(const HitData& hit, int32_t playerLevel) {
  GameManager* gm = GameManager::Exists() ? GameManager::I() : nullptr;
  if (gm && gm->gameMode == GameMode::TOURNAMENT) {
    // The round's factor on the hit's levelled damage; past the final, the levelled damage.
    // The semi final and the final meet AI level 9, so their factors sit below the quarter final's.
    static constexpr float kRoundFactor[] = {0.75f, 1.0f, 0.8f, 0.85f};
    // Adds a tenth of the hit's damage per player level: 100 at level 5 gives 150. In round 0 the
    // factor 0.75 makes that 112.5, cut to 112.
    const int32_t b = static_cast<int32_t>(static_cast<float>(hit.dame) * static_cast<float>(playerLevel) * 0.1f +
                                           static_cast<float>(hit.dame));
    const int32_t round = gm->tournamentRound;
    // Keeps the index inside the four entries of kRoundFactor.
    if (round < 0 || round > 3) return b;
    return static_cast<int32_t>(static_cast<float>(b) * kRoundFactor[round]);
  }
  const int32_t map = gm ? gm->mapSelected : 0;
  const int32_t S = (gm ? gm->levelSelected : 0) + GameManager::kLevelsPerMapFactor * map;
  // The growth per level shrinks on later maps: the factor is 0.25 on map 0 and 0.1 on map 2. On
  // map 0 at level 4, S is 4, so a hit of 100 gains 100 and deals 200, or 1000 when dif() is not
  // 0. Without a GameManager S is 0 and the hit keeps its base damage. The player's level plays no
  // part here.
  int32_t d = hit.dame + static_cast<int32_t>((0.25f / (1.0f + 0.75f * static_cast<float>(map))) *
                                              static_cast<float>(S * hit.dame));
  if (gm && gm->dif() != 0) d *= 5;
  return d;
}

void PlayerControl::OnGetDame(const HitData& hit, bool isHitBlock) {
  int32_t damage = 0;
  // Looks at HP before the hit, so the blow that takes the player below half still counts in full
  // and only later ones are spared.
  const bool tutorialSpared = GameManager::Exists() && GameManager::I()->isTutorialBattle && HP() < maxHP / 2;
  if (!trainingMode && !tutorialSpared) {
    const float m = isHitBlock ? 0.1f : 1.0f;
    // A blocked hit costs a tenth, and no counted hit costs less than 1: 200 blocked becomes 20,
    // and 5 blocked would be 0.5 but becomes 1.
    damage = static_cast<int32_t>(std::max(m * static_cast<float>(getDamage_NPC(hit, Level)), 1.0f));
  }
  if (damage > 0) SetHP(HP() - damage);
}

}  // namespace ink

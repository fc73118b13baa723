/*
 * Fills the stat panel for one shop hero. OnShowInfor looks up the hero's record, gets its stat
 * tables from Stats, and writes them through the text helpers StatLine, Decimal and HexRGBA. An
 * unlocked hero gets present figures with the gain of the next level, while a locked one gets the
 * figures of its top level. Widgets are found once by Bind, and one that the template lacks stays
 * null and is skipped. Levels count from 0 in the data and from 1 on screen.
 */
#include "meta/InforHero.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "meta/HeroShopRules.h"
#include "meta/ShopItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"

namespace ink {

REGISTER_COMPONENT(InforHero);

void InforHero::Reflect(FieldVisitor& v) { v("sprite_progress", sprite_progress, FieldOpt::Optional); }

void InforHero::Awake() { Bind(); }

// Runs its lookups once. OnShowInfor calls it as well as Awake, so the panel can be filled even if
// it has not been awakened yet.
void InforHero::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  auto text = [r](const char* n) { return ui_find::Get<ui::Text>(r, n); };
  txtPower = text("txtPower");
  txtHp = text("txtHp");
  txtSpeed = text("txtSpeed");
  txtAttack = text("txtAttack");
  txtLevel = text("txtLevel");
  txtRank = text("txtRank");
  txtKI = text("txtKI");
  txtHpTitle = text("txtHpTitle");
  txtSpeedTitle = text("txtSpeedTitle");
  txtAttackTitle = text("txtAttackTitle");
  txtKITitle = text("txtKITitle");
  imgRank = ui_find::Get<ui::Image>(r, "imgRank");
  objEffect = ui_find::Node(r, "objEffect");
  txt_progress = text("txt_progress");
  img_progressFragment = ui_find::Get<ui::Image>(r, "img_progressFragment");
}

std::string InforHero::StatLine(const std::string& value, const std::string& increment) {
  return "<color=#00e4fe>" + value + "</color> <color=#75FA59>" + increment + "</color>";
}

// Rounds to two decimals, then strips zeros from the right and finally a bare point: 12.50 becomes
// "12.5" and 100.00 becomes "100", because stripping stops at the point and leaves the zeros
// before it. A small negative such as -0.001 ends as "-0", which is turned into "0".
std::string InforHero::Decimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string InforHero::HexRGBA(Color c) {
  // Clamping first keeps each channel within two digits, so the tag always has eight. For example
  // {1, 0.5, 0, 1} gives FF8000FF, as 127.5 rounds up to 128.
  auto byte = [](float f) { return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

// Loads the stats on first request and keeps them in stats_, which owns them, so the returned
// pointer stays good while the panel lives. The result is null when loading fails.
const CharacterInfo* InforHero::Stats(const std::string& levelData) {
  if (auto it = stats_.find(levelData); it != stats_.end()) return it->second.get();
  auto info = std::make_unique<CharacterInfo>();
  AssetErrors errors;
  if (!ContentResources(engine()).LoadAsset("CharacterInfo/Hero/" + levelData, *info, errors)) {
    log::Error("hero stats \"{}\" cannot be shown: {}", levelData, errors.Join("; "));
    info.reset();
  }
  // A failure is stored too, as a null entry: later calls find it, return null at once and do not
  // log or load again.
  return (stats_[levelData] = std::move(info)).get();
}

void InforHero::OnShowInfor(const ShopItemData& item) {
  Bind();
  const HeroDataRecord* hero = HeroRecord(item.fighterIndex);
  // With no record the panel keeps what it showed before.
  if (!hero) return;
  const CharacterInfo* info = Stats(hero->levelData);
  GameManager* gm = GameManager::I();
  auto set = [](ui::Text* t, const std::string& s) {
    if (t) t->SetText(s);
  };
  const bool unlocked = hero->getUnlocked();
  const int level = hero->getLevel();
  const int max = hero->MaxLevel;
  if (unlocked) {
    // The markers show only while there is a level left to gain.
    if (objEffect) objEffect->SetActive(level < max);
    const int cards = DataManager::I()->GetFragment(item.fighterIndex);
    const int target = hero->getUpgradeCost().GetFragment().value;
    const float ratio = CardRatio(cards, target);
    if (img_progressFragment) {
      img_progressFragment->SetFill(ratio);
      // Picture 0 is for a full bar, picture 1 for one still filling: 30 of 40 cards gives a ratio
      // of 0.75 and picture 1, 40 of 40 gives picture 0.
      img_progressFragment->SetSprite(PickName(sprite_progress, ratio >= 1 ? 0 : 1));
    }
    set(txt_progress, std::to_string(cards) + "/" + std::to_string(target));
    set(txtHpTitle, "HP");
    set(txtSpeedTitle, "Speed");
    set(txtAttackTitle, "Damage");
    set(txtKITitle, "KI");
    if (info) {
      // MaxLevel is itself a reachable level, so the last increments appear at max - 1 and the
      // increment part is empty at max.
      const bool next = level + 1 <= max;
      // The gain is a difference between two levels: HP of 1200 now and 1350 next reads "+150".
      auto inc = [next](long long a, long long b) { return next ? "+" + std::to_string(b - a) : std::string(); };
      set(txtHp, StatLine(std::to_string(info->getMaxHP(level)), inc(info->getMaxHP(level), info->getMaxHP(level + 1))));
      set(txtSpeed, StatLine(std::to_string(info->totalMoveSpeed(level)),
                             inc(info->totalMoveSpeed(level), info->totalMoveSpeed(level + 1))));
      set(txtAttack, StatLine(std::to_string(info->totalDamage(level)),
                              inc(info->totalDamage(level), info->totalDamage(level + 1))));
      set(txtKI, StatLine(Decimal(info->getMaxKI(level)),
                          next ? "+" + Decimal(info->getMaxKI(level + 1) - info->getMaxKI(level)) : ""));
    }
    // The rank's number selects both its colour and its badge, and the level text below takes the
    // same colour.
    const int rank = static_cast<int>(hero->getRank());
    const Color colour = gm->RankColor(rank);
    set(txtRank, "<color=#00e4fe>Rank</color> <color=#" + HexRGBA(colour) + ">" + RankName(hero->getRank()) + "</color>");
    if (imgRank) imgRank->SetSprite(GameManager::RankPicture(gm->spriteRanks, rank));
    if (txtLevel) {
      txtLevel->SetText("Level " + std::to_string(level + 1));
      txtLevel->color = colour;
    }
  } else {
    // A locked hero cannot be upgraded, so the markers are hidden and each line gives one
    // top-level figure with an empty increment.
    if (objEffect) objEffect->SetActive(false);
    set(txtHpTitle, "Max HP");
    set(txtSpeedTitle, "Max Speed");
    set(txtAttackTitle, "Max Damage");
    set(txtKITitle, "Max KI");
    if (info) {
      set(txtHp, StatLine(std::to_string(info->getMaxHP(max)), ""));
      set(txtSpeed, StatLine(std::to_string(info->totalMoveSpeed(max)), ""));
      set(txtAttack, StatLine(std::to_string(info->totalDamage(max)), ""));
      set(txtKI, StatLine(Decimal(info->getMaxKI(max)), ""));
    }
    const int rank = static_cast<int>(hero->getMaxRank());
    const Color colour = gm->RankColor(rank);
    set(txtRank,
        "<color=#00e4fe>Max Rank</color> <color=#" + HexRGBA(colour) + ">" + RankName(hero->getMaxRank()) + "</color>");
    if (imgRank) imgRank->SetSprite(GameManager::RankPicture(gm->spriteRanks, rank));
    if (txtLevel) {
      // Both numbers are shifted to count from 1: a MaxLevel of 9 reads "Level 1/10".
      txtLevel->SetText("Level 1/" + std::to_string(max + 1));
      txtLevel->color = colour;
    }
  }
  // Power uses the hero's current level in both branches, unlike a locked hero's other figures. If
  // the stats failed to load, the text is left alone.
  if (info) set(txtPower, std::to_string(info->totalPower(level)));
}

}  // namespace ink

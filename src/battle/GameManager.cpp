/*
 * Holds the choices that lead into a fight and outlive a scene change: hero, opponent, arena,
 * mode, difficulty and the list of beaten opponents. OnPlay turns them into a prepared fight and
 * opens the preparation screen or the battle; NextEnemy and the reset methods set up what follows.
 * The hero and difficulty are read from the settings store on demand, while the run's state lives
 * in members. The last part draws heroes for card rewards, unlocks and conversions, all through
 * WeightedChoice.
 */
#include "battle/GameManager.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "platform/util/GlobalData.h"
#include "platform/settings/SettingsStore.h"
#include "battle/CardWeights.h"
#include "battle/LoadBattle.h"
#include "battle/SceneIndex.h"
#include "battle/SceneRoutes.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "data/ERank.h"
#include "data/HeroRules.h"
#include "data/save/DataManager.h"
#include "data/save/StoredValues.h"
#include "data/save/TournamentData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"

namespace ink {

REGISTER_COMPONENT(GameManager);

namespace {
constexpr const char* kPlayerKey = "player.current";
constexpr const char* kDifKey = "dif.current";
// Saved story progress (the furthest EASY level and chapter).
constexpr const char* kLevelCurrentKey = "campaign.target.level";
constexpr const char* kMapCurrentKey = "campaign.target.map";
}  // namespace

void GameManager::Awake() {
  if (!GetComponent<GlobalData>()) gameObject()->AddComponent<GlobalData>();
  engine().DontDestroyOnLoad(gameObject());
  // The tutorial's hero fights at its top level: the hero records ask here.
  engine().Service<HeroRules>().tutorialBattle = [] { return GameManager::Exists() && GameManager::I()->isTutorialBattle; };
  arcadeLastEnemy.clear();
  // Nine built-in rank colours, set before LoadPictures so that they remain when the asset is
  // absent, unreadable or short of colours.
  if (color_Rank.empty())
    for (uint32_t hex : {0x9A9A9Au, 0x4CC35Au, 0x3F7BFFu, 0xA35BFFu, 0xFF9A2Bu, 0xFF3B3Bu, 0xF5C542u, 0x3BE8F0u, 0xE9DFFFu})
      color_Rank.push_back(Color::FromHex(hex));
  LoadPictures();
}

namespace {
struct PictureTables {
  std::vector<Color> color_Rank;
  std::vector<std::string> spriteRanks, spritesBG1, spritesBG1_Locked, spritesBG2, spritesBG2_Locked;
  void Reflect(FieldVisitor& v) {
    v("color_Rank", color_Rank)("spriteRanks", spriteRanks)("spritesBG1", spritesBG1);
    v("spritesBG1_Locked", spritesBG1_Locked)("spritesBG2", spritesBG2)("spritesBG2_Locked", spritesBG2_Locked);
  }
};
}  // namespace

void GameManager::LoadPictures() {
  ResourceStore& store = ContentResources(engine());
  if (!store.Exists(kPicturesAsset)) return;  // bare engines (tests) keep the colours and go without pictures
  // Loading goes into a local table first, so a failed read leaves the members as they were.
  PictureTables t;
  AssetErrors errors;
  if (!store.LoadAsset(kPicturesAsset, t, errors)) {
    log::Error("the rank pictures cannot be read, the hero screens show none: {}", errors.Join("; "));
    return;
  }
  // A short table is reported but still used; RankPicture answers with an empty name for the ranks
  // it lacks. Colours are stricter and replace the built-in ones only when there is one per rank.
  for (auto* table : {&t.spriteRanks, &t.spritesBG1, &t.spritesBG1_Locked, &t.spritesBG2, &t.spritesBG2_Locked})
    if (table->size() < static_cast<size_t>(kRankCount))
      log::Error("{}: a picture table has {} entries, one per rank needs {}", kPicturesAsset, table->size(), kRankCount);
  if (t.color_Rank.size() >= static_cast<size_t>(kRankCount)) color_Rank = t.color_Rank;
  spriteRanks = std::move(t.spriteRanks);
  spritesBG1 = std::move(t.spritesBG1);
  spritesBG1_Locked = std::move(t.spritesBG1_Locked);
  spritesBG2 = std::move(t.spritesBG2);
  spritesBG2_Locked = std::move(t.spritesBG2_Locked);
}

const std::string& GameManager::RankPicture(const std::vector<std::string>& table, int rank) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string kNone;
  if (rank < 0 || rank >= static_cast<int>(table.size())) return kNone;
  return table[static_cast<size_t>(rank)];
}

int GameManager::player() const {
  // A hero set for the match hides the saved one without overwriting it.
  if (matchPlayer >= 0) return matchPlayer;
  const auto& heroes = ConfigDataManager::configHeroData();
  // With 11 hero rows the upper bound is 10. While the table is missing or empty there is no real
  // bound, so INT_MAX is passed instead.
  const int last = heroes && !heroes->records.empty() ? static_cast<int>(heroes->records.size()) - 1 : INT_MAX;
  return ReadStoredInt(Settings(), kPlayerKey, 0, 0, last, false);
}
void GameManager::SetPlayer(int v) {
  // Without this, player() would go on returning the match hero and the new choice would not show.
  matchPlayer = -1;
  Settings().SetInt(kPlayerKey, v);
}
int GameManager::dif() const { return ReadStoredInt(Settings(), kDifKey, 0, 0, static_cast<int>(GameDifficult::HELL), false); }
void GameManager::SetDif(int v) { Settings().SetInt(kDifKey, v); }

void GameManager::Init(const std::function<void()>& callback) {
  defaultViewIndex = ViewIndex::MenuView;
  if (callback) callback();
}

void GameManager::OnPlay() {
  // The random pick sets the AI level itself, so only VERSUS needs the separate call. Other modes
  // keep the opponent and level already set.
  if (gameMode == GameMode::ARCADE || gameMode == GameMode::SURVIVAL) RandomNewEnemy();
  else if (gameMode == GameMode::VERSUS) SetEnemyAI();
  log::Info("GameManager: fight prepared (mode {}, hero {}, opponent {}, arena {})", static_cast<int>(gameMode),
            player(), npc, map);
  // The preparation screen loads the battle itself; until there is one, the battle loads at once.
  if (auto& routes = engine().Service<SceneRoutes>(); routes.openPreparation && routes.openPreparation()) return;
  if (LoadBattle* cover = LoadBattle::Find()) cover->EnterBattle(nullptr);
  else engine().LoadSceneAsync(SceneIndex::Battle);
}

void GameManager::RandomNewEnemy() {
  const int count = ConfigDataManager::configFighterNPC() ? static_cast<int>(ConfigDataManager::configFighterNPC()->records.size()) : 0;
  const int hero = player();
  std::vector<int> candidates;
  candidates.reserve(static_cast<size_t>(count));
  // Opponent rows are compared directly with the hero index, so both tables must number the same
  // fighters alike. With 5 rows, hero 1 and rows 0 and 3 beaten, the candidates are 2 and 4, and a
  // draw of k = 1 picks opponent 4.
  for (int i = 0; i < count; ++i)
    if (i != hero && std::find(arcadeLastEnemy.begin(), arcadeLastEnemy.end(), i) == arcadeLastEnemy.end())
      candidates.push_back(i);
  if (candidates.empty()) {
    // Too few opponent rows for this run: keep the current opponent rather than pick an excluded one.
    log::Error("GameManager: no opponent left to pick ({} rows, hero {}, {} beaten)", count, hero,
               arcadeLastEnemy.size());
    SetEnemyAI();
    return;
  }
  int k = engine().random().Range(0, static_cast<int>(candidates.size()));
  // Keeps k a valid index even if the draw returned its upper bound.
  k = std::clamp(k, 0, static_cast<int>(candidates.size()) - 1);
  npc = candidates[static_cast<size_t>(k)];
  SetEnemyAI();
}

void GameManager::RandomMap() {
  const int count = ConfigDataManager::configBattleMap() ? static_cast<int>(ConfigDataManager::configBattleMap()->records.size()) : 0;
  map = engine().random().Range(0, count);
}

void GameManager::NextEnemy() {
  // Recorded before the pick, so the opponent just beaten is excluded from it.
  arcadeLastEnemy.push_back(npc);
  RandomNewEnemy();
  RandomMap();
  log::Info("GameManager: next survival opponent {} in arena {} ({} beaten)", npc, map, arcadeLastEnemy.size());
  defaultViewIndex = ViewIndex::PrepareFightView;
}

bool GameManager::CheckEndSurvivalMode() const {
  // Tests for equality, so a count beyond the limit gives false; NextEnemy adds one at a time, and
  // the question belongs after each step.
  return static_cast<int>(arcadeLastEnemy.size()) == kSurvivalBeatenToEnd;
}

void GameManager::ResetNewMatch() {
  currentHP = 0;
  // Cleared before the pick, otherwise opponents of the previous run would still be excluded.
  arcadeLastEnemy.clear();
  RandomNewEnemy();
  RandomMap();
  defaultViewIndex = ViewIndex::PrepareFightView;
}

void GameManager::ResetVernusMatch() {
  // Unlike ResetNewMatch, the chosen opponent and arena stay as they are.
  currentHP = 0;
  arcadeLastEnemy.clear();
  defaultViewIndex = ViewIndex::PrepareFightView;
}

void GameManager::ClearToMenu() {
  quickMatch = false;  // the story chapter screen
  totalBonus = 0;
  currentHP = 0;
  arcadeLastEnemy.clear();
  defaultViewIndex = ViewIndex::SelectMapView;
}

void GameManager::ClearToMenu(ViewIndex viewIndex, std::shared_ptr<ViewParams> params) {
  totalBonus = 0;
  currentHP = 0;
  arcadeLastEnemy.clear();
  viewParams = std::move(params);
  defaultViewIndex = viewIndex;
  // quickMatch survives a move to any other view, whereas the overload without arguments always
  // clears it.
  if (viewIndex == ViewIndex::MenuView) quickMatch = false;
}

const ConfigGameModeRecord* GameManager::ModeRecord(GameMode mode, GameDifficult difficult) {
  const auto& table = ConfigDataManager::configGameMode();
  if (!table) return nullptr;
  // Rows are laid out in blocks of four modes per difficulty: mode 2 at difficulty 1 is row 6.
  // Mode values spanning more than four would make two combinations share a row.
  return table->GetRecord(static_cast<int32_t>(mode) + 4 * static_cast<int32_t>(difficult));
}

int GameManager::GetGoldReward() const {
  const ConfigGameModeRecord* row = ModeRecord(gameMode, gameDifficult);
  if (!row) {
    log::Error("GameManager: no game-mode row for mode {} at difficulty {}", static_cast<int>(gameMode),
               static_cast<int>(gameDifficult));
    return 0;
  }
  if (gameMode != GameMode::SURVIVAL) return row->reward;
  const int beaten = static_cast<int>(arcadeLastEnemy.size());
  // Survival pay grows with the opponents beaten. For a reward of 100 it is 0, 50, 200, 400, 600
  // for 0 to 4 beaten; the default case gives 100 * (2 * 3 - 2) = 400 for three. The half is an
  // integer division, so 75 pays 37.
  switch (beaten) {
    case 0: return 0;
    case 1: return row->reward / 2;
    case 2: return 2 * row->reward;
    default: return row->reward * (2 * beaten - 2);
  }
}

// Folds chapter and level into one comparable number, unambiguous as long as level stays below the
// factor.
int GameManager::GetLevelCurrent(int level, int map_) { return level + map_ * kLevelsPerMapFactor; }

int GameManager::GetTotalLevel() const {
  return GetLevelCurrent(ReadStoredInt(Settings(), kLevelCurrentKey, 0, 0, kMaxStoredStoryLevel),
                         ReadStoredInt(Settings(), kMapCurrentKey, 0, 0, kMaxStoredChapter));
}

void GameManager::SetEnemyAI() {
  // Any difficulty other than 0 adds one step, no matter how high it is: mapSelected 4 gives 4 or
  // 5, and 9 stays 9. The result is stored, so call this again after mapSelected or the difficulty
  // changes.
  enemyAILv = std::clamp(mapSelected + (dif() != 0 ? 1 : 0), 0, 9);
}

int GameManager::GetEnemyAILevel() const {
  // The tutorial outranks the mode, and a running tournament round outranks the level stored by
  // SetEnemyAI.
  if (isTutorialBattle) return 3;
  if (gameMode == GameMode::TOURNAMENT) {
    switch (static_cast<ETounamentRound>(tournamentRound)) {
      case ETounamentRound::Round_1_16: return 2;
      case ETounamentRound::Round_1_8: return 4;
      case ETounamentRound::Round_1_4: return 9;
      case ETounamentRound::Round_Final: return 9;
      default: break;  // Completed, Lose: the configured level
    }
  }
  return enemyAILv;
}

Color GameManager::RankColor(int rank) const {
  // A rank outside the table is drawn white instead of reading past its end.
  if (rank < 0 || rank >= static_cast<int>(color_Rank.size())) return Color::White();
  return color_Rank[static_cast<size_t>(rank)];
}

}  // namespace ink

namespace ink {
namespace {
// Card-reward weights per hero index (a hero table of eleven rows).
constexpr int kEarlyCardWeights[] = {40, 10, 10, 10, 10, 5, 5, 10, 3, 3, 3};
// Weights are relative shares, not percentages. This row adds up to 110, so hero 0 comes up in 15
// of 110 draws, about 14%.
constexpr int kLaterCardWeights[] = {15, 15, 10, 10, 10, 10, 10, 15, 5, 5, 5};
// Hero 0 has no weight here, so the unlock draw itself cannot pick it.
constexpr int kUnlockWeights[] = {0, 40, 5, 1, 15, 1, 1, 30, 1, 1, 1};

int HeroRows() {
  const auto& t = ConfigDataManager::configHeroData();
  return t ? static_cast<int>(t->records.size()) : 0;
}

// The weights of a table for the heroes the table has (0 past its end).
std::vector<int> Weights(const int (&table)[11]) {
  // At least one entry even without a hero table, so a draw can still name hero 0. With 13 heroes
  // the last two keep weight 0 and are not drawn.
  std::vector<int> w(static_cast<size_t>(std::max(HeroRows(), 1)), 0);
  for (size_t i = 0; i < w.size() && i < std::size(table); ++i) w[i] = table[i];
  return w;
}

// A draw that found nothing to give still names a hero.
int AnyHero(int drawn) { return drawn < 0 ? 0 : drawn; }
}  // namespace

// Picks an index with a chance proportional to its weight, for x from 0 to 1; negative weights
// count as 0. With weights 10, 0, 30 and x = 0.5, r starts at 20, drops to 10 after the first
// entry, passes the zero, and 10 < 30 returns index 2.
int GameManager::WeightedChoice(const std::vector<int>& weights, float x) {
  int sum = 0, last = -1;
  for (size_t i = 0; i < weights.size(); ++i)
    if (weights[i] > 0) {
      sum += weights[i];
      last = static_cast<int>(i);
    }
  // An empty list or one without a positive weight gives -1, which callers must handle.
  if (last < 0) return -1;
  float r = std::clamp(x, 0.0f, 1.0f) * static_cast<float>(sum);
  for (size_t i = 0; i < weights.size(); ++i) {
    const float w = static_cast<float>(std::max(weights[i], 0));
    if (w > 0 && r < w) return static_cast<int>(i);
    r -= w;
  }
  // Reached when x is 1, because r then equals the whole sum, or through float rounding. last is
  // the final index with a positive weight, so a zero-weight hero is not returned here either.
  return last;
}

std::vector<int> CardRewardWeights(const GameManager& gm) {
  const auto& t = ConfigDataManager::configHeroData();
  // player() includes a hero set for the match, so that hero decides the table too. Without hero
  // rows, the later weights apply.
  const bool early = t && !t->records.empty() && t->records[0].getLevel() <= 14 && gm.player() == 0;
  return Weights(early ? kEarlyCardWeights : kLaterCardWeights);
}

int GameManager::RandomHero() { return AnyHero(WeightedChoice(CardRewardWeights(*this), engine().random().value())); }

int GameManager::RandomHeroUnlock() {
  std::vector<int> w = Weights(kUnlockWeights);
  const auto& t = ConfigDataManager::configHeroData();
  // Unlocked heroes lose their weight, which leaves the draw to the locked ones.
  for (size_t i = 0; t && i < w.size() && i < t->records.size(); ++i)
    if (t->records[i].getUnlocked()) w[i] = 0;
  const int locked = WeightedChoice(w, engine().random().value());
  // When no locked hero with a weight is left, an ordinary reward draw follows, and that one may
  // name a hero already unlocked.
  return locked >= 0 ? locked : RandomHero();
}

int GameManager::RandomHeroConvert(int id) {
  std::vector<int> w(static_cast<size_t>(std::max(HeroRows(), 1)), 100);
  for (size_t i = 0; i < w.size(); ++i) {
    const int idx = static_cast<int>(i);
    // Heroes above id are slightly favoured and id itself is ruled out. With 4 heroes and id 1 the
    // weights are 100, 0, 120, 120, so hero 3 has 120 of 340, about 35%.
    if (idx > id) w[i] += 20;
    if (idx == id) w[i] = 0;
  }
  // If id is the only hero, no weight is left and AnyHero turns the -1 into hero 0.
  return AnyHero(WeightedChoice(w, engine().random().value()));
}

}  // namespace ink

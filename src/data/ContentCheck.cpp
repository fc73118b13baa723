/*
 * Checks the authored content as a whole and returns its faults as lines of text. A Checker first
 * indexes the skins and animations, then loads the six tables and follows their rows to the stat
 * assets, templates, skins and animations they name. A fault is recorded and the checking goes on,
 * so one run lists as many as it can. Notes are kept apart: they tell which checks were skipped
 * because that kind of content isn't authored yet, and they don't count as faults.
 */
#include "data/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "data/CharacterInfo.h"
#include "data/ConfigDataManager.h"
#include "data/GameConfig.h"
#include "platform/resources/ResourceStore.h"

namespace fs = std::filesystem;

namespace ink {

namespace {

// Hit indices raised by animations, skills and clash outcomes; every power level needs each.
constexpr HitDataIndexName kRequiredHits[] = {
    HitDataIndexName::ATK_COMBO_1,     HitDataIndexName::ATK_COMBO_2,        HitDataIndexName::ATK_COMBO_3,
    HitDataIndexName::ATK_COMBO_4,     HitDataIndexName::NORMAL_MOVE,        HitDataIndexName::ULTIMATE_MOVE_0,
    HitDataIndexName::SUPER_ATK_1,     HitDataIndexName::SUPER_ATK_PUSH,     HitDataIndexName::DASH_ATK,
    HitDataIndexName::COUNTER,         HitDataIndexName::COUNTER_ATK,        HitDataIndexName::ULTIMATE_MOVE_1,
    HitDataIndexName::ULTIMATE_MOVE_LOSE, HitDataIndexName::ULTRA_MOVE,
};

// A smaller table is reported by CheckHeroes; a larger one is accepted.
constexpr int kHeroCount = 11;          // the menus keep arrays of 11 heroes
constexpr int kMinOpponents = 16;       // a tournament bracket of sixteen
constexpr int kAiLevels = 10;           // AI levels 0..9, picked by row position
// Also the stride of the game-mode ids: id / 4 is the difficulty and id % 4 the mode.
constexpr int kSelectableModes = 4;     // ARCADE, VERSUS, SURVIVAL, TRANING
constexpr int kDifficulties = 4;        // EASY .. HELL

class Checker {
 public:
  // The skin and animation index must exist before Run, because the checks there look names up in
  // it.
  Checker(ResourceStore& store, std::vector<std::string>* notes) : store_(store), notes_(notes) { CollectSkins(); }

  // Call once per Checker: the problem list is moved out at the end, and the stat cache would keep
  // assets from being checked again.
  std::vector<std::string> Run() {
    // All tables are loaded before any is checked, so load errors head the list. A table that
    // failed to load is null and its check is skipped, while the others still run.
    auto maps = Load<ConfigBattleMap>();
    auto fighters = Load<ConfigFighter>();
    auto heroes = Load<ConfigHeroData>();
    auto ai = Load<ConfigAI>();
    auto modes = Load<ConfigGameMode>();
    auto missions = Load<ConfigDailyMission>();
    if (maps) CheckMaps(*maps);
    if (fighters) CheckFighters(*fighters);
    if (heroes) CheckHeroes(*heroes);
    if (ai) CheckAi(*ai);
    if (modes) CheckModes(*modes);
    if (missions) CheckMissions(*missions);
    // Needs only the index built in the constructor, so it runs even when tables failed to load.
    CheckSkinStandIns();
    // Stat assets that no row names (bases, spares) must still load.
    for (const std::string& path : store_.List("CharacterInfo"))
      if (!statChecked_.count(path)) LoadStats(path, "", "");
    // Moved explicitly because a member, unlike a local variable, is copied by a plain return.
    return std::move(problems_);
  }

 private:
  // Builds "file: field: what"; an empty field is left out together with its colon.
  void Problem(const std::string& file, const std::string& field, const std::string& what) {
    std::string m = file;
    if (!field.empty()) m += ": " + field;
    problems_.push_back(m + ": " + what);
  }
  // Many references can lead to the same note, so a text already in the list isn't added again.
  // Without a list from the caller, notes are dropped.
  void Note(const std::string& n) {
    if (notes_ && std::find(notes_->begin(), notes_->end(), n) == notes_->end()) notes_->push_back(n);
  }
  std::string File(const std::string& asset) const { return store_.FilePath(asset); }

  // The error_code overload makes an unreadable or absent path count as "no folder" instead of
  // throwing.
  bool FolderExists(const std::string& folder) const {
    std::error_code ec;
    return fs::is_directory(fs::path(store_.root()) / folder, ec);
  }

  // A template or effect reference; checked once its top folder is authored.
  void CheckTemplate(const std::string& file, const std::string& field, const std::string& path) {
    // An empty path is valid here, since it means nothing is spawned. Callers that require a
    // template report the empty name themselves.
    if (path.empty()) return;
    // "Map/Arena" gives "Map". A path without a slash gives npos and so is taken whole as the
    // folder name.
    std::string top = path.substr(0, path.find('/'));
    if (!FolderExists(top)) {
      Note("templates under \"" + top + "/\" not checked: the folder does not exist");
      return;
    }
    if (!store_.Exists(path)) Problem(file, field, "template \"" + path + "\" not found");
  }

  // Skins are the assets "Skins/<name>"; animations "Animations/<skeleton>/<name>"
  // ({"length": s, "events": [{"t": s, "name": "Hit"}]}), beside each skeleton's "skeleton".
  void CollectSkins() {
    // substr(6) cuts off "Skins/", so the set holds the bare names that the tables use.
    if (FolderExists("Skins"))
      for (const std::string& asset : store_.List("Skins")) skins_.insert(asset.substr(6));
    if (!FolderExists("Animations")) return;
    for (const std::string& asset : store_.List("Animations")) {
      // Animations are indexed by the last path segment alone, because the stat assets name them
      // without their skeleton.
      std::string name = asset.substr(asset.rfind('/') + 1);
      if (name == "skeleton" || name == "README") continue;
      // Load errors are dropped here. The animation stays out of the index, so a state that plays
      // it is then reported as naming an undefined one.
      AssetErrors ignore;
      const Json* j = store_.LoadJson(asset, ignore);
      if (!j || !j->is_object()) continue;
      AnimInfo& a = anims_[name];
      if (auto l = j->find("length"); l != j->end() && l->is_number()) a.length = l->get<float>();
      if (auto ev = j->find("events"); ev != j->end() && ev->is_array())
        for (const Json& e : *ev) {
          // An event without a numeric time can't be compared with a state's limits, so it's left
          // out of the index.
          if (!e.is_object() || !e.contains("t") || !e["t"].is_number()) continue;
          const float t = e["t"].get<float>();
          a.events.emplace_back(t, e.value("name", ""));
          // The hitTime < 0 test keeps the first "Hit" in list order; later ones of a multi-hit
          // animation don't move it.
          if (a.events.back().second == "Hit" && a.hitTime < 0) a.hitTime = t;
        }
    }
  }

  struct AnimInfo {
    float length = 0;
    float hitTime = -1;  // first "Hit" event; -1 when none
    std::vector<std::pair<float, std::string>> events;
  };

  // A skin's stand-in animations must keep the length and events of the ones
  // they replace, or the fight's timing would depend on who fights.
  void CheckSkinStandIns() {
    // Without any indexed animation, every entry of every skin would be reported as undefined.
    if (anims_.empty()) return;
    for (const std::string& skin : skins_) {
      AssetErrors ignore;
      const Json* j = store_.LoadJson("Skins/" + skin, ignore);
      if (!j || !j->is_object()) continue;
      auto m = j->find("animations");
      if (m == j->end() || !m->is_object()) continue;
      const std::string f = File("Skins/" + skin);
      for (auto it = m->begin(); it != m->end(); ++it) {
        const std::string field = "animations." + it.key();
        auto orig = anims_.find(it.key());
        if (orig == anims_.end()) {
          Problem(f, field, "animation \"" + it.key() + "\" is not defined");
          continue;
        }
        if (!it->is_string()) {
          Problem(f, field, "must name an animation");
          continue;
        }
        auto stand = anims_.find(it->get<std::string>());
        if (stand == anims_.end()) {
          Problem(f, field, "animation \"" + it->get<std::string>() + "\" is not defined");
          continue;
        }
        // Lengths may differ by less than 0.0001 s, which absorbs float rounding. The event counts
        // are compared here so that the loop below can index both lists with the same e.
        bool same = std::fabs(orig->second.length - stand->second.length) < 1e-4f &&
                    orig->second.events.size() == stand->second.events.size();
        // Events are matched pairwise in list order, by name and by time. The first mismatch
        // clears same and ends the loop, so an entry gives one problem at most.
        for (size_t e = 0; same && e < orig->second.events.size(); ++e)
          same = orig->second.events[e].second == stand->second.events[e].second &&
                 std::fabs(orig->second.events[e].first - stand->second.events[e].first) < 1e-4f;
        if (!same)
          Problem(f, field, "\"" + stand->first + "\" must keep the length and events of \"" + it.key() + "\"");
      }
    }
  }
  // An animation a state plays; with hitBefore >= 0 it must raise "Hit" before that state time.
  void CheckAnim(const std::string& file, const std::string& field, const std::string& anim, float hitBefore = -1,
                 const char* limitName = nullptr) {
    // The empty name is tested before the index, so it's reported even while no animations are
    // authored.
    if (anim.empty()) {
      Problem(file, field, "empty animation name");
      return;
    }
    if (anims_.empty()) {
      Note("animation names not checked: no animations are authored under Animations/");
      return;
    }
    auto it = anims_.find(anim);
    if (it == anims_.end()) {
      Problem(file, field, "animation \"" + anim + "\" is not defined");
      return;
    }
    // The default of -1 asks only whether the animation exists. A caller that passes a limit must
    // pass limitName too, because the message below appends it to a string.
    if (hitBefore < 0) return;
    // A hit exactly at the limit is reported as well: with a changeTime of 0.3 s, a hit at 0.25 s
    // passes and one at 0.3 s doesn't.
    if (it->second.hitTime < 0) Problem(file, field, "animation \"" + anim + "\" raises no \"Hit\" event");
    else if (it->second.hitTime >= hitBefore)
      Problem(file, field, "animation \"" + anim + "\" hits at " + Num(it->second.hitTime) + " s, not before " +
                               limitName + " " + Num(hitBefore) + " s");
  }
  static std::string Num(float v) {
    // Three significant digits, so 0.4567 prints as 0.457; the 32 bytes are ample for that format.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
  }

  void CheckSkin(const std::string& file, const std::string& field, const std::string& skin) {
    if (skin.empty()) {
      Problem(file, field, "empty skin name");
      return;
    }
    // As with animations, an empty index means skins aren't authored yet, which is worth a note
    // and not a problem for each row.
    if (skins_.empty()) {
      Note("skin names not checked: no skins are authored under Skins/");
      return;
    }
    if (!skins_.count(skin)) Problem(file, field, "skin \"" + skin + "\" is not defined");
  }

  // Uses the same loader as the game, so a table that can't be loaded at boot is reported here
  // with the same messages. Returns nullptr in that case.
  template <class Table> std::shared_ptr<Table> Load() {
    AssetErrors errors;
    auto t = ConfigDataManager::LoadTable<Table>(store_, errors);
    for (auto& m : errors.messages) problems_.push_back(m);
    return t;
  }

  // Loads and checks a stat asset on first use and answers later calls from the cache. Rows that
  // share an asset therefore don't repeat its problems, and a missing asset is reported only for
  // the first row naming it. The pointer stays valid as long as the Checker, which owns the
  // object.
  const CharacterInfo* LoadStats(const std::string& path, const std::string& referrer, const std::string& field) {
    if (auto it = stats_.find(path); it != stats_.end()) return it->second.get();
    // Marked before loading, so that the final sweep in Run also passes over assets that failed.
    statChecked_.insert(path);
    if (!store_.Exists(path)) {
      Problem(referrer, field, "stat asset \"" + path + "\" not found");
      // The null entry remembers the failure; the next call finds it and returns without another
      // message.
      stats_[path] = nullptr;
      return nullptr;
    }
    auto info = std::make_unique<CharacterInfo>();
    AssetErrors errors;
    if (!store_.LoadAsset(path, *info, errors)) {
      for (auto& m : errors.messages) problems_.push_back(m);
      stats_[path] = nullptr;
      return nullptr;
    }
    // Value problems don't make the asset unusable: the caller still gets it and can compare its
    // skin and sounds.
    CheckStats(path, *info);
    return (stats_[path] = std::move(info)).get();
  }

  // A template so that it takes both projectile and effect lists. Equal times are allowed; with
  // times 0.1, 0.3 and 0.2 only entry 2 is reported, since each entry is compared with the one
  // before it.
  template <class List> void CheckSpawnOrder(const std::string& file, const std::string& field, const List& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      CheckTemplate(file, field + "[" + std::to_string(i) + "].prefab", list[i].prefab);
      if (i > 0 && list[i].timeCreate < list[i - 1].timeCreate)
        Problem(file, field + "[" + std::to_string(i) + "].timeCreate",
                "spawn times must ascend (each entry spawns once, in list order)");
    }
  }

  // The tests are independent and none returns early, so one pass lists all the value problems of
  // an asset. Problems name the asset's own file, not the table row that led to it.
  void CheckStats(const std::string& path, const CharacterInfo& c) {
    std::string f = File(path);
    if (c.maxHP <= 0) Problem(f, "maxHP", "must be above 0");
    if (c.maxKI <= 0) Problem(f, "maxKI", "must be above 0");
    if (c.moveSpd.x <= 0 || c.moveSpd.y <= 0) Problem(f, "moveSpd", "both speeds must be above 0");
    if (static_cast<int>(c.atkData.size()) != GameConfig::MAX_ATK_COMBO)
      Problem(f, "atkData", "needs one entry per combo step (" + std::to_string(GameConfig::MAX_ATK_COMBO) + ")");
    for (size_t i = 0; i < c.atkData.size(); ++i) {
      const AtkStateData& a = c.atkData[i];
      std::string at = "atkData[" + std::to_string(i) + "]";
      if (a.endTime <= 0) Problem(f, at + ".endTime", "must be above 0");
      // Equality passes here and for moveTime; only a time beyond the end of the step is a
      // problem.
      if (a.changeTime > a.endTime) Problem(f, at + ".changeTime", "is after endTime: the next step could never be entered");
      if (a.moveTime > a.endTime) Problem(f, at + ".moveTime", "is after endTime");
      // Steps 0-2 can be cut short by the next press at changeTime; the last runs to endTime.
      std::string animField = at + ".animATK_" + std::to_string(i);
      // The hit must come before the moment at which the step can be left, otherwise a quick press
      // would skip its damage. With a changeTime of 0.3 and an endTime of 0.6, a hit at 0.4 is too
      // late for step 1 but in time for step 3.
      if (i < 3) CheckAnim(f, animField, a.AnimForStep(static_cast<int>(i)), a.changeTime, "changeTime");
      else CheckAnim(f, animField, a.AnimForStep(static_cast<int>(i)), a.endTime, "endTime");
    }
    // These three animation names are fixed in code and not authored in the asset, so the problem
    // is filed under the state data whose end time sets the limit.
    CheckAnim(f, "superMoveData", "Atk_Strong_Dash", c.superMoveData.endMoveTime, "endMoveTime");
    CheckAnim(f, "superMoveData", "Atk_Strong_1", c.superMoveData.endAtkTime, "endAtkTime");
    CheckAnim(f, "counterStateData", "Counter_prepare", c.counterStateData.endTime, "endTime");
    // No time limit is passed for the skill animations, so they need no "Hit" event.
    CheckAnim(f, "normalMoveData.anim0", c.normalMoveData.anim0);
    CheckAnim(f, "normalMoveData.anim1", c.normalMoveData.anim1);
    CheckAnim(f, "ultimateMoveData.anim", c.ultimateMoveData.anim);
    // Maps each hit index to its first position, matching FindHitData, which returns the first
    // entry. It serves both the duplicate message and the test for required indices below.
    std::map<HitDataIndexName, int> seen;
    for (size_t i = 0; i < c.hitDataList.size(); ++i) {
      const HitData& h = c.hitDataList[i];
      std::string at = "hitDataList[" + std::to_string(i) + "]";
      if (seen.count(h.index))
        Problem(f, at + ".index",
                std::string(HitIndexName(h.index)) + " already at hitDataList[" + std::to_string(seen[h.index]) +
                    "]; only the first is used");
      else seen[h.index] = static_cast<int>(i);
      // A duplicate's own values are still checked, although lookups don't reach it.
      if (h.dame < 0) Problem(f, at + ".dame", "must not be negative");
      if (h.stunTime <= 0) Problem(f, at + ".stunTime", "must be above 0");
      CheckTemplate(f, at + ".hitFx", h.hitFx);
    }
    for (HitDataIndexName need : kRequiredHits)
      if (!seen.count(need)) Problem(f, "hitDataList", std::string("no entry for ") + HitIndexName(need));

    // A cost equal to maxKI is allowed, since a full bar can pay it: with maxKI 100, a cost of 100
    // passes and 101 is reported.
    auto cost = [&](const char* field, float kiCost) {
      if (kiCost < 0) Problem(f, field, "must not be negative");
      if (kiCost > c.maxKI) Problem(f, field, "is above maxKI: the move could never be used");
    };
    cost("normalMoveData.kiCost", c.normalMoveData.kiCost);
    cost("ultimateMoveData.kiCost", c.ultimateMoveData.kiCost);
    cost("ultraMoveData.kiCost", c.ultraMoveData.kiCost);
    cost("dashStateData.kiCost", c.dashStateData.kiCost);

    const NormalMoveData& n = c.normalMoveData;
    // An empty prefab is reported here only, because CheckTemplate passes over it without a word.
    if (n.projectile.prefab.empty()) Problem(f, "normalMoveData.projectile.prefab", "the KI blast needs a projectile");
    CheckTemplate(f, "normalMoveData.projectile.prefab", n.projectile.prefab);
    CheckTemplate(f, "normalMoveData.particleFx.prefab", n.particleFx.prefab);
    // A spawn exactly at endTime is reported too, because the state is over by then.
    if (n.projectile.timeCreate >= n.endTime) Problem(f, "normalMoveData.projectile.timeCreate", "is not before endTime");

    const UltimateMoveData& u = c.ultimateMoveData;
    if (u.projectile.prefab.empty()) Problem(f, "ultimateMoveData.projectile.prefab", "the beam needs a projectile");
    CheckTemplate(f, "ultimateMoveData.projectile.prefab", u.projectile.prefab);
    CheckSpawnOrder(f, "ultimateMoveData.prepareFx", u.prepareFx);
    CheckSpawnOrder(f, "ultimateMoveData.auraFx", u.auraFx);
    if (u.projectile.timeCreate >= u.endTime) Problem(f, "ultimateMoveData.projectile.timeCreate", "is not before endTime");
    // The charge may end at the very moment the beam is created, so only a later time is reported.
    if (u.chargeEnergyTime > u.projectile.timeCreate)
      Problem(f, "ultimateMoveData.chargeEnergyTime", "is after the beam fires");

    // Unlike the blast and the beam, an ultra may go without a projectile. Its timing is therefore
    // tested only when a prefab is named.
    const UltraMoveData& x = c.ultraMoveData;
    CheckTemplate(f, "ultraMoveData.projectile.prefab", x.projectile.prefab);
    CheckSpawnOrder(f, "ultraMoveData.prepareFx", x.prepareFx);
    CheckSpawnOrder(f, "ultraMoveData.auraFx", x.auraFx);
    if (!x.projectile.prefab.empty() && x.projectile.timeCreate >= x.endTime)
      Problem(f, "ultraMoveData.projectile.timeCreate", "is not before endTime");
    CheckAnim(f, "ultraMoveData.anim", x.anim);
    if (!x.projectile.prefab.empty() && x.chargeEnergyTime > x.projectile.timeCreate)
      Problem(f, "ultraMoveData.chargeEnergyTime", "is after the ultra fires");

    const SuperMoveData& s = c.superMoveData;
    // moveTime is held against endMoveTime, the end of a dash that missed, because that is the
    // case in which the dash runs its full length.
    if (s.moveTime > s.endMoveTime) Problem(f, "superMoveData.moveTime", "is after endMoveTime");
    if (s.endAtkTime <= 0) Problem(f, "superMoveData.endAtkTime", "must be above 0");

    const CounterStateData& k = c.counterStateData;
    // The lunge is measured against endTime, which ends a counter that caught nothing; counterTime
    // applies after a catch and only has to be positive.
    if (k.moveTime > k.endTime) Problem(f, "counterStateData.moveTime", "is after endTime");
    if (k.counterTime <= 0) Problem(f, "counterStateData.counterTime", "must be above 0");
    CheckSpawnOrder(f, "counterStateData.projectile", k.projectile);
    CheckSpawnOrder(f, "counterStateData.particleFx", k.particleFx);

    // At a rate of 0 or less, charging would never add KI.
    if (c.chargeEnergyData.recoverySpd <= 0) Problem(f, "chargeEnergyData.recoverySpd", "must be above 0");
    if (c.dashStateData.waitTime > c.dashStateData.endTime) Problem(f, "dashStateData.waitTime", "is after endTime");

    std::set<SoundIndex> sounds;
    for (size_t i = 0; i < c.soundData.size(); ++i) {
      const SoundData& sd = c.soundData[i];
      std::string at = "soundData[" + std::to_string(i) + "]";
      // insert() returns false in .second when the index is already in the set, so the second and
      // later entries are reported, not the first.
      if (!sounds.insert(sd.soundIndex).second) Problem(f, at + ".soundIndex", "listed twice");
      if (sd.clip.empty()) Problem(f, at + ".clip", "empty clip name");
    }
  }

  void CheckMaps(const ConfigBattleMap& t) {
    std::string f = File(ConfigBattleMap::kAssetPath);
    if (t.records.empty()) Problem(f, "records", "needs at least one arena");
    for (size_t i = 0; i < t.records.size(); ++i) {
      const auto& r = t.records[i];
      std::string at = "records[" + std::to_string(i) + "]";
      // The else keeps an empty name from being looked up as the bare path "Map/".
      if (r.prefab.empty()) Problem(f, at + ".prefab", "empty arena template name");
      else CheckTemplate(f, at + ".prefab", "Map/" + r.prefab);
      if (r.name.empty()) Problem(f, at + ".name", "empty arena name");
    }
  }

  void CheckFighters(const ConfigFighter& t) {
    std::string f = File(ConfigFighter::kAssetPath);
    if (static_cast<int>(t.records.size()) < kMinOpponents)
      Problem(f, "records", "needs at least " + std::to_string(kMinOpponents) + " opponents for a tournament bracket");
    for (size_t i = 0; i < t.records.size(); ++i) {
      const auto& r = t.records[i];
      std::string at = "records[" + std::to_string(i) + "]";
      if (r.name_show.empty()) Problem(f, at + ".name_show", "empty display name");
      // The number is tested because an enum variable can hold a value that has no enumerator.
      if (static_cast<int>(r.rank) < 0 || static_cast<int>(r.rank) >= kRankCount) Problem(f, at + ".rank", "not a rank");
      CheckSkin(f, at + ".skin_name", r.skin_name);
      // Empty entries survive the split, so the index in the message is the position within the
      // authored text.
      std::vector<std::string> levels = r.GetLevelData();
      size_t soundSlots = 0;
      for (size_t l = 0; l < levels.size(); ++l) {
        std::string lf = at + ".level_data[" + std::to_string(l) + "]";
        if (levels[l].empty()) {
          // Skipped after the report, because "CharacterInfo/AI_" without a name would only add a
          // misleading "not found".
          Problem(f, lf, "empty power-level name (two commas, or a comma at an end)");
          continue;
        }
        const CharacterInfo* c = LoadStats("CharacterInfo/AI_" + levels[l], f, lf);
        if (!c) continue;
        CheckSkin(File("CharacterInfo/AI_" + levels[l]), "animatorController", c->animatorController);
        // A transformation hands sound slot i of one level to slot i of the next.
        if (l > 0 && c->soundData.size() != soundSlots)
          Problem(File("CharacterInfo/AI_" + levels[l]), "soundData",
                  "has " + std::to_string(c->soundData.size()) + " entries, the previous power level " +
                      std::to_string(soundSlots));
        // Each level is compared with the one before it, not with the first: counts of 6, 5 and 5
        // give one problem, at the second level.
        soundSlots = c->soundData.size();
      }
    }
  }

  void CheckHeroes(const ConfigHeroData& t) {
    std::string f = File(ConfigHeroData::kAssetPath);
    if (static_cast<int>(t.records.size()) < kHeroCount)
      Problem(f, "records", "needs " + std::to_string(kHeroCount) + " heroes, has " + std::to_string(t.records.size()));
    // The empty() test guards records[0]; an empty table has already been reported by the count
    // above.
    if (!t.records.empty() && !t.records[0].isUnockDefault)
      Problem(f, "records[0].isUnockDefault", "hero 0 must be unlocked in a new save");
    // saveKey is the prefix of a hero's stored settings, so two heroes with the same one would
    // share their unlock state and level.
    std::set<std::string> keys;
    for (size_t i = 0; i < t.records.size(); ++i) {
      const HeroDataRecord& r = t.records[i];
      std::string at = "records[" + std::to_string(i) + "]";
      if (r.name.empty()) Problem(f, at + ".name", "empty hero name");
      if (r.saveKey.empty()) Problem(f, at + ".saveKey", "empty save key");
      else if (!keys.insert(r.saveKey).second) Problem(f, at + ".saveKey", "\"" + r.saveKey + "\" used by another hero");
      if (r.MaxLevel < 0) Problem(f, at + ".MaxLevel", "must not be negative");
      LoadStats("CharacterInfo/Hero/" + r.levelData, f, at + ".levelData");
      // One entry for step 0 and one for every full ten levels: MaxLevel 30 needs 4, and so does
      // 35. Clamping at 0 keeps a negative MaxLevel from turning into a huge unsigned count.
      size_t steps = static_cast<size_t>(std::max(0, r.MaxLevel) / 10 + 1);
      // Only too few entries are a problem; surplus ones lie beyond the highest step and are
      // accepted.
      auto perStep = [&](const char* field, size_t n) {
        if (n < steps)
          Problem(f, at + "." + field,
                  "has " + std::to_string(n) + " entries, MaxLevel " + std::to_string(r.MaxLevel) + " needs " +
                      std::to_string(steps) + " (one per rank-up step)");
      };
      perStep("ranks", r.ranks.size());
      perStep("skin_name", r.skin_name.size());
      perStep("sprite_avatar", r.sprite_avatar.size());
      perStep("sprite_avatar2", r.sprite_avatar2.size());
      for (size_t s = 0; s < r.skin_name.size(); ++s) CheckSkin(f, at + ".skin_name[" + std::to_string(s) + "]", r.skin_name[s]);
      // Starts at 1 to compare neighbours. Two steps may share a rank; only a drop is reported.
      for (size_t s = 1; s < r.ranks.size(); ++s)
        if (r.ranks[s] < r.ranks[s - 1]) Problem(f, at + ".ranks[" + std::to_string(s) + "]", "a rank-up step lowers the rank");
      // Level 0 counts as well, so MaxLevel 30 needs 31 entries.
      if (r.upgradeCosts.size() < static_cast<size_t>(std::max(0, r.MaxLevel) + 1))
        Problem(f, at + ".upgradeCosts",
                "has " + std::to_string(r.upgradeCosts.size()) + " entries, needs one per level 0.." +
                    std::to_string(r.MaxLevel));
      for (size_t l = 0; l < r.upgradeCosts.size(); ++l) {
        const auto& c = r.upgradeCosts[l].cost;
        std::string cf = at + ".upgradeCosts[" + std::to_string(l) + "].cost";
        // Both prices are read below, so a shorter list is reported and skipped.
        if (c.size() < 2) {
          Problem(f, cf, "needs a coin or gem price and a card price");
          continue;
        }
        if (c[0].currencyType != CurrencyType::GOLD && c[0].currencyType != CurrencyType::GEM)
          Problem(f, cf + "[0].currencyType", "must be GOLD or GEM");
        if (c[0].value < 0 || c[1].value < 0) Problem(f, cf, "prices must not be negative");
      }
      // The else also guards the two reads, which need both entries.
      if (r.unlockPrice.size() < 2) Problem(f, at + ".unlockPrice", "needs a gem price and a card price");
      else if (r.unlockPrice[0].value < 0 || r.unlockPrice[1].value < 0) Problem(f, at + ".unlockPrice", "prices must not be negative");
    }
  }

  void CheckAi(const ConfigAI& t) {
    std::string f = File(ConfigAI::kAssetPath);
    if (static_cast<int>(t.records.size()) < kAiLevels)
      Problem(f, "records", "needs one row per AI level 0.." + std::to_string(kAiLevels - 1));
    for (size_t i = 0; i < t.records.size(); ++i) {
      const ConfigAIRecord& r = t.records[i];
      std::string at = "records[" + std::to_string(i) + "]";
      if (r.diffcult != static_cast<int>(i))
        Problem(f, at + ".diffcult", "rows are picked by position: row " + std::to_string(i) + " must be level " +
                                         std::to_string(i));
      // Pairs each rate with its field name so that one loop can test them all. A rate added to
      // ConfigAIRecord needs a line here, or it goes unchecked.
      const std::pair<const char*, int> rates[] = {
          {"defend_rate", r.defend_rate}, {"counter_atk_rate", r.counter_atk_rate},
          {"counter_strong_atk_rate", r.counter_strong_atk_rate}, {"counter_counter_rate", r.counter_counter_rate},
          {"counter_block_rate", r.counter_block_rate}, {"block_counter_rate", r.block_counter_rate},
          {"melee_rate", r.melee_rate}, {"atk_combo_rate", r.atk_combo_rate}, {"atk_strong_rate", r.atk_strong_rate},
          {"counter_tate", r.counter_tate}, {"stop_atk_rate", r.stop_atk_rate},
          {"dash_counter_rate", r.dash_counter_rate}, {"dash_atk_combo_rate", r.dash_atk_combo_rate},
          {"dash_atk_strong_rate", r.dash_atk_strong_rate}, {"dash_atk_counter_rate", r.dash_atk_counter_rate},
          {"normal_skill_rate", r.normal_skill_rate}, {"super_skill_rate", r.super_skill_rate},
          {"ultra_skill_rate", r.ultra_skill_rate}, {"charge_rate", r.charge_rate}, {"transorm_rate", r.transorm_rate},
      };
      for (auto& [name, v] : rates)
        if (v < 0 || v > 100) Problem(f, at + "." + name, "a rate is a percentage 0..100, found " + std::to_string(v));
      // Each rate can be valid alone and the pair still be wrong: 60 and 40 fill the roll exactly
      // and pass, 60 and 50 are reported.
      if (r.atk_combo_rate + r.atk_strong_rate > 100)
        Problem(f, at + ".atk_strong_rate", "atk_combo_rate + atk_strong_rate share one roll and exceed 100");
      if (r.melee_range <= 0) Problem(f, at + ".melee_range", "must be above 0");
      if (r.defend_move_range <= 0) Problem(f, at + ".defend_move_range", "must be above 0");
      if (r.strong_atk_range <= 0) Problem(f, at + ".strong_atk_range", "must be above 0");
      if (r.action_delay < 0) Problem(f, at + ".action_delay", "must not be negative");
    }
  }

  void CheckModes(const ConfigGameMode& t) {
    std::string f = File(ConfigGameMode::kAssetPath);
    // Maps each id to the first row that has it. Later rows with the same id are reported as
    // duplicates, and the map then shows which ids are absent.
    std::map<int, size_t> first;
    for (size_t i = 0; i < t.records.size(); ++i) {
      const auto& r = t.records[i];
      std::string at = "records[" + std::to_string(i) + "]";
      if (first.count(r.id))
        Problem(f, at + ".id", "id " + std::to_string(r.id) + " already at records[" + std::to_string(first[r.id]) +
                                   "]; this row is never found");
      else first[r.id] = i;
      // Undoes id = mode + 4 x difficulty by integer division: id 9 is mode 1 at difficulty 9 / 4
      // = 2. Only ids 0..15 follow this rule, so rows outside that range may carry any difficulty.
      if (r.id >= 0 && r.id < kSelectableModes * kDifficulties && r.difficult != r.id / kSelectableModes)
        Problem(f, at + ".difficult", "id " + std::to_string(r.id) + " is difficulty " +
                                          std::to_string(r.id / kSelectableModes));
      if (r.reward < 0) Problem(f, at + ".reward", "must not be negative");
      if (r.name.empty()) Problem(f, at + ".name", "empty mode name");
    }
    // Walks all 16 pairs of mode and difficulty, so each gap is named on its own. The 4 is the
    // same stride that the division above undoes.
    for (int m = 0; m < kSelectableModes; ++m)
      for (int d = 0; d < kDifficulties; ++d)
        if (!first.count(m + 4 * d))
          Problem(f, "records", "no row with id " + std::to_string(m + 4 * d) + " (mode " + std::to_string(m) +
                                    ", difficulty " + std::to_string(d) + ")");
  }

  void CheckMissions(const ConfigDailyMission& t) {
    std::string f = File(ConfigDailyMission::kAssetPath);
    // Only valid types enter the set, so an unknown number can't stand in for a required one.
    std::set<int> types;
    for (size_t i = 0; i < t.records.size(); ++i) {
      const auto& r = t.records[i];
      std::string at = "records[" + std::to_string(i) + "]";
      int id = static_cast<int>(r.idMission);
      if (id < 0 || id >= kDailyMissionTypeCount) Problem(f, at + ".idMission", "not a mission type");
      else if (!types.insert(id).second) Problem(f, at + ".idMission", "a second task of the same type shares its progress");
      if (r.target <= 0) Problem(f, at + ".target", "must be above 0");
      if (r.reward <= 0) Problem(f, at + ".reward", "must be above 0");
      if (r.reward_type != CurrencyType::GOLD && r.reward_type != CurrencyType::GEM)
        Problem(f, at + ".reward_type", "only GOLD and GEM are paid");
      if (r.desciption.empty()) Problem(f, at + ".desciption", "empty task text");
    }
    // Every type needs a task, ALL included, since the count of 13 covers it.
    for (int id = 0; id < kDailyMissionTypeCount; ++id)
      if (!types.count(id))
        Problem(f, "records", std::string("no task for ") +
                                  [&] {
                                    // The lambda is called on the spot to turn the number back
                                    // into its enum name for the message; "?" covers a type
                                    // without a listed name.
                                    for (auto& [e, n] : EnumNames<DailyMissionType>::List())
                                      if (static_cast<int>(e) == id) return n;
                                    return "?";
                                  }());
  }

  // Held by reference, so the store must outlive the Checker.
  ResourceStore& store_;
  // May be null when the caller doesn't want notes.
  std::vector<std::string>* notes_;
  std::vector<std::string> problems_;
  std::set<std::string> skins_;
  std::map<std::string, AnimInfo> anims_;
  // Owns the loaded stat assets by path; a null entry stands for one that is missing or failed to
  // load.
  std::map<std::string, std::unique_ptr<CharacterInfo>> stats_;
  std::set<std::string> statChecked_;
};

}  // namespace

std::vector<std::string> CheckContent(ResourceStore& store, std::vector<std::string>* notes) {
  // A fresh Checker for each call, so nothing cached from an earlier run hides a change in the
  // content.
  return Checker(store, notes).Run();
}

// Prints problems before notes, then a summary line. The result suits a process exit status: 0
// without problems, 1 otherwise, and notes alone still give 0.
int ReportContentCheck(ResourceStore& store, std::ostream& out) {
  std::vector<std::string> notes;
  std::vector<std::string> problems = CheckContent(store, &notes);
  for (const std::string& p : problems) out << "problem: " << p << "\n";
  for (const std::string& n : notes) out << "note: " << n << "\n";
  out << "content " << store.root() << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
      << "\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace ink

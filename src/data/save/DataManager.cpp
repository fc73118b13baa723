/*
 * Holds the save record and the tournament bracket in memory and mirrors both as JSON in the
 * settings store, beside flat keys for switches, campaign progress and hero fragments. Init loads
 * the save record and then the bracket, which needs ConfigDataManager's opponent table. Changes
 * are made in memory and written by SaveGameData or SaveTournamentData; both end in Flush, which
 * an open FlushBatch holds back. The setters of flat keys do not flush by themselves. Stored text
 * that cannot be read is copied to a backup key before a new record takes its place.
 */
#include "data/save/DataManager.h"

#include <ctime>

#include "data/ConfigDataManager.h"
#include "data/profile/CurrentUser.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "services/AnalyticsManager.h"
#include "services/TrueTime.h"

namespace ink {
namespace {
constexpr size_t kMinRecordLength = 10;  // a record this short or shorter counts as none

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}
}  // namespace

SettingsStore& DataManager::store() const { return Settings(); }

void DataManager::Awake() { engine().DontDestroyOnLoad(gameObject()); }

// The callback runs before Init returns, once both records are loaded; an empty one is allowed.
void DataManager::Init(const std::function<void()>& callback) {
  LoadSaveGameData();
  if (callback) callback();
}

void DataManager::LoadSaveGameData() {
  SettingsStore& s = store();
  std::string text = s.GetString(kSaveKey, "");
  if (text.size() > kMinRecordLength) {
    // The last argument turns exceptions off, so broken text yields a discarded value that is
    // tested below. Valid JSON that is not an object, such as an array, is refused as well.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      // Keep the unreadable text under its own key before anything can overwrite it.
      std::string backup = std::string(kBackupKeyPrefix) + Stamp();
      s.SetString(backup, text);
      s.Save();
      log::Error("save record \"{}\" is not readable JSON; kept it under \"{}\" and started a new record", kSaveKey,
                 backup);
      saveData = GameSaveData::Fresh();
    } else {
      std::vector<std::string> bad;
      // FromJson collects in bad the names of members it could not take. The rest of the record is
      // still used, but the next save would overwrite the original values, so the full text is
      // copied first.
      saveData = GameSaveData::FromJson(j, bad);
      if (!bad.empty()) {
        std::string backup = std::string(kBackupKeyPrefix) + Stamp();
        s.SetString(backup, text);
        s.Save();
        std::string names;
        for (auto& b : bad) names += (names.empty() ? "" : ", ") + b;
        log::Warn("save record members of the wrong type were reset ({}); the original is kept under \"{}\"", names,
                  backup);
      }
    }
  } else {
    saveData = GameSaveData::Fresh();  // a new player; nothing is written yet
  }
  // Runs whether the save record was read, replaced or absent, because the bracket has its own
  // key.
  LoadTournamentData();
}

// Loads the bracket, or draws a new one if there is none or it cannot be read. The opponent table
// should be loaded before this: without it the count passed to FromJson and Reset is 0.
void DataManager::LoadTournamentData() {
  SettingsStore& s = store();
  const std::string text = s.GetString(kTournamentKey, "");
  // Empty text covers both a missing key and the "" that OnClearTour writes. Rounds already in
  // memory keep their layout and are only reset; the new draw is not stored here.
  if (text.empty()) {
    if (tournamentData.rounds.empty()) tournamentData = TournamentData::Default();
    ResetTournamentData();
    return;
  }
  const auto& npcs = ConfigDataManager::configFighterNPC();
  const int count = npcs ? static_cast<int>(npcs->records.size()) : 0;
  std::string why;
  if (TournamentData::FromJson(text, count, tournamentData, why)) return;
  // Keep the unreadable bracket before the fresh one overwrites it.
  // Two unreadable records in the same second must not share a key.
  std::string backup = std::string(kTournamentBackupPrefix) + Stamp();
  // A second record in the same second gets the suffix ".2", the next ".3", until a free key is
  // found.
  for (int n = 2; s.HasKey(backup); ++n)
    backup = std::string(kTournamentBackupPrefix) + Stamp() + "." + std::to_string(n);
  s.SetString(backup, text);
  tournamentBackupKey = backup;
  tournamentData = TournamentData::Default();
  ResetTournamentData();
  // The flag belonged to the bracket just given up, so the new one starts unpaid. It is set before
  // SaveTournamentData so that its flush covers the backup, the flag and the new bracket.
  SetTournamentRewardPaid(false);
  SaveTournamentData();
  log::Error("tournament record \"{}\" is not readable ({}); kept it under \"{}\" and started a new bracket",
             kTournamentKey, why, backup);
}

// Draws the bracket anew from the engine's random source and the number of opponents. This changes
// memory only; the caller decides whether to store it.
void DataManager::ResetTournamentData() {
  const auto& npcs = ConfigDataManager::configFighterNPC();
  const int count = npcs ? static_cast<int>(npcs->records.size()) : 0;
  if (count == 0) log::Warn("tournament: no opponent table loaded; the bracket's slots all hold opponent 0");
  tournamentData.Reset(engine().random(), count);
}

void DataManager::SaveTournamentData() {
  SettingsStore& s = store();
  s.SetString(kTournamentKey, tournamentData.ToJson());
  Flush();
}

// Empties the stored bracket but leaves tournamentData as it is. The next LoadTournamentData finds
// the empty text and draws again.
void DataManager::OnClearTour() {
  SettingsStore& s = store();
  s.SetString(kTournamentKey, "");
  Flush();
}

// Like OnLoseTournament, this moves the bracket on in memory only; SaveTournamentData has to
// follow for the result to be stored.
void DataManager::OnWinTournament() { tournamentData.OnWin(engine().random()); }

void DataManager::OnLoseTournament() { tournamentData.OnLose(); }

bool DataManager::isTournamentRewardPaid() const { return store().GetInt(kTournamentRewardPaidKey, 0) == 1; }

void DataManager::SetTournamentRewardPaid(bool paid) { store().SetInt(kTournamentRewardPaidKey, paid ? 1 : 0); }

void DataManager::SaveGameData() {
  std::string text = saveData.ToJson();
  // LoadSaveGameData treats text this short as no record, so writing it would replace a usable
  // record with one that counts as missing.
  if (text.size() <= kMinRecordLength) return;
  store().SetString(kSaveKey, text);
  Flush();
}

// The values are already in the store by now; this only decides when store().Save() runs. While a
// batch is open the call is put off to the batch's end.
void DataManager::Flush() {
  if (holdFlush_ > 0) {
    flushPending_ = true;
    return;
  }
  store().Save();
}

// Counting lets batches nest: two of them raise holdFlush_ to 2, the end of the inner one brings
// it to 1 and saves nothing, and the end of the outer one brings it to 0 and saves once. The
// DataManager must outlive the batch.
DataManager::FlushBatch::FlushBatch(DataManager& dm) : dm_(dm) { ++dm_.holdFlush_; }

DataManager::FlushBatch::~FlushBatch() {
  if (--dm_.holdFlush_ > 0) return;
  // Everything written in the batch, the flat keys too, goes in this one flush.
  dm_.flushPending_ = false;
  dm_.store().Save();
}

namespace {
// Only a stored 1 counts as on; another number reads as off. def applies when the key is missing,
// so vibration, sound and music start on and the daily gift starts uncollected.
bool Flag(const SettingsStore& s, const char* key, int def) { return s.GetInt(key, def) == 1; }
}  // namespace

bool DataManager::isVibrateOn() const { return Flag(store(), "VibrateOn", 1); }
void DataManager::SetVibrateOn(bool on) { store().SetInt("VibrateOn", on ? 1 : 0); }
bool DataManager::isSoundOn() const { return Flag(store(), "SoundOn", 1); }
void DataManager::SetSoundOn(bool on) { store().SetInt("SoundOn", on ? 1 : 0); }
bool DataManager::isMusicOn() const { return Flag(store(), "MusicOn", 1); }
void DataManager::SetMusicOn(bool on) { store().SetInt("MusicOn", on ? 1 : 0); }
bool DataManager::isCollectDailyGift() const { return Flag(store(), "isCollectDailyGift", 0); }
void DataManager::SetCollectDailyGift(bool on) { store().SetInt("isCollectDailyGift", on ? 1 : 0); }

// This and the getters below read 0 when the key was never set, so a new player starts at map 0,
// level 0.
int DataManager::MapCurrent() const { return store().GetInt("campaign.target.map", 0); }
void DataManager::SetMapCurrent(int v) { store().SetInt("campaign.target.map", v); }
int DataManager::LevelCurrent() const { return store().GetInt("campaign.target.level", 0); }
void DataManager::SetLevelCurrent(int v) { store().SetInt("campaign.target.level", v); }
int DataManager::MapHardCurrent() const { return store().GetInt("campaign.target.map.hard", 0); }
void DataManager::SetMapHardCurrent(int v) { store().SetInt("campaign.target.map.hard", v); }
int DataManager::LevelHardCurrent() const { return store().GetInt("campaign.target.level.hard", 0); }
void DataManager::SetLevelHardCurrent(int v) { store().SetInt("campaign.target.level.hard", v); }
int DataManager::StarReward() const { return store().GetInt("campaign.starreward", 0); }
void DataManager::SetStarReward(int v) { store().SetInt("campaign.starreward", v); }

// balance refers to a member of saveData, so the save that follows includes the change. delta
// carries the sign, while amount goes to analytics as given: spending 30 of 100 gold passes delta
// -30 and amount 30 and leaves 70. The record is saved before OnItemChange fires, so listeners see
// a balance that is already in the store.
void DataManager::ChangeCurrency(int& balance, int delta, const char* currency, int amount, bool earn,
                                 const std::string& location) {
  // No balance check here: callers test the balance and refuse first.
  balance += delta;
  SaveGameData();
  OnItemChange.Invoke();
  auto& a = AnalyticsManager::instance();
  if (earn) a.earn_virtual_currency(currency, std::to_string(amount), "", location);
  else a.spend_virtual_currency(currency, std::to_string(amount), "", location);
}

void DataManager::AddGold(int v, const std::string& loc) { ChangeCurrency(saveData.gold, v, "coin", v, true, loc); }
void DataManager::SpendGold(int v, const std::string& loc) { ChangeCurrency(saveData.gold, -v, "coin", v, false, loc); }
void DataManager::AddDiamond(int v, const std::string& loc) { ChangeCurrency(saveData.diamond, v, "gem", v, true, loc); }
void DataManager::SpendDiamond(int v, const std::string& loc) {
  ChangeCurrency(saveData.diamond, -v, "gem", v, false, loc);
}
void DataManager::AddEpicKey(int v, const std::string& loc) {
  ChangeCurrency(saveData.epickey, v, "epic_key", v, true, loc);
}
void DataManager::SpendEpicKey(int v, const std::string& loc) {
  ChangeCurrency(saveData.epickey, -v, "epic_key", v, false, loc);
}
void DataManager::AddCommonKey(int v, const std::string& loc) {
  ChangeCurrency(saveData.commonkey, v, "common_key", v, true, loc);
}
void DataManager::SpendCommonKey(int v, const std::string& loc) {
  ChangeCurrency(saveData.commonkey, -v, "common_key", v, false, loc);
}

int DataManager::GetFragment(int index_hero) const { return store().GetInt("hero_" + std::to_string(index_hero), 0); }

// Fragments live in flat "hero_" keys outside saveData, so SaveGameData is not called. A negative
// value spends: -5 lowers the count by 5 and is reported as a spend of "5". As with currencies,
// the count is not checked against going below zero.
void DataManager::AddFragment(int index_hero, int value, const std::string& location) {
  std::string key = "hero_" + std::to_string(index_hero);
  store().SetInt(key, store().GetInt(key, 0) + value);
  OnItemChange.Invoke();
  auto& a = AnalyticsManager::instance();
  std::string amount = std::to_string(value < 0 ? -value : value);
  if (value > 0) a.earn_virtual_currency(key, amount, "", location);
  else a.spend_virtual_currency(key, amount, "", location);
}

// Level 3, dif 1, map 2 gives "storymode.level.3.dif.1.map2", with no dot before the map number.
// Progress is found only through the exact text, so changing the format of this or the two keys
// below would hide what players have stored.
std::string DataManager::UnlockKey(int level, int dif, int map) {
  return "storymode.level." + std::to_string(level) + ".dif." + std::to_string(dif) + ".map" + std::to_string(map);
}
std::string DataManager::CompleteKey(int level, int dif, int map) {
  return "campaign.complete.level." + std::to_string(level) + ".dif." + std::to_string(dif) + ".map" +
         std::to_string(map);
}
// Each star has a key of its own: level 3, dif 1, map 2, st 1 gives
// "campaign.star.level.3.dif.1.map2.st1". Setting one star does not touch the others.
std::string DataManager::StarKey(int level, int dif, int map, int st) {
  return "campaign.star.level." + std::to_string(level) + ".dif." + std::to_string(dif) + ".map" +
         std::to_string(map) + ".st" + std::to_string(st);
}

void DataManager::OnUnlockedLevel(int level, int dif, int map) { store().SetInt(UnlockKey(level, dif, map), 1); }
int DataManager::OnGetUnlockLevel(int level, int dif, int map) const {
  return store().GetInt(UnlockKey(level, dif, map), 0);
}
void DataManager::SetCompletedLevel(int level, int dif, int map) { store().SetInt(CompleteKey(level, dif, map), 1); }
bool DataManager::GetCompletedLevel(int level, int dif, int map) const {
  return store().GetInt(CompleteKey(level, dif, map), 0) == 1;
}
void DataManager::SetStarLevel(int level, int dif, int map, int st) { store().SetInt(StarKey(level, dif, map, st), 1); }
int DataManager::GetStarLevel(int level, int dif, int map, int st) const {
  return store().GetInt(StarKey(level, dif, map, st), 0);
}

void DataManager::AddAdReward() {
  saveData.totalAdsWatched += 1;
  SaveGameData();
  OnItemChange.Invoke();
}

// Does the once-a-day reset, and nothing while the day timer is still counting down. playedDay
// counts resets and not calendar days: after three days away it still goes up by one. The save
// comes last so that the changes to saveData, including those of ResetDailyTask, are written
// together.
void DataManager::CheckResetNewDay() {
  OnedaySchedule& day = *CurrentUser::main()._OnedaySchedule;
  if (day.IsCountDown()) return;
  SetCollectDailyGift(false);
  saveData.playedDay += 1;
  saveData.isGetFreeVideoReward = false;
  saveData.get_online_reward_counter = -1;
  saveData.totalAdsWatched = 0;
  day.OnResetTimer();
  TrueTime::main().OnResetTimeGetRewardOnline();
  // Passing true also clears refreshDailyTaskReward; a reset within the day passes false and keeps
  // it.
  ResetDailyTask(true);
  SaveGameData();
}

// Changes saveData without saving it, so the caller has to save. Clearing dailyTask ends the life
// of its entries, so a reference from GetDailyMission must not be used afterwards.
void DataManager::ResetDailyTask(bool newday) {
  if (newday) saveData.refreshDailyTaskReward = false;
  saveData.doubleDailyTaskReward = false;
  saveData.rewardVideoView = 0;
  saveData.dailyTask.clear();
  saveData.lastLogin = LocalTimeIso();
}

// Looking up a task that has no entry yet creates a default one. Changes made through the
// reference are not stored until the next SaveGameData.
DailyTaskData& DataManager::GetDailyMission(int taskID) { return saveData.dailyTask[taskID]; }

void DataManager::ClaimedDailyMission(int taskID) {
  saveData.dailyTask[taskID].isClaimed = true;
  SaveGameData();
}

// num is added to the progress so far, not set. Listeners run before the save, so what they change
// in saveData goes into the same write.
void DataManager::UpdateDailyMission(int taskID, int num) {
  saveData.dailyTask[taskID].number += num;
  OnDailyQuestUpdate.Invoke();
  SaveGameData();
}

}  // namespace ink

#include "data/save/DataManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <limits>

#include "data/ConfigDataManager.h"
#include "data/profile/CurrentUser.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "data/save/StoredValues.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/NoticeQueue.h"
#include "services/AnalyticsManager.h"
#include "services/TrueTime.h"

namespace ink {
namespace {
constexpr size_t kMinRecordLength = 10;  // a record this short or shorter counts as none

// Names the kept copy after its content, so the same record is kept once however often it is read.
std::string BackupKey(const std::string& content) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : content) h = (h ^ c) * 1099511628211ull;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return std::string(DataManager::kBackupKeyPrefix) + buf;
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

SettingsStore& DataManager::store() const { return Settings(); }

void DataManager::Awake() { engine().DontDestroyOnLoad(gameObject()); }

void DataManager::Init(const std::function<void()>& callback) {
  LoadSaveGameData();
  if (callback) callback();
}

bool DataManager::KeepAside(const std::string& why, const std::string& notice) {
  SettingsStore& s = store();
  const bool number = StoredAsInt(s, kSaveKey);
  const std::string content = number ? "int:" + std::to_string(s.GetInt(kSaveKey)) : s.GetString(kSaveKey);
  const std::string backup = BackupKey(content);
  if (s.HasKey(backup)) {
    log::Info("save record \"{}\" {}; it was kept under \"{}\" before", kSaveKey, why, backup);
    return false;
  }
  if (number) s.SetInt(backup, s.GetInt(kSaveKey));
  else s.SetString(backup, content);
  Flush();
  log::Error("save record \"{}\" {}; the original is kept under \"{}\"", kSaveKey, why, backup);
  PostNotice(notice);
  return true;
}

void DataManager::LoadSaveGameData() {
  SettingsStore& s = store();
  saveData = GameSaveData::Fresh();  // a new player unless a readable record says otherwise
  const char* kLost = "Your saved progress could not be read. It was kept aside and a new game was started.";
  if (StoredAsInt(s, kSaveKey)) {
    KeepAside("is a number, not a record", kLost);
  } else if (std::string text = s.GetString(kSaveKey, ""); text.size() > kMinRecordLength) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      KeepAside("is not readable JSON; started a new record", kLost);
    } else {
      std::vector<std::string> bad;
      saveData = GameSaveData::FromJson(j, bad);
      if (!bad.empty()) {
        std::string names;
        for (auto& b : bad) names += (names.empty() ? "" : ", ") + b;
        KeepAside("had members of the wrong type or out of range, which were reset: " + names,
                  "Part of your saved progress could not be read and was reset. The original was kept aside.");
      }
    }
  } else if (!text.empty()) {
    KeepAside("is only " + std::to_string(text.size()) + " characters long; started a new record", kLost);
  }
  LoadTournamentData();
}

void DataManager::LoadTournamentData() {
  SettingsStore& s = store();
  const std::string text = s.GetString(kTournamentKey, "");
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
  for (int n = 2; s.HasKey(backup); ++n)
    backup = std::string(kTournamentBackupPrefix) + Stamp() + "." + std::to_string(n);
  s.SetString(backup, text);
  tournamentBackupKey = backup;
  tournamentData = TournamentData::Default();
  ResetTournamentData();
  SetTournamentRewardPaid(false);
  SaveTournamentData();
  log::Error("tournament record \"{}\" is not readable ({}); kept it under \"{}\" and started a new bracket",
             kTournamentKey, why, backup);
}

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

void DataManager::OnClearTour() {
  SettingsStore& s = store();
  s.SetString(kTournamentKey, "");
  Flush();
}

void DataManager::OnWinTournament() { tournamentData.OnWin(engine().random()); }

void DataManager::OnLoseTournament() { tournamentData.OnLose(); }

bool DataManager::isTournamentRewardPaid() const { return store().GetInt(kTournamentRewardPaidKey, 0) == 1; }

void DataManager::SetTournamentRewardPaid(bool paid) { store().SetInt(kTournamentRewardPaidKey, paid ? 1 : 0); }

void DataManager::SaveGameData() {
  std::string text = saveData.ToJson();
  if (text.size() <= kMinRecordLength) return;
  store().SetString(kSaveKey, text);
  Flush();
}

void DataManager::Flush() {
  if (holdFlush_ > 0) {
    flushPending_ = true;
    return;
  }
  // A failed save is told to the player once per run of failures; the store keeps the changes.
  SaveSettings();
}

DataManager::FlushBatch::FlushBatch(DataManager& dm) : dm_(dm) { ++dm_.holdFlush_; }

DataManager::FlushBatch::~FlushBatch() {
  if (--dm_.holdFlush_ > 0) return;
  // Everything written in the batch, the flat keys too, goes in this one flush.
  dm_.flushPending_ = false;
  SaveSettings();
}

namespace {
bool Flag(const SettingsStore& s, const char* key, int def) { return s.GetInt(key, def) == 1; }
}  // namespace

// Switches and story progress are stored at once: a crash must not undo what the player did or earned.
void DataManager::SetFlag(const std::string& key, int value) {
  store().SetInt(key, value);
  Flush();
}

bool DataManager::isVibrateOn() const { return Flag(store(), "VibrateOn", 1); }
void DataManager::SetVibrateOn(bool on) { SetFlag("VibrateOn", on ? 1 : 0); }
bool DataManager::isSoundOn() const { return Flag(store(), "SoundOn", 1); }
void DataManager::SetSoundOn(bool on) { SetFlag("SoundOn", on ? 1 : 0); }
bool DataManager::isMusicOn() const { return Flag(store(), "MusicOn", 1); }
void DataManager::SetMusicOn(bool on) { SetFlag("MusicOn", on ? 1 : 0); }
bool DataManager::isCollectDailyGift() const { return Flag(store(), "isCollectDailyGift", 0); }
void DataManager::SetCollectDailyGift(bool on) { SetFlag("isCollectDailyGift", on ? 1 : 0); }

int DataManager::MapCurrent() const { return ReadStoredInt(store(), "campaign.target.map", 0, 0, kMaxStoredChapter); }
void DataManager::SetMapCurrent(int v) { SetFlag("campaign.target.map", v); }
int DataManager::LevelCurrent() const { return ReadStoredInt(store(), "campaign.target.level", 0, 0, kMaxStoredStoryLevel); }
void DataManager::SetLevelCurrent(int v) { SetFlag("campaign.target.level", v); }
int DataManager::MapHardCurrent() const { return ReadStoredInt(store(), "campaign.target.map.hard", 0, 0, kMaxStoredChapter); }
void DataManager::SetMapHardCurrent(int v) { SetFlag("campaign.target.map.hard", v); }
int DataManager::LevelHardCurrent() const { return ReadStoredInt(store(), "campaign.target.level.hard", 0, 0, kMaxStoredStoryLevel); }
void DataManager::SetLevelHardCurrent(int v) { SetFlag("campaign.target.level.hard", v); }
int DataManager::StarReward() const { return ReadStoredInt(store(), "campaign.starreward", 0, 0, INT_MAX); }
void DataManager::SetStarReward(int v) { SetFlag("campaign.starreward", v); }

void DataManager::ChangeCurrency(int32_t& balance, int64_t delta, const char* currency, int64_t amount, bool earn,
                                 const std::string& location) {
  // No balance check here: callers test the balance and refuse first. The sum
  // stops at the ends of the integer range instead of wrapping.
  balance = Saturate(balance + delta);
  SaveGameData();
  OnItemChange.Invoke();
  auto& a = AnalyticsManager::instance();
  if (earn) a.earn_virtual_currency(currency, std::to_string(amount), "", location);
  else a.spend_virtual_currency(currency, std::to_string(amount), "", location);
}

void DataManager::AddGold(int v, const std::string& loc) { ChangeCurrency(saveData.gold, v, "coin", v, true, loc); }
void DataManager::SpendGold(int v, const std::string& loc) {
  ChangeCurrency(saveData.gold, -int64_t{v}, "coin", v, false, loc);
}
void DataManager::AddDiamond(int v, const std::string& loc) { ChangeCurrency(saveData.diamond, v, "gem", v, true, loc); }
void DataManager::SpendDiamond(int v, const std::string& loc) {
  ChangeCurrency(saveData.diamond, -int64_t{v}, "gem", v, false, loc);
}
void DataManager::AddEpicKey(int v, const std::string& loc) {
  ChangeCurrency(saveData.epickey, v, "epic_key", v, true, loc);
}
void DataManager::SpendEpicKey(int v, const std::string& loc) {
  ChangeCurrency(saveData.epickey, -int64_t{v}, "epic_key", v, false, loc);
}
void DataManager::AddCommonKey(int v, const std::string& loc) {
  ChangeCurrency(saveData.commonkey, v, "common_key", v, true, loc);
}
void DataManager::SpendCommonKey(int v, const std::string& loc) {
  ChangeCurrency(saveData.commonkey, -int64_t{v}, "common_key", v, false, loc);
}

int DataManager::GetFragment(int index_hero) const {
  return ReadStoredInt(store(), "hero_" + std::to_string(index_hero), 0, INT_MIN, INT_MAX);
}

void DataManager::AddFragment(int index_hero, int value, const std::string& location) {
  std::string key = "hero_" + std::to_string(index_hero);
  SetFlag(key, Saturate(int64_t{GetFragment(index_hero)} + value));
  OnItemChange.Invoke();
  auto& a = AnalyticsManager::instance();
  std::string amount = std::to_string(value < 0 ? -int64_t{value} : int64_t{value});
  if (value > 0) a.earn_virtual_currency(key, amount, "", location);
  else a.spend_virtual_currency(key, amount, "", location);
}

std::string DataManager::UnlockKey(int level, int dif, int map) {
  return "storymode.level." + std::to_string(level) + ".dif." + std::to_string(dif) + ".map" + std::to_string(map);
}
std::string DataManager::CompleteKey(int level, int dif, int map) {
  return "campaign.complete.level." + std::to_string(level) + ".dif." + std::to_string(dif) + ".map" +
         std::to_string(map);
}
std::string DataManager::StarKey(int level, int dif, int map, int st) {
  return "campaign.star.level." + std::to_string(level) + ".dif." + std::to_string(dif) + ".map" +
         std::to_string(map) + ".st" + std::to_string(st);
}

void DataManager::OnUnlockedLevel(int level, int dif, int map) { SetFlag(UnlockKey(level, dif, map), 1); }
// Story flags are 0 or 1; anything else (an edited store) reads as not set, and is logged.
int DataManager::OnGetUnlockLevel(int level, int dif, int map) const {
  return ReadStoredInt(store(), UnlockKey(level, dif, map), 0, 0, 1, false);
}
void DataManager::SetCompletedLevel(int level, int dif, int map) { SetFlag(CompleteKey(level, dif, map), 1); }
bool DataManager::GetCompletedLevel(int level, int dif, int map) const {
  return ReadStoredInt(store(), CompleteKey(level, dif, map), 0, 0, 1, false) == 1;
}
void DataManager::SetStarLevel(int level, int dif, int map, int st) { SetFlag(StarKey(level, dif, map, st), 1); }
int DataManager::GetStarLevel(int level, int dif, int map, int st) const {
  return ReadStoredInt(store(), StarKey(level, dif, map, st), 0, 0, 1, false);
}

void DataManager::AddAdReward() {
  saveData.totalAdsWatched += 1;
  SaveGameData();
  OnItemChange.Invoke();
}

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
  ResetDailyTask(true);
  SaveGameData();
}

void DataManager::ResetDailyTask(bool newday) {
  if (newday) saveData.refreshDailyTaskReward = false;
  saveData.doubleDailyTaskReward = false;
  saveData.rewardVideoView = 0;
  saveData.dailyTask.clear();
  saveData.lastLogin = LocalTimeIso();
}

DailyTaskData& DataManager::GetDailyMission(int taskID) { return saveData.dailyTask[taskID]; }

void DataManager::ClaimedDailyMission(int taskID) {
  saveData.dailyTask[taskID].isClaimed = true;
  SaveGameData();
}

void DataManager::UpdateDailyMission(int taskID, int num) {
  saveData.dailyTask[taskID].number += num;
  OnDailyQuestUpdate.Invoke();
  SaveGameData();
}

}  // namespace ink

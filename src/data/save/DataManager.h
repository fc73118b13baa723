#pragma once
// The one facade for the player's progress: currencies, hero cards, story
// unlocks, switches and daily counters, kept in the settings store. Every
// change is stored (flushed) before the call returns; when that fails the
// player is told once, and the store writes it with the next save.
#include <string>

#include "data/save/GameSaveData.h"
#include "data/save/TournamentData.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace ink {

class SettingsStore;

class DataManager : public SingletonMono<DataManager> {
 public:
  static constexpr const char* kSaveKey = "SAVE_GAME_DATA";
  // Where a record that cannot be read in full is kept, so nothing is lost:
  // the prefix and a hash of the record, so each record is kept once.
  static constexpr const char* kBackupKeyPrefix = "SAVE_GAME_DATA.unreadable.";
  // The tournament bracket (one JSON text; empty: none stored), where an
  // unreadable one is kept, whether the bracket screen was ever shown, and
  // whether the current tournament's champion's reward has been paid.
  static constexpr const char* kTournamentKey = "tournament.data";
  static constexpr const char* kTournamentBackupPrefix = "tournament.data.unreadable.";
  static constexpr const char* kFirstTournamentKey = "firt.tournament";
  static constexpr const char* kTournamentRewardPaidKey = "tournament.reward.paid";

  GameSaveData saveData = GameSaveData::Fresh();
  TournamentData tournamentData;
  // The key the last unreadable tournament record was kept under (empty: none this run).
  std::string tournamentBackupKey;
  Event OnItemChange;
  Event OnDailyQuestUpdate;

  // Lives for the whole run, across scene changes.
  void Awake() override;
  void Init(const std::function<void()>& callback = {});
  void LoadSaveGameData();
  void SaveGameData();

  int gold() const { return saveData.gold; }
  int diamond() const { return saveData.diamond; }
  int epickey() const { return saveData.epickey; }
  int commonkey() const { return saveData.commonkey; }
  int get_online_reward_counter() const { return saveData.get_online_reward_counter; }
  int totalAdsWatched() const { return saveData.totalAdsWatched; }
  bool isGetFreeVideoReward() const { return saveData.isGetFreeVideoReward; }

  bool isVibrateOn() const;
  void SetVibrateOn(bool on);
  bool isSoundOn() const;
  void SetSoundOn(bool on);
  bool isMusicOn() const;
  void SetMusicOn(bool on);
  bool isCollectDailyGift() const;
  void SetCollectDailyGift(bool on);

  int MapCurrent() const;
  void SetMapCurrent(int v);
  int LevelCurrent() const;
  void SetLevelCurrent(int v);
  int MapHardCurrent() const;
  void SetMapHardCurrent(int v);
  int LevelHardCurrent() const;
  void SetLevelHardCurrent(int v);
  int StarReward() const;
  void SetStarReward(int v);

  void AddGold(int gold, const std::string& location);
  void SpendGold(int gold, const std::string& location);
  void AddDiamond(int diamond, const std::string& location);
  void SpendDiamond(int diamond, const std::string& location);
  void AddEpicKey(int key, const std::string& location);
  void SpendEpicKey(int key, const std::string& location);
  void AddCommonKey(int key, const std::string& location);
  void SpendCommonKey(int key, const std::string& location);

  int GetFragment(int index_hero) const;
  void AddFragment(int index_hero, int value, const std::string& location);

  void OnUnlockedLevel(int level, int dif, int map);
  int OnGetUnlockLevel(int level, int dif, int map) const;
  void SetCompletedLevel(int level, int dif, int map);
  bool GetCompletedLevel(int level, int dif, int map) const;
  void SetStarLevel(int level, int dif, int map, int st);
  int GetStarLevel(int level, int dif, int map, int st) const;

  void AddAdReward();
  void CheckResetNewDay();
  void ResetDailyTask(bool newday);
  DailyTaskData& GetDailyMission(int taskID);
  void ClaimedDailyMission(int taskID);
  void UpdateDailyMission(int taskID, int num);

  // The tournament: read the stored bracket (a fresh one when none is stored or
  // the stored text is unreadable, which is kept aside), draw a new bracket,
  // store it or the empty text, and record a round's result (in memory; the
  // caller stores it).
  void LoadTournamentData();
  void ResetTournamentData();
  void SaveTournamentData();
  void OnClearTour();
  void OnWinTournament();
  void OnLoseTournament();
  bool isTournamentRewardPaid() const;
  void SetTournamentRewardPaid(bool paid);

  // Holds the flushes of every change made while it lives and flushes once
  // when the last one goes: a purchase and what it bought reach the disk
  // together or not at all.
  class FlushBatch {
   public:
    explicit FlushBatch(DataManager& dm);
    ~FlushBatch();
    FlushBatch(const FlushBatch&) = delete;
    FlushBatch& operator=(const FlushBatch&) = delete;

   private:
    DataManager& dm_;
  };

  // Key composition, exposed for the screens that read the same keys.
  static std::string UnlockKey(int level, int dif, int map);
  static std::string CompleteKey(int level, int dif, int map);
  static std::string StarKey(int level, int dif, int map, int st);

 private:
  SettingsStore& store() const;
  int holdFlush_ = 0;
  bool flushPending_ = false;
  void ChangeCurrency(int32_t& balance, int64_t delta, const char* currency, int64_t amount, bool earn,
                      const std::string& location);
  void SetFlag(const std::string& key, int value);
  void Flush();
  // Keeps the stored record under its backup key (once per content) and tells the player.
  bool KeepAside(const std::string& why, const std::string& notice);
};

}  // namespace ink

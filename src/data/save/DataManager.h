#pragma once
// The one facade for the player's progress: currencies, hero cards, story
// unlocks, switches and daily counters, kept in the settings store.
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
  // Where an unreadable record is kept (with a timestamp) so nothing is lost.
  static constexpr const char* kBackupKeyPrefix = "SAVE_GAME_DATA.unreadable.";

  GameSaveData saveData = GameSaveData::Fresh();
  TournamentData tournamentData;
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
  // Makes the store's changes durable, or notes it for the end of the batch.
  void Flush();
  int holdFlush_ = 0;
  bool flushPending_ = false;
  void ChangeCurrency(int& balance, int delta, const char* currency, int amount, bool earn,
                      const std::string& location);
};

}  // namespace ink

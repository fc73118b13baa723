#pragma once
// The player's save record, stored as one JSON object under "SAVE_GAME_DATA".
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ink {

struct DailyTaskData {
  int32_t number = 0;
  bool isClaimed = false;
};

struct GameSaveData {
  int32_t codeVersion = 0;
  bool isGetFreeVideoReward = false;
  int32_t get_online_reward_counter = -1;
  int32_t commonkey = 0;
  int32_t epickey = 0;
  int32_t gold = 0;
  int32_t diamond = 0;
  bool buffgold = false;
  int32_t dayLogin = 0;
  int32_t playedDay = 0;
  int32_t ratingCounter = 0;
  int32_t rewardVideoView = 0;
  bool doubleDailyTaskReward = false;
  bool refreshDailyTaskReward = false;
  int32_t dailyDiamondRemain = 0;
  int32_t bonus1AdsWatched = 0;
  int32_t bonus2AdsWatched = 0;
  int32_t bonus3AdsWatched = 0;
  int32_t bonus4AdsWatched = 0;
  int32_t totalAdsWatched = 0;
  std::map<int32_t, DailyTaskData> dailyTask;
  int32_t lastHeroChoose = 0;
  std::string lastLogin = kUnsetDate;  // ISO-8601 local time
  std::string lastFreeCasino;          // set by the constructor helpers below

  static constexpr const char* kUnsetDate = "0001-01-01T00:00:00";

  // A record as a freshly constructed one: lastFreeCasino one year before now.
  static GameSaveData Fresh();
  // JSON text; playedDay is written twice ("playedDay" and "playedDay_").
  std::string ToJson() const;
  // Reads members present in j over the fresh defaults. Members of the wrong
  // type keep their defaults; integers outside their range (beyond an int32,
  // or a negative count) are clamped. Each such member is named in badMembers
  // with what was wrong.
  static GameSaveData FromJson(const nlohmann::json& j, std::vector<std::string>& badMembers);
};

// Local time as ISO-8601 text ("2026-12-23T06:40:00"), optionally shifted by whole years.
std::string LocalTimeIso(int yearOffset = 0);

}  // namespace ink

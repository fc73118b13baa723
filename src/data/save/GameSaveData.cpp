#include "data/save/GameSaveData.h"

#include <ctime>

namespace ink {

std::string LocalTimeIso(int yearOffset) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  tm.tm_year += yearOffset;
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return buf;
}

GameSaveData GameSaveData::Fresh() {
  GameSaveData d;
  d.lastFreeCasino = LocalTimeIso(-1);
  return d;
}

std::string GameSaveData::ToJson() const {
  nlohmann::json j;
  j["codeVersion"] = codeVersion;
  j["isGetFreeVideoReward"] = isGetFreeVideoReward;
  j["get_online_reward_counter"] = get_online_reward_counter;
  j["commonkey"] = commonkey;
  j["epickey"] = epickey;
  j["gold"] = gold;
  j["diamond"] = diamond;
  j["buffgold"] = buffgold;
  j["dayLogin"] = dayLogin;
  j["playedDay"] = playedDay;
  j["playedDay_"] = playedDay;
  j["ratingCounter"] = ratingCounter;
  j["rewardVideoView"] = rewardVideoView;
  j["doubleDailyTaskReward"] = doubleDailyTaskReward;
  j["refreshDailyTaskReward"] = refreshDailyTaskReward;
  j["dailyDiamondRemain"] = dailyDiamondRemain;
  j["bonus1AdsWatched"] = bonus1AdsWatched;
  j["bonus2AdsWatched"] = bonus2AdsWatched;
  j["bonus3AdsWatched"] = bonus3AdsWatched;
  j["bonus4AdsWatched"] = bonus4AdsWatched;
  j["totalAdsWatched"] = totalAdsWatched;
  nlohmann::json tasks = nlohmann::json::object();
  for (auto& [id, t] : dailyTask) tasks[std::to_string(id)] = {{"number", t.number}, {"isClaimed", t.isClaimed}};
  j["dailyTask"] = tasks;
  j["lastHeroChoose"] = lastHeroChoose;
  j["lastLogin"] = lastLogin;
  j["lastFreeCasino"] = lastFreeCasino;
  return j.dump();
}

namespace {
template <class T> void Read(const nlohmann::json& j, const char* key, T& out, std::vector<std::string>& bad) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) out = it->get<bool>();
    else bad.push_back(key);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) out = it->get<std::string>();
    else bad.push_back(key);
  } else {
    if (it->is_number_integer()) out = static_cast<T>(it->get<int64_t>());
    else bad.push_back(key);
  }
}
}  // namespace

GameSaveData GameSaveData::FromJson(const nlohmann::json& j, std::vector<std::string>& bad) {
  GameSaveData d = Fresh();
  Read(j, "codeVersion", d.codeVersion, bad);
  Read(j, "isGetFreeVideoReward", d.isGetFreeVideoReward, bad);
  Read(j, "get_online_reward_counter", d.get_online_reward_counter, bad);
  Read(j, "commonkey", d.commonkey, bad);
  Read(j, "epickey", d.epickey, bad);
  Read(j, "gold", d.gold, bad);
  Read(j, "diamond", d.diamond, bad);
  Read(j, "buffgold", d.buffgold, bad);
  Read(j, "dayLogin", d.dayLogin, bad);
  // Either spelling holds the day count; the plain one wins when both are present.
  Read(j, "playedDay_", d.playedDay, bad);
  Read(j, "playedDay", d.playedDay, bad);
  Read(j, "ratingCounter", d.ratingCounter, bad);
  Read(j, "rewardVideoView", d.rewardVideoView, bad);
  Read(j, "doubleDailyTaskReward", d.doubleDailyTaskReward, bad);
  Read(j, "refreshDailyTaskReward", d.refreshDailyTaskReward, bad);
  Read(j, "dailyDiamondRemain", d.dailyDiamondRemain, bad);
  Read(j, "bonus1AdsWatched", d.bonus1AdsWatched, bad);
  Read(j, "bonus2AdsWatched", d.bonus2AdsWatched, bad);
  Read(j, "bonus3AdsWatched", d.bonus3AdsWatched, bad);
  Read(j, "bonus4AdsWatched", d.bonus4AdsWatched, bad);
  Read(j, "totalAdsWatched", d.totalAdsWatched, bad);
  if (auto it = j.find("dailyTask"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) {
      bad.push_back("dailyTask");
    } else {
      for (auto& [k, v] : it->items()) {
        char* end = nullptr;
        long id = std::strtol(k.c_str(), &end, 10);
        if (k.empty() || *end || !v.is_object()) {
          bad.push_back("dailyTask." + k);
          continue;
        }
        DailyTaskData t;
        Read(v, "number", t.number, bad);
        Read(v, "isClaimed", t.isClaimed, bad);
        d.dailyTask[static_cast<int32_t>(id)] = t;
      }
    }
  }
  Read(j, "lastHeroChoose", d.lastHeroChoose, bad);
  Read(j, "lastLogin", d.lastLogin, bad);
  Read(j, "lastFreeCasino", d.lastFreeCasino, bad);
  return d;
}

}  // namespace ink

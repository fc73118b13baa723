/*
 * Turns the save record into JSON text and back. ToJson writes each field under a fixed name, and
 * FromJson starts from Fresh and lets small typed readers overwrite just the members that are
 * present and usable. Those readers share a list of problem texts, so a damaged member costs that
 * member alone and the caller can still report it. A name changed on one side has to change on the
 * other, or the value falls back to its default on the next load.
 */
#include "data/save/GameSaveData.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace ink {

std::string LocalTimeIso(int yearOffset) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  tm.tm_year += yearOffset;
  // The text is 19 characters plus the terminator, so 32 bytes leave room to spare.
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return buf;
}

GameSaveData GameSaveData::Fresh() {
  GameSaveData d;
  // Dating the last free casino turn a year back leaves a new record with an old turn, not an
  // empty date.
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
  // FromJson accepts either name, so both must carry the same value.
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
  // Starting from an explicit object makes an empty mission map come out as {} and not null.
  nlohmann::json tasks = nlohmann::json::object();
  // JSON object names are strings, so the mission id is written as decimal text; FromJson parses
  // it back with strtoll.
  for (auto& [id, t] : dailyTask) tasks[std::to_string(id)] = {{"number", t.number}, {"isClaimed", t.isClaimed}};
  j["dailyTask"] = tasks;
  j["lastHeroChoose"] = lastHeroChoose;
  j["lastLogin"] = lastLogin;
  j["lastFreeCasino"] = lastFreeCasino;
  return j.dump();
}

namespace {
using Problems = std::vector<std::string>;
constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();

// A whole number within lo..hi; outside it is clamped, and named in bad with what was read.
void ReadInt(const nlohmann::json& j, const std::string& key, int32_t& out, Problems& bad, int64_t lo = kMin32,
             int64_t hi = kMax32) {
  auto it = j.find(key);
  // A missing or null member is no problem: out keeps the default it came in with and nothing is
  // reported.
  if (it == j.end() || it->is_null()) return;
  if (!it->is_number_integer()) {
    bad.push_back(key + " (not a whole number)");
    return;
  }
  int64_t v = 0;
  // Unsigned values above the int64 maximum are capped first; a plain cast could turn them
  // negative and clamp them to the wrong end.
  if (it->is_number_unsigned()) {
    uint64_t u = it->get<uint64_t>();
    v = u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                       : static_cast<int64_t>(u);
  } else {
    v = it->get<int64_t>();
  }
  if (v < lo || v > hi) {
    // For example, gold stored as 3000000000 is read as 2147483647, and the report shows both
    // numbers and the range.
    out = static_cast<int32_t>(v < lo ? lo : hi);
    bad.push_back(key + " (" + std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                  "; read as " + std::to_string(out) + ")");
    return;
  }
  out = static_cast<int32_t>(v);
}

// Accepts just JSON true or false; a 0 or 1 is reported and leaves out unchanged.
void ReadBool(const nlohmann::json& j, const char* key, bool& out, Problems& bad) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (it->is_boolean()) out = it->get<bool>();
  else bad.push_back(std::string(key) + " (not true or false)");
}

// ISO-8601 local time as written by LocalTimeIso: "YYYY-MM-DDTHH:MM:SS", optionally more after.
bool IsoDateTime(const std::string& t) {
  // A d stands for any digit; the other characters must match exactly.
  static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
  // sizeof counts the terminator, hence the minus one: at least 19 characters, at most 40.
  if (t.size() < sizeof kShape - 1 || t.size() > 40) return false;
  for (size_t i = 0; i + 1 < sizeof kShape; ++i)
    if (kShape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != kShape[i]) return false;
  return true;
}

// A value of the wrong shape leaves the default in place, so lastFreeCasino stays a year back and
// lastLogin stays at kUnsetDate.
void ReadDate(const nlohmann::json& j, const char* key, std::string& out, Problems& bad) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (it->is_string() && IsoDateTime(it->get<std::string>())) out = it->get<std::string>();
  else bad.push_back(std::string(key) + " (not a date and time)");
}
}  // namespace

// When j is not an object, find reaches the end for each name and the result is simply a fresh
// record with nothing reported. Problems are appended to bad, which is not cleared first.
GameSaveData GameSaveData::FromJson(const nlohmann::json& j, std::vector<std::string>& bad) {
  GameSaveData d = Fresh();
  constexpr int64_t kCount = 0;  // counters start at 0 and only grow
  ReadInt(j, "codeVersion", d.codeVersion, bad);
  ReadBool(j, "isGetFreeVideoReward", d.isGetFreeVideoReward, bad);
  // The lower bound is -1 and not 0 because -1 is this counter's starting value.
  ReadInt(j, "get_online_reward_counter", d.get_online_reward_counter, bad, -1);
  // Balances may be below 0 (spending does not check them), never beyond an int32.
  ReadInt(j, "commonkey", d.commonkey, bad);
  ReadInt(j, "epickey", d.epickey, bad);
  ReadInt(j, "gold", d.gold, bad);
  ReadInt(j, "diamond", d.diamond, bad);
  ReadBool(j, "buffgold", d.buffgold, bad);
  ReadInt(j, "dayLogin", d.dayLogin, bad, kCount);
  // Either spelling holds the day count; the plain one wins when both are present.
  ReadInt(j, "playedDay_", d.playedDay, bad, kCount);
  // Must come after the read of playedDay_, since the later read overwrites. If this member is
  // missing or of the wrong type, the value from the other spelling stays.
  ReadInt(j, "playedDay", d.playedDay, bad, kCount);
  ReadInt(j, "ratingCounter", d.ratingCounter, bad, kCount);
  ReadInt(j, "rewardVideoView", d.rewardVideoView, bad, kCount);
  ReadBool(j, "doubleDailyTaskReward", d.doubleDailyTaskReward, bad);
  ReadBool(j, "refreshDailyTaskReward", d.refreshDailyTaskReward, bad);
  ReadInt(j, "dailyDiamondRemain", d.dailyDiamondRemain, bad, kCount);
  ReadInt(j, "bonus1AdsWatched", d.bonus1AdsWatched, bad, kCount);
  ReadInt(j, "bonus2AdsWatched", d.bonus2AdsWatched, bad, kCount);
  ReadInt(j, "bonus3AdsWatched", d.bonus3AdsWatched, bad, kCount);
  ReadInt(j, "bonus4AdsWatched", d.bonus4AdsWatched, bad, kCount);
  ReadInt(j, "totalAdsWatched", d.totalAdsWatched, bad, kCount);
  if (auto it = j.find("dailyTask"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) {
      bad.push_back("dailyTask (not an object of missions)");
    } else {
      for (auto& [k, v] : it->items()) {
        char* end = nullptr;
        // strtoll reports overflow through errno alone and does not clear it on success, so it is
        // zeroed before each key.
        errno = 0;
        long long id = std::strtoll(k.c_str(), &end, 10);
        // The empty key needs its own test, because strtoll would read it as 0 with nothing left
        // over. A key such as "12a" fails on the leftover letter.
        if (k.empty() || *end || errno || id < 0 || id > kMax32 || !v.is_object()) {
          bad.push_back("dailyTask." + k.substr(0, 40) + " (not a mission id with its progress)");
          continue;
        }
        DailyTaskData t;
        // Remembers where this mission's problems begin, so that the loop below can prefix just
        // those: "number (...)" of mission 3 becomes "dailyTask.3.number (...)".
        const size_t before = bad.size();
        ReadInt(v, "number", t.number, bad, kCount);
        ReadBool(v, "isClaimed", t.isClaimed, bad);
        for (size_t i = before; i < bad.size(); ++i) bad[i] = "dailyTask." + k + "." + bad[i];
        d.dailyTask[static_cast<int32_t>(id)] = t;
      }
    }
  }
  ReadInt(j, "lastHeroChoose", d.lastHeroChoose, bad, 0);
  ReadDate(j, "lastLogin", d.lastLogin, bad);
  ReadDate(j, "lastFreeCasino", d.lastFreeCasino, bad);
  return d;
}

}  // namespace ink

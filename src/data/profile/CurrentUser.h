#pragma once
// The player's profile: the reward timers, kept as checksummed XML in the
// settings store. Each timer saves the whole profile when its expiry changes.
#include <memory>
#include <optional>
#include <string>

#include "data/profile/User.h"
#include "economy/Schedules.h"
#include "platform/core/DateTime.h"
#include "platform/xml/XmlElement.h"

namespace ink {

class Engine;

class CurrentUser : public User {
 public:
  static constexpr const char* kOnlineRewardElement = "onlineReward_Element";
  static constexpr const char* kFreeCoinElement = "freeCoinScheduleElement";
  static constexpr const char* kFreeCoinVideoElement = "freeCoinVideoScheduleElement";
  static constexpr const char* kFreeGemElement = "freeGemScheduleElement";
  static constexpr const char* kFreeGemVideoElement = "freeGemVideoScheduleElement";
  static constexpr const char* kCommonChestElement = "commonChestScheduleElement";
  static constexpr const char* kEpicChestElement = "epicChestScheduleElement";
  static constexpr const char* kOnedayElement = "OnedayScheduleElement";
  static constexpr const char* kFreeSpinVideoElement = "FreeSpinVideoScheduleElement";

  // A fresh profile of this engine's device: nine timers without expiry.
  explicit CurrentUser(Engine& engine);
  ~CurrentUser() override;
  CurrentUser(const CurrentUser&) = delete;
  CurrentUser& operator=(const CurrentUser&) = delete;

  std::shared_ptr<OnlineRewardSchedule> onlineRewardSchedule;
  std::shared_ptr<FreeCoinSchedule> _freeCoinSchedule;
  std::shared_ptr<FreeCoinVideoSchedule> _freeCoinVideoSchedule;
  std::shared_ptr<FreeGemSchedule> _freeGemSchedule;
  std::shared_ptr<FreeGemVideoSchedule> _freeGemVideoSchedule;
  std::shared_ptr<CommonChestSchedule> _CommonChestSchedule;
  std::shared_ptr<EpicChestSchedule> _EpicChestSchedule;
  std::shared_ptr<OnedaySchedule> _OnedaySchedule;
  std::shared_ptr<FreeSpinVideoSchedule> _FreeSpinVideoSchedule;
  std::string userID;
  std::string hardwareID;
  std::optional<DateTime> lastSave;

  // The profile in use, loaded from the store on first use.
  static CurrentUser& main();
  // Makes user the profile in use and hands its timers to the game clock.
  static void SetMain(std::shared_ptr<CurrentUser> user);

  void Initialize();
  void Save();
  xml::XmlElement Serialize() const;
  // Timers come back bound to the new profile and not yet scheduled.
  static std::shared_ptr<CurrentUser> Deserialize(Engine& engine, const xml::XmlElement& element);
  bool CompareTo(const CurrentUser& other) const { return userID == other.userID; }

  // The timers in member order (the order they are handed to the clock).
  std::vector<RewardSchedule*> Timers() const;

 private:
  Engine& engine_;
};

}  // namespace ink

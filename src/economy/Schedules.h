#pragma once
// The reward timers. Each remembers one expiry instant (in the game clock's
// time) in the player's profile, answers whether it still counts down, formats
// the time left for the screens and, when restarted, books its reminder.
#include <memory>
#include <optional>
#include <string>

#include "economy/ScheduledTask.h"

namespace ink {

class CurrentUser;

// What a timer books when it is restarted (ids 8-11 belong to the timers).
struct ScheduleReminder {
  int id = 0;
  TimeSpan offset{0};
  const char* title = "";
  const char* body = "";
};

// Shared by every reward timer: expiry, restart, stored form.
class RewardSchedule : public ScheduledTask {
 public:
  enum class FirstRun {
    StartsCounting,  // a timer without expiry starts its countdown when first registered
    StaysIdle,       // ... or stays available
  };

  RewardSchedule(std::string id, TimeSpan delay, FirstRun firstRun, std::optional<ScheduleReminder> reminder = {});

  CurrentUser* user = nullptr;  // saved when the expiry changes; cleared when the profile goes
  std::optional<DateTime> ExpiredTime;
  const TimeSpan delay;

  std::optional<NextCall> OnStart(DateTime time) override;
  void Serialize(xml::XmlElement& xml) const override;
  void Deserialize(const xml::XmlElement& xml) override;
  nlohmann::json Serialize() const override;
  void Deserialize(const nlohmann::json& json) override;

  bool IsCounDown() const;
  // Starts another countdown unless one runs; saves the profile and books the reminder.
  void OnResetTimer();
  virtual std::string GetTimer() const;
  const std::optional<ScheduleReminder>& reminder() const { return reminder_; }
  FirstRun firstRun() const { return firstRun_; }

 protected:
  // ExpiredTime - now, when the clock is known and there is an expiry.
  std::optional<TimeSpan> Remaining() const;
  void SaveUser() const;

 private:
  void CheckExpiry();
  FirstRun firstRun_;
  std::optional<ScheduleReminder> reminder_;
};

class OnedaySchedule final : public RewardSchedule {
 public:
  OnedaySchedule();
  bool IsCountDown() const { return IsCounDown(); }
  std::string GetTimer() const override;             // "23H 59M 59S"
  std::string GetTimerMinutesAndHour() const;        // "23:59"
  std::string GetTimerMinutesAndHourAndSecond() const;  // "23:59:59"
};

class FreeCoinSchedule final : public RewardSchedule {
 public:
  FreeCoinSchedule();
};

class FreeGemSchedule final : public RewardSchedule {
 public:
  FreeGemSchedule();
};

class OnlineRewardSchedule final : public RewardSchedule {
 public:
  OnlineRewardSchedule();
};

class FreeCoinVideoSchedule final : public RewardSchedule {
 public:
  FreeCoinVideoSchedule();
};

class FreeGemVideoSchedule final : public RewardSchedule {
 public:
  FreeGemVideoSchedule();
};

class FreeSpinVideoSchedule final : public RewardSchedule {
 public:
  FreeSpinVideoSchedule();
};

class CommonChestSchedule final : public RewardSchedule {
 public:
  CommonChestSchedule();
  std::string GetTimer() const override;  // keeps formatting a passed countdown
};

class EpicChestSchedule final : public RewardSchedule {
 public:
  EpicChestSchedule();
  std::string GetTimer() const override;  // "1D 02H 05M"
};

// "{0:00}" of a whole number: at least two digits, the sign in front.
std::string Pad2(int64_t v);

}  // namespace ink

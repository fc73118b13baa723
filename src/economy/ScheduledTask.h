#pragma once
// Base of every timer the game clock runs. The clock calls Update on every
// tick; when the task's next call is due its action runs. A task without a next
// call asks the clock to drop it.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace ink {
namespace xml {
class XmlElement;
}

class TrueTime;

class ScheduledTask {
 public:
  struct NextCall {
    DateTime time;
    std::function<void()> action;
  };

  explicit ScheduledTask(std::string id) : uniqueID(std::move(id)) {}
  virtual ~ScheduledTask() = default;
  ScheduledTask(const ScheduledTask&) = delete;
  ScheduledTask& operator=(const ScheduledTask&) = delete;

  std::string uniqueID;
  std::optional<NextCall> nextCall;

  // Decides the first call-back when the task is registered.
  virtual std::optional<NextCall> OnStart(DateTime time) = 0;
  virtual void Serialize(xml::XmlElement&) const {}
  virtual void Deserialize(const xml::XmlElement&) {}
  virtual nlohmann::json Serialize() const { return nlohmann::json::object(); }
  virtual void Deserialize(const nlohmann::json&) {}

  void Initialize(DateTime dateTime) { nextCall = OnStart(dateTime); }
  // Runs a due call (a failing one is logged); a task without a call is dropped.
  void Update(TrueTime& clock, DateTime currentTime);

  void SetNextCall(std::function<void()> action, DateTime time);
  void SetNextCall(std::function<void()> action, TimeSpan span);
  void SetNextCall(std::function<void()> action, float spanSeconds);
};

}  // namespace ink

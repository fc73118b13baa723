/*
 * Builds the player's profile around nine reward timers and converts it to and from XML. The
 * constructor creates the timers and points each back at the profile; the destructor cuts that
 * link, because the timers are shared and can outlive it. Serialize and Deserialize write and read
 * each timer in a child element of its own, matched by name. A profile does not run its timers
 * until Initialize hands them to TrueTime, which ProfileAssistant does when it makes the profile
 * the one in use.
 */
#include "data/profile/CurrentUser.h"

#include "data/profile/ProfileAssistant.h"
#include "data/profile/UserUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/util/DeviceId.h"
#include "services/TrueTime.h"

namespace ink {
namespace {
// Accepts plain decimal digits only: an empty string, a sign, a space or "12a" gives nullopt, and
// so does a value above DateTime::kMaxTicks. Deserialize then leaves lastSave unset.
std::optional<int64_t> ParseTicks(const std::string& s) {
  if (s.empty() || s.size() > 19) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > DateTime::kMaxTicks) return std::nullopt;
  return v;
}
}  // namespace

CurrentUser::CurrentUser(Engine& engine)
    : onlineRewardSchedule(std::make_shared<OnlineRewardSchedule>()),
      _freeCoinSchedule(std::make_shared<FreeCoinSchedule>()),
      _freeCoinVideoSchedule(std::make_shared<FreeCoinVideoSchedule>()),
      _freeGemSchedule(std::make_shared<FreeGemSchedule>()),
      _freeGemVideoSchedule(std::make_shared<FreeGemVideoSchedule>()),
      _CommonChestSchedule(std::make_shared<CommonChestSchedule>()),
      _EpicChestSchedule(std::make_shared<EpicChestSchedule>()),
      _OnedaySchedule(std::make_shared<OnedaySchedule>()),
      _FreeSpinVideoSchedule(std::make_shared<FreeSpinVideoSchedule>()),
      hardwareID(DeviceUniqueIdentifier(engine)),
      engine_(engine) {
  // The back pointer is raw, so the profile does not keep itself alive through its own timers. It
  // must be set before a timer has a reason to save.
  for (RewardSchedule* t : Timers()) t->user = this;
}

CurrentUser::~CurrentUser() {
  // The clock may hold the timers a little longer; they must not save a profile that is gone.
  for (RewardSchedule* t : Timers()) t->user = nullptr;
}

// The pointers are borrowed from the shared_ptr members and last no longer than those do. The
// constructor and destructor both walk this list, so a timer missing here would never be bound or
// released.
std::vector<RewardSchedule*> CurrentUser::Timers() const {
  return {onlineRewardSchedule.get(),  _freeCoinSchedule.get(),   _freeCoinVideoSchedule.get(),
          _freeGemSchedule.get(),      _freeGemVideoSchedule.get(), _CommonChestSchedule.get(),
          _EpicChestSchedule.get(),    _OnedaySchedule.get(),     _FreeSpinVideoSchedule.get()};
}

CurrentUser& CurrentUser::main() { return ProfileAssistant::I().main(); }

void CurrentUser::SetMain(std::shared_ptr<CurrentUser> user) { ProfileAssistant::I().SetMain(std::move(user)); }

// Shares ownership of each timer with the clock. It is kept out of the constructor so that a
// profile that is merely built or parsed does not start running.
void CurrentUser::Initialize() {
  TrueTime& clock = TrueTime::Of(engine_);
  clock.Schedule(onlineRewardSchedule);
  clock.Schedule(_freeCoinSchedule);
  clock.Schedule(_freeCoinVideoSchedule);
  clock.Schedule(_freeGemSchedule);
  clock.Schedule(_freeGemVideoSchedule);
  clock.Schedule(_CommonChestSchedule);
  clock.Schedule(_EpicChestSchedule);
  clock.Schedule(_OnedaySchedule);
  clock.Schedule(_FreeSpinVideoSchedule);
}

void CurrentUser::Save() { UserUtils::WriteProfileOnDevice(engine_, *this); }

xml::XmlElement CurrentUser::Serialize() const {
  xml::XmlElement user("user");
  // An unset lastSave writes no attribute, and Deserialize reads a missing attribute as unset
  // again.
  if (lastSave) user.SetAttribute("lastSave", std::to_string(lastSave->ticks));
  user.SetAttribute("id", userID);
  user.SetAttribute("device", hardwareID);
  user.SetAttribute("name", name);
  const std::pair<const char*, const RewardSchedule*> stored[] = {
      {kOnlineRewardElement, onlineRewardSchedule.get()},
      {kFreeCoinElement, _freeCoinSchedule.get()},
      {kFreeCoinVideoElement, _freeCoinVideoSchedule.get()},
      {kFreeGemElement, _freeGemSchedule.get()},
      {kFreeGemVideoElement, _freeGemVideoSchedule.get()},
      {kCommonChestElement, _CommonChestSchedule.get()},
      {kEpicChestElement, _EpicChestSchedule.get()},
      {kFreeSpinVideoElement, _FreeSpinVideoSchedule.get()},
      {kOnedayElement, _OnedaySchedule.get()},
  };
  for (const auto& [element, timer] : stored) {
    // AddChild returns the element stored inside user, so the timer writes into the tree and not
    // into the temporary passed in.
    xml::XmlElement& child = user.AddChild(xml::XmlElement(element));
    timer->Serialize(child);
  }
  return user;
}

// Starts from a fresh profile and overwrites only what the XML holds. Without a "device"
// attribute, hardwareID keeps the id of this device that the constructor set; with one, the stored
// id wins.
std::shared_ptr<CurrentUser> CurrentUser::Deserialize(Engine& engine, const xml::XmlElement& element) {
  auto user = std::make_shared<CurrentUser>(engine);
  if (auto v = element.Attribute("lastSave")) {
    if (auto ticks = ParseTicks(*v)) user->lastSave = DateTime(*ticks);
    else log::Warn("profile: \"lastSave\" is not a tick count (\"{}\"); dropped", *v);
  }
  if (auto v = element.Attribute("name")) user->name = *v;
  if (auto v = element.Attribute("id")) user->userID = *v;
  if (auto v = element.Attribute("device")) user->hardwareID = *v;
  const std::pair<const char*, RewardSchedule*> members[] = {
      {kOnlineRewardElement, user->onlineRewardSchedule.get()},
      {kFreeCoinElement, user->_freeCoinSchedule.get()},
      {kFreeCoinVideoElement, user->_freeCoinVideoSchedule.get()},
      {kFreeGemElement, user->_freeGemSchedule.get()},
      {kFreeGemVideoElement, user->_freeGemVideoSchedule.get()},
      {kCommonChestElement, user->_CommonChestSchedule.get()},
      {kEpicChestElement, user->_EpicChestSchedule.get()},
      {kOnedayElement, user->_OnedaySchedule.get()},
      {kFreeSpinVideoElement, user->_FreeSpinVideoSchedule.get()},
  };
  // Children are found by name, so their order in the XML does not matter. A timer without a child
  // element stays as the constructor made it, which lets a profile stored before that timer
  // existed still load.
  for (const auto& [name, timer] : members)
    if (const xml::XmlElement* child = element.Child(name)) timer->Deserialize(*child);
  return user;
}

}  // namespace ink

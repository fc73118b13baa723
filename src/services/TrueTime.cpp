#include "services/TrueTime.h"

#include "platform/core/Singleton.h"

namespace ink {

TrueTime::Clock::time_point TrueTime::Now() {
  const TrueTime* t = Engine::Current() ? Engine::Current()->FindService<TrueTime>() : nullptr;
  return t && t->fixedNow_ ? *t->fixedNow_ : Clock::now();
}

void TrueTime::SetNowForTests(std::optional<Clock::time_point> t) { I().fixedNow_ = t; }
TrueTime& TrueTime::I() { return Singleton<TrueTime>::I(); }

}  // namespace ink

#include "services/TrueTime.h"

#include "platform/core/Singleton.h"

namespace ink {
namespace {
std::optional<TrueTime::Clock::time_point> g_fixedNow;
}

TrueTime::Clock::time_point TrueTime::Now() { return g_fixedNow ? *g_fixedNow : Clock::now(); }
void TrueTime::SetNowForTests(std::optional<Clock::time_point> t) { g_fixedNow = t; }
TrueTime& TrueTime::I() { return Singleton<TrueTime>::I(); }

}  // namespace ink

#pragma once
// An engine whose device clock reads a fixed local time, with the game clock started.
#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "data/profile/CurrentUser.h"
#include "data/profile/ProfileAssistant.h"
#include "platform/core/Engine.h"
#include "platform/util/DeviceClock.h"
#include "services/TrueTime.h"

namespace ink::test {

inline const DateTime kTestStart = DateTime::FromCivil(2026, 3, 14, 10, 0, 0);

struct ClockedEngine {
  Engine engine;
  explicit ClockedEngine(DateTime deviceNow = kTestStart, EngineConfig cfg = TestConfig()) : engine(std::move(cfg)) {
    DeviceClock::Of(engine).Pin(deviceNow);
  }
  TrueTime& clock() { return TrueTime::Of(engine); }
  void StartClock() { clock().Start(); }
  CurrentUser& user() { return ProfileAssistant::Of(engine).main(); }
  // Moves the game clock on by span in one tick (no game time passes for the seconds counter).
  void Pass(TimeSpan span) { clock().Tick(span, 0); }
  // Moves the device clock too, as the next start of the game would read it.
  void MoveDevice(TimeSpan span) {
    DeviceClock& d = DeviceClock::Of(engine);
    d.Pin(d.LocalNow() - d.offset() + span);
  }
};

}  // namespace ink::test

#pragma once
// Wires the game into an engine: services, scenes, and the run loop for the
// chosen backend.
#include "app/App.h"

namespace ink {
class Engine;
}

namespace ink::app {

bool HasDisplay();
// Registers services and scenes; returns false (after logging why) when content is broken.
bool InstallGame(Engine& engine, const Options& opts);
// The game clock, the profile with its timers, and the reminders with their in-game notices.
void StartClockAndProfile(Engine& engine);
// Runs until quit or --frames; returns the process exit code.
int RunGame(Engine& engine, const Options& opts);

}  // namespace ink::app

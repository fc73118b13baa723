#pragma once
// The run loop with a window: fixed 60 Hz simulation steps on the real clock,
// one rendered frame per loop, input pumped into the engine's InputQueue.
#include <functional>
#include <string>

#include "app/App.h"

namespace ink {
class Engine;
}

namespace ink::app {

// Opens the window and the sound device, runs `install` (the game's set-up),
// then loops until quit or --frames. Returns the process exit code.
int RunWindowed(Engine& engine, const Options& opts, const std::function<bool()>& install);

// Next free "<dir>/inkstrike-NNNN.png".
std::string NextScreenshotPath(const std::string& dir);

}  // namespace ink::app

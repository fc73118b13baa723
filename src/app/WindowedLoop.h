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

// What a window does besides the game.
struct WindowExtras {
  // A replay plays: the devices steer the playback, not the game (F5, F6, F7:
  // speed x1, x2, x4; Space or P: pause; Escape or F10: stop), and the loop
  // ends once playbackDone() says so.
  bool playback = false;
  std::function<bool()> playbackDone;
  std::function<void()> viewerStopped;  // Escape or F10 (or the window closed) before the end
  // F9 during a fight: keep its replay so far.
  std::function<void()> saveReplay;
};

// Opens the window and the sound device, runs `install` (the game's set-up),
// then loops until quit or --frames. Returns the process exit code.
int RunWindowed(Engine& engine, const Options& opts, const std::function<bool()>& install,
                const WindowExtras& extras = {});

// Next free "<dir>/inkstrike-NNNN.png".
std::string NextScreenshotPath(const std::string& dir);

}  // namespace ink::app

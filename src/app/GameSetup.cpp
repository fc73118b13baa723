#include "app/GameSetup.h"

#include "app/WindowedLoop.h"

#include <cstdlib>
#include <iostream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink::app {

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

bool InstallGame(Engine&, const Options&) { return true; }

int RunGame(Engine& engine, const Options& opts) {
  if (!opts.headless) return RunWindowed(engine, opts, [&] { return InstallGame(engine, opts); });
  if (!InstallGame(engine, opts)) return 1;
  int64_t frames = opts.frames;
  if (frames < 0) {
    frames = 600;
    log::Info("no --frames given: running {} frames", frames);
  }
  engine.RunFrames(frames);
  log::Info("ran {} frames", engine.time().frameCount);
  return engine.exitCode();
}

}  // namespace ink::app

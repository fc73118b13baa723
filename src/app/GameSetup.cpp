#include "app/GameSetup.h"

#include "app/WindowedLoop.h"

#include <cstdlib>
#include <iostream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/settings/SettingsStore.h"

namespace ink::app {

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

bool InstallGame(Engine& engine, const Options& opts) {
  // Settings first: everything that follows may read them. A broken file is
  // moved aside inside; only an unusable data folder leaves the memory store.
  if (!engine.config().dataDir.empty()) InstallSqliteSettings(engine, engine.config().dataDir);
  // Controls next: their frame hook must run before anything reads them.
  auto& controls = input::Controls::Of(engine);
  if (!opts.inputScript.empty()) {
    std::string error;
    if (!controls.script().LoadFile(opts.inputScript, error)) {
      std::cerr << "inkstrike: " << error << "\n";
      log::Error("{}", error);
      return false;
    }
    log::Info("input script {} loaded (last command at frame {})", opts.inputScript, controls.script().lastFrame());
  }
  return true;
}

int RunGame(Engine& engine, const Options& opts) {
  if (!opts.headless) return RunWindowed(engine, opts, [&] { return InstallGame(engine, opts); });
  if (!opts.screenshot.empty()) {
    std::cerr << "inkstrike: --screenshot needs a window; it cannot be used with --headless (try xvfb-run)\n";
    return 2;
  }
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

#include "app/WindowedLoop.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/input/InputEvents.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/settings/SettingsStore.h"
#include "platform/util/Device.h"

namespace fs = std::filesystem;

namespace ink::app {
namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kStep = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Time::kFixedStep));
// After a stall (window drag, breakpoint) the simulation catches up this many steps, then slows down.
constexpr int kMaxCatchUpSteps = 4;
// The settings' fullscreen switch (1: fullscreen).
constexpr const char* kFullscreenSetting = "Fullscreen";
}  // namespace

std::string NextScreenshotPath(const std::string& dir) {
  std::error_code ec;
  for (int i = 1; i < 100000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "inkstrike-%04d.png", i);
    fs::path p = fs::path(dir) / name;
    if (!fs::exists(p, ec)) return p.string();
  }
  return (fs::path(dir) / "inkstrike-overflow.png").string();
}

int RunWindowed(Engine& engine, const Options& opts, const std::function<bool()>& install) {
  std::string error;
  auto window = sdl::SdlWindow::Open(sdl::WindowOptions{}, &error);
  if (!window) {
    std::cerr << "inkstrike: " << error << "\n";
    log::Error("{}", error);
    return 1;
  }
  auto& audio = engine.Service<audio::AudioSystem>();
  audio.SetDevice(sdl::OpenMixerDevice());  // null device, with one log line, when there is no sound card
  audio.PrepareAll();

  // The fullscreen setting follows the window and the window follows it (settings switch, F11).
  Device& device = Device::Of(engine);
  device.applyFullscreen = [w = window.get()](bool on) { w->SetFullscreen(on); };

  if (install && !install()) {
    device.applyFullscreen = nullptr;
    audio.SetDevice(nullptr);
    return 1;
  }
  if (Settings(engine).GetInt(kFullscreenSetting, 0) == 1) device.SetFullscreen(true);

  auto& queue = engine.Service<input::InputQueue>();
  auto& render = engine.Service<gfx::RenderSystem>();
  const bool fixedFrames = opts.frames >= 0;
  const std::string shotsDir = (fs::path(engine.config().dataDir.empty() ? "." : engine.config().dataDir) / "screenshots").string();
  bool shotWritten = false;
  int rc = 0;

  auto nextFrame = Clock::now();
  auto last = Clock::now();
  Clock::duration accumulator = kStep;  // the first frame steps at once
  while (!engine.quitRequested()) {
    const size_t seen = queue.events().size();  // events a frame without a step left for the next one
    window->PumpEvents(queue);
    bool wantShot = false;
    for (size_t i = seen; i < queue.events().size(); ++i) {
      const input::Event& e = queue.events()[i];
      if (e.type == input::EventType::Quit) engine.Quit();
      if (e.type == input::EventType::KeyDown && !e.repeat) {
        if (e.key == "f12") wantShot = true;
        if (e.key == "f11") {
          device.SetFullscreen(!window->IsFullscreen());
          Settings(engine).SetInt(kFullscreenSetting, window->IsFullscreen() ? 1 : 0);
        }
      }
    }
    if (engine.quitRequested()) break;

    // Simulation: exactly one step per frame when the frame count is fixed
    // (reproducible runs and screenshots); otherwise follow the real clock.
    int steps = fixedFrames ? (engine.time().frameCount < opts.frames ? 1 : 0) : 1;
    if (!fixedFrames) {
      auto now = Clock::now();
      accumulator += now - last;
      last = now;
      steps = static_cast<int>(accumulator / kStep);
      if (steps > kMaxCatchUpSteps) {
        steps = kMaxCatchUpSteps;
        accumulator = Clock::duration::zero();
      } else {
        accumulator -= kStep * steps;
      }
    }
    for (int i = 0; i < steps && !engine.quitRequested(); ++i) {
      engine.Step();
      queue.Clear();  // each event is seen by exactly one simulation step
    }

    window->BeginFrame();
    render.Render(window->canvas());
    window->EndFrame();
    const bool lastFrame = fixedFrames && engine.time().frameCount >= opts.frames;
    if (!opts.screenshot.empty() && (lastFrame || (engine.quitRequested() && !fixedFrames)) && !shotWritten) {
      if (window->SaveScreenshot(opts.screenshot, &error)) {
        log::Info("screenshot written: {}", opts.screenshot);
      } else {
        std::cerr << "inkstrike: " << error << "\n";
        log::Error("{}", error);
        rc = 1;
      }
      shotWritten = true;
    }
    if (wantShot) {
      std::string path = NextScreenshotPath(shotsDir);
      if (window->SaveScreenshot(path, &error)) log::Info("screenshot written: {}", path);
      else log::Error("{}", error);
    }
    window->Present();
    if (lastFrame) break;

    // Cap at 60 frames per second even without vsync (or on faster displays).
    nextFrame += kStep;
    auto now = Clock::now();
    if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
    else if (now - nextFrame > kStep * kMaxCatchUpSteps) nextFrame = now;
  }
  log::Info("ran {} frames", engine.time().frameCount);
  device.applyFullscreen = nullptr;
  audio.SetDevice(nullptr);  // the sound device closes before the window and SDL
  return rc != 0 ? rc : engine.exitCode();
}

}  // namespace ink::app

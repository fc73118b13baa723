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

namespace {
// The playback bar of a replay: its speed and keys, at the foot of the
// screen between the stick and the buttons.
void DrawPlaybackBar(gfx::Canvas& canvas, const gfx::RenderSystem& render, int speed, bool paused) {
  canvas.SetTransform(render.UiToViewport(canvas));
  const std::string text = std::string(paused ? "REPLAY PAUSED" : "REPLAY") + " x" + std::to_string(speed) +
                           "   F5 x1  F6 x2  F7 x4  Space pause  Esc quit";
  gfx::TextStyle style;
  style.size = 15;
  style.halign = gfx::HAlign::Center;
  style.color = paused ? Color{1, 0.85f, 0.3f, 1} : Color{1, 1, 1, 0.9f};
  const float w = 410, h = 26, cx = 510;
  canvas.FillRoundedRect({cx - w / 2, 4, w, h}, 9, Color{0, 0, 0, 0.6f});
  canvas.Text(text, {cx, 4 + h - 5}, style);
}
}  // namespace

int RunWindowed(Engine& engine, const Options& opts, const std::function<bool()>& install, const WindowExtras& extras) {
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

  // A replay's devices steer the playback; the game hears only the recording.
  input::InputQueue playbackKeys;
  int speed = 1;
  bool playbackPaused = false;

  auto nextFrame = Clock::now();
  auto last = Clock::now();
  Clock::duration accumulator = kStep;  // the first frame steps at once
  while (!engine.quitRequested()) {
    input::InputQueue& into = extras.playback ? playbackKeys : queue;
    const size_t seen = into.events().size();  // events a frame without a step left for the next one
    window->PumpEvents(into);
    bool wantShot = false;
    for (size_t i = seen; i < into.events().size(); ++i) {
      const input::Event& e = into.events()[i];
      const bool stop = e.type == input::EventType::Quit ||
                        (extras.playback && e.type == input::EventType::KeyDown && (e.key == "escape" || e.key == "f10"));
      if (stop) {
        if (extras.viewerStopped && !(extras.playbackDone && extras.playbackDone())) extras.viewerStopped();
        engine.Quit();
      }
      if (e.type == input::EventType::KeyDown && !e.repeat) {
        if (e.key == "f12") wantShot = true;
        if (e.key == "f11") {
          device.SetFullscreen(!window->IsFullscreen());
          Settings(engine).SetInt(kFullscreenSetting, window->IsFullscreen() ? 1 : 0);
        }
        if (e.key == "f9" && extras.saveReplay) extras.saveReplay();
        if (extras.playback) {
          if (e.key == "f5") speed = 1;
          if (e.key == "f6") speed = 2;
          if (e.key == "f7") speed = 4;
          if (e.key == "space" || e.key == "p" || e.key == "pause") playbackPaused = !playbackPaused;
        }
      }
    }
    if (extras.playback) playbackKeys.Clear();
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
      steps *= speed;  // a replay played faster: more steps per tick of the clock
    }
    if (playbackPaused) steps = 0;
    for (int i = 0; i < steps && !engine.quitRequested(); ++i) {
      if (extras.playbackDone && extras.playbackDone()) break;
      engine.Step();
      queue.Clear();  // each event is seen by exactly one simulation step
    }
    const bool playbackOver = extras.playbackDone && extras.playbackDone();

    window->BeginFrame();
    render.Render(window->canvas());
    if (extras.playback) DrawPlaybackBar(window->canvas(), render, speed, playbackPaused);
    window->EndFrame();
    const bool lastFrame = fixedFrames && engine.time().frameCount >= opts.frames;
    if (!opts.screenshot.empty() && (lastFrame || playbackOver || (engine.quitRequested() && !fixedFrames)) &&
        !shotWritten) {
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
    if (lastFrame || playbackOver) break;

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

#pragma once
// The game window: an SDL window with a renderer, the canvas on it, the
// events it receives and screenshots of what it shows. SDL-free header.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputEvents.h"
#include "platform/sdl/SdlCanvas.h"

struct SDL_Window;
struct SDL_Surface;
struct _SDL_Joystick;

namespace ink::sdl {

class SdlInput;

struct WindowOptions {
  std::string title = "Inkstrike";
  int width = 1280, height = 720;  // in screen points; high-DPI screens get more pixels
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;             // tests and tools that only want pixels
  // Anti-aliasing by drawing at this many times the pixel size and filtering
  // down. 0: 2x on GPU renderers for screens up to 1920x1080, else 1.
  // $INKSTRIKE_SUPERSAMPLE overrides it.
  int supersample = 0;
  // Keep taking controller input while another window has the focus (tests
  // and tools that drive a window among others); players get the default.
  bool backgroundInput = false;
};

class SdlWindow {
 public:
  // nullptr, with *error saying why, when no window can be opened.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& o, std::string* error = nullptr);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlCanvas& canvas() { return *canvas_; }

  // Moves this frame's SDL events into the queue (window close becomes Quit).
  void PumpEvents(input::InputQueue& q);
  // Frame: BeginFrame, draw through canvas(), EndFrame, optionally SaveScreenshot, Present.
  void BeginFrame();
  void EndFrame();
  void Present();
  // Writes what was drawn this frame (call after EndFrame, before Present) as a PNG.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

  Vector2 windowSize() const;  // screen points
  Vector2 pixelSize() const;   // drawable pixels
  void SetWindowSize(int w, int h);
  void ToggleFullscreen();
  void SetFullscreen(bool on);
  bool IsFullscreen() const;
  bool vsync() const { return vsync_; }
  int supersample() const { return ssFactor_; }
  // The most recently opened window still open (tools and tests reach the game's window).
  static SdlWindow* Active();

  // Queue synthetic device events, handled by the next PumpEvents exactly like
  // real ones (tests, demo scripts). Key names as SDL spells them ("F12", "Escape").
  void SimulateKey(const std::string& sdlKeyName, bool down);
  void SimulateMouseButton(Vector2 windowPoint, bool down);
  void SimulateFinger(int finger, Vector2 windowPoint, int phase);  // phase 0 down, 1 move, 2 up
  void SimulateQuit();
  // A virtual game controller, as if plugged in: its id, or -1 when SDL cannot make one.
  // Buttons and axes by SDL's controller names ("b", "leftx"); values -1..1.
  int AttachVirtualPad();
  void SetVirtualPadButton(int pad, const std::string& button, bool down);
  void SetVirtualPadAxis(int pad, const std::string& axis, float value);
  void DetachVirtualPad(int pad);
  const std::string& rendererName() const { return rendererName_; }
  int controllerCount() const;
  // Vibration as controller rumble (0..1 per motor); false when no controller can.
  bool Rumble(float lowFreq, float highFreq, int milliseconds);

 private:
  SdlWindow() = default;
  void UpdateMapping();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  std::unique_ptr<SdlInput> input_;
  bool vsync_ = false;
  std::string rendererName_;
  int ssWanted_ = 1, ssFactor_ = 1;
  SDL_Texture* ssTarget_ = nullptr;
  int ssW_ = 0, ssH_ = 0;
  bool inFrame_ = false;
  std::vector<_SDL_Joystick*> virtualPads_;
};

// A decoded picture (screenshots in tests and tools), RGBA8 rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Color At(int x, int y) const;
};
bool LoadImage(const std::string& path, Image& out, std::string* error = nullptr);

// A canvas that draws into memory with SDL's software renderer: no display
// needed. For tools (contact sheets, previews) and tests.
class SdlOffscreen {
 public:
  static std::unique_ptr<SdlOffscreen> Create(int width, int height, std::string* error = nullptr);
  ~SdlOffscreen();
  SdlOffscreen(const SdlOffscreen&) = delete;
  SdlOffscreen& operator=(const SdlOffscreen&) = delete;

  SdlCanvas& canvas() { return *canvas_; }
  void BeginFrame() { canvas_->BeginFrame(); }
  bool SavePng(const std::string& path, std::string* error = nullptr);
  // RGBA of one pixel (after canvas().Flush()).
  Color PixelAt(int x, int y);
  int width() const;
  int height() const;

 private:
  SdlOffscreen() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace ink::sdl

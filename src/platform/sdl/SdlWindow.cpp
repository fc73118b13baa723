/*
 * Opens the game window with its renderer, canvas and input, and also holds the image loader and
 * the offscreen picture drawn in software. A frame runs from BeginFrame, which may aim drawing at
 * a larger texture, through EndFrame, which scales that texture down into the window, to Present.
 * PumpEvents feeds SDL's queue to the input object, and the Simulate methods push into that same
 * queue, so simulated input takes the real path. Teardown order matters throughout: a canvas goes
 * before its renderer, and a renderer before its window or surface.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlInput.h"

namespace ink::sdl {
namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
// Non-owning, in order of opening. A window joins at the end of a successful Open and leaves in
// its destructor.
std::vector<SdlWindow*> g_open;

void SetError(std::string* error, std::string msg) {
  // Callers may pass null when they don't want the message.
  if (error) *error = std::move(msg);
}

bool EnsureParentDir(const std::string& path, std::string* error) {
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent and needs no folder. A folder that already exists is not an
  // error.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    SetError(error, "cannot create " + parent.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool SaveSurfacePng(SDL_Surface* s, const std::string& path, std::string* error) {
  if (!EnsureParentDir(path, error)) return false;
  if (IMG_SavePNG(s, path.c_str()) != 0) {
    SetError(error, "cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

bool ReadRendererPng(SDL_Renderer* r, const std::string& path, std::string* error) {
  int w = 0, h = 0;
  // Size and pixels both come from the current render target, so the caller must have switched
  // back to the window to get the window's picture.
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
    SetError(error, std::string("no picture to save: ") + SDL_GetError());
    return false;
  }
  // Three bytes per pixel with no padding between rows: 1280x720 takes 2,764,800 bytes.
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), w * 3) != 0) {
    SetError(error, std::string("cannot read the window's pixels: ") + SDL_GetError());
    return false;
  }
  // The surface borrows the vector's memory, so it has to be freed while the vector is still
  // alive.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    SetError(error, SDL_GetError());
    return false;
  }
  bool ok = SaveSurfacePng(s, path, error);
  SDL_FreeSurface(s);
  return ok;
}
// The window icon, drawn like everything else: an ink head with a rim light and a stroke.
void SetIcon(SDL_Window* window) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (r) {
    // Without blending the clear really writes zero alpha, leaving the icon's corners transparent.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    {
      // The inner block ends the canvas before its renderer is destroyed below.
      SdlCanvas c(r);
      c.BeginFrame();
      c.FillRoundedRect({2, 2, 60, 60}, 14, Color::FromHex(0x1c1830));
      c.FillCircle({32, 24}, 13, Color::FromHex(0xff7a30));
      c.FillCircle({32, 24}, 10, Color::FromHex(0x0d0d12));
      c.TaperedLine({32, 36}, {30, 58}, 7, 3, Color::FromHex(0x0d0d12), Color::FromHex(0x0d0d12));
      c.Line({14, 40}, {50, 34}, 4, Color::FromHex(0xffd040));
      c.Flush();
    }
    // SDL queues drawing commands; they must reach the surface before it is used as the icon.
    SDL_RenderFlush(r);
    SDL_SetWindowIcon(window, s);
    // The window keeps its own copy of the icon, so the renderer and surface can go at once.
    SDL_DestroyRenderer(r);
  }
  SDL_FreeSurface(s);
}
// A GL renderer running on the CPU (Xvfb, virtual machines): "accelerated" in
// name only, too slow to draw four times the pixels.
bool SoftwareGl(const std::string& rendererName) {
  // rfind from position 0 is a prefix test, so both "opengl" and "opengles2" pass.
  if (rendererName.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so the program needs no link to a GL library. The answer needs a
  // current GL context, so this runs after the renderer is created.
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetString) return false;
  const unsigned char* r = glGetString(0x1F01);  // GL_RENDERER
  if (!r) return false;
  std::string name(reinterpret_cast<const char*>(r));
  for (const char* soft : {"llvmpipe", "softpipe", "Software", "SwiftShader", "swrast"})
    if (name.find(soft) != std::string::npos) {
      log::Info("GL renderer {} runs on the CPU: anti-aliasing off (INKSTRIKE_SUPERSAMPLE=2 forces it)", name);
      return true;
    }
  return false;
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& o, std::string* error) {
  // Hints are set before the subsystems start, since some are read only then.
  SDL_SetHint(SDL_HINT_APP_NAME, "Inkstrike");
  // Touch and mouse stay separate, so one press does not arrive as two pointers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Works together with SetReleaseOnFocusLoss below: with background input on, pads keep reporting
  // and held input is not let go when focus leaves.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, o.backgroundInput ? "1" : "0");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    SetError(error, std::string("cannot start the video system: ") + SDL_GetError());
    return nullptr;
  }
  // Created once the subsystems are running, so the destructor's SDL_QuitSubSystem has an init to
  // match. Each failure below just returns, and the destructor frees whatever exists by then.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                 (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!w->window_) {
    SetError(error, std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;  // the destructor shuts the subsystems down again
  }
  SDL_SetWindowMinimumSize(w->window_, 320, 180);
  SetIcon(w->window_);
  // From best to last resort: accelerated with vsync if asked for, accelerated without it, then
  // software.
  const Uint32 tries[] = {SDL_RENDERER_ACCELERATED | (o.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u),
                          Uint32{SDL_RENDERER_ACCELERATED}, Uint32{SDL_RENDERER_SOFTWARE}};
  for (Uint32 f : tries)
    if ((w->renderer_ = SDL_CreateRenderer(w->window_, -1, f))) break;
  if (!w->renderer_) {
    SetError(error, std::string("cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_, &info);
  // Read back from the renderer, because a fallback may have dropped the vsync that was asked for.
  w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  w->rendererName_ = info.name ? info.name : "unknown";
  w->canvas_ = std::make_unique<SdlCanvas>(w->renderer_);
  w->input_ = std::make_unique<SdlInput>();
  w->input_->SetReleaseOnFocusLoss(!o.backgroundInput);
  const bool gpu = (info.flags & SDL_RENDERER_ACCELERATED) && (info.flags & SDL_RENDERER_TARGETTEXTURE) &&
                   !SoftwareGl(w->rendererName_);
  // An explicit option beats the default of 2 on a real GPU and 1 elsewhere, and the environment
  // variable beats both. Text that is not a number reads as 0 and is clamped to 1.
  w->ssWanted_ = o.supersample > 0 ? o.supersample : (gpu ? 2 : 1);
  if (const char* env = std::getenv("INKSTRIKE_SUPERSAMPLE"); env && *env) w->ssWanted_ = std::atoi(env);
  w->ssWanted_ = std::clamp(w->ssWanted_, 1, 4);
  // Comes last so that no setting can ask for a drawing target the renderer cannot make.
  if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) w->ssWanted_ = 1;
  Vector2 px = w->pixelSize();
  log::Info("window {}x{} ({}x{} pixels), renderer {}{}{}", o.width, o.height, px.x, px.y, w->rendererName_,
            w->vsync_ ? ", vsync" : "", w->ssWanted_ > 1 ? fmt::format(", {}x anti-aliasing", w->ssWanted_) : "");
  // Registered last, so Active never returns a window that is only partly open.
  g_open.push_back(w.get());
  return w;
}

SdlWindow* SdlWindow::Active() { return g_open.empty() ? nullptr : g_open.back(); }

SdlWindow::~SdlWindow() {
  std::erase(g_open, this);
  // Virtual pads are closed and detached while the joystick system is still running.
  for (int i = 0; i < static_cast<int>(virtualPads_.size()); ++i) DetachVirtualPad(i);
  // Destroying a renderer also frees its textures, so this must happen before the renderer goes.
  if (ssTarget_) SDL_DestroyTexture(ssTarget_);
  input_.reset();   // closes game controllers
  canvas_.reset();  // text textures go before their renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
}

Vector2 SdlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 SdlWindow::pixelSize() const {
  int w = 0, h = 0;
  // During a supersampled frame the output size would be the texture's. At factor 2 a 1280x720
  // drawable has a 2560x1440 target, and dividing gives 1280x720 again, so callers get the same
  // answer inside and outside a frame.
  if (SDL_GetRenderTarget(renderer_)) {
    w = ssW_ / ssFactor_, h = ssH_ / ssFactor_;  // the drawable's size, not the supersampled target's
  } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    SDL_GetWindowSize(window_, &w, &h);
  }
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::SetWindowSize(int w, int h) {
  SDL_SetWindowSize(window_, w, h);
  UpdateMapping();
}

void SdlWindow::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

bool SdlWindow::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::SetFullscreen(bool on) {
  // Asking for the current state does nothing, which avoids a needless mode switch.
  if (on != IsFullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int SdlWindow::controllerCount() const { return input_->controllerCount(); }

bool SdlWindow::Rumble(float lowFreq, float highFreq, int ms) { return input_->Rumble(lowFreq, highFreq, ms); }


void SdlWindow::UpdateMapping() {
  Vector2 px = pixelSize();
  // Window size in points and drawable size in pixels are passed separately, since they differ on
  // high-DPI screens. The letterbox is worked out in pixels.
  input_->SetMapping(windowSize(), px, LetterboxViewport(px.x, px.y));
}

void SdlWindow::PumpEvents(input::InputQueue& q) {
  UpdateMapping();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // Remapped before the next event is handled, so pointer events queued after a resize already
    // use the new size.
    if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                        ev.window.event == SDL_WINDOWEVENT_RESIZED))
      UpdateMapping();
    input_->Handle(ev, q);
  }
}

void SdlWindow::BeginFrame() {
  Vector2 px = pixelSize();
  // The limits apply to the enlarged size as well: 1600x900 at 2 gives 3200x1800 and is kept, but
  // at 3 the width would be 4800, so the factor drops to 1, not to 2.
  int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
  // Very large windows are dense enough already (and would need huge targets).
  int factor = (w * ssWanted_ > 4096 || h * ssWanted_ > 4096 || w > 1920 || h > 1200) ? 1 : ssWanted_;
  // The texture is kept between frames and made again only when the enlarged size changes.
  if (factor > 1 && (!ssTarget_ || ssW_ != w * factor || ssH_ != h * factor)) {
    if (ssTarget_) SDL_DestroyTexture(ssTarget_);
    ssTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w * factor, h * factor);
    if (ssTarget_) {
      SDL_SetTextureScaleMode(ssTarget_, SDL_ScaleModeLinear);
      // The final copy should replace the window's pixels, not blend over them.
      SDL_SetTextureBlendMode(ssTarget_, SDL_BLENDMODE_NONE);
      ssW_ = w * factor, ssH_ = h * factor;
    } else {
      log::Warn("anti-aliasing is off: cannot create a {}x{} drawing target ({})", w * factor, h * factor, SDL_GetError());
      // Lowering the wish itself stops later frames from trying, and warning, again.
      ssWanted_ = 1;
      factor = 1;
    }
  }
  ssFactor_ = factor;
  // Must come before the canvas starts its frame, because the canvas picks up the size of the
  // current target.
  SDL_SetRenderTarget(renderer_, factor > 1 ? ssTarget_ : nullptr);
  canvas_->BeginFrame();
  inFrame_ = true;
}

void SdlWindow::EndFrame() {
  // Runs even outside a frame, so triangles batched without BeginFrame are still sent.
  canvas_->Flush();
  if (!inFrame_) return;
  // Makes a second call in the same frame skip the copy, as when SaveScreenshot is followed by
  // Present.
  inFrame_ = false;
  if (ssFactor_ > 1) {
    SDL_SetRenderTarget(renderer_, nullptr);
    // A clip left on the window would cut off part of the copy.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, ssTarget_, nullptr, nullptr);  // linear filtering averages the samples
  }
}

void SdlWindow::Present() {
  EndFrame();
  SDL_RenderPresent(renderer_);
}

bool SdlWindow::SaveScreenshot(const std::string& path, std::string* error) {
  // Finishes the frame so that the window, and not the larger texture, is read. Call this before
  // Present: SDL does not keep the back buffer's contents after presenting.
  EndFrame();
  return ReadRendererPng(renderer_, path, error);
}

// Nothing happens until the next PumpEvents. The repeat field stays 0, so a simulated Escape also
// produces Back.
void SdlWindow::SimulateKey(const std::string& sdlKeyName, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(window_);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SDL_GetKeyFromName(sdlKeyName.c_str());
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  SDL_PushEvent(&e);
}

void SdlWindow::SimulateMouseButton(Vector2 p, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(window_);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  // Positions are in window points, and fractions are cut off.
  e.button.x = static_cast<Sint32>(p.x);
  e.button.y = static_cast<Sint32>(p.y);
  SDL_PushEvent(&e);
}

// Phase 0 is down, 1 is motion and any other value is up. The point is in window points and is
// divided by the window size, as SDL expects: 640 in a 1280 wide window is 0.5. The movement
// fields stay zero, so a simulated motion carries a position but no delta.
void SdlWindow::SimulateFinger(int finger, Vector2 p, int phase) {
  Vector2 size = windowSize();
  SDL_Event e{};
  e.type = phase == 0 ? SDL_FINGERDOWN : phase == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = size.x > 0 ? p.x / size.x : 0;
  e.tfinger.y = size.y > 0 ? p.y / size.y : 0;
  e.tfinger.pressure = phase == 2 ? 0 : 1;
  e.tfinger.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&e);
}

void SdlWindow::SimulateQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

int SdlWindow::AttachVirtualPad() {
  // One axis and one button for each that SDL knows, so the controller enum values serve directly
  // as joystick indices in the setters below.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) return -1;
  SDL_Joystick* j = SDL_JoystickOpen(index);
  if (!j) return -1;
  virtualPads_.push_back(j);
  // The result is a position in virtualPads_, not SDL's device index. Detaching leaves a null in
  // its place, so the numbers of other pads stay valid.
  return static_cast<int>(virtualPads_.size()) - 1;
}

void SdlWindow::SetVirtualPadButton(int pad, const std::string& button, bool down) {
  if (pad < 0 || pad >= static_cast<int>(virtualPads_.size()) || !virtualPads_[static_cast<size_t>(pad)]) return;
  SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(button.c_str());
  // Names are SDL's controller button names, the same ones Handle reports; an unknown name is
  // ignored.
  if (b != SDL_CONTROLLER_BUTTON_INVALID) SDL_JoystickSetVirtualButton(virtualPads_[static_cast<size_t>(pad)], b, down ? 1 : 0);
}

void SdlWindow::SetVirtualPadAxis(int pad, const std::string& axis, float value) {
  if (pad < 0 || pad >= static_cast<int>(virtualPads_.size()) || !virtualPads_[static_cast<size_t>(pad)]) return;
  SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(axis.c_str());
  // The clamp keeps the product within 16 bits: 0.5 becomes 16383 and -2 becomes -32767.
  if (a != SDL_CONTROLLER_AXIS_INVALID)
    SDL_JoystickSetVirtualAxis(virtualPads_[static_cast<size_t>(pad)], a, static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767));
}

void SdlWindow::DetachVirtualPad(int pad) {
  if (pad < 0 || pad >= static_cast<int>(virtualPads_.size()) || !virtualPads_[static_cast<size_t>(pad)]) return;
  SDL_Joystick* j = virtualPads_[static_cast<size_t>(pad)];
  // The id has to be read before the joystick is closed. Detaching needs a device index, which may
  // have shifted since attaching, so it is looked up again by this id.
  SDL_JoystickID id = SDL_JoystickInstanceID(j);
  SDL_JoystickClose(j);
  virtualPads_[static_cast<size_t>(pad)] = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

// ---------------------------------------------------------------- images

Color Image::At(int x, int y) const {
  // Points outside the picture read as transparent, so callers can sample past the edges.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Four bytes per pixel, row by row: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

bool LoadImage(const std::string& path, Image& out, std::string* error) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    SetError(error, "cannot read " + path + ": " + IMG_GetError());
    return false;
  }
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A in memory
  SDL_FreeSurface(s);
  if (!c) {
    SetError(error, std::string("cannot convert ") + path + ": " + SDL_GetError());
    return false;
  }
  // The output is first touched here, so a failed load leaves the caller's image as it was.
  out.width = c->w, out.height = c->h;
  out.rgba.resize(static_cast<size_t>(c->w) * static_cast<size_t>(c->h) * 4);
  // Copied by row because the surface may pad its rows: pitch can be larger than width * 4, while
  // the image is packed tight.
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&out.rgba[static_cast<size_t>(y) * static_cast<size_t>(c->w) * 4],
                static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * static_cast<size_t>(c->pitch),
                static_cast<size_t>(c->w) * 4);
  SDL_FreeSurface(c);
  return true;
}

// ---------------------------------------------------------------- offscreen

std::unique_ptr<SdlOffscreen> SdlOffscreen::Create(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    SetError(error, "offscreen size out of range");
    return nullptr;
  }
  // As with the window, a failure below returns null and the destructor frees the parts made so
  // far.
  std::unique_ptr<SdlOffscreen> o(new SdlOffscreen());
  o->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!o->surface_) {
    SetError(error, std::string("cannot allocate the offscreen picture: ") + SDL_GetError());
    return nullptr;
  }
  o->renderer_ = SDL_CreateSoftwareRenderer(o->surface_);
  if (!o->renderer_) {
    SetError(error, std::string("cannot create the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  o->canvas_ = std::make_unique<SdlCanvas>(o->renderer_);
  return o;
}

SdlOffscreen::~SdlOffscreen() {
  // The canvas uses the renderer and the renderer draws into the surface, so they go in that
  // order.
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SdlOffscreen::width() const { return surface_->w; }
int SdlOffscreen::height() const { return surface_->h; }

bool SdlOffscreen::SavePng(const std::string& path, std::string* error) {
  // Two queues stand before the pixels: the canvas sends its batch to the renderer, then the
  // renderer carries out its commands on the surface.
  canvas_->Flush();
  SDL_RenderFlush(renderer_);
  return SaveSurfacePng(surface_, path, error);
}

Color SdlOffscreen::PixelAt(int x, int y) {
  canvas_->Flush();
  SDL_RenderFlush(renderer_);
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
  // Pitch counts bytes, so the row is found on a byte pointer and only then read as 32-bit pixels,
  // the surface's format.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
  Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
  return Color::FromRGBA8(r, g, b, a);
}

}  // namespace ink::sdl

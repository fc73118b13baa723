/*
 * Turns SDL events into input events and remembers what is currently held down. Handle translates
 * one SDL event at a time, maps positions through the scale and letterbox given to SetMapping, and
 * pushes the result on the caller's queue. The lists of held keys, pad buttons, axes and fingers
 * exist so that ReleaseAll, or the loss of the last controller, can send the matching releases.
 * SetMapping must be kept current, or pointers land in the wrong place.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/sdl/Letterbox.h"

namespace ink::sdl {
using input::Event;
using input::EventType;

namespace {
Event Ev(EventType t, std::string key = {}) {
  Event e;
  e.type = t;
  e.key = std::move(key);
  return e;
}

std::string Lower(const char* s) {
  std::string r = s ? s : "";
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string KeyName(const SDL_Keysym& k) {
  std::string n = Lower(SDL_GetKeyName(k.sym));
  // Keys without a name in the current layout fall back to the name of their physical position. If
  // that is empty too, Handle drops the event.
  if (n.empty()) n = Lower(SDL_GetScancodeName(k.scancode));
  return n;
}

const char* MouseButtonName(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_RIGHT: return "mouse right";
    case SDL_BUTTON_MIDDLE: return "mouse middle";
    case SDL_BUTTON_X1: return "mouse x1";
    case SDL_BUTTON_X2: return "mouse x2";
    // Also reached for the left button, which Handle reports as a pointer and not as a key.
    default: return nullptr;
  }
}
}  // namespace

SdlInput::~SdlInput() {
  for (auto& p : pads_) SDL_GameControllerClose(p.ctl);
}

void SdlInput::SetMapping(Vector2 windowPoints, Vector2 pixels, Rect viewport) {
  // A window reported with zero size keeps the last ratio and avoids a division by zero. A 1280
  // point window with 2560 pixels gives 2.
  if (windowPoints.x > 0 && windowPoints.y > 0) pointsToPixels_ = {pixels.x / windowPoints.x, pixels.y / windowPoints.y};
  pixels_ = pixels;
  viewport_ = viewport;
}

Vector2 SdlInput::ToUi(Vector2 windowPoint) const {
  return PixelToUi({windowPoint.x * pointsToPixels_.x, windowPoint.y * pointsToPixels_.y}, viewport_);
}

void SdlInput::PushKey(input::InputQueue& q, EventType t, std::string key, bool repeat) {
  Event e = Ev(t, std::move(key));
  e.repeat = repeat;
  q.Push(std::move(e));
}

// Numbers are reused: with fingers 1 and 2 down, lifting 1 lets the next touch become 1 while the
// other stays 2. Without create, an unknown finger gives -1.
int SdlInput::PointerFor(SDL_TouchID t, SDL_FingerID f, bool create) {
  for (auto& x : fingers_)
    if (x.touch == t && x.finger == f) return x.pointer;
  if (!create) return -1;
  int id = 1;  // lowest free pointer number; 0 is the mouse
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& x) { return x.pointer == id; })) ++id;
  fingers_.push_back({t, f, id});
  return id;
}

void SdlInput::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // The device index shifts as devices come and go, so pads are kept by instance id. The check
  // below stops a device announced twice from being opened twice.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (auto& p : pads_)
    if (p.id == id) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    log::Warn("cannot open game controller {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(c);
  log::Info("game controller connected: {}", name ? name : "unnamed");
  pads_.push_back({id, c});
}

void SdlInput::ClosePad(SDL_JoystickID id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it)
    if (it->id == id) {
      log::Info("game controller disconnected");
      SDL_GameControllerClose(it->ctl);
      pads_.erase(it);
      return;
    }
}

bool SdlInput::Rumble(float lowFreq, float highFreq, int ms) {
  // Clamped before scaling so the result fits 16 bits: 0.5 becomes 32768, and anything above 1
  // becomes 65535.
  auto strength = [](float v) { return static_cast<Uint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); };
  bool any = false;
  // The |= does not short-circuit, so each pad gets the call even after one has succeeded.
  for (auto& p : pads_)
    any |= SDL_GameControllerRumble(p.ctl, strength(lowFreq), strength(highFreq), static_cast<Uint32>(std::max(0, ms))) == 0;
  return any;
}

void SdlInput::ReleaseAll(input::InputQueue& q) {
  // This list also holds the mouse buttons other than left, which go down and up as keys.
  for (auto& k : heldKeys_) PushKey(q, EventType::KeyUp, k);
  heldKeys_.clear();
  for (auto& b : heldPad_) PushKey(q, EventType::PadButtonUp, b);
  heldPad_.clear();
  // The entries stay in the list at zero, so a stick still held over sends its value again on its
  // next motion event.
  for (auto& a : axes_)
    if (a.value != 0) {
      a.value = 0;
      Event e = Ev(EventType::PadAxis, a.name);
      q.Push(std::move(e));
    }
  if (mouseDown_) {
    Event e = Ev(EventType::PointerUp, "left");
    e.position = mouseUi_;
    q.Push(std::move(e));
    mouseDown_ = false;
  }
  for (auto& f : fingers_) {
    Event e = Ev(EventType::PointerUp);
    e.pointer = f.pointer;
    q.Push(std::move(e));
  }
  // Forgetting the fingers frees their numbers. Later motion or release of a finger still on the
  // screen finds no entry and is ignored.
  fingers_.clear();
}

void SdlInput::Handle(const SDL_Event& ev, input::InputQueue& q) {
  switch (ev.type) {
    case SDL_QUIT: q.Push(Ev(EventType::Quit)); break;

    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && releaseOnFocusLoss_) ReleaseAll(q);
      break;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      std::string name = KeyName(ev.key.keysym);
      if (name.empty()) break;
      const bool down = ev.type == SDL_KEYDOWN;
      if (down) {
        // Auto-repeat sends more key-downs for a held key, so the name is added once and a single
        // release clears it.
        if (std::find(heldKeys_.begin(), heldKeys_.end(), name) == heldKeys_.end()) heldKeys_.push_back(name);
      } else {
        std::erase(heldKeys_, name);
      }
      PushKey(q, down ? EventType::KeyDown : EventType::KeyUp, name, ev.key.repeat != 0);
      // Back follows the ordinary KeyDown, and repeats are left out so that holding Escape goes
      // back one step.
      if (down && !ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK))
        q.Push(Ev(EventType::Back));
      break;
    }

    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
      Event e = Ev(EventType::PointerMove);
      e.position = mouseUi_ = ToUi({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
      // The previous point goes through the same mapping, so the letterbox offset cancels out and
      // the delta is in UI units.
      Vector2 before = ToUi({static_cast<float>(ev.motion.x - ev.motion.xrel), static_cast<float>(ev.motion.y - ev.motion.yrel)});
      e.delta = e.position - before;
      q.Push(std::move(e));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      mouseUi_ = ToUi({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
      if (ev.button.button == SDL_BUTTON_LEFT) {
        // Only a change of state passes, so downs and ups of the left button alternate.
        if (down == mouseDown_) break;  // a release after focus loss was already reported
        mouseDown_ = down;
        Event e = Ev(down ? EventType::PointerDown : EventType::PointerUp, "left");
        e.position = mouseUi_;
        q.Push(std::move(e));
      } else if (const char* n = MouseButtonName(ev.button.button)) {
        if (down) {
          if (std::find(heldKeys_.begin(), heldKeys_.end(), n) == heldKeys_.end()) heldKeys_.push_back(n);
        } else {
          std::erase(heldKeys_, std::string(n));
        }
        Event e = Ev(down ? EventType::KeyDown : EventType::KeyUp, n);
        e.position = mouseUi_;
        q.Push(std::move(e));
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
      // SDL negates the amounts when the system scrolls in the flipped direction; the sign turns
      // them back.
      float sign = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Event e = Ev(EventType::Wheel);
      e.delta = {ev.wheel.preciseX * sign, ev.wheel.preciseY * sign};
      e.position = mouseUi_;
      q.Push(std::move(e));
      break;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // mouse already reported as pointer 0
      // Only a finger going down may claim a pointer number.
      int id = PointerFor(ev.tfinger.touchId, ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      if (id < 0) break;  // motion or release of a finger that went down before focus
      // SDL gives finger positions as fractions of the window, so they scale by the drawable size
      // directly: 0.5 of 2560 is pixel 1280. The points ratio plays no part here.
      Vector2 px{ev.tfinger.x * pixels_.x, ev.tfinger.y * pixels_.y};
      Event e = Ev(ev.type == SDL_FINGERDOWN ? EventType::PointerDown
              : ev.type == SDL_FINGERUP ? EventType::PointerUp : EventType::PointerMove);
      e.pointer = id;
      e.position = PixelToUi(px, viewport_);
      e.delta = e.position - PixelToUi({px.x - ev.tfinger.dx * pixels_.x, px.y - ev.tfinger.dy * pixels_.y}, viewport_);
      e.value = ev.tfinger.pressure;
      q.Push(std::move(e));
      // The number is freed after the event that carries it has been pushed.
      if (ev.type == SDL_FINGERUP)
        std::erase_if(fingers_, [&](const Finger& f) { return f.pointer == id; });
      break;
    }

    // Here "which" is a device index; in the removal event below it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: OpenPad(ev.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      ClosePad(ev.cdevice.which);
      // Held buttons and axes are not recorded per pad, so they can be released here only once no
      // pad is left.
      if (pads_.empty()) {  // the last pad left: let go of what it held
        for (auto& b : heldPad_) PushKey(q, EventType::PadButtonUp, b);
        heldPad_.clear();
        for (auto& a : axes_)
          if (a.value != 0) {
            a.value = 0;
            q.Push(Ev(EventType::PadAxis, a.name));
          }
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button));
      if (!n) break;
      const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      std::string name = n;
      if (down) {
        if (std::find(heldPad_.begin(), heldPad_.end(), name) == heldPad_.end()) heldPad_.push_back(name);
      } else {
        std::erase(heldPad_, name);
      }
      Event e = Ev(down ? EventType::PadButtonDown : EventType::PadButtonUp, name);
      e.value = down ? 1.0f : 0.0f;
      q.Push(std::move(e));
      if (down && ev.cbutton.button == SDL_CONTROLLER_BUTTON_B) q.Push(Ev(EventType::Back));
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // Raw SDL directions (stick y down is positive); bindings decide what "up" is.
      auto axis = static_cast<SDL_GameControllerAxis>(ev.caxis.axis);
      const char* n = SDL_GameControllerGetStringForAxis(axis);
      if (!n) break;
      // The raw range is -32768 to 32767, so the lowest value would come out just below -1 without
      // the clamp.
      float v = std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
      // Steps of 1/256: a raw 60 is 0.0018 and rounds to 0, while a raw 100 is 0.0031 and rounds
      // to 1/256.
      v = std::round(v * 256.0f) / 256.0f;  // sensor noise below this is not worth an event
      AxisState* st = nullptr;
      for (auto& a : axes_)
        if (a.name == n) st = &a;
      if (!st) {
        // Starting at 0 means a first reading at rest sends no event. The pointer is taken after
        // push_back, which may move the elements.
        axes_.push_back({n, 0});
        st = &axes_.back();
      }
      if (st->value == v) break;
      st->value = v;
      Event e = Ev(EventType::PadAxis, n);
      e.value = v;
      q.Push(std::move(e));
      break;
    }
    default: break;
  }
}

}  // namespace ink::sdl
